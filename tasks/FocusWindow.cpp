#include "tasks/FocusWindow.h"

#include "app/Windows.h"
#include "lesson/Numbers.h"

FocusWindow::FocusWindow(Windows& windows)
    : ui::Window(QStringLiteral("FocusWindow"), QStringLiteral("Изберете желана стойност за размер на шрифта")),
      m_windows(windows), m_data(windows.data)
{
    setFont(QFont(QStringLiteral("Times New Roman"), 12));
    setClientSize(11880, 7200);
    for (int size = 10; size <= 40; size += 2)
        m_sizes.append(lesson::plainInteger(size));
    List_font = std::make_unique<ui::ListBox>(client(), m_sizes, QStringLiteral("List_font"));
    List_font->move(120, 80, 1815, 330);
    List_font->setBackColor(ui::rgb(0, 192, 0));
    List_font->setForeColor(ui::kSystemWindowText);
    List_font->setFontName(QStringLiteral("Arial"));
    List_font->setFontSize(12);
    List_font->setToolTip(QStringLiteral(" Изберете желан размер на шрифта"));
    Obsho_Pole = std::make_unique<ui::TextBox>(client(), QStringLiteral("Obsho_Pole"));
    Obsho_Pole->move(120, 600, 11500, 6315);
    Obsho_Pole->setBackColor(ui::rgb(0, 192, 0));
    Obsho_Pole->setToolTip(QStringLiteral("Настройте размерите на цялата форма чрез мишката"));
}

FocusWindow::~FocusWindow() = default;

void FocusWindow::Form_Load() {}
