#include "app/LessonWindow.h"

#include "app/MaterialStore.h"
#include "app/PictureWindow.h"
#include "app/Windows.h"
#include "lesson/Caption.h"
#include "lesson/KeptCopies.h"
#include "lesson/Numbers.h"
#include "lesson/TextListModel.h"
#include "lesson/Timing.h"
#include "tasks/TasksWindow.h"
#include "ui/MessageBox.h"
#include "ui/TwipsRect.h"

#include <QAction>

using namespace lesson;

const QString LessonWindow::kDesignCaption = kLessonWindowDesignCaption;

LessonWindow::LessonWindow(Windows& windows)
    : ui::Window(QStringLiteral("LessonWindow"), kDesignCaption), Timer1(this), m_windows(windows),
      m_data(windows.data), m_switches(m_data.lessonSwitches())
{
    Timer1.setObjectName(QStringLiteral("Timer1"));
    setFont(QFont(QStringLiteral("Times New Roman"), 12));
    setBackColor(ui::rgb(128, 0, 0));
    setClientSize(11880, 8190);

    // The shapes first, so the transparent labels lying over them receive the mouse.
    const ui::TwipsRect shapes[4] = {{11500, 495, 195, 5000}, {11500, 5500, 195, 15}, {360, 7200, 11000, 195}, {360, 7200, 15, 195}};
    const ui::ColourValue fills[4] = {ui::rgb(192, 192, 0), ui::rgb(224, 224, 224), ui::rgb(192, 0, 0), ui::rgb(0, 192, 0)};
    for (int i = 0; i < 4; ++i) {
        Shape_Lenta[i] = new ui::Shape(client(), QStringLiteral("Shape_Lenta_%1").arg(i), fills[i]);
        Shape_Lenta[i]->move(shapes[i].left, shapes[i].top, shapes[i].width, shapes[i].height);
    }

    const ui::TwipsRect boxes[2] = {{1150, 160, 10000, 900}, {1845, 2505, 9360, 4305}};
    for (int i = 0; i < 3; ++i) {
        Text_U[i] = new ui::TextBox(client(), QStringLiteral("Text_U_%1").arg(i));
        Text_U[i]->setReadOnly(true);
        Text_U[i]->setBackColor(ui::rgb(0, 128, 0));
        Text_U[i]->setForeColor(ui::kSystemWindowText);
        if (i < 2)
            Text_U[i]->move(boxes[i].left, boxes[i].top, boxes[i].width, boxes[i].height);
    }
    Text_U[2]->setVisible(false);
    Text_U[0]->setAccessibleName(QStringLiteral("Тема"));
    Text_U[1]->setAccessibleName(QStringLiteral("Съдържание"));
    Text_U[0]->setToolTip(QStringLiteral(" Тема на урока"));
    Text_U[1]->setToolTip(QStringLiteral(" Имате ограничено време да запишете темата и плана на урока! Използвайте бутон \"Фокус\""));
    Text_U[1]->setText(QStringLiteral("Съдържание на избраната точка/подточка от урока\r\n"));

    List_Ur0 = new ui::ListBox(client(), new lesson::TextListModel(m_data.List_Ur(UrList::Plan), this), QStringLiteral("List_Ur_0"));
    List_Ur0->move(1150, 1200, 10000, 1200);
    List_Ur0->setBackColor(ui::rgb(0, 128, 0));
    List_Ur0->setForeColor(ui::rgb(201, 206, 206));
    List_Ur0->setAccessibleName(QStringLiteral("План"));
    List_Ur0->setToolTip(QStringLiteral("План на урока - точка/подточка "));
    connect(List_Ur0, &ui::ListBox::clicked, this, [this] { List_Ur_Click(); });

    const ui::TwipsRect labels[4] = {{100, 1200, 735, 420}, {360, 7200, 11000, 355}, {11400, 495, 1195, 5000}, {100, 165, 735, 420}};
    for (int i = 0; i < 4; ++i) {
        const bool button = i == 0 || i == 3;
        Label_U[i] = new ui::Label(client(), QStringLiteral("Label_U_%1").arg(i),
                                                 button ? ui::Label::Look::Button : ui::Label::Look::Transparent);
        Label_U[i]->move(labels[i].left, labels[i].top, labels[i].width, labels[i].height);
    }
    Label_U[0]->setCaption(QStringLiteral("План"));
    Label_U[0]->setToolTip(QStringLiteral(" Планът на урока, трябва да бъде записан. "));
    Label_U[3]->setCaption(QStringLiteral("Тема"));
    Label_U[3]->setToolTip(QStringLiteral(" Ако нямате къде или с какво да пишете, моля заповядайте на дъската. Там има и място, и тебешир."));
    Label_U[1]->setAccessibleName(QStringLiteral("Преминат материал от плана"));
    Label_U[2]->setToolTip(QStringLiteral("Показва оставащащото време, за което трябва да се напише заглавието и плана на урока"));
    for (int i : {0, 3})
        Label_U[i]->setBackColor(ui::rgb(192, 0, 0));

    Picture_Ur0 = new ui::PictureBox(client(), QStringLiteral("Picture_Ur_0"));
    Picture_Ur0->move(150, 2520, 1545, 2160);
    Picture_Ur0->setToolTip(QStringLiteral(" Щракнете с десен бутон, за да видите изображението в пълен размер "));
    Picture_Ur0->setBackColor(ui::rgb(128, 0, 0));
    connect(Picture_Ur0, &ui::PictureBox::clicked, this, [this] { Picture_Ur_Click(); });

    mnu_Izhod = addMenuEntry(QStringLiteral("&Изход"), QStringLiteral("mnu_Izhod"));
    mnu_Fokus = addMenuEntry(QStringLiteral("&Фокус"), QStringLiteral("mnu_Fokus"));
    mnu_Cwqt = addMenuEntry(QStringLiteral("&Цвят/шрифт"), QStringLiteral("mnu_Cwqt"));
    mnu_Wyprosi = addMenuEntry(QStringLiteral("&Задачи/Речник"), QStringLiteral("mnu_Wyprosi"));
    mnu_Sydyrv_plan = addSubmenu(QStringLiteral("И&нформация за урока"), QStringLiteral("mnu_Sydyrv_plan"));
    const char* information[10] = {nullptr,
                                   "&Допълнителен материал",
                                   "&Използвана литература && Internet site",
                                   "Държавни &образователни изисквания",
                                   "&Продължителност на урока",
                                   "&Цел на урока",
                                   "&Междупредметни връзки",
                                   "&Вътрешно предметни връзки",
                                   "&Необходими пособия",
                                   "&Ход на урока"};
    for (int i = 1; i <= 9; ++i) {
        Sydyrv_pla[i] = addEntry(mnu_Sydyrv_plan, QString::fromUtf8(information[i]), QStringLiteral("Sydyrv_pla_%1").arg(i));
        QObject::connect(Sydyrv_pla[i], &QAction::triggered, this, [this, i] { Sydyrv_pla_Click(i); });
    }
    awtor0 = addSubmenu(QStringLiteral("&Автори"), QStringLiteral("awtor0"));
    const char* authors[4] = {nullptr, "&Спонсор", "&Автор на урока", "&За програмата"};
    for (int i = 1; i <= 3; ++i) {
        awtori[i] = addEntry(awtor0, QString::fromUtf8(authors[i]), QStringLiteral("awtori_%1").arg(i));
        QObject::connect(awtori[i], &QAction::triggered, this, [this, i] { awtori_Click(i); });
    }
    QObject::connect(mnu_Izhod, &QAction::triggered, this, [this] { Izhod_Click(); });
    QObject::connect(mnu_Fokus, &QAction::triggered, this, [this] { mnu_Fokus_Click(); });
    QObject::connect(mnu_Cwqt, &QAction::triggered, this, [this] { mnu_Cwqt_Click(); });
    QObject::connect(mnu_Wyprosi, &QAction::triggered, this, [this] { mnu_Wyprosi_Click(); });

    connect(this, &ui::Window::resized, this, [this] { Form_Resize(); });
    connect(this, &ui::Window::mouseDown, this, [this](Qt::MouseButton button, QPoint at) { Form_MouseDown(button, at); });

    orderTabsByPosition();
    connect(&Timer1, &ui::Timer::ticked, this, [this] { Timer1_Timer(); });
    Timer1.setEnabled(true);
}

LessonWindow::~LessonWindow() = default;

// Closing through the frame asks the same question as "Изход", so no hidden window is left behind.
bool LessonWindow::queryClose()
{
    Izhod_Click();
    return false;
}

void LessonWindow::Form_Load()
{
    m_state.timeTapeDivisor = 1;
    m_state.tickCount = 0;
    m_state.planItemCount = toInt16(m_windows.data.Plan_Lekto(0).count() - 1);
    m_windows.materialStore();
    Capture_Layout();
    m_windows.pictureWindow(); // reading the lesson identifier reaches the picture store
    Load_Configuration(m_data, *this);
    Apply_Settings();

    const int points = qBound(0, int(m_state.planItemCount), kMaxPlanPoints);
    m_state.planViewTime[0] = 0;
    for (int i = 1; i <= points; ++i) {
        m_state.planVisited[i] = 0;
        m_state.planViewTime[i] = timing::viewingSeconds(m_data.Wremena(WremenaList::ViewingTimes).row(i));
    }
    m_state.planVisited[0] = std::uint8_t(points);
    if (m_switches.value(Switch::TasksAfterEachPoint) == 0)
        mnu_Wyprosi->setEnabled(false);
    setWindowCaption();
    Init_Tape_Geometry();
    m_state.pictureKind = PictureKind::None;
    Fill_Plan_List();
    m_windows.tasksWindow().enableAllTasks();
    m_data.lessonState().setRow(StateRow::LastTask, QStringLiteral("0"));
}

void LessonWindow::setWindowCaption()
{
    const ReadOnlyRows<InformationRow> information = std::as_const(m_data).information();
    setWindowTitle(lessonWindowCaption(m_data.Plan_Lekto(0).row(0), information.row(InformationRow::Version),
                                       information.row(InformationRow::Edition)));
}

void LessonWindow::Fill_Plan_List()
{
    const TextList& plan = m_data.Plan_Lekto(0);
    TextList& ordered = m_data.List_Ur(UrList::PlanOrder);
    const int n = plan.count();
    int c = n;
    for (int i = 1; i <= n - 1; ++i) {
        const QString s = plan.row(i);
        if (s.size() >= 7)
            ordered.append(s);
        else
            --c;
    }
    for (int i = 1; i <= c - 1; ++i)
        m_data.List_Ur(UrList::Plan).append(ordered.row(i).mid(4));
    Text_U[0]->setText(plan.row(0));
    showPlanPicture(0);
}

void LessonWindow::showPicture(const lesson::Picture& picture) { Picture_Ur0->setSource(picture.source); }


QString LessonWindow::Greska_Otgowor1(int Ot_kyde)
{
    ui::Message message{.title = kMessageTitle, .defaultButton = 2};
    switch (Ot_kyde) {
    case 1:
        message.text = QStringList{QStringLiteral("1"), QStringLiteral("Липсва съответстващ конфигурационен файл  "),
                                   QStringLiteral("Моля, копирайте изпълнимия и коректния конфигурационен файл"),
                                   QStringLiteral("в основната директория на урока ")}
                           .join(QStringLiteral("\r\n"));
        message.icon = ui::Message::Icon::Stop;
        break;
    case 2:
        message.text = QStringLiteral("Желаете ли изход от урока?");
        message.buttons = ui::Message::Buttons::YesNo;
        break;
    case 3:
        message.text = QStringList{QStringLiteral("3"), QStringLiteral("Използваният конфигурационния файл е некоректен!"),
                                   QStringLiteral("Кодът на несъответствие е: "),
                                   QStringLiteral("Моля, минете през режим Настройка.")}
                           .join(QStringLiteral("\r\n"));
        message.icon = ui::Message::Icon::Stop;
        break;
    default:
        return QStringLiteral("No");
    }
    return ui::MessageBox::ask(message, this);
}

void LessonWindow::Izhod_Click()
{
    if (Greska_Otgowor1(2) != u"Yes")
        return;
    leaveLesson(true);
}

void LessonWindow::End_Session()
{
    m_windows.tasksWindow().keepAnswer();
    leaveLesson(false);
}

void LessonWindow::leaveLesson(bool tellFailure)
{
    const WriteResult summary = Write_Exit_Summary();
    if (!summary.ok && tellFailure) {
        QString text = QStringLiteral("Обобщението на отговорите не можа да бъде записано във файла \"%1\".\r\nПричина: %2")
                           .arg(exitSummaryFileName(), summary.error);
        if (!summary.keptAt.isEmpty())
            text += keptCopyNotice(QStringLiteral("То е записано"), summary.keptAt);
        ui::MessageBox::ask({.title = kMessageTitle, .text = text, .icon = ui::Message::Icon::Stop}, this);
    }
    // Written nowhere: whoever started the lesson learns it from the status.
    m_windows.endProgram(summary.ok || !summary.keptAt.isEmpty() ? 0 : 1);
}

void LessonWindow::setAllTasksCaption(const QString& caption) { m_windows.tasksWindow().setAllTasksCaption(caption); }
