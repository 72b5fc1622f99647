/*
 * Shows a picture in a QLabel pinned to the top left, loading files through Qt's shared pixmap
 * cache, so the same path shown twice is read from disk once. Every mouse press or double click on
 * the label becomes clicked() with its button.
 */
#include "ui/PictureBox.h"

#include <QMouseEvent>
#include <QPixmap>
#include <QPixmapCache>

namespace ui {
namespace {

QPixmap loadPixmap(const QString& source)
{
    QPixmap pixmap;
    // A cache hit fills pixmap directly; on a miss the file is cached only if it loads, so a bad
    // path returns a null pixmap and is tried again on the next call.
    if (!QPixmapCache::find(source, &pixmap) && pixmap.load(source))
        QPixmapCache::insert(source, pixmap);
    return pixmap;
}

} // namespace

PictureBox::PictureBox(QWidget* parent, const QString& objectName)
    : Control(new QLabel(parent)), m_label(static_cast<QLabel*>(widget()))
{
    m_label->setObjectName(objectName);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Filled, so the control's background colour shows around a smaller or transparent picture.
    m_label->setAutoFillBackground(true);
    m_label->installEventFilter(this);
}

bool PictureBox::eventFilter(QObject* watched, QEvent* event)
{
    // The press is the picture's own: it does not reach the window's background. A double
    // click is a second press.
    const bool press = event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonDblClick;
    if (watched == m_label && press) {
        emit clicked(static_cast<QMouseEvent*>(event)->button());
        return true;
    }
    return Control::eventFilter(watched, event);
}

void PictureBox::setSource(const QString& source)
{
    // Kept as given even when loading fails, so source() reports what was asked for.
    m_source = source;
    if (source.isEmpty())
        m_label->clear();
    else
        m_label->setPixmap(loadPixmap(source));
}

} // namespace ui
