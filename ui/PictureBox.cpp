#include "ui/PictureBox.h"

#include <QMouseEvent>
#include <QPixmap>
#include <QPixmapCache>

namespace ui {
namespace {

class ClickableLabel : public QLabel {
public:
    ClickableLabel(QWidget* parent, std::function<void(Qt::MouseButton)>& handler) : QLabel(parent), m_handler(handler) {}

protected:
    void mousePressEvent(QMouseEvent* event) override
    {
        if (m_handler)
            m_handler(event->button());
    }

private:
    std::function<void(Qt::MouseButton)>& m_handler;
};

QPixmap loadPixmap(const QString& source)
{
    QPixmap pixmap;
    if (!QPixmapCache::find(source, &pixmap) && pixmap.load(source))
        QPixmapCache::insert(source, pixmap);
    return pixmap;
}

} // namespace

PictureBox::PictureBox(QWidget* parent, const QString& objectName)
    : Control(new ClickableLabel(parent, onClick)), m_label(static_cast<QLabel*>(widget()))
{
    m_label->setObjectName(objectName);
    m_label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_label->setAutoFillBackground(true);
}

void PictureBox::setPicture(const lesson::Picture& picture)
{
    m_picture = picture;
    if (picture.isEmpty())
        m_label->clear();
    else
        m_label->setPixmap(loadPixmap(picture.source));
}


} // namespace ui
