// The illustration of the term, the condition or the solution, its full-size view, the focus
// view of the last used text box, and the highlight of the box that has the focus.
#include "tasks/TasksWindow.h"

#include "lesson/Numbers.h"

using namespace lesson;

void TasksWindow::Show_Task_Picture(int k)
{
    if (m_state.pictureSource > SpiList::Solutions)
        return;
    const double x = readNumber(m_data.Spi_GR(m_state.pictureSource).row(k));
    if (wholePart(x) < 1)
        Picture_Un0->setSource(m_data.Grafika_W.picture(1).source);
    else
        Picture_Un0->setSource(m_data.Grafika_G.picture(int(roundHalfEven(x))).source);
}

void TasksWindow::Picture_Un_Click()
{
    if (Picture_Un0->source() == m_data.Grafika_W.picture(1).source)
        return;
    const int n = selectedTask();
    switch (m_state.pictureSource) {
    case SpiList::Terms:
        m_state.zoomPicture = readNumber(m_data.Spi_GR(SpiList::Terms).row(m_state.lastTermIndex));
        break;
    case SpiList::Conditions:
        m_state.zoomPicture = readNumber(m_data.Spi_GR(SpiList::Conditions).row(n));
        break;
    case SpiList::Solutions:
        m_state.zoomPicture = readNumber(m_data.Spi_GR(SpiList::Solutions).row(n));
        break;
    default: break;
    }
    const Picture picture = m_data.Grafika_G.picture(int(roundHalfEven(m_state.zoomPicture)));
    if (Picture_Un0->width() > picture.widthTwips && Picture_Un0->height() > picture.heightTwips)
        return;
    // A margin of 50 twips twice across and three times down.
    emit fullPictureWanted(picture, 100, 150);
}

void TasksWindow::mnu_Pylen_Ekran_Click()
{
    Text_Un[5]->setText(Text_Un[m_state.focusedBox]->text());
    const std::int64_t size = readInteger(m_data.lessonState().row(StateRow::FocusFontSize));
    if (size > 0)
        emit focusFontSizeWanted(double(size));
    // Only the answer box's copy may be typed in; what is typed never comes back here.
    emit focusViewWanted(Text_Un[5]->text(), m_state.focusedBox != 0);
}

void TasksWindow::Text_Un_GotFocus(int i)
{
    const ui::ColourValue tableColour = colourValue(std::as_const(m_data).appearance().row(LookRow::TextBack));
    for (int j = 0; j < 5; ++j)
        Text_Un[j]->setBackColor(j == i ? ui::rgb(125, 110, 105) : tableColour);
    m_state.focusedBox = std::uint8_t(i);
}
