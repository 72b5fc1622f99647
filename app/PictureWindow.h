#pragma once

#include "lesson/Tables.h"
#include "ui/PictureBox.h"
#include "ui/Window.h"

class Windows;

// "Пълен размер на графиката": a picture at its natural size. Callers size and fill it.
class PictureWindow : public ui::Window {
public:
    explicit PictureWindow(Windows& windows);
    ~PictureWindow() override;

    // The display box takes the picture and its display size; the window is outer size
    // (widthTwips + marginX) x (heightTwips + marginY) and is shown, not modal.
    void showPicture(const lesson::Picture& picture, double widthTwips, double heightTwips, double marginX,
                     double marginY);

protected:
    bool queryClose() override;

private:
    ui::PictureBox* Grafika_G0 = nullptr; // the display box
};
