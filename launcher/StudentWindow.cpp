#include "launcher/StudentWindow.h"

#include "lesson/ClassFolder.h"
#include "ui/MessageBox.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QVBoxLayout>

namespace launcher {
namespace {

// The student of this account on this computer, filled in at the next start.
QSettings remembered()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("lesson-player"),
                     QStringLiteral("lesson-player-start"));
}

} // namespace

StudentWindow::StudentWindow(const QString& classFolder, QWidget* parent)
    : QDialog(parent), m_number(new QSpinBox), m_name(new QLineEdit), m_folder(new QLabel), m_start(nullptr),
      m_classFolder(classFolder)
{
    setWindowTitle(QStringLiteral("Електронен урок"));

    auto* where = new QLabel(QStringLiteral("Работата ви ще се записва в папката на класа „%1“.")
                                 .arg(QDir::toNativeSeparators(classFolder)));
    where->setWordWrap(true);

    // 0 shows as an empty box: a number must be typed, none is taken for granted.
    m_number->setRange(0, 99);
    m_number->setSpecialValueText(QStringLiteral(" "));
    m_number->setAccessibleName(QStringLiteral("Номер в класа"));
    m_name->setAccessibleName(QStringLiteral("Име и фамилия"));
    m_name->setMaxLength(60);

    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Номер в класа"), m_number);
    form->addRow(QStringLiteral("&Име и фамилия"), m_name);

    auto* buttons = new QDialogButtonBox;
    m_start = buttons->addButton(QStringLiteral("Започни"), QDialogButtonBox::AcceptRole);
    buttons->addButton(QStringLiteral("Отказ"), QDialogButtonBox::RejectRole);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(where);
    layout->addLayout(form);
    layout->addWidget(m_folder);
    layout->addWidget(buttons);

    connect(m_number, &QSpinBox::valueChanged, this, &StudentWindow::update);
    connect(m_name, &QLineEdit::textChanged, this, &StudentWindow::update);
    const QSettings last = remembered();
    m_number->setValue(last.value(QStringLiteral("student/number")).toInt());
    m_name->setText(last.value(QStringLiteral("student/name")).toString());
    update();
    resize(sizeHint().expandedTo(QSize(420, 0)));
}

QString StudentWindow::folderName() const { return lesson::studentFolderName(m_number->value(), m_name->text()); }

void StudentWindow::accept()
{
    const QString name = folderName();
    if (name.isEmpty())
        return;
    m_chosen = lesson::studentFolder(m_classFolder, name);
    const QDir classFolder(m_classFolder);
    if (!QFileInfo::exists(m_chosen)) {
        const QString number = name.left(2);
        for (const QString& other : classFolder.entryList({number + QStringLiteral(" *")}, QDir::Dirs | QDir::NoDotAndDotDot)) {
            const QString question = QStringLiteral("В класа вече има ученик с номер %1: „%2“. Това вие ли сте?")
                                         .arg(number, other.mid(3));
            if (ui::MessageBox::ask({.title = windowTitle(), .text = question, .buttons = ui::Message::Buttons::YesNo,
                                     .icon = ui::Message::Icon::Question, .defaultButton = 2},
                                    this)
                == QStringLiteral("Yes")) {
                m_chosen = classFolder.filePath(other);
                m_name->setText(other.mid(3));
                break;
            }
        }
    }
    QSettings last = remembered();
    last.setValue(QStringLiteral("student/number"), m_number->value());
    last.setValue(QStringLiteral("student/name"), m_name->text().simplified());
    QDialog::accept();
}

void StudentWindow::update()
{
    const QString name = folderName();
    m_folder->setText(name.isEmpty() ? QStringLiteral("Въведете номера си в класа и името си.")
                                     : QStringLiteral("Вашата папка: %1").arg(name));
    m_start->setEnabled(!name.isEmpty());
    m_start->setDefault(!name.isEmpty());
}

} // namespace launcher
