#pragma once

#include "classview/ClassFiles.h"
#include "classview/ClassReport.h"

#include <QObject>

#include <memory>

namespace classview {

// Reads the class folder away from the window's thread: a server that stops answering holds
// this reading, never the window. One reading at a time.
class FolderReader : public QObject {
    Q_OBJECT

public:
    explicit FolderReader(ReadFunction read = readCarefully, QObject* parent = nullptr);

    bool busy() const { return m_busy; }
    // Starts reading the folder; false while the last reading has not come back.
    bool start(const QString& folder);

signals:
    void finished(const classview::ClassReport& report);

private:
    std::shared_ptr<ClassFiles> m_files; // shared with a reading that may outlive the window
    bool m_busy = false;
};

} // namespace classview
