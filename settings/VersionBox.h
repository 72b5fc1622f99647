#pragma once

#include <QSpinBox>

namespace settings {

// The file keeps the version as a number × 100; the teacher reads and types it as the lesson's
// caption shows it: 105 is "1.05". A decimal comma is taken as well.
class VersionBox : public QSpinBox {
protected:
    QString textFromValue(int value) const override;
    int valueFromText(const QString& text) const override;
    QValidator::State validate(QString& text, int& pos) const override;
};

} // namespace settings
