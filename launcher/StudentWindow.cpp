#include "launcher/StudentWindow.h"

#include "lesson/ClassFolder.h"
#include "lesson/OffThread.h"
#include "ui/MessageBox.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFileInfo>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSettings>
#include <QSpinBox>
#include <QTimer>
#include <QVBoxLayout>

namespace launcher {
namespace {

// The student of this account on this computer, filled in at the next start.
QSettings remembered()
{
    return QSettings(QSettings::IniFormat, QSettings::UserScope, QStringLiteral("lesson-player"),
                     QStringLiteral("lesson-player-start"));
}

// The other folders of the class with the number of folderName; none when folderName is there.
QStringList sameNumberFolders(const QString& classFolder, const QString& folderName)
{
    const QDir folder(classFolder);
    if (QFileInfo::exists(lesson::studentFolder(classFolder, folderName)))
        return {};
    return folder.entryList({folderName.left(2) + QStringLiteral(" *")}, QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

StudentWindow::StudentWindow(const QString& classFolder, Prepare prepare, QWidget* parent)
    : QDialog(parent), m_classFolder(classFolder), m_prepare(std::move(prepare)), m_silenceTimer(new QTimer(this)), m_number(new QSpinBox),
      m_name(new QLineEdit), m_folder(new QLabel)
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
    connect(buttons, &QDialogButtonBox::accepted, this, &StudentWindow::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(where);
    layout->addLayout(form);
    layout->addWidget(m_folder);
    layout->addWidget(buttons);

    connect(m_number, &QSpinBox::valueChanged, this, &StudentWindow::update);
    connect(m_name, &QLineEdit::textChanged, this, &StudentWindow::update);
    m_folder->setObjectName(QStringLiteral("folder"));
    m_silenceTimer->setObjectName(QStringLiteral("notAnsweringTimer"));
    m_silenceTimer->setSingleShot(true);
    m_silenceTimer->setInterval(lesson::kNotAnsweringMilliseconds);
    connect(m_silenceTimer, &QTimer::timeout, this, [this] {
        m_folder->setText(QStringLiteral("Папката на класа не отговаря… Можете да изчакате или да се откажете."));
    });
    m_folder->setWordWrap(true);
    const QSettings last = remembered();
    m_number->setValue(last.value(QStringLiteral("student/number")).toInt());
    m_name->setText(last.value(QStringLiteral("student/name")).toString());
    update();
    resize(sizeHint().expandedTo(QSize(420, 0)));
}

void StudentWindow::accept()
{
    if (m_preparing || folderName().isEmpty())
        return;
    m_preparing = true;
    m_number->setEnabled(false);
    m_name->setEnabled(false);
    m_start->setEnabled(false);
    m_folder->setText(QStringLiteral("Папката ви се подготвя…"));
    m_silenceTimer->start();
    lesson::runOffThread(this, [classFolder = m_classFolder, name = folderName()] { return sameNumberFolders(classFolder, name); },
                         [this, name = folderName()](const QStringList& sameNumber) {
                             if (m_preparing)
                                 prepare(confirmedFolderName(name, sameNumber));
                         });
}

QString StudentWindow::confirmedFolderName(const QString& folderName, const QStringList& sameNumber)
{
    m_silenceTimer->stop();
    for (const QString& other : sameNumber) {
        const QString question = QStringLiteral("В класа вече има ученик с номер %1: „%2“. Това вие ли сте?")
                                     .arg(other.left(2), other.mid(3));
        if (ui::MessageBox::ask({.title = windowTitle(), .text = question, .buttons = ui::Message::Buttons::YesNo,
                                 .icon = ui::Message::Icon::Question, .defaultButton = 2},
                                this)
            == QStringLiteral("Yes")) {
            m_name->setText(other.mid(3));
            return other;
        }
    }
    return folderName;
}

void StudentWindow::prepare(const QString& folderName)
{
    QSettings last = remembered();
    last.setValue(QStringLiteral("student/number"), m_number->value());
    last.setValue(QStringLiteral("student/name"), m_name->text().simplified());
    m_folder->setText(QStringLiteral("Папката ви се подготвя…"));
    m_silenceTimer->start();
    lesson::runOffThread(this, [prepare = m_prepare, folderName] { return prepare(folderName); },
                         [this](const Preparation& preparation) { prepared(preparation); });
}

// The student may leave while the folder is still being prepared; what comes back then is dropped.
void StudentWindow::reject()
{
    m_preparing = false;
    m_silenceTimer->stop();
    QDialog::reject();
}

void StudentWindow::prepared(const Preparation& preparation)
{
    if (!m_preparing)
        return;
    m_silenceTimer->stop();
    m_preparation = preparation;
    QDialog::accept();
}

QString StudentWindow::folderName() const { return lesson::studentFolderName(m_number->value(), m_name->text()); }

void StudentWindow::update()
{
    const QString name = folderName();
    m_folder->setText(name.isEmpty() ? QStringLiteral("Въведете номера си в класа и името си.")
                                     : QStringLiteral("Вашата папка: %1").arg(name));
    m_start->setEnabled(!name.isEmpty() && !m_preparing);
    m_start->setDefault(!name.isEmpty());
}

} // namespace launcher
