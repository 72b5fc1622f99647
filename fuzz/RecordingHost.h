#pragma once

#include "lesson/Configuration.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace lesson::fuzzing {

// A configuration host that keeps what the reader asked of the windows, for the fuzz targets
// and the tests of the reader.
struct RecordingHost : ConfigurationHost {
    QList<int> messages;
    QStringList captions;
    void showMessage(int code) override { messages.append(code); }
    void setAllTasksCaption(const QString& caption) override { captions.append(caption); }
};

} // namespace lesson::fuzzing
