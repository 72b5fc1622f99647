/*
 * Builds the teacher's window over a class folder and keeps it current while the lesson runs.
 * openFolder resets the report and calls reread, which hands the folder to FolderReader off the
 * window's thread. showRead takes the report back, re-watches the folders, refills the table and,
 * once a check has been started, the verdict grid. Rereads come from the folder watcher and a
 * periodic timer; one asked for while a reading is on its way is remembered in m_rereadWanted and
 * run when that reading returns, and folderRead is emitted only when none is waiting. The lower
 * pane shows the answers or the check of what is selected, and the exports turn the same report
 * into CSV or PDF bytes.
 */
#include "classview/ClassWindow.h"

#include "checker/CompilerSearch.h"
#include "classview/AnswerChecks.h"
#include "classview/ClassPdf.h"
#include "classview/ClassTable.h"
#include "classview/FolderNotes.h"
#include "classview/PrepareDialog.h"
#include "files/SaveFile.h"
#include "lesson/ClassFolder.h"
#include "lesson/LessonData.h"
#include "lesson/OffThread.h"
#include "lesson/StudentFiles.h"
#include "ui/FileChooser.h"
#include "ui/MessageBox.h"

#include <QDir>
#include <QFileSystemWatcher>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QMenuBar>
#include <QProgressBar>
#include <QPushButton>
#include <QScreen>
#include <QSplitter>
#include <QStandardPaths>
#include <QTabWidget>
#include <QTableWidget>
#include <QTextBrowser>
#include <QTimer>
#include <QVBoxLayout>

namespace classview {
namespace {

// Shown as the window's title and as the title of the warning when a save fails.
const QString kTitle = QStringLiteral("Класът: обобщение линейни програми");
// Watches do not fire for changes another computer makes in a network folder.
constexpr int kRereadMilliseconds = 10'000;

// Seconds are shown so that a teacher can tell from the status line that the periodic re-read is
// still coming in.
QString clockTime(const QTime& time) { return time.toString(QStringLiteral("HH:mm:ss")); }

// A text with its own line breaks: the answers (programs) in a fixed-width font, the
// conditions (prose) in the window's.
QString withLineBreaks(const QString& text, bool program)
{
    QString plain = text;
    // Carriage returns are dropped so that CR LF line ends don't leave stray characters in the
    // pre-wrapped text.
    plain.remove(u'\r');
    // pre-wrap keeps the text's own line breaks and spaces but still wraps long lines; escaping
    // keeps a program's "a<b" from being read as markup.
    return QStringLiteral("<%1 style=\"white-space: pre-wrap\">%2</%1>")
        .arg(program ? QStringLiteral("pre") : QStringLiteral("p"), plain.toHtmlEscaped());
}

} // namespace

ClassWindow::ClassWindow(QWidget* parent, ReadFunction read)
    : QMainWindow(parent), m_reader(new FolderReader(std::move(read), this))
{
    setWindowTitle(kTitle);
    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);

    auto* folderRow = new QHBoxLayout;
    auto* folderLabel = new QLabel(QStringLiteral("Папка на класа:"), central);
    m_folder = new QLineEdit(central);
    m_folder->setObjectName(QStringLiteral("classFolder"));
    m_folder->setReadOnly(true);
    folderLabel->setBuddy(m_folder);
    auto* choose = new QPushButton(QStringLiteral("Избор на папка…"), central);
    choose->setObjectName(QStringLiteral("chooseFolder"));
    folderRow->addWidget(folderLabel);
    folderRow->addWidget(m_folder, 1);
    folderRow->addWidget(choose);
    layout->addLayout(folderRow);

    auto* splitter = new QSplitter(Qt::Vertical, central);
    m_views = new QTabWidget(splitter);
    m_views->setObjectName(QStringLiteral("views"));
    // The column count comes from the same titles the CSV and the PDF use, so each cell of
    // classTableRow finds its column.
    m_table = new QTableWidget(0, int(classTableTitles().size()), m_views);
    m_table->setObjectName(QStringLiteral("classTable"));
    m_table->setAccessibleName(QStringLiteral("Учениците на класа"));
    m_table->setHorizontalHeaderLabels(classTableTitles());
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->verticalHeader()->hide();
    m_table->horizontalHeader()->setStretchLastSection(true);
    // A column per task, headed 1 to m_tasks.count(); grid column c shows task c + 1.
    m_grid = new QTableWidget(0, m_tasks.count(), m_views);
    m_grid->setObjectName(QStringLiteral("checkGrid"));
    m_grid->setAccessibleName(QStringLiteral("Проверката на отговорите: ученици и задачи"));
    m_grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_grid->setSelectionMode(QAbstractItemView::SingleSelection);
    QStringList taskNumbers;
    for (int task = 1; task <= m_tasks.count(); ++task)
        taskNumbers << QString::number(task);
    m_grid->setHorizontalHeaderLabels(taskNumbers);
    m_views->addTab(m_table, QStringLiteral("&Ученици"));
    m_views->addTab(m_grid, QStringLiteral("Пр&оверка на отговорите"));
    m_views->setTabVisible(m_views->indexOf(m_grid), false); // until the first check
    m_answers = new QTextBrowser(splitter);
    m_answers->setObjectName(QStringLiteral("answers"));
    m_answers->setAccessibleName(QStringLiteral("Отговорите на избрания ученик"));
    splitter->addWidget(m_views);
    splitter->addWidget(m_answers);
    // The answers pane gets three parts of the height to the tables' two, since conditions and
    // programs run long.
    splitter->setStretchFactor(0, 2);
    splitter->setStretchFactor(1, 3);
    layout->addWidget(splitter, 1);

    auto* bottomRow = new QHBoxLayout;
    m_status = new QLabel(QStringLiteral("Изберете папката на класа."), central);
    m_status->setObjectName(QStringLiteral("status"));
    auto* csv = new QPushButton(QStringLiteral("Запис за електронна таблица (CSV)…"), central);
    csv->setObjectName(QStringLiteral("exportCsv"));
    auto* pdf = new QPushButton(QStringLiteral("Запис за печат (PDF)…"), central);
    pdf->setObjectName(QStringLiteral("exportPdf"));
    m_checkProgress = new QProgressBar(central);
    m_checkProgress->setObjectName(QStringLiteral("checkProgress"));
    m_checkProgress->setFormat(QStringLiteral("Проверени %v от %m"));
    // Wide enough for the progress text with four-digit counts, plus 40 pixels of margin, so the
    // text isn't cut as the counts grow.
    m_checkProgress->setMinimumWidth(fontMetrics().horizontalAdvance(QStringLiteral("Проверени 9999 от 9999")) + 40);
    m_checkProgress->hide();
    m_cancelChecks = new QPushButton(QStringLiteral("Спри проверката"), central);
    m_cancelChecks->setObjectName(QStringLiteral("cancelChecks"));
    m_cancelChecks->hide();
    bottomRow->addWidget(m_status, 1);
    bottomRow->addWidget(m_checkProgress);
    bottomRow->addWidget(m_cancelChecks);
    bottomRow->addWidget(csv);
    bottomRow->addWidget(pdf);
    layout->addLayout(bottomRow);
    setCentralWidget(central);

    QAction* prepare = menuBar()->addMenu(QStringLiteral("&Папка"))->addAction(QStringLiteral("Подготви папката на класа"));
    prepare->setObjectName(QStringLiteral("prepareFolder"));
    // The dialog is given the folder open at that moment, which is empty before one is chosen.
    connect(prepare, &QAction::triggered, this,
            [this] { (new PrepareDialog(m_report.folder, this))->open(); });
    QAction* check = menuBar()->addMenu(QStringLiteral("П&роверка"))->addAction(QStringLiteral("&Провери отговорите"));
    check->setObjectName(QStringLiteral("checkAnswers"));
    connect(check, &QAction::triggered, this, &ClassWindow::checkAnswers);

    m_watcher = new QFileSystemWatcher(this);
    m_watcher->setObjectName(QStringLiteral("folderWatcher"));
    m_rereadTimer = new QTimer(this);
    m_rereadTimer->setObjectName(QStringLiteral("rereadTimer"));
    m_rereadTimer->setInterval(kRereadMilliseconds);
    m_silenceTimer = new QTimer(this);
    m_silenceTimer->setObjectName(QStringLiteral("notAnsweringTimer"));
    // Single-shot and restarted by each reading that starts; showRead stops it, so it fires only
    // when a reading has not come back within the interval.
    m_silenceTimer->setSingleShot(true);
    m_silenceTimer->setInterval(lesson::kNotAnsweringMilliseconds);

    connect(choose, &QPushButton::clicked, this, &ClassWindow::chooseFolder);
    connect(csv, &QPushButton::clicked, this, &ClassWindow::exportCsv);
    connect(pdf, &QPushButton::clicked, this, &ClassWindow::exportPdf);
    connect(m_cancelChecks, &QPushButton::clicked, this, &ClassWindow::cancelChecks);
    // The lower pane depends on the selection in both tables and on which tab is current, so all
    // three changes refresh it.
    connect(m_table, &QTableWidget::itemSelectionChanged, this, &ClassWindow::showAnswers);
    connect(m_grid, &QTableWidget::itemSelectionChanged, this, &ClassWindow::showAnswers);
    connect(m_views, &QTabWidget::currentChanged, this, &ClassWindow::showAnswers);
    connect(m_watcher, &QFileSystemWatcher::directoryChanged, this, &ClassWindow::reread);
    connect(m_rereadTimer, &QTimer::timeout, this, &ClassWindow::reread);
    connect(m_silenceTimer, &QTimer::timeout, this, &ClassWindow::tellNotAnswering);
    connect(m_reader, &FolderReader::finished, this, &ClassWindow::showRead);
    // Fills the lower pane with its prompt before any folder is chosen.
    showAnswers();
    // Most of a projector's wide screen, so the room reads it; a small or scaled screen may hold
    // less than the table needs.
    const QSize available = screen()->availableGeometry().size();
    // For an available 1920×1040 this gives 1536×832; for 1280×680 it gives 1024×544, raised to
    // 1100×700 and then cut to 95 %, 1216×646, which leaves 1100×646.
    resize((available * 0.8).expandedTo(QSize(1100, 700)).boundedTo(available * 0.95));
}

void ClassWindow::openFolder(const QString& folder)
{
    // The cleaned path is what showRead compares a returning report with, and the emptied student
    // list clears the previous class from the table.
    m_report = ClassReport{.folder = QDir::cleanPath(folder), .error = {}, .students = {}};
    // Invalid, so an error on the new folder is shown in place of a table rather than beside the
    // old folder's reading time.
    m_readAt = QTime();
    m_folder->setText(QDir::toNativeSeparators(m_report.folder));
    m_status->setText(QStringLiteral("Папката на класа се чете…"));
    showTable();
    // The timer catches changes the watcher cannot see, such as those made from another computer.
    m_rereadTimer->start();
    reread();
}

void ClassWindow::reread()
{
    // The watcher or the timer may fire before any folder is chosen.
    if (m_report.folder.isEmpty())
        return;
    // A reading is still on its way: the wish is kept and showRead starts the reread when that
    // reading returns.
    if (!m_reader->start(m_report.folder)) {
        m_rereadWanted = true;
        return;
    }
    m_rereadWanted = false;
    // Each reading that starts gets its own time limit before the status says the folder isn't
    // answering.
    m_silenceTimer->start();
}

void ClassWindow::showRead(const ClassReport& report)
{
    m_silenceTimer->stop();
    // The reader clears its busy flag before it emits finished, so this reread of the current
    // folder can start at once.
    if (report.folder != m_report.folder) { // read before another folder was chosen
        reread();
        return;
    }
    // A report that carries an error means the folder could not be read this time.
    const bool away = !report.error.isEmpty();
    // A share that is away for a while: the last table stays, with the time it was read.
    if (away && m_readAt.isValid()) {
        m_report.error = report.error;
        m_status->setText(QStringLiteral("%1 Таблицата е прочетена в %2.").arg(report.error, clockTime(m_readAt)));
    } else {
        // Taken whole on success, and also on an error before any successful reading, where the
        // status then shows the error alone.
        m_report = report;
        // Only a successful reading moves the reading time, so later errors still name the time of
        // the table shown.
        if (!away)
            m_readAt = QTime::currentTime();
        // The watched folders follow the new report, so a student folder that appears is watched
        // from this reading on.
        watchFolders();
        showTable();
        // While a check is on, the new report is checked again, so answers saved meanwhile get
        // verdicts.
        if (m_checking)
            m_checks->checkAll(m_report);
        // Once checks exist the grid follows each report, even after a check was stopped.
        if (m_checks)
            showChecks();
        // Only real students are counted; link rows and other non-student folders are left out.
        const auto students = std::count_if(m_report.students.begin(), m_report.students.end(),
                                            [](const StudentFolder& s) { return s.isStudent; });
        // Appended after a space only when some folders could not be read.
        const QString unreadable = unreadableFoldersLine(m_report);
        m_status->setText(away ? report.error
                               : QStringLiteral("Ученици: %1. Прочетено в %2; обновява се само.%3")
                                     .arg(students)
                                     .arg(clockTime(m_readAt), unreadable.isEmpty() ? QString() : u' ' + unreadable));
    }
    // Told once the table is as new as the last change seen.
    if (m_rereadWanted)
        reread();
    else
        emit folderRead();
}

void ClassWindow::tellNotAnswering()
{
    // The table on screen stays; only the status line tells that the reading is late, with the
    // time of the last good one when there was one.
    QString text = QStringLiteral("Папката на класа не отговаря…");
    if (m_readAt.isValid())
        text += QStringLiteral(" Таблицата е прочетена в %1.").arg(clockTime(m_readAt));
    m_status->setText(text);
}

void ClassWindow::watchFolders()
{
    QStringList wanted;
    // The class folder is watched only while it can be read.
    if (m_report.error.isEmpty())
        wanted << m_report.folder;
    for (const StudentFolder& student : std::as_const(m_report.students))
        if (student.isStudent && student.listed)
            wanted << student.path;
    // An unchanged list leaves the watcher alone, so the periodic reread doesn't remove and re-add
    // every path.
    if (m_watcher->directories() == wanted)
        return;
    // Both calls are skipped on an empty list, on which Qt prints a warning.
    if (!m_watcher->directories().isEmpty())
        m_watcher->removePaths(m_watcher->directories());
    if (!wanted.isEmpty())
        m_watcher->addPaths(wanted);
}

void ClassWindow::showTable()
{
    // Each row carries the student's path after its cells, so two folders with the same visible
    // texts still differ; the path lies past the last column and is never shown.
    QList<QStringList> rows;
    for (const StudentFolder& student : std::as_const(m_report.students))
        rows << classTableRow(student) + QStringList{student.path};
    // Filled anew only when something changed: the teacher's selection and scrolling stay.
    if (rows != m_shownRows) {
        // Selection is kept by path, not by row number, since a new folder may shift the rows.
        const QString selected = selectedPath();
        // No selection signals during the refill; showAnswers is called once at the end instead.
        const QSignalBlocker quiet(m_table);
        m_table->clearContents();
        m_table->setRowCount(int(rows.size()));
        // Notes are the last column, so a student's notes stand out in dark red, while non-student
        // rows are greyed whole.
        const int notesColumn = m_table->columnCount() - 1;
        for (int r = 0; r < rows.size(); ++r) {
            const StudentFolder& student = m_report.students.at(r);
            for (int c = 0; c < m_table->columnCount(); ++c) {
                auto* item = new QTableWidgetItem(rows.at(r).at(c));
                if (!student.isStudent)
                    item->setForeground(palette().color(QPalette::Disabled, QPalette::Text));
                else if (c == notesColumn)
                    item->setForeground(Qt::darkRed);
                m_table->setItem(r, c, item);
            }
            // selectedPath reads the path back from here, so the selection doesn't depend on the
            // visible texts.
            m_table->item(r, 0)->setData(Qt::UserRole, student.path);
            if (student.path == selected)
                m_table->selectRow(r);
        }
        m_table->resizeColumnsToContents();
        m_shownRows = rows;
    }
    showAnswers();
}

QString ClassWindow::selectedPath() const
{
    // Rows are selected whole; the first selected item gives the row, and column 0 holds the path.
    const QList<QTableWidgetItem*> selected = m_table->selectedItems();
    if (selected.isEmpty())
        return QString();
    const QTableWidgetItem* first = m_table->item(selected.first()->row(), 0);
    return first ? first->data(Qt::UserRole).toString() : QString();
}

void ClassWindow::showAnswers()
{
    // The grid's tab shows the check of the chosen cell; the students' tab shows the answers of
    // the chosen row.
    const bool grid = m_views->currentWidget() == m_grid;
    const QString path = grid ? checkedPath() : selectedPath();
    QString html = grid ? QStringLiteral("<p>Изберете клетка: проверката на отговора ще се покаже тук до него.</p>")
                        : QStringLiteral("<p>Изберете ученик в таблицата: отговорите му ще се покажат тук до условията на задачите.</p>");
    // Grid columns count from 0 and tasks from 1: column 2 shows task 3.
    for (const StudentFolder& student : std::as_const(m_report.students))
        if (student.path == path)
            html = grid ? checkHtml(student, m_grid->currentColumn() + 1) : answersHtml(student);
    // Set only when it changed, so the periodic re-read keeps the teacher's place in the text.
    if (html == m_shownAnswers)
        return;
    m_shownAnswers = html;
    m_answers->setHtml(html);
}

QString ClassWindow::answersHtml(const StudentFolder& student) const
{
    // The folder's own name heads the answers, with the folder's notes in red beneath it.
    QString html = QStringLiteral("<h3>%1</h3>").arg(student.folderName.toHtmlEscaped());
    for (const QString& note : student.notes)
        html += QStringLiteral("<p style=\"color:#a00000\">%1</p>").arg(note.toHtmlEscaped());
    // Rows that aren't a student's folder show only their heading and notes.
    if (!student.isStudent)
        return html;
    if (student.answers.isEmpty())
        return html + QStringLiteral("<p>В папката още няма отговори.</p>");
    html += QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"6\" width=\"100%\">"
                           "<tr><th width=\"50%\">Условие</th><th width=\"50%\">Отговор на ученика</th></tr>");
    for (const TaskAnswer& answer : student.answers) {
        QString given;
        const QString fileName = lesson::answerFileName(QLatin1String(lesson::kLessonIdentifier), answer.task);
        if (answer.saved) {
            given += QStringLiteral("<b>Записан във файла %1").arg(fileName);
            // Equal optionals: the text left at exit is the one saved, so it is shown once with
            // both origins.
            if (answer.atExit == answer.saved)
                given += QStringLiteral(" и при излизане от урока");
            given += QStringLiteral("</b>");
            if (m_tasks.isAuthorsSolution(answer.task, *answer.saved))
                given += QStringLiteral("<br><i>Това е решението на автора, а не текст на ученика.</i>");
            // An incomplete file is told first, even when its text is also empty.
            if (answer.savedIncomplete)
                given += QStringLiteral("<p><i>(файлът е непълен: отговорът не е в него)</i></p>");
            else if (answer.saved->isEmpty())
                given += QStringLiteral("<p><i>(празен файл)</i></p>");
            else
                given += withLineBreaks(*answer.saved, true);
        }
        // The at-exit text gets its own block when present and different from the saved file, or
        // when nothing was saved.
        if (answer.atExit && answer.atExit != answer.saved)
            given += QStringLiteral("<b>При излизане от урока</b>") + withLineBreaks(*answer.atExit, true);
        // The two strings are filled in one call, so a "%2" or "%3" inside a condition is not
        // substituted in turn.
        html += QStringLiteral("<tr><td valign=\"top\"><b>Задача %1</b>%2</td><td valign=\"top\">%3</td></tr>")
                    .arg(answer.task)
                    .arg(withLineBreaks(m_tasks.condition(answer.task), false), given);
    }
    return html + QStringLiteral("</table>");
}

void ClassWindow::checkAnswers()
{
    // Made on the first check, with the compiler found from the checking setting; its progress
    // redraws the grid.
    if (!m_checks) {
        m_checks = new AnswerChecks(checker::findCompiler(lesson::checkSetting().compiler), this);
        connect(m_checks, &AnswerChecks::progressed, this, &ClassWindow::showChecks);
    }
    // Keeps each later reading of the folder checked as it arrives.
    m_checking = true;
    m_checks->checkAll(m_report);
    m_views->setTabVisible(m_views->indexOf(m_grid), true);
    m_views->setCurrentWidget(m_grid);
    showChecks();
}

void ClassWindow::cancelChecks()
{
    // Later readings no longer start checks; the verdicts so far stay in the grid.
    m_checking = false;
    m_checks->cancel();
    m_status->setText(QStringLiteral("Проверката е спряна."));
}

void ClassWindow::showChecks()
{
    // The bar and the stop button show only while checks run; the bar counts the checks done of
    // those queued.
    m_checkProgress->setVisible(m_checks->running());
    m_cancelChecks->setVisible(m_checks->running());
    m_checkProgress->setRange(0, m_checks->queued());
    m_checkProgress->setValue(m_checks->done());

    // Only students get grid rows; the pointers refer into m_report and are used within this call.
    QList<const StudentFolder*> students;
    for (const StudentFolder& student : std::as_const(m_report.students))
        if (student.isStudent)
            students << &student;
    // Cells are changed in place, so the teacher's cell stays chosen while verdicts come.
    m_grid->setRowCount(int(students.size()));
    for (int r = 0; r < students.size(); ++r) {
        const StudentFolder& student = *students.at(r);
        // Numbers are padded to two digits: student 7 becomes "07" followed by the name.
        const QString name = QStringLiteral("%1 %2").arg(student.number, 2, 10, QLatin1Char('0')).arg(student.name);
        if (!m_grid->verticalHeaderItem(r) || m_grid->verticalHeaderItem(r)->text() != name)
            m_grid->setVerticalHeaderItem(r, new QTableWidgetItem(name));
        for (int c = 0; c < m_grid->columnCount(); ++c) {
            QTableWidgetItem* item = m_grid->item(r, c);
            // Cells are made once and then only updated, which keeps the current cell.
            if (!item) {
                item = new QTableWidgetItem;
                m_grid->setItem(r, c, item);
            }
            const checker::Verdict* verdict = m_checks->verdict(student, c + 1);
            item->setText(m_checks->mark(student, c + 1));
            item->setToolTip(verdict ? verdict->headline() : QString());
            // Green only for a verdict that is right; a missing verdict shows dark red like a
            // wrong one.
            item->setForeground(verdict && verdict->right() ? Qt::darkGreen : Qt::darkRed);
            // checkedPath reads the student from the chosen cell.
            item->setData(Qt::UserRole, student.path);
        }
    }
    m_grid->resizeColumnsToContents();
    showAnswers();
}

QString ClassWindow::checkedPath() const
{
    const QList<QTableWidgetItem*> selected = m_grid->selectedItems();
    return selected.isEmpty() ? QString() : selected.first()->data(Qt::UserRole).toString();
}

QString ClassWindow::checkHtml(const StudentFolder& student, int task) const
{
    QString html = QStringLiteral("<h3>%1: задача %2</h3>").arg(student.folderName.toHtmlEscaped()).arg(task);
    const TaskAnswer* answer = student.answer(task);
    // Which text was checked, the saved file or the one left at exit; none means the task has no
    // answer to show.
    const std::optional<QString> text = answer ? checkedAnswer(*answer) : std::nullopt;
    if (!text)
        return html + QStringLiteral("<p>Ученикът няма отговор на задачата.</p>");
    QString verdictHtml = QStringLiteral("<b>%1</b>").arg(m_checks->headline(student, task).toHtmlEscaped());
    if (const checker::Verdict* verdict = m_checks->verdict(student, task))
        verdictHtml += withLineBreaks(verdict->details(), true);
    // The label names the answer file when the checked text is the saved one, else the exit of the
    // lesson.
    const QString from = text == answer->saved
                             ? QStringLiteral("Записан във файла %1")
                                   .arg(lesson::answerFileName(QLatin1String(lesson::kLessonIdentifier), task))
                             : QStringLiteral("При излизане от урока");
    return html + QStringLiteral("<table border=\"1\" cellspacing=\"0\" cellpadding=\"6\" width=\"100%\">"
                                 "<tr><th width=\"50%\">Отговор на ученика</th><th width=\"50%\">Проверка</th></tr>"
                                 "<tr><td valign=\"top\"><b>%1</b>%2</td><td valign=\"top\">%3</td></tr></table>")
                      .arg(from, withLineBreaks(*text, true), verdictHtml);
}

CheckColumns ClassWindow::checkColumns() const
{
    // With no check ever run the exports get no verdict columns.
    if (!m_checks)
        return {};
    // The verdict function reads this window's checks when the export calls it.
    return {.tasks = m_tasks.count(),
            .verdict = [this](const StudentFolder& student, int task) { return m_checks->headline(student, task); }};
}

void ClassWindow::chooseFolder()
{
    // The chooser opens in the current class folder, or in the home folder before one is chosen.
    const QString start = m_report.folder.isEmpty() ? QDir::homePath() : m_report.folder;
    const QString folder = ui::chooseFile(this, {ui::FileChoice::Kind::Folder, QStringLiteral("Папка на класа"), start});
    // An empty result means the choice was cancelled; the open folder stays.
    if (!folder.isEmpty())
        openFolder(folder);
}

void ClassWindow::exportCsv()
{
    // The table is exported as the window last read it, with a verdict column per task once a
    // check has run.
    save(QStringLiteral("Таблица CSV (*.csv)"), QStringLiteral("csv"), classTableCsv(m_report, checkColumns()));
}

void ClassWindow::exportPdf()
{
    save(QStringLiteral("Документ PDF (*.pdf)"), QStringLiteral("pdf"), classTablePdf(m_report, QDateTime::currentDateTime(), checkColumns()));
}

void ClassWindow::save(const QString& filter, const QString& extension, const QByteArray& bytes)
{
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    // Suggested in the documents folder as "Класът", the class folder's name and today's date,
    // with the extension.
    const QString suggestion = QDir(documents).filePath(QStringLiteral("Класът %1 %2.%3")
                                                            .arg(QFileInfo(m_report.folder).fileName(),
                                                                 QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")),
                                                                 extension));
    QString path = ui::chooseFile(this, {ui::FileChoice::Kind::Save, QStringLiteral("Запис на обобщението"), suggestion, filter});
    if (path.isEmpty())
        return;
    // A missing suffix gets the export's: "отчет" is saved as "отчет.csv", while "отчет.txt" is
    // kept.
    if (QFileInfo(path).suffix().isEmpty())
        path += u'.' + extension;
    const lesson::SaveResult result = lesson::saveFile(path, bytes);
    if (!result.ok()) {
        // The teacher is told the path and the reason; nothing else changes, so the export can be
        // tried again.
        ui::MessageBox::ask({.title = kTitle,
                             .text = QStringLiteral("Файлът „%1“ не беше записан.\r\nПричина: %2")
                                         .arg(QDir::toNativeSeparators(path), lesson::saveFailureReason(result.error)),
                             .icon = ui::Message::Icon::Warning},
                            this);
        return;
    }
    m_status->setText(QStringLiteral("Записано в „%1“.").arg(QDir::toNativeSeparators(path)));
}

} // namespace classview
