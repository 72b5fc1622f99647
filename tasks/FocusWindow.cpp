/*
 * Shows one text in a large font next to a list of sizes from 10 to 40 in steps of 2. A click on a
 * size sets the field's font and stores in the lesson state both the size text and its row.
 * showText reads that row back to reselect the list each time the window is shown. Form_Load takes
 * only the colours from the lesson's appearance table. Fit_Focus_Field resizes the field at load
 * and on every resize. Closing emits closed and lets the window go.
 */
#include "tasks/FocusWindow.h"

#include "lesson/Numbers.h"

FocusWindow::FocusWindow(lesson::LessonData& data)
    : ui::Window(QStringLiteral("FocusWindow"), QStringLiteral("Изберете желана стойност за размер на шрифта")),
      m_data(data)
{
    setFont(QFont(QStringLiteral("Times New Roman"), 12));
    setClientSize(11880, 7200);
    // Sixteen rows, 0 to 15, holding 10, 12, … 40.
    for (int size = 10; size <= 40; size += 2)
        m_sizes.append(lesson::plainInteger(size));
    List_font = new ui::ListBox(client(), m_sizesModel, QStringLiteral("List_font"));
    List_font->move(120, 80, 1815, 330);
    List_font->setBackColor(ui::rgb(0, 192, 0));
    List_font->setForeColor(ui::kSystemWindowText);
    List_font->setFontName(QStringLiteral("Arial"));
    List_font->setFontSize(12);
    List_font->setToolTip(QStringLiteral(" Изберете желан размер на шрифта"));
    Obsho_Pole = new ui::TextBox(client(), QStringLiteral("Obsho_Pole"));
    Obsho_Pole->move(120, 600, 11500, 6315);
    Obsho_Pole->setBackColor(ui::rgb(0, 192, 0));
    Obsho_Pole->setToolTip(QStringLiteral("Настройте размерите на цялата форма чрез мишката"));

    connect(List_font, &ui::ListBox::clicked, this, [this] { List_font_Click(); });
    connect(this, &ui::Window::resized, this, [this] { FocusWindow_Resize(); });
    closeOnEscape();
}

FocusWindow::~FocusWindow() = default;

// Closing discards the view: the next "Фокус" loads the window anew and restores the
// remembered size from the lesson state.
bool FocusWindow::queryClose()
{
    emit closed();
    return true;
}

void FocusWindow::Form_Load()
{
    // Until a size is chosen, the field starts at row 0's size, 10.
    Obsho_Pole->setFontSize(lesson::readNumber(List_font->row(0)));
    // The colours alone: the focus field keeps its own font.
    const lesson::ReadOnlyRows<lesson::LookRow> look = std::as_const(m_data).appearance();
    Obsho_Pole->setBackColor(lesson::colourValue(look.row(lesson::LookRow::TextBack)));
    Obsho_Pole->setForeColor(lesson::colourValue(look.row(lesson::LookRow::TextColour)));
    setBackColor(lesson::colourValue(look.row(lesson::LookRow::WindowBack)));
    Fit_Focus_Field();
}

void FocusWindow::FocusWindow_Resize() { Fit_Focus_Field(); }

void FocusWindow::List_font_Click()
{
    const int i = List_font->selectedIndex();
    Obsho_Pole->setFontSize(lesson::readNumber(List_font->row(i)));
    // The row's text is stored as the font size and its zero-based index as the row. showText
    // selects the list by the index, not by the size.
    lesson::NamedRows<lesson::StateRow> state = m_data.lessonState();
    state.setRow(lesson::StateRow::FocusFontSize, List_font->row(i));
    state.setRow(lesson::StateRow::FocusSizeRow, lesson::plainInteger(i));
}

void FocusWindow::showText(const QString& text, bool readOnly)
{
    Obsho_Pole->setReadOnly(readOnly);
    Obsho_Pole->setText(text);
    // Reselects the row that List_font_Click last stored.
    List_font->setSelectedIndex(
        int(lesson::readInteger(m_data.lessonState().row(lesson::StateRow::FocusSizeRow))));
    show();
    raise();
}

void FocusWindow::Fit_Focus_Field()
{
    // Room for four list heights is left below the field. With a list height of 330, b is 1320,
    // and a client height of 7200 gives a field height of 5880.
    const double b = double(lesson::roundHalfEven(4 * List_font->height()));
    // The field is 95% of the client width: 11880 gives 11286.
    Obsho_Pole->setWidth(double(lesson::wholePart(0.95 * clientWidth())));
    // When the window is no taller than b, the field keeps its old height, so it never gets a zero
    // or negative height.
    if (clientHeight() > b)
        Obsho_Pole->setHeight(double(lesson::wholePart(clientHeight() - b)));
}

void FocusWindow::applyLook(const lesson::Look& look)
{
    setBackColor(look.windowBack);
    Obsho_Pole->setBackColor(look.textBack);
    Obsho_Pole->setForeColor(look.textColour);
}
