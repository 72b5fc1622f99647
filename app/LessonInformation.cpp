// The settings applied at start-up, the information and author entries, the viewer and the
// exit summary.
#include "app/LessonWindow.h"

#include "app/PictureWindow.h"
#include "app/Windows.h"
#include "appearance/AppearanceWindow.h"
#include "files/SaveFile.h"
#include "files/ReadFile.h"
#include "lesson/CodePage.h"
#include "lesson/KeptCopies.h"
#include "lesson/Numbers.h"
#include "lesson/StudentFiles.h"
#include "lesson/TextFile.h"
#include "tasks/FocusWindow.h"
#include "tasks/TaskLevelsWindow.h"
#include "tasks/TasksWindow.h"

#include <QAction>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>

using namespace lesson;

namespace {


// The file that stands at path; none when there is no file of its own there (a folder, a
// FIFO, or a link, which the save replaces, leaving what it points to as it is). False when a
// file is there that cannot be read.
bool readEarlierSummary(const QString& path, QByteArray* bytes)
{
    if (QFileInfo(path).isSymLink())
        return true;
    const ReadResult file = readFile(path, kExitSummaryFile);
    using Kind = ReadResult::Kind;
    if (file.kind == Kind::Missing || file.kind == Kind::Folder || file.kind == Kind::NotAFile)
        return true;
    *bytes = file.bytes;
    return file.ok();
}

// An earlier run's summary that lists answers is kept beside the fixed name before another
// summary replaces it, under the fixed name and the minute it was written
// ("otgovori@example.com.2026-12-14_0930", "-2" after it when that name is taken). keptPath
// gets the copy's path, or stays empty when nothing needed keeping. False when it could not
// be kept: the earlier summary must not be replaced then.
bool keepEarlierSummary(const QString& path, const QByteArray& replacement, QString* keptPath)
{
    QByteArray earlier;
    if (!readEarlierSummary(path, &earlier))
        return false;
    const QByteArray header = Windows1251::encode(kExitSummaryHeader + QStringLiteral("\r\n"));
    const bool listsAnswers = earlier.startsWith(header) && earlier.size() > header.size();
    if (!listsAnswers || earlier == replacement)
        return true;
    const QString dated =
        path + u'.' + QFileInfo(path).lastModified().toString(QStringLiteral("yyyy-MM-dd_HHmm"));
    QString kept = dated;
    for (int n = 2; QFileInfo(kept).exists() || QFileInfo(kept).isSymLink(); ++n)
        kept = dated + u'-' + plainInteger(n);
    if (!saveFile(kept, earlier).ok())
        return false;
    *keptPath = kept;
    return true;
}

} // namespace

void LessonWindow::Apply_Settings()
{
    // The dictionary list is filled before the tasks window selects the term chosen last.
    TaskLevelsWindow& levels = m_windows.taskLevelsWindow();
    levels.Fill_Term_List();
    m_windows.tasksWindow().applyLessonSwitches();
    levels.applyLessonSwitches();

    auto off = [this](Switch name) { return !m_switches.on(name); };
    if (off(Switch::AppearanceChoice))
        mnu_Cwqt->setEnabled(false);
    if (off(Switch::Information1))
        Sydyrv_pla[1]->setEnabled(false);
    if (off(Switch::PlanList)) {
        List_Ur0->setEnabled(false);
        Text_U[1]->setText(QStringLiteral("Достъпът до учебния материал е забранен!"));
    }
    if (off(Switch::PointBar)) {
        Shape_Lenta[0]->setVisible(false);
        Shape_Lenta[1]->setVisible(false);
    }
    // Each of these switches closes information entries k and k + 2.
    const std::pair<Switch, int> closesTwo[] = {{Switch::ProgressTape, 3},     {Switch::Information4And6, 4},
                                                {Switch::Information5And7, 5}, {Switch::Information6And8, 6},
                                                {Switch::Information7And9, 7}};
    for (const auto& [name, k] : closesTwo) {
        if (off(name)) {
            Sydyrv_pla[k]->setEnabled(false);
            Sydyrv_pla[k + 2]->setEnabled(false);
        }
    }
    for (int j = 1; j <= 9; ++j)
        if (m_data.Dopyln_M.text(j).isEmpty())
            Sydyrv_pla[j]->setEnabled(false);
    if (off(Switch::Focus))
        mnu_Fokus->setEnabled(false);
}

void LessonWindow::setFocusFontSize(double points) { Text_U[2]->setFontSize(points); }

lesson::Look LessonWindow::currentLook() const
{
    const ui::TextBox& topic = *Text_U[0];
    return {.windowBack = backColor(),
            .buttonBack = Label_U[3]->backColor(),
            .textBack = topic.backColor(),
            .textColour = topic.foreColor(),
            .fontName = topic.fontName(),
            .fontSize = topic.realisedFontSize()};
}

void LessonWindow::applyLook(const lesson::Look& look)
{
    setBackColor(look.windowBack);
    // The tape's captions and the picture box stand on the window's background.
    for (ui::Control* control : std::initializer_list<ui::Control*>{Label_U[1], Label_U[2], Picture_Ur0})
        control->setBackColor(look.windowBack);
    // The captions that serve as buttons.
    Label_U[0]->setBackColor(look.buttonBack);
    Label_U[3]->setBackColor(look.buttonBack);
    for (ui::Control* field : std::initializer_list<ui::Control*>{Text_U[0], Text_U[1], List_Ur0})
        field->setTextLook(look.textBack, look.textColour, look.fontName, look.fontSize);
}

void LessonWindow::Sydyrv_pla_Click(int index)
{
    Text_U[1]->setText(QString());
    Text_U[1]->setText(m_data.Dopyln_M.text(index));
    const Picture informationPicture = m_data.Grafika_W.picture(3);
    if (!informationPicture.isSame(m_data.Grafika_W.picture(1))) {
        showPicture(informationPicture);
        m_state.shownPictureIndex = 3;
        m_state.pictureKind = PictureKind::Window;
    }
}

void LessonWindow::awtori_Click(int index)
{
    Text_U[1]->setText(m_data.infoTexts.text(index));
    if (index == 1) {
        m_state.shownPictureIndex = 2;
        m_state.pictureKind = PictureKind::Window;
        showPicture(m_data.Grafika_W.picture(2));
    }
}

void LessonWindow::Form_MouseDown(Qt::MouseButton button, QPoint globalPosition)
{
    if (button == Qt::RightButton)
        mnu_Sydyrv_plan->popup(globalPosition);
}

void LessonWindow::mnu_Cwqt_Click()
{
    // The appearance table's home is the tasks window, made first if need be.
    const Look look = currentLook();
    m_windows.tasksWindow();
    storeLook(m_data, look);
    // An open window is only brought forward: its sliders, previews and part rows stay.
    AppearanceWindow& window = m_windows.appearanceWindow();
    window.show();
    window.raise();
    window.activateWindow();
}

void LessonWindow::mnu_Fokus_Click()
{
    m_windows.focusWindow().showText(Text_U[1]->text(), true);
}

QString LessonWindow::exitSummaryFileName() const
{
    return kExitSummaryNames[m_switches.value(Switch::ScrambledTexts) == 1 ? 0 : 1];
}

WriteResult LessonWindow::Write_Exit_Summary()
{
    if (!m_switches.on(Switch::ExitSummary))
        return {.ok = true};
    QString text = kExitSummaryHeader + QStringLiteral("\r\n");
    const int tasks = m_data.Uslowie_L(UslowieList::Labels).count() - 1;
    for (int i = 1; i <= tasks; ++i) {
        const QString answer = m_data.List_Un(UnList::Answers).row(i);
        if (answer.size() > 5)
            text += kExitSummaryTask + plainInteger(i) + QStringLiteral("\r\n") + answer + QStringLiteral("\r\n");
    }
    const QString path = QDir::current().filePath(exitSummaryFileName());
    QString kept;
    if (!keepEarlierSummary(path, Windows1251::encode(text), &kept))
        return {.error = QStringLiteral("предишното обобщение в папката не можа да бъде запазено"),
                .keptAt = keepCopy(path, Windows1251::encode(text))};
    const WriteResult written = writeTextFile(path, text);
    // The earlier summary is still under the fixed name: one copy of it is enough.
    if (!written.ok && !kept.isEmpty())
        QFile::remove(kept);
    return written;
}

void LessonWindow::Picture_Ur_Click()
{
    if (m_state.shownPictureIndex < 1)
        return;
    Picture source;
    if (m_state.pictureKind == PictureKind::Lesson)
        source = m_data.Grafika_G.picture(int(m_state.shownPictureIndex));
    else if (m_state.pictureKind == PictureKind::Window)
        source = m_data.Grafika_W.picture(int(m_state.shownPictureIndex));
    else
        return;
    const double w = double(roundHalfEven(source.widthTwips));
    const double h = source.heightTwips;
    if (Picture_Ur0->width() > w && Picture_Ur0->height() > h)
        return;
    m_windows.pictureWindow().showPicture(source, w, h, 100, 100);
}
