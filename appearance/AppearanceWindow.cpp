#include "appearance/AppearanceWindow.h"

#include "app/Windows.h"

AppearanceWindow::AppearanceWindow(Windows& windows)
    : ui::Window(QStringLiteral("AppearanceWindow"), QStringLiteral("Формиране на цвят/избор на шрифт")),
      m_windows(windows)
{
    setClientSize(5535, 4710);
    setBackColor(ui::rgb(128, 128, 128));
}

AppearanceWindow::~AppearanceWindow() = default;

void AppearanceWindow::Form_Load() {}

void AppearanceWindow::Capture_Appearance(Windows& windows)
{
    windows.appearanceWindow().show();
}
