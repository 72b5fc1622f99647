#include "app/PictureWindow.h"

#include "app/Windows.h"

PictureWindow::PictureWindow(Windows& windows)
    : ui::Window(QStringLiteral("PictureWindow"), QStringLiteral("Пълен размер на графиката"))
{
    setFont(QFont(QStringLiteral("Times New Roman"), 12));
    const lesson::Picture box = windows.data.Grafika_G.picture(0);
    Grafika_G0 = new ui::PictureBox(client(), QStringLiteral("Grafika_G_0"));
    Grafika_G0->move(20, 20, box.widthTwips, box.heightTwips);
    Grafika_G0->setAccessibleName(QStringLiteral("Пълен размер на графиката"));
    setClientSize(box.widthTwips + 40, box.heightTwips + 40);
    closeOnEscape();
}

// Closing only hides it: the picture stays until the next opening.
bool PictureWindow::queryClose()
{
    hide();
    return false;
}

PictureWindow::~PictureWindow() = default;

void PictureWindow::showPicture(const lesson::Picture& picture, double widthTwips, double heightTwips, double marginX,
                                double marginY)
{
    Grafika_G0->setWidth(widthTwips);
    Grafika_G0->setHeight(heightTwips);
    Grafika_G0->setSource(picture.source);
    // The whole picture in view, also under a frame higher than the margins.
    setOuterSize(widthTwips + marginX, heightTwips + marginY,
                 QSizeF(Grafika_G0->left() + widthTwips, Grafika_G0->top() + heightTwips));
    show();
    raise();
}
