#pragma once

#include "classview/ClassReport.h"
#include "classview/LessonTasks.h"

#include <QMainWindow>

class QFileSystemWatcher;
class QLabel;
class QLineEdit;
class QTableWidget;
class QTextBrowser;
class QTimer;

namespace classview {

// The teacher's view of a class folder: a row per student with the tasks answered and when the
// lesson was left, the student's answers beside the tasks' conditions, kept up to date while
// the lesson runs, and the table saved for a spreadsheet or for printing.
class ClassWindow : public QMainWindow {
    Q_OBJECT

public:
    // The folder and the files are chosen through ui::chooseFile, a failed save told through
    // ui::MessageBox: tests script both.
    explicit ClassWindow(QWidget* parent = nullptr);

    void openFolder(const QString& folder);
    const ClassReport& report() const { return m_report; }

private:
    void reread();
    void showTable();
    void showAnswers();
    void watchFolders();
    void chooseFolder();
    void exportCsv();
    void exportPdf();
    void save(const QString& filter, const QString& extension, const QByteArray& bytes);
    QString selectedPath() const;
    QString answersHtml(const StudentFolder& student) const;

    LessonTasks m_tasks;
    ClassReport m_report;
    QList<QStringList> m_shownRows; // the table is filled anew only when a row changed
    QString m_shownAnswers;

    QLineEdit* m_folder = nullptr;
    QLabel* m_status = nullptr;
    QTableWidget* m_table = nullptr;
    QTextBrowser* m_answers = nullptr;
    QFileSystemWatcher* m_watcher = nullptr;
    QTimer* m_rereadTimer = nullptr;
};

} // namespace classview
