#pragma once

#include "ui/Window.h"

class Windows;

// "Формиране на цвят/избор на шрифт": four colours, a font and a size for the lesson's texts.
class AppearanceWindow : public ui::Window {
public:
    explicit AppearanceWindow(Windows& windows);
    ~AppearanceWindow() override;

    void Form_Load();
    // Copies the lesson window's look into the appearance table and shows the window.
    static void Capture_Appearance(Windows& windows);

private:
    Windows& m_windows;
};
