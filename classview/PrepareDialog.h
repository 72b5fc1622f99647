#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;

namespace classview {

// "Подготви папката на класа": the teachers' and the students' groups asked, the folder
// prepared, and what was set (or what the administrator must set) said in the window.
class PrepareDialog : public QDialog {
public:
    PrepareDialog(const QString& folder, QWidget* parent = nullptr);

private:
    void prepare();

    QString m_folder;
    QLineEdit* m_teachers;
    QLineEdit* m_students;
    QLabel* m_report;
    QPushButton* m_prepare;
};

} // namespace classview
