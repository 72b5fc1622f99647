// "Провери": the student's answer compiled and run on the task's tests in the background, the
// verdict beside the answer box. Only where the machine's settings let students check.
#include "tasks/TasksWindow.h"

#include "checker/Checker.h"
#include "checker/CompilerSearch.h"
#include "checker/TaskChecks.h"

#include <QAction>

namespace {

// The gap between the answer box and the verdict, in twips.
constexpr double kVerdictGap = 120;

} // namespace

void TasksWindow::buildAnswerCheck(const QString& compiler)
{
    m_checker = new checker::Checker(checker::findCompiler(compiler), this);
    mnu_Proweri = addEntry(zap_resheshenie, QStringLiteral("&Провери"), QStringLiteral("mnu_Proweri"));

    // The answer box gives up the right of its row to the verdict; the lesson window's layout
    // keeps that proportion from here on.
    ui::TextBox& answer = *Text_Un[0];
    answer.move(answer.left(), answer.top(), answer.width() * 0.6, answer.height());
    checkVerdict = new ui::TextBox(client(), QStringLiteral("checkVerdict"));
    checkVerdict->setReadOnly(true);
    checkVerdict->setToolTip(QStringLiteral(" Резултат от проверката на отговора с тестовете на задачата "));
    checkVerdict->setBackColor(ui::rgb(0, 128, 0));
    checkVerdict->setForeColor(ui::kSystemWindowText);
    placeVerdict();

    connect(mnu_Proweri, &QAction::triggered, this, [this] { mnu_Proweri_Click(); });
    connect(m_checker, &checker::Checker::checked, this, [this](int id, const checker::Verdict& verdict) {
        if (id == m_runningCheck)
            showVerdict(verdict);
    });
}

void TasksWindow::mnu_Proweri_Click()
{
    if (m_runningCheck != 0)
        return;
    placeVerdict();
    QString error;
    const QList<checker::CheckTest> tests = checker::taskChecks(m_state.currentTask, &error);
    if (tests.isEmpty()) {
        checkVerdict->setText(QStringLiteral("Задачата няма тестове за проверка.") + (error.isEmpty() ? QString() : u' ' + error));
        return;
    }
    checkVerdict->setText(QStringLiteral("Проверява се…"));
    mnu_Proweri->setEnabled(false);
    m_runningCheck = m_checker->check(Text_Un[0]->text(), tests);
}

void TasksWindow::showVerdict(const checker::Verdict& verdict)
{
    m_runningCheck = 0;
    mnu_Proweri->setEnabled(true);
    const QString details = verdict.details();
    checkVerdict->setText(details.isEmpty() ? verdict.headline() : verdict.headline() + u'\n' + details);
}

void TasksWindow::placeVerdict()
{
    // Beside the answer box wherever the lesson window's layout has put it, up to the right edge
    // of the boxes above.
    const ui::TextBox& answer = *Text_Un[0];
    const double left = answer.left() + answer.width() + kVerdictGap;
    const double right = Text_Un[2]->left() + Text_Un[2]->width();
    checkVerdict->move(left, answer.top(), qMax(kVerdictGap, right - left), answer.height());
}

void TasksWindow::cancelCheck()
{
    if (!m_checker)
        return;
    m_checker->cancel();
    m_runningCheck = 0;
    mnu_Proweri->setEnabled(true);
    checkVerdict->setText(QString());
}
