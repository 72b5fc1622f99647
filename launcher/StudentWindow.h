#pragma once

#include "launcher/LessonStart.h"

#include <QDialog>

#include <functional>

class QLabel;
class QLineEdit;
class QPushButton;
class QSpinBox;
class QTimer;

namespace launcher {

// The first window of a student in a class: the number in the class register and the name,
// which make the student's folder in the class folder; the folder's name is shown as it is typed.
// "Започни" prepares the folder away from the window's thread: a class folder whose server does
// not answer is said, and "Отказ" still works. A number that already has a folder under another
// name is asked about first (a typo must not make a second student); the number and the name are
// remembered for this account on this computer.
class StudentWindow : public QDialog {
public:
    using Prepare = std::function<Preparation(const QString& folderName)>;
    StudentWindow(const QString& classFolder, Prepare prepare, QWidget* parent = nullptr);

    // "07 Иван Петров"; empty until the number and the name are both given.
    QString folderName() const;
    // What the preparation gave, once the window is accepted.
    const Preparation& preparation() const { return m_preparation; }

    void accept() override;
    void reject() override;

private:
    void update();
    void prepare(const QString& folderName);
    QString confirmedFolderName(const QString& folderName, const QStringList& sameNumber);
    void prepared(const Preparation& preparation);

    QString m_classFolder;
    Prepare m_prepare;
    Preparation m_preparation;
    bool m_preparing = false;
    QTimer* m_silenceTimer;

    QSpinBox* m_number;
    QLineEdit* m_name;
    QLabel* m_folder;
    QPushButton* m_start = nullptr;
};

} // namespace launcher
