#pragma once

#include "ui/Control.h"

#include <QLabel>

namespace ui {

// Shows an image file at its natural size from the top left corner, cut off at the edges.
class PictureBox : public Control {
    Q_OBJECT
public:
    PictureBox(QWidget* parent, const QString& objectName);

    // The image file shown; empty for none.
    QString source() const { return m_source; }
    void setSource(const QString& source);

signals:
    void clicked(Qt::MouseButton button);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QLabel* m_label;
    QString m_source;
};

} // namespace ui
