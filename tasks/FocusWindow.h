#pragma once

#include "lesson/LessonData.h"
#include "ui/ListBox.h"
#include "ui/TextBox.h"
#include "ui/Window.h"

#include <memory>

class Windows;

// "Изберете желана стойност за размер на шрифта": one text enlarged for the back of the class.
// Closing it discards the view; the next use loads it anew.
class FocusWindow : public ui::Window {
    // Declared before the size list that shows it, so it outlives that list.
    lesson::TextList m_sizes; // "10", "12", ... "40"

public:
    explicit FocusWindow(Windows& windows);
    ~FocusWindow() override;

    void Form_Load();
    void FocusWindow_Resize();
    void List_font_Click();
    void Fit_Focus_Field();
    // What both "Фокус" entries do: a copy of the text, at the size chosen last, brought to the front.
    void showText(const QString& text, bool readOnly);

    std::unique_ptr<ui::ListBox> List_font;
    std::unique_ptr<ui::TextBox> Obsho_Pole;

private:
    Windows& m_windows;
    lesson::LessonData& m_data;
};
