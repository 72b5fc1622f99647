#pragma once

#include "classview/ClassReport.h"
#include "classview/ClassTable.h"
#include "classview/FolderReader.h"
#include "classview/LessonTasks.h"

#include <QMainWindow>

class QFileSystemWatcher;
class QLabel;
class QLineEdit;
class QProgressBar;
class QPushButton;
class QTableWidget;
class QTabWidget;
class QTextBrowser;
class QTimer;

namespace classview {

class AnswerChecks;

// The teacher's view of a class folder: a row per student with the tasks answered and when the
// lesson was left, the student's answers beside the tasks' conditions, kept up to date while
// the lesson runs, and the table saved for a spreadsheet or for printing.
class ClassWindow : public QMainWindow {
    Q_OBJECT

public:
    // The folder and the files are chosen through ui::chooseFile, a failed save told through
    // ui::MessageBox: tests script both.
    // read: how each file is read (tests block it, as a frozen server does).
    explicit ClassWindow(QWidget* parent = nullptr, ReadFunction read = readCarefully);

    void openFolder(const QString& folder);
    const ClassReport& report() const { return m_report; }

signals:
    // The folder's reading is shown, none is waiting for a change seen meanwhile.
    void folderRead();

private:
    void reread();
    void showRead(const ClassReport& report);
    void tellNotAnswering();
    void showTable();
    void showAnswers();
    void watchFolders();
    void chooseFolder();
    void exportCsv();
    void exportPdf();
    void checkAnswers();
    void cancelChecks();
    void showChecks();
    QString checkedPath() const;
    QString checkHtml(const StudentFolder& student, int task) const;
    CheckColumns checkColumns() const;
    void save(const QString& filter, const QString& extension, const QByteArray& bytes);
    QString selectedPath() const;
    QString answersHtml(const StudentFolder& student) const;

    LessonTasks m_tasks;
    ClassReport m_report;
    QList<QStringList> m_shownRows; // the table is filled anew only when a row changed
    QString m_shownAnswers;

    QLineEdit* m_folder = nullptr;
    QLabel* m_status = nullptr;
    QTabWidget* m_views = nullptr; // the class table, the grid of verdicts
    QTableWidget* m_table = nullptr;
    QTableWidget* m_grid = nullptr; // a row per student, a column per task
    QProgressBar* m_checkProgress = nullptr;
    QPushButton* m_cancelChecks = nullptr;
    AnswerChecks* m_checks = nullptr; // made by the first check
    bool m_checking = false;          // answers saved meanwhile are checked as they are read
    QTextBrowser* m_answers = nullptr;
    QFileSystemWatcher* m_watcher = nullptr;
    QTimer* m_rereadTimer = nullptr;
    FolderReader* m_reader = nullptr;
    QTimer* m_silenceTimer = nullptr; // a reading that has not come back by then is told
    bool m_rereadWanted = false;      // a change seen while a reading was on its way
    QTime m_readAt;                   // when the table shown was read; invalid before the first
};

} // namespace classview
