/*
 * A teacher's editor for one lesson configuration, with four pages over the held values m_values.
 * Each edit handler first asks refused whether the typed value breaks a rule, then writes it into
 * m_values and calls changed. changed marks the window modified and calls refresh, which runs the
 * lesson's reader through LessonPreview and rewrites every derived label and cell. setValues loads
 * values, with m_showing raised while controls are filled so their signals do not write back. A
 * save checks the values, asks before overwriting a file changed on disk, writes the whole file,
 * restores its access rights and leaves a save record.
 */
#include "settings/SettingsWindow.h"

#include "files/SaveFile.h"
#include "lesson/Numbers.h"
#include "lesson/Schema.h"
#include "lesson/Timing.h"
#include "permissions/ClassFolderPermissions.h"
#include "settings/Dialogs.h"
#include "settings/OpenFault.h"
#include "settings/SaveRecord.h"
#include "settings/VersionBox.h"
#include "ui/FileChooser.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QFormLayout>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QMenuBar>
#include <QRegularExpression>
#include <QScreen>
#include <QScrollArea>
#include <QSpinBox>
#include <QStatusBar>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>
#include <limits>
#include <utility>

namespace settings {

using lesson::ConfigDescription;
using lesson::SwitchGroup;
using lesson::SwitchText;
using lesson::lcf::kValueCount;

namespace {

// The configuration description built into the program's resources. The window shows it first, and
// New returns to it.
const QString kShippedDescription = QStringLiteral(":/settings/LINPROG.conf");
const QString kConfigurationFilter = QStringLiteral("Настройка на урока (*.LCF *.lcf);;Всички файлове (*)");
const QString kDescriptionFilter = QStringLiteral("Описание на настройка (*.conf *.txt);;Всички файлове (*)");
// A save's temporary file younger than this may be another window's save going on.
constexpr qint64 kLongestSaveSeconds = 60;
// Letters the menu and the page tabs use as mnemonics; the switches take others.
const QString kTakenMnemonics = QStringLiteral("ФУПЗО");

// A 16-bit value of the file in a spin box that takes more, so that a value the file cannot
// hold is named by the checks rather than silently cut.
constexpr int kWideMin = -99999;
// With five digits of room, a value such as 40000 can be typed into the box and then refused with
// the file's 16-bit range named, rather than being stopped by the box.
constexpr int kWideMax = 99999;

// Sets up a given box, by default a new QSpinBox, so that a VersionBox gets the same treatment.
// With keyboard tracking off, valueChanged fires when typing ends rather than at each digit, so a
// partial entry such as the 4 of 40000 is never checked or stored. The width is capped at twice
// the text of the widest 32-bit number.
QSpinBox* spinBox(const QString& objectName, const QString& accessibleName, int min, int max, QSpinBox* box = new QSpinBox)
{
    box->setObjectName(objectName);
    box->setAccessibleName(accessibleName);
    box->setRange(min, max);
    box->setKeyboardTracking(false);
    box->setMaximumWidth(box->fontMetrics().horizontalAdvance(QStringLiteral("-2147483648")) * 2);
    return box;
}

// A value the form shows: a screen reader says the value as its name and what it is as its
// description.
QLabel* valueLabel(const QString& objectName, const QString& meaning)
{
    auto* label = new QLabel;
    label->setObjectName(objectName);
    label->setAccessibleDescription(meaning);
    label->setWordWrap(true);
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label->setFocusPolicy(Qt::StrongFocus); // a keyboard user reaches it with Tab
    return label;
}

// "&" before the first letter of text that no other control of the page uses yet.
QString withMnemonic(const QString& text, QString& taken)
{
    // Adds the chosen letter, upper-cased, to taken so later controls skip it. For example, with
    // taken "ФУПЗО" the word "Подсказки" gets its mark before "д". When every letter is taken, the
    // text comes back without a mnemonic.
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i).toUpper();
        if (c.isLetter() && !taken.contains(c)) {
            taken.append(c);
            return text.left(i) + u'&' + text.mid(i);
        }
    }
    return text;
}

// The teacher's locale, as the lesson writes viewing times, without thousands separators.
QLocale teachersLocale()
{
    QLocale locale = QLocale::system();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale;
}

QString seconds(double value)
{
    const QLocale locale = teachersLocale();
    // Whole values print without decimals and others with one decimal in the locale's format. So
    // 720 shows as "720", and 647.14 shows as "647,1" where the decimal mark is a comma.
    return value == std::floor(value) ? locale.toString(qint64(value)) : locale.toString(value, 'f', 1);
}

// "720 с (12 мин)", "647,1 с (10 мин 47,1 с)".
QString duration(double value)
{
    QString text = seconds(value) + QStringLiteral(" с");
    // Minutes appear from 60 seconds up. rest is what remains after the whole minutes: 647.1 gives
    // 10 minutes and 47.1 seconds, while 720 gives rest 0 and no seconds part.
    if (value >= 60) {
        const qint64 minutes = qint64(value / 60);
        const double rest = value - double(minutes) * 60;
        text += QStringLiteral(" (%1 мин").arg(minutes) + (rest > 0 ? u' ' + seconds(rest) + QStringLiteral(" с)") : QStringLiteral(")"));
    }
    return text;
}

// Names a difficulty by the factor the lesson's timing gives its digit: 1000 or more is high, 10
// or more is raised, and anything else is ordinary.
QString difficultyName(double digit)
{
    const double factor = lesson::timing::difficultyFactor(digit);
    if (factor >= 1000)
        return QStringLiteral("висока");
    return factor >= 10 ? QStringLiteral("повишена") : QStringLiteral("обикновена");
}

// A read-only table that selects one row at a time; values change in the editor below it, not in
// the cells. Tab leaves the table instead of moving between cells, and the table is at least eight
// default rows high.
QTableWidget* table(const QString& objectName, const QString& accessibleName, const QStringList& headers)
{
    auto* t = new QTableWidget(0, int(headers.size()));
    t->setObjectName(objectName);
    t->setAccessibleName(accessibleName);
    t->setHorizontalHeaderLabels(headers);
    t->setSelectionBehavior(QAbstractItemView::SelectRows);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->verticalHeader()->hide();
    t->setTabKeyNavigation(false);
    t->setWordWrap(false);
    t->setMinimumHeight(t->verticalHeader()->defaultSectionSize() * 8);
    return t;
}

// Every page scrolls, so that it reads at any scale factor of the desktop.
QScrollArea* scrolled(QWidget* page)
{
    auto* scroll = new QScrollArea;
    scroll->setWidget(page);
    scroll->setWidgetResizable(true);
    scroll->setFrameShape(QFrame::NoFrame);
    return scroll;
}

// Reuses the item already in the cell when there is one, so that refresh can rewrite cells in
// place after every change.
void setCell(QTableWidget* t, int row, int column, const QString& text)
{
    QTableWidgetItem* item = t->item(row, column);
    if (!item) {
        item = new QTableWidgetItem;
        t->setItem(row, column, item);
    }
    item->setText(text);
    item->setToolTip(text); // an elided cell in full
}

} // namespace

SettingsWindow::SettingsWindow(const QString& file, QWidget* parent)
    : QMainWindow(parent), m_place(configurationPlace())
{
    setObjectName(QStringLiteral("SettingsWindow"));
    buildMenu();

    auto* central = new QWidget;
    auto* layout = new QVBoxLayout(central);
    m_placeNotice = valueLabel(QStringLiteral("placeNotice"), QStringLiteral("Чия е настройката"));
    // The notice depends only on where the configuration belongs; setReadOnly replaces it later
    // when the open file cannot be changed.
    m_placeNotice->setText(m_place.notice(lessonFileName()));
    m_placeNotice->setVisible(!m_placeNotice->text().isEmpty());
    if (m_place.classUnreachable())
        m_placeNotice->setStyleSheet(QStringLiteral("font-weight: bold"));
    layout->addWidget(m_placeNotice);
    m_status = valueLabel(QStringLiteral("lessonStatus"), QStringLiteral("Какво ще направи урокът с файла"));
    layout->addWidget(m_status);
    auto* tabs = new QTabWidget;
    tabs->setObjectName(QStringLiteral("tabs"));
    tabs->addTab(scrolled(buildLessonPage()), QStringLiteral("&Урок"));
    tabs->addTab(scrolled(buildSwitchesPage()), QStringLiteral("&Превключватели"));
    tabs->addTab(scrolled(buildTasksPage()), QStringLiteral("&Задачи"));
    tabs->addTab(scrolled(buildPointsPage()), QStringLiteral("Т&очки от плана"));
    layout->addWidget(tabs, 1);
    setCentralWidget(central);
    m_notice = valueLabel(QStringLiteral("notice"), QStringLiteral("Съобщение"));
    // m_notice must exist before newFromShipped, because setValues calls say.
    statusBar()->addWidget(m_notice, 1);
    // Room for the task table where the screen has it; a small or scaled screen scrolls.
    const QSize available = screen()->availableSize();
    resize(std::min(1180, available.width()), std::min(760, available.height()));
    // Called only after buildMenu and setCentralWidget, because setValues reaches the Save action
    // and the central widget's controls through setReadOnly. The shipped values fill every control
    // even when the file opened next is refused.
    newFromShipped();
    const QString classFile = QDir(m_place.folder).filePath(lessonFileName());
    // A path given to the window wins. Otherwise the class's own file is opened, but only when the
    // window works for the class and that path is a plain file.
    if (!file.isEmpty())
        openConfiguration(file);
    else if (m_place.forTheClass() && QFileInfo(classFile).isFile())
        openConfiguration(classFile);
}

void SettingsWindow::buildMenu()
{
    QMenu* file = menuBar()->addMenu(QStringLiteral("&Файл"));
    file->setObjectName(QStringLiteral("menuFile"));
    // Adds one action to the File menu with its object name and shortcut; the window is the
    // context of the connection.
    auto add = [&](const QString& text, const QString& name, QKeySequence keys, auto slot) {
        QAction* action = file->addAction(text, this, slot);
        action->setObjectName(name);
        action->setShortcut(keys);
        return action;
    };
    // New asks before discarding unsaved changes; chooseAndOpen and importDescription ask for
    // themselves.
    add(QStringLiteral("&Нова (от настройката на урока)"), QStringLiteral("actionNew"), QKeySequence::New,
        [this] { if (mayDiscardChanges()) newFromShipped(); });
    add(QStringLiteral("&Отвори…"), QStringLiteral("actionOpen"), QKeySequence::Open, [this] { chooseAndOpen(); });
    add(QStringLiteral("&Запиши"), QStringLiteral("actionSave"), QKeySequence::Save, [this] { save(); });
    add(QStringLiteral("Запиши &като…"), QStringLiteral("actionSaveAs"), QKeySequence::SaveAs, [this] { saveAs(); });
    file->addSeparator();
    add(QStringLiteral("&Внос на описание…"), QStringLiteral("actionImport"), QKeySequence(),
        [this] { importDescription(); });
    add(QStringLiteral("&Износ на описание…"), QStringLiteral("actionExport"), QKeySequence(),
        [this] { exportDescription(); });
    file->addSeparator();
    // Quit goes through close, so closeEvent asks about unsaved changes as well.
    add(QStringLiteral("Из&ход"), QStringLiteral("actionQuit"), QKeySequence::Quit, [this] { close(); });
}

QWidget* SettingsWindow::buildLessonPage()
{
    auto* page = new QWidget;
    auto* form = new QFormLayout(page);
    // The label is the field's buddy, so its mnemonic moves focus to the field. Help text, when
    // given, is a wrapped row under the field and also becomes the field's accessible description.
    auto addRow = [&](const QString& text, QWidget* field, const QString& help = QString()) {
        auto* label = new QLabel(text);
        label->setBuddy(field);
        form->addRow(label, field);
        if (!help.isEmpty()) {
            auto* note = new QLabel(help);
            note->setWordWrap(true);
            form->addRow(QString(), note);
            field->setAccessibleDescription(help);
        }
    };
    m_fileName = valueLabel(QStringLiteral("fileName"), QStringLiteral("Файл"));
    addRow(QStringLiteral("Файл:"), m_fileName);
    m_lastSave = valueLabel(QStringLiteral("lastSave"), QStringLiteral("Последен запис"));
    addRow(QStringLiteral("Последен запис:"), m_lastSave);
    auto* folder = valueLabel(QStringLiteral("lessonFolder"), QStringLiteral("Папката, от която урокът чете настройката"));
    folder->setText(QDir::toNativeSeparators(defaultFolder()));
    addRow(m_place.caption(), folder, m_place.help(lessonFileName()));
    m_identifier = valueLabel(QStringLiteral("identifier"), QStringLiteral("Идентификатор на урока във файла"));
    addRow(QStringLiteral("Идентификатор на урока във файла:"), m_identifier,
           QStringLiteral("Урокът приема само идентификатор „%1“ и търси файла под името %1.LCF.")
               .arg(m_lesson.facts().identifier));

    // The count boxes accept the whole int range. It is the checks, not the box, that name a value
    // the file cannot hold or the lesson cannot use.
    constexpr int kMin = std::numeric_limits<int>::min();
    constexpr int kMax = std::numeric_limits<int>::max();
    m_version = spinBox(QStringLiteral("version"), QStringLiteral("Версия"), kMin, kMax, new VersionBox);
    addRow(QStringLiteral("&Версия:"), m_version,
           QStringLiteral("Както я показва заглавието на урока, например 1.05 (до две цифри след точката)."));
    m_edition = spinBox(QStringLiteral("edition"), QStringLiteral("Дата на изданието"), kMin, kMax);
    addRow(QStringLiteral("&Дата на изданието (число):"), m_edition,
           QStringLiteral("Например 20261213 за 13 декември 2026; урокът я показва както е написана."));
    m_caption = valueLabel(QStringLiteral("caption"), QStringLiteral("Заглавие на прозореца на урока"));
    addRow(QStringLiteral("Заглавие на урока:"), m_caption);

    m_tasksKept = spinBox(QStringLiteral("tasksKept"), QStringLiteral("Колко задачи остават в урока"), kMin, kMax);
    addRow(QStringLiteral("&Колко задачи остават в урока:"), m_tasksKept,
           QStringLiteral("Задачите от 1 до този номер остават в урока; следващите отпадат (урокът има %1).")
               .arg(m_lesson.facts().tasks));
    m_tasksOffered = spinBox(QStringLiteral("tasksOffered"), QStringLiteral("Колко задачи са в списъка"), kMin, kMax);
    addRow(QStringLiteral("Колко задачи са в &списъка:"), m_tasksOffered,
           QStringLiteral("Толкова задачи вижда ученикът в списъка; останалите чакат зад „Допълнително“."));
    m_taskList = valueLabel(QStringLiteral("taskList"), QStringLiteral("Списъкът със задачите на ученика"));
    addRow(QStringLiteral("Списъкът на ученика:"), m_taskList);
    m_allTasksCaption = valueLabel(QStringLiteral("allTasksCaption"), QStringLiteral("Надпис на „Допълнително“"));
    addRow(QStringLiteral("Командата „Допълнително“:"), m_allTasksCaption);

    // Each count box is paired with the ConfigDescription member it edits, so that one handler
    // serves all four.
    const std::pair<QSpinBox*, std::int32_t ConfigDescription::*> counts[] = {
        {m_version, &ConfigDescription::version},
        {m_edition, &ConfigDescription::edition},
        {m_tasksKept, &ConfigDescription::tasksKept},
        {m_tasksOffered, &ConfigDescription::tasksOffered}};
    for (const auto& [box, count] : counts)
        connect(box, &QSpinBox::valueChanged, this, [this, box, count](int v) {
            // Nothing is written while showValues fills the boxes. On refusal, refused puts back
            // m_values.*count, the held value, and its own valueChanged is ignored in the same
            // way.
            if (m_showing || refused(box, lesson::descriptionField(count), 0, v, m_values.*count))
                return;
            m_values.*count = v;
            changed();
        });
    return page;
}

QWidget* SettingsWindow::buildSwitchesPage()
{
    auto* content = new QWidget;
    auto* columns = new QHBoxLayout(content);
    // column[0] holds the plan group and column[1] every other group. Groups are created in the
    // order their first switch appears in switchTexts.
    QVBoxLayout* column[2] = {new QVBoxLayout, new QVBoxLayout};
    columns->addLayout(column[0], 1);
    QString taken = kTakenMnemonics;
    std::map<SwitchGroup, QVBoxLayout*> groups;
    for (const SwitchText& s : lesson::switchTexts()) {
        if (!groups.count(s.group)) {
            auto* box = new QGroupBox(lesson::groupTitle(s.group));
            groups[s.group] = new QVBoxLayout(box);
            column[s.group == SwitchGroup::Plan ? 0 : 1]->addWidget(box);
        }
        // Each title gets a mnemonic of its own on this page, avoiding the menu and tab letters in
        // kTakenMnemonics.
        auto* check = new QCheckBox(withMnemonic(s.title, taken));
        check->setObjectName(QStringLiteral("switch%1").arg(s.row()));
        check->setAccessibleName(s.title);
        const QString meaning = QStringLiteral("Включено: %1. Изключено: %2.").arg(s.on, s.off);
        check->setAccessibleDescription(meaning);
        check->setToolTip(QStringLiteral("Ред %1 на настройката").arg(s.row()));
        auto* note = new QLabel(meaning);
        note->setWordWrap(true);
        note->setContentsMargins(24, 0, 0, 6);
        groups[s.group]->addWidget(check);
        groups[s.group]->addWidget(note);
        // Keyed by row number; showValues walks this map to set each box.
        m_switches[s.row()] = check;
        connect(check, &QCheckBox::toggled, this, [this, row = s.row()](bool on) {
            if (m_showing)
                return; // the file's value stays until the teacher changes it
            // A toggle stores 1 or 0. A file value such as 3 therefore changes only on rows the
            // teacher actually toggles.
            m_values.switches[std::size_t(row - 1)] = on ? 1 : 0;
            changed();
        });
    }
    // Side by side where the screen is wide enough at its scale factor, else one below the other.
    if (screen()->availableSize().width() >= 1000)
        columns->addLayout(column[1], 1);
    else
        column[0]->addLayout(column[1]);
    // The stretches keep the groups at the top of each column.
    column[0]->addStretch();
    column[1]->addStretch();
    return content;
}

QWidget* SettingsWindow::buildTasksPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    m_tasks = table(QStringLiteral("tasks"), QStringLiteral("Задачи на урока"),
                    {QStringLiteral("Задача"), QStringLiteral("Вид"), QStringLiteral("Условие (първи ред)"),
                     QStringLiteral("Трудност"), QStringLiteral("Подсказка (с)"), QStringLiteral("Време (с)"),
                     QStringLiteral("Време за ученика"), QStringLiteral("Подсказката идва"), QStringLiteral("Бележка")});
    auto* tableLabel = new QLabel(QStringLiteral("Зад&ачи на урока (изберете ред, за да го промените):"));
    tableLabel->setBuddy(m_tasks);
    layout->addWidget(tableLabel);
    layout->addWidget(m_tasks, 1);
    // One row for each of the lesson's tasks, never more than the tables hold; row r is task r +
    // 1. The first three columns come from the lesson and do not change with the configuration.
    const int tasks = std::min(m_lesson.facts().tasks, kValueCount);
    m_tasks->setRowCount(tasks);
    for (int n = 1; n <= tasks; ++n) {
        setCell(m_tasks, n - 1, 0, m_lesson.taskLabel(n));
        setCell(m_tasks, n - 1, 1, m_lesson.taskKind(n));
        setCell(m_tasks, n - 1, 2, m_lesson.conditionFirstLine(n));
    }
    // The condition keeps a readable width whatever the notes beside it need; it is elided.
    m_tasks->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_tasks->horizontalHeader()->setSectionResizeMode(2, QHeaderView::Interactive);
    m_tasks->horizontalHeader()->resizeSection(2, m_tasks->fontMetrics().averageCharWidth() * 36);
    m_tasks->horizontalHeader()->setStretchLastSection(true);

    auto* editor = new QGroupBox(QStringLiteral("Избраната задача"));
    auto* form = new QFormLayout(editor);
    m_taskTitle = valueLabel(QStringLiteral("taskTitle"), QStringLiteral("Избраната задача"));
    form->addRow(m_taskTitle);
    m_difficulty = new QComboBox;
    m_difficulty->setObjectName(QStringLiteral("taskDifficulty"));
    m_difficulty->setAccessibleName(QStringLiteral("Трудност"));
    // Each item's data is the stored digit; showTaskEditor looks up the held value by this data.
    m_difficulty->addItem(QStringLiteral("1 – обикновена"), 1);
    m_difficulty->addItem(QStringLiteral("2 – повишена (времената × 10)"), 2);
    m_difficulty->addItem(QStringLiteral("3 – висока (времената × 1000)"), 3);
    m_hintTime = spinBox(QStringLiteral("taskHintTime"), QStringLiteral("Време за подсказка в секунди"), kWideMin, kWideMax);
    m_allowance = spinBox(QStringLiteral("taskAllowance"), QStringLiteral("Допустимо време в секунди"), kWideMin, kWideMax);
    m_taskTimes = valueLabel(QStringLiteral("taskTimes"), QStringLiteral("Времената за ученика"));
    const std::pair<QString, QWidget*> rows[] = {{QStringLiteral("&Трудност:"), m_difficulty},
                                                 {QStringLiteral("Време за подс&казка (с):"), m_hintTime},
                                                 {QStringLiteral("&Допустимо време (с):"), m_allowance}};
    for (const auto& [text, field] : rows) {
        auto* label = new QLabel(text);
        label->setBuddy(field);
        form->addRow(label, field);
    }
    form->addRow(QStringLiteral("За ученика:"), m_taskTimes);
    layout->addWidget(editor);

    // currentCellChanged passes the new row first. With no selection the row is -1, which gives
    // task 0, and showTaskEditor ignores that.
    connect(m_tasks, &QTableWidget::currentCellChanged, this, [this](int row) { showTaskEditor(row + 1); });
    // Writes the value into the current task's entry of the chosen table, and only when a row is
    // selected and values are not being shown. The cast to 16 bits takes the value as given, so
    // the callers pass difficulty item data or values that refused has let through.
    auto edit = [this](ConfigDescription::Values ConfigDescription::*values, qint64 value) {
        const int row = m_tasks->currentRow();
        if (row >= 0 && !m_showing) {
            (m_values.*values)[std::size_t(row)] = std::int16_t(value);
            changed();
        }
    };
    // The difficulty has no range check: each item's data is either 1, 2, 3 or a value already
    // stored in the file.
    connect(m_difficulty, &QComboBox::currentIndexChanged, this,
            [this, edit] { edit(&ConfigDescription::difficulty, m_difficulty->currentData().toLongLong()); });
    const std::pair<QSpinBox*, ConfigDescription::Values ConfigDescription::*> times[] = {
        {m_hintTime, &ConfigDescription::hintTime},
        {m_allowance, &ConfigDescription::allowance}};
    for (const auto& [box, values] : times)
        connect(box, &QSpinBox::valueChanged, this, [this, edit, box, values](int v) {
            const int row = m_tasks->currentRow();
            if (row >= 0 && !m_showing &&
                !refused(box, lesson::descriptionField(values), row + 1, v, (m_values.*values)[std::size_t(row)]))
                edit(values, v);
        });
    return page;
}

QWidget* SettingsWindow::buildPointsPage()
{
    auto* page = new QWidget;
    auto* layout = new QVBoxLayout(page);
    m_points = table(QStringLiteral("points"), QStringLiteral("Точки от плана"),
                     {QStringLiteral("Точка"), QStringLiteral("Заглавие"), QStringLiteral("Знаци"),
                      QStringLiteral("Множител"), QStringLiteral("Време за разглеждане")});
    auto* tableLabel = new QLabel(QStringLiteral("&Точки от плана (изберете ред, за да го промените):"));
    tableLabel->setBuddy(m_points);
    layout->addWidget(tableLabel);
    layout->addWidget(m_points, 1);
    // One row for each plan point of the lesson, never more than the tables hold; the title and
    // character count come from the lesson.
    const int points = std::min(m_lesson.facts().points, kValueCount);
    m_points->setRowCount(points);
    for (int d = 1; d <= points; ++d) {
        setCell(m_points, d - 1, 0, QString::number(d));
        setCell(m_points, d - 1, 1, m_lesson.pointTitle(d));
        setCell(m_points, d - 1, 2, teachersLocale().toString(m_lesson.pointLength(d)));
    }
    m_points->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
    m_points->horizontalHeader()->setSectionResizeMode(1, QHeaderView::Stretch);

    auto* editor = new QGroupBox(QStringLiteral("Избраната точка"));
    auto* form = new QFormLayout(editor);
    m_pointTitle = valueLabel(QStringLiteral("pointTitle"), QStringLiteral("Избраната точка"));
    form->addRow(m_pointTitle);
    m_viewingFactor = spinBox(QStringLiteral("pointFactor"), QStringLiteral("Множител на времето за разглеждане"),
                              kWideMin, kWideMax);
    auto* label = new QLabel(QStringLiteral("&Множител на времето за разглеждане:"));
    label->setBuddy(m_viewingFactor);
    form->addRow(label, m_viewingFactor);
    // By the rule shown here, 500 characters at factor 120 would give 602 seconds; the times in
    // the table come from the preview, not from this text.
    auto* rule = new QLabel(QStringLiteral("Време = знаци × множител ÷ 100 + 2 секунди; урокът го брои в цели секунди."));
    rule->setWordWrap(true);
    form->addRow(QString(), rule);
    m_pointTime = valueLabel(QStringLiteral("pointTime"), QStringLiteral("Време за разглеждане"));
    form->addRow(QStringLiteral("За ученика:"), m_pointTime);
    layout->addWidget(editor);

    connect(m_points, &QTableWidget::currentCellChanged, this, [this](int row) { showPointEditor(row + 1); });
    // Same pattern as the task times: the point number is passed as index, and a refused value is
    // put back.
    connect(m_viewingFactor, &QSpinBox::valueChanged, this, [this](int v) {
        const int row = m_points->currentRow();
        if (row >= 0 && !m_showing &&
            !refused(m_viewingFactor, lesson::descriptionField(&ConfigDescription::viewingFactor), row + 1, v,
                     m_values.viewingFactor[std::size_t(row)])) {
            m_values.viewingFactor[std::size_t(row)] = std::int16_t(v);
            changed();
        }
    });
    return page;
}

void SettingsWindow::newFromShipped()
{
    QFile file(kShippedDescription);
    ConfigDescription description;
    QList<lesson::DescriptionError> errors;
    // On failure the held values stay as they were, and only a message is shown.
    if (!file.open(QIODevice::ReadOnly) || !lesson::parseConfigDescription(file.readAll(), &description, &errors)) {
        Dialogs::tell(this, QStringLiteral("Настройката на урока не може да бъде прочетена."));
        return;
    }
    // With no path and no bytes on disk, Save goes through Save As, and the window does not count
    // as modified.
    setValues(description, QString(), QByteArray(), false);
}

void SettingsWindow::chooseAndOpen()
{
    if (!mayDiscardChanges())
        return;
    const QString path =
        ui::chooseFile(this, {ui::FileChoice::Kind::Open, QStringLiteral("Отваряне на настройка"), defaultFolder(),
                              kConfigurationFilter});
    if (!path.isEmpty())
        openConfiguration(path);
}

bool SettingsWindow::openConfiguration(const QString& path)
{
    // readFile reports what kind of thing stands at the path, along with its bytes. openFault
    // turns every outcome except a readable configuration into a message, and the window keeps its
    // current values.
    const lesson::ReadResult file = lesson::readFile(path, lesson::lcf::kFileKind);
    if (const QString fault = openFault(path, file); !fault.isEmpty()) {
        Dialogs::tell(this, fault);
        return false;
    }
    ConfigDescription description;
    QString fault;
    lesson::decodeConfiguration(file.bytes, &description, &fault); // openFault has found none
    const QFileInfo opened(path);
    // The bytes just read become m_onDisk, so mayReplace can tell whether the file has changed by
    // the next save.
    setValues(description, opened.absoluteFilePath(), file.bytes, false);
    // What a save of this file killed on the way left beside it; never one that may be going on.
    lesson::removeInterruptedSaves(opened.absolutePath(), {QRegularExpression::escape(opened.fileName())},
                                   QDateTime::currentDateTime().addSecs(-kLongestSaveSeconds));
    return true;
}

// The open file's folder, or the lesson's default folder while the configuration has never been
// saved.
QString SettingsWindow::suggestedFolder() const
{
    return m_path.isEmpty() ? defaultFolder() : QFileInfo(m_path).absolutePath();
}

// A configuration that has never been saved goes through Save As; otherwise it is written back to
// its own path.
bool SettingsWindow::save() { return m_path.isEmpty() ? saveAs() : saveTo(m_path); }

bool SettingsWindow::saveAs()
{
    const QString name = lessonFileName();
    // When the class folder cannot be reached, the teacher first confirms saving on this computer.
    if (m_place.classUnreachable() &&
        !Dialogs::confirm(this, m_place.notice(name) + QStringLiteral("\n\nДа запиша ли настройката на този компютър?")))
        return false;
    QDir().mkpath(defaultFolder()); // where the lesson will look, made as the launcher would make it
    const QString path = ui::chooseFile(this, {ui::FileChoice::Kind::Save, QStringLiteral("Запис на настройката"),
                                               QDir(defaultFolder()).filePath(name), kConfigurationFilter});
    if (path.isEmpty())
        return false;
    // A name other than lessonFileName is written only after confirmation, since the lesson looks
    // for its file under that name.
    if (QFileInfo(path).fileName() != name &&
        !Dialogs::confirm(this, QStringLiteral("Урокът търси файла си под името %1, а не %2. Да запиша ли под "
                                               "това име въпреки това?")
                                    .arg(name, QFileInfo(path).fileName())))
        return false;
    return saveTo(path);
}

// True when the action must stop. Any blocking finding is shown under the refusal heading and
// stops it without asking. Otherwise confirmable findings, if there are any, need the teacher's
// yes. With no findings at all the result is false.
bool SettingsWindow::blockedBy(const QList<Finding>& findings, const QString& refusal)
{
    QStringList blocking, confirmable;
    for (const Finding& f : findings)
        (f.blocking ? blocking : confirmable).append(QStringLiteral("• ") + f.text);
    if (!blocking.isEmpty()) {
        Dialogs::tell(this, refusal + QStringLiteral(":\n\n") + blocking.join(u'\n'));
        return true;
    }
    return !confirmable.isEmpty() &&
           !Dialogs::confirm(this, confirmable.join(u'\n') + QStringLiteral("\n\nДа запиша ли въпреки това?"));
}

bool SettingsWindow::saveTo(const QString& path)
{
    // The values are checked before the on-disk comparison, so a save that is refused anyway never
    // asks about overwriting.
    if (blockedBy(checkValues(m_values, m_lesson.facts()), QStringLiteral("Файлът не е записан")) || !mayReplace(path))
        return false;
    const QByteArray bytes = lesson::encodeConfiguration(m_values);
    QString error;
    // The class's file is read by every student: the new one keeps the old one's permissions.
    const QByteArray access = permissions::accessOf(path);
    if (!writeWhole(path, bytes, &error)) {
        Dialogs::tell(this, QStringLiteral("Файлът %1 не е записан: %2\nПредишният файл е непокътнат.").arg(path, error));
        return false;
    }
    // The path and the on-disk copy change only after a successful write, so a failed save leaves
    // the window on the old file and its old bytes.
    m_path = QFileInfo(path).absoluteFilePath();
    m_onDisk = bytes;
    setWindowModified(false);
    // Restoring access and writing the save record come after the configuration is saved. Their
    // failures do not undo the save; they are appended to the status message instead.
    const QString unshared = permissions::restoreAccess(m_path, access);
    const QString unrecorded = writeSaveRecord(m_path);
    // refresh also rereads the save record just written, so the last-save line shows this save.
    refresh();
    say(QStringLiteral("Настройката е записана във файла %1").arg(QDir::toNativeSeparators(m_path))
        + (unshared.isEmpty() ? QString()
                              : QStringLiteral("; правата на предишния файл не са възстановени (%1), проверете "
                                               "дали учениците могат да го четат")
                                    .arg(unshared))
        + (unrecorded.isEmpty() ? QString()
                                : QStringLiteral("; кой я е записал не е отбелязано във файла %1: %2")
                                      .arg(QDir::toNativeSeparators(saveRecordPath(m_path)), unrecorded)));
    return true;
}

// Only a save over the file this window holds is compared. Its current bytes must equal m_onDisk;
// if the file was changed, deleted or cannot be read, the teacher must confirm. A save to any
// other path never asks here.
bool SettingsWindow::mayReplace(const QString& path)
{
    if (m_path.isEmpty() || QFileInfo(path).absoluteFilePath() != m_path)
        return true;
    const lesson::ReadResult now = lesson::readFile(path, lesson::lcf::kFileKind);
    if (now.ok() && now.bytes == m_onDisk)
        return true;
    return Dialogs::confirm(this, QStringLiteral("Файлът %1 е променен или изтрит, откакто е отворен тук (от друга "
                                                 "програма или от друг човек). Ако запиша, тази промяна ще се "
                                                 "загуби.\n\nДа запиша ли настройката от този прозорец върху него?")
                                      .arg(QDir::toNativeSeparators(path)));
}

// error is set only when the save fails.
bool SettingsWindow::writeWhole(const QString& path, const QByteArray& bytes, QString* error)
{
    const lesson::SaveResult saved = lesson::saveFile(path, bytes);
    if (!saved.ok())
        *error = lesson::saveFailureReason(saved.error);
    return saved.ok();
}

void SettingsWindow::importDescription()
{
    if (!mayDiscardChanges())
        return;
    const QString path = ui::chooseFile(
        this, {ui::FileChoice::Kind::Open, QStringLiteral("Внос на описание"), suggestedFolder(), kDescriptionFilter});
    if (path.isEmpty())
        return;
    // Any plain file may be a description; what else stands there is told without waiting on it.
    const lesson::ReadResult file = lesson::readFile(path, lesson::kDescriptionFile);
    if (file.kind == lesson::ReadResult::Kind::TooLarge) {
        Dialogs::tell(this, QStringLiteral("Файлът %1 е твърде голям за описание на урок (над 1 MiB).").arg(path));
        return;
    }
    if (file.kind == lesson::ReadResult::Kind::NotText) {
        Dialogs::tell(this, QStringLiteral("Файлът %1 не е текст и не може да бъде описание на урок.").arg(path));
        return;
    }
    // The remaining kinds, such as a missing file or a folder, get openFault's sentence.
    if (!file.ok()) {
        Dialogs::tell(this, openFault(path, file));
        return;
    }
    const QByteArray& text = file.bytes;
    ConfigDescription description;
    QList<lesson::DescriptionError> errors;
    // Parse errors are listed one per line, each with its line number unless it concerns the whole
    // text.
    if (!lesson::parseConfigDescription(text, &description, &errors)) {
        QStringList lines;
        for (const lesson::DescriptionError& e : errors)
            lines.append(e.wholeText ? e.message : QStringLiteral("ред %1: %2").arg(e.line).arg(e.message));
        Dialogs::tell(this, QStringLiteral("Описанието %1 не е внесено:\n\n").arg(path) + lines.join(u'\n'));
        return;
    }
    // The imported values replace the form but keep the current path and on-disk bytes, so a later
    // Save writes them over the open file. modified is true because no file holds these values
    // yet.
    setValues(description, m_path, m_onDisk, true);
}

void SettingsWindow::exportDescription()
{
    // Only blocking findings stop an export. Confirmable ones are not asked about, because
    // blockedBy receives only the blocking list.
    QList<Finding> blocking;
    for (const Finding& f : checkValues(m_values, m_lesson.facts()))
        if (f.blocking)
            blocking.append(f);
    if (blockedBy(blocking, QStringLiteral("Описанието не е записано")))
        return;
    // The suggested name is the identifier with .conf. An export does not change the held path,
    // the on-disk copy or the modified flag.
    const QString path = ui::chooseFile(this, {ui::FileChoice::Kind::Save, QStringLiteral("Износ на описание"),
                                               QDir(suggestedFolder()).filePath(m_values.identifier + QStringLiteral(".conf")),
                                               kDescriptionFilter});
    if (path.isEmpty())
        return;
    QString error;
    if (!writeWhole(path, lesson::printConfigDescription(m_values).toUtf8(), &error))
        Dialogs::tell(this, QStringLiteral("Описанието %1 не е записано: %2").arg(path, error));
}

// Replaces the held values, path and on-disk copy together, then clears the notice. showValues
// fills the controls, setReadOnly follows whether the path can be written, and refresh runs last
// so the preview sees the new values. A configuration with no path is always editable.
void SettingsWindow::setValues(const ConfigDescription& values, const QString& path, const QByteArray& onDisk,
                               bool modified)
{
    m_values = values;
    m_path = path;
    m_onDisk = onDisk;
    say(QString());
    showValues();
    setReadOnly(!path.isEmpty() && !QFileInfo(path).isWritable());
    setWindowModified(modified);
    refresh();
}

// Spin boxes stay enabled but become read-only, while check boxes and combo boxes are disabled.
// The Save action follows the same state, but Save As stays available.
void SettingsWindow::setReadOnly(bool readOnly)
{
    findChild<QAction*>(QStringLiteral("actionSave"))->setEnabled(!readOnly);
    for (QSpinBox* box : centralWidget()->findChildren<QSpinBox*>())
        box->setReadOnly(readOnly);
    for (QCheckBox* check : centralWidget()->findChildren<QCheckBox*>())
        check->setEnabled(!readOnly);
    for (QComboBox* choice : centralWidget()->findChildren<QComboBox*>())
        choice->setEnabled(!readOnly);
    const QString classFile = QDir(m_place.classFolder).filePath(lessonFileName());
    // The class's file is recognised by comparing file info with lessonFileName in the class
    // folder, and a read-only class file gets a sentence of its own.
    const bool theClass = !m_place.classFolder.isEmpty() && QFileInfo(m_path) == QFileInfo(classFile);
    // When the file can be changed, the notice goes back to the place's own notice, as the
    // constructor showed it.
    const QString why = !readOnly  ? m_place.notice(lessonFileName())
                        : theClass ? QStringLiteral("Файлът на класа се променя само от учителя.")
                                   : QStringLiteral("Файлът %1 не може да се променя от вашия акаунт.")
                                         .arg(QDir::toNativeSeparators(m_path));
    m_placeNotice->setText(why);
    m_placeNotice->setVisible(!why.isEmpty());
    m_placeNotice->setStyleSheet(readOnly || m_place.classUnreachable() ? QStringLiteral("font-weight: bold") : QString());
}

void SettingsWindow::showValues()
{
    // m_showing covers only the lesson page's boxes and the switches here; showTaskEditor and
    // showPointEditor raise it for their own controls.
    m_showing = true;
    m_version->setValue(m_values.version);
    m_edition->setValue(m_values.edition);
    m_tasksKept->setValue(m_values.tasksKept);
    m_tasksOffered->setValue(m_values.tasksOffered);
    for (const auto& [row, check] : m_switches)
        check->setChecked(m_values.switches[std::size_t(row - 1)] % 2 == 1);
    m_showing = false;
    // With no current row, selecting the first one fires currentCellChanged, and that signal shows
    // the editor. Otherwise the current row is redrawn directly with the new values. An empty
    // table passes 0, which does nothing.
    if (m_tasks->currentRow() < 0 && m_tasks->rowCount() > 0)
        m_tasks->setCurrentCell(0, 0);
    else
        showTaskEditor(m_tasks->currentRow() + 1);
    if (m_points->currentRow() < 0 && m_points->rowCount() > 0)
        m_points->setCurrentCell(0, 0);
    else
        showPointEditor(m_points->currentRow() + 1);
}

void SettingsWindow::showTaskEditor(int n)
{
    if (n < 1)
        return;
    const std::size_t i = std::size_t(n - 1);
    m_showing = true;
    m_taskTitle->setText(QStringLiteral("Задача %1 (%2): %3").arg(n).arg(m_lesson.taskKind(n), m_lesson.conditionFirstLine(n)));
    // Items past the three fixed difficulties were added for an earlier task's file value, so they
    // are removed before this task is shown.
    while (m_difficulty->count() > 3)
        m_difficulty->removeItem(3);
    const qint64 difficulty = m_values.difficulty[i];
    // A stored value other than 1, 2 or 3 gets an item of its own, named by its truncating
    // remainder by 10 (the digit the lesson keeps); for example, 12 is named by the digit 2.
    if (m_difficulty->findData(difficulty) < 0)
        m_difficulty->addItem(QStringLiteral("%1 – от файла, урокът я чете като %2")
                                  .arg(difficulty)
                                  .arg(difficultyName(double(lesson::truncatingRemainder(difficulty, 10)))),
                              difficulty);
    m_difficulty->setCurrentIndex(m_difficulty->findData(difficulty));
    m_hintTime->setValue(int(m_values.hintTime[i]));
    m_allowance->setValue(int(m_values.allowance[i]));
    m_showing = false;
    // refresh brings the student line under the editor up to date for this task.
    refresh();
}

void SettingsWindow::showPointEditor(int d)
{
    if (d < 1)
        return;
    m_showing = true;
    m_pointTitle->setText(QStringLiteral("Точка %1: %2").arg(d).arg(m_lesson.pointTitle(d)));
    m_viewingFactor->setValue(int(m_values.viewingFactor[std::size_t(d - 1)]));
    m_showing = false;
    refresh();
}

// Guarded as well, so that a control filled by the program never marks the window modified.
void SettingsWindow::changed()
{
    if (m_showing)
        return;
    setWindowModified(true);
    say(QString());
    refresh();
}

// When the typed value breaks a rule, the box is set back to held with m_showing raised, so the
// resulting valueChanged is ignored. The notice then shows the kept value and the rule. For
// example, typing 12 tasks offered while 10 are kept puts back the previous count. The caller
// stores nothing when this returns true.
bool SettingsWindow::refused(QSpinBox* box, const lesson::DescriptionField& field, int index, std::int64_t value,
                             std::int64_t held)
{
    const QString fault = typedValueFault(m_values, field, index, value);
    if (fault.isEmpty())
        return false;
    m_showing = true;
    box->setValue(int(held));
    m_showing = false;
    say(QStringLiteral("Не е прието, остава %1. %2").arg(box->text(), fault));
    return true;
}

void SettingsWindow::say(const QString& notice) { m_notice->setText(notice); }

void SettingsWindow::refresh()
{
    // Everything derived is recomputed from the held values through the lesson's own reader, after
    // every change, load and selection.
    const LessonPreviewResult preview = m_lesson.preview(m_values);
    const QString fileName = m_path.isEmpty() ? QStringLiteral("(нова, още незаписана)") : m_path;
    m_fileName->setText(fileName);
    // The save record is read from disk on each refresh.
    m_lastSave->setText(m_path.isEmpty() ? QString() : lastSaveLine(m_path));
    m_identifier->setText(m_values.identifier.isEmpty() ? QStringLiteral("(празен)") : m_values.identifier);
    setWindowTitle(QStringLiteral("Настройка на урока – %1[*]")
                       .arg(m_path.isEmpty() ? QStringLiteral("нова") : QFileInfo(m_path).fileName()));
    const QString readFrom = QDir::toNativeSeparators(QDir(defaultFolder()).filePath(lessonFileName()));
    // A rejection by the lesson takes the place of the acceptance sentence. The folder named is
    // where the lesson reads, which may not be where this file lies.
    m_status->setText(!preview.rejection.isEmpty() ? preview.rejection
                      : m_place.forTheClass()
                          ? QStringLiteral("Урокът ще приеме тази настройка. Урокът на всеки ученик от класа я "
                                           "взема от файла %1.").arg(readFrom)
                          : QStringLiteral("Урокът ще приеме тази настройка. Той я чете от файла %1.").arg(readFrom));
    m_caption->setText(preview.caption);
    QStringList rows;
    for (const QString& row : preview.taskList)
        rows.append(row.trimmed().isEmpty() ? QStringLiteral("(празен ред)") : row.trimmed());
    m_taskList->setText(rows.isEmpty() ? QStringLiteral("(празен)")
                                       : QStringLiteral("%1 реда: %2").arg(rows.size()).arg(rows.join(QStringLiteral(", "))));
    m_allTasksCaption->setText(preview.allTasksCaption);

    // No hint at all when hints are switched off. "Never" when the preview finds that the time
    // runs out before the hint.
    auto hintText = [&](const TaskPreview& task) {
        if (!preview.hintsOffered)
            return QStringLiteral("няма (подсказките са изключени)");
        if (!task.hintSeconds)
            return QStringLiteral("никога");
        return QStringLiteral("след %1").arg(duration(*task.hintSeconds));
    };
    // The order matters: a task outside the lesson gets only that note, and a zero or negative
    // allowance is reported ahead of the hint warning.
    auto noteText = [&](const TaskPreview& task) {
        if (!task.inLesson)
            return QStringLiteral("не е в урока");
        if (task.allowanceSeconds <= 0)
            return QStringLiteral("Внимание: без време – задачата приключва веднага");
        if (preview.hintsOffered && !task.hintSeconds)
            return QStringLiteral("Внимание: времето изтича преди подсказката");
        return QString();
    };
    // Bounded by both the table rows and the preview's list, so when the preview is shorter the
    // remaining rows keep their earlier text.
    for (int n = 1; n <= m_tasks->rowCount() && n <= preview.tasks.size(); ++n) {
        const TaskPreview& task = preview.tasks.at(n - 1);
        const std::size_t i = std::size_t(n - 1);
        // The stored number is shown beside the name of the digit the preview says the lesson
        // keeps, which may differ from the number itself.
        setCell(m_tasks, n - 1, 3, QStringLiteral("%1 (%2)").arg(m_values.difficulty[i]).arg(difficultyName(task.difficulty)));
        setCell(m_tasks, n - 1, 4, QString::number(m_values.hintTime[i]));
        setCell(m_tasks, n - 1, 5, QString::number(m_values.allowance[i]));
        setCell(m_tasks, n - 1, 6, duration(task.allowanceSeconds));
        setCell(m_tasks, n - 1, 7, hintText(task));
        setCell(m_tasks, n - 1, 8, noteText(task));
    }
    // The editor's line follows the current row; with no row selected it keeps its last text.
    const int task = m_tasks->currentRow();
    if (task >= 0 && task < preview.tasks.size()) {
        const TaskPreview& t = preview.tasks.at(task);
        QString text = QStringLiteral("време %1; подсказка: %2").arg(duration(t.allowanceSeconds), hintText(t));
        if (const QString note = noteText(t); !note.isEmpty())
            text += QStringLiteral(". ") + note;
        m_taskTimes->setText(text);
    }
    // The factor column shows the stored value, and the time column shows the preview's time in
    // seconds.
    for (int d = 1; d <= m_points->rowCount() && d <= preview.viewingSeconds.size(); ++d) {
        setCell(m_points, d - 1, 3, QString::number(m_values.viewingFactor[std::size_t(d - 1)]));
        setCell(m_points, d - 1, 4, duration(preview.viewingSeconds.at(d - 1)));
    }
    const int point = m_points->currentRow();
    if (point >= 0 && point < preview.viewingSeconds.size())
        m_pointTime->setText(duration(preview.viewingSeconds.at(point)));
}

// Relies on the window's modified flag, which changed and setValues set and a successful saveTo
// clears.
bool SettingsWindow::mayDiscardChanges()
{
    return !isWindowModified() ||
           Dialogs::confirm(this, QStringLiteral("Промените не са записани. Да бъдат ли изоставени?"));
}

// Closing by any means, Quit included, leaves the window open when the teacher declines to discard
// changes.
void SettingsWindow::closeEvent(QCloseEvent* event)
{
    if (mayDiscardChanges())
        event->accept();
    else
        event->ignore();
}

} // namespace settings
