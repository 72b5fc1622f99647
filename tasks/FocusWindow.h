#pragma once

#include "lesson/LessonData.h"
#include "lesson/Look.h"
#include "lesson/TextListModel.h"
#include "ui/ListBox.h"
#include "ui/TextBox.h"
#include "ui/Window.h"

// "Изберете желана стойност за размер на шрифта": one text enlarged for the back of the class.
// Closing it discards the view; the next use loads it anew.
class FocusWindow : public ui::Window {
    Q_OBJECT
    // The sizes live in their model, which the window owns and which outlives the list.
    lesson::TextListModel* m_sizesModel = new lesson::TextListModel(this);
    lesson::TextList& m_sizes = m_sizesModel->rows(); // "10", "12", ... "40"

public:
    explicit FocusWindow(lesson::LessonData& data);
    ~FocusWindow() override;

    void Form_Load();
    // What both "Фокус" entries do: a copy of the text, at the size chosen last, brought to the front.
    void showText(const QString& text, bool readOnly);
    // The focus field takes the colours; it keeps its own font.
    void applyLook(const lesson::Look& look);

signals:
    // Closed: the registry discards the window.
    void closed();

protected:
    bool queryClose() override;

private:
    // Handlers and steps of this window alone
    void FocusWindow_Resize();
    void List_font_Click();
    void Fit_Focus_Field();

    ui::ListBox* List_font = nullptr;
    ui::TextBox* Obsho_Pole = nullptr;
    lesson::LessonData& m_data;
};
