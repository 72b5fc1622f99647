// The sign that an answer has been saved: a line under the answer box for a few seconds of
// the task clock, which neither asks nor waits.
#include "tasks/TasksWindow.h"

namespace {

// Four seconds of the clock's 100 ms ticks.
constexpr int kSavedSignTicks = 40;

} // namespace

void TasksWindow::showSavedSign(const QString& fileName)
{
    const ui::TextBox& answer = *Text_Un[0];
    const double top = answer.top() + answer.height() + 30;
    savedSign->move(answer.left(), top, answer.width(), qMax(300.0, clientHeight() - top));
    savedSign->setCaption(QStringLiteral("Записано във файла \"%1\".").arg(fileName));
    savedSign->setVisible(true);
    m_state.savedSignTicks = kSavedSignTicks;
}

void TasksWindow::fadeSavedSign()
{
    if (m_state.savedSignTicks > 0 && --m_state.savedSignTicks == 0)
        savedSign->setVisible(false);
}
