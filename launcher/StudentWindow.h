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
    // The folder in the class folder the student chose: a classmate's folder of the same number
    // when the student said it is theirs (a typo in the name), else the one of folderName().
    QString folder() const { return m_chosen; }

    // Asks, through ui::MessageBox, whether a folder with the same number but another name is
    // the student's, before a second one is made; remembers the number and the name.
    void accept() override;

private:
    void update();

    QSpinBox* m_number;
    QLineEdit* m_name;
    QLabel* m_folder;
    QPushButton* m_start;
    QString m_classFolder;
    QString m_chosen;
};

} // namespace launcher
