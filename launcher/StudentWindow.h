#pragma once

#include <QDialog>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;

namespace launcher {

// The first window of a student in a class: the number in the class register and the name,
// which make the student's folder in the class folder; the folder's name is shown as it is typed.
class StudentWindow : public QDialog {
public:
    explicit StudentWindow(const QString& classFolder, QWidget* parent = nullptr);

    // "07 Иван Петров"; empty until the number and the name are both given.
    QString folderName() const;

private:
    void update();

    QSpinBox* m_number;
    QLineEdit* m_name;
    QLabel* m_folder;
    QPushButton* m_start;
};

} // namespace launcher
