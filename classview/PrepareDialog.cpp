/*
 * Window that asks for the teachers' and the students' group or account and prepares the folder it
 * was opened for. The constructor lays out an explanation, two line edits, a report label and two
 * buttons. Only "Подготви" does any work: it calls prepare, which can run again and again, each
 * time replacing the report. "Затвори" rejects the dialog.
 */
#include "classview/PrepareDialog.h"

#include "permissions/ClassFolderPermissions.h"

#include <QDialogButtonBox>
#include <QDir>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace classview {

PrepareDialog::PrepareDialog(const QString& folder, QWidget* parent)
    : QDialog(parent), m_folder(folder), m_teachers(new QLineEdit), m_students(new QLineEdit), m_report(new QLabel),
      m_prepare(nullptr)
{
    setObjectName(QStringLiteral("prepareDialog"));
    setWindowTitle(QStringLiteral("Подготви папката на класа"));
    // The folder is shown with native separators, and the shared account warning follows on its
    // own line.
    auto* what = new QLabel(QStringLiteral("Папката „%1“ ще се пази от правата на файловата система: файлът на класа "
                                           "и всичко в началото на папката се променят само от учителите; всеки "
                                           "ученик прави своя папка, която четат само той и учителите.\n%2")
                                .arg(QDir::toNativeSeparators(folder), permissions::sharedAccountWarning()));
    what->setWordWrap(true);
    m_teachers->setObjectName(QStringLiteral("teachers"));
    m_students->setObjectName(QStringLiteral("students"));
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("&Учители (група или акаунт):"), m_teachers);
    form->addRow(QStringLiteral("У&ченици (група или акаунт):"), m_students);
    m_report->setObjectName(QStringLiteral("report"));
    m_report->setWordWrap(true);
    // Selectable, so that the report's text can be copied out of the window.
    m_report->setTextInteractionFlags(Qt::TextSelectableByMouse);

    auto* buttons = new QDialogButtonBox;
    // With ActionRole the button does not close the dialog, so the report stays visible after
    // preparing.
    m_prepare = buttons->addButton(QStringLiteral("Подготви"), QDialogButtonBox::ActionRole);
    m_prepare->setObjectName(QStringLiteral("prepare"));
    buttons->addButton(QStringLiteral("Затвори"), QDialogButtonBox::RejectRole);
    connect(m_prepare, &QPushButton::clicked, this, &PrepareDialog::prepare);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(what);
    layout->addLayout(form);
    layout->addWidget(m_report);
    layout->addWidget(buttons);
    // At least 560 pixels wide, with the layout's own height; a hint of 400×300 becomes 560×300.
    resize(sizeHint().expandedTo(QSize(560, 0)));
}

void PrepareDialog::prepare()
{
    // The names are trimmed, so spaces typed around a group or account are not passed on.
    const permissions::Preparation done =
        permissions::prepareClassFolder(m_folder, m_teachers->text().trimmed(), m_students->text().trimmed());
    m_report->setText(done.report);
    // An empty style sheet on success clears the red left by an earlier failed attempt.
    m_report->setStyleSheet(done.ok ? QString() : QStringLiteral("color: #a00000"));
}

} // namespace classview
