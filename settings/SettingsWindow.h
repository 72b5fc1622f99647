#pragma once

#include "settings/ConfigurationPlace.h"
#include "settings/LessonPreview.h"
#include "settings/ValueChecks.h"

#include <QMainWindow>

#include <map>

class QCheckBox;
class QComboBox;
class QLabel;
class QSpinBox;
class QTableWidget;

namespace settings {

// The settings mode of the lesson: the teacher's form for the lesson configuration file,
// with what each value will mean to the student in view.
class SettingsWindow : public QMainWindow {
    Q_OBJECT

public:
    // file: the configuration to open (the program's argument); without one, the class's when
    // the machine has a class folder that holds it, else a new one from the lesson's own.
    explicit SettingsWindow(const QString& file = QString(), QWidget* parent = nullptr);

    // Opens a configuration file as "Отвори" does; false (and told) when it is not one.
    bool openConfiguration(const QString& path);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildMenu();
    QWidget* buildLessonPage();
    QWidget* buildSwitchesPage();
    QWidget* buildTasksPage();
    QWidget* buildPointsPage();

    void newFromShipped();
    void chooseAndOpen();
    bool save();
    bool saveAs();
    bool saveTo(const QString& path);
    void importDescription();
    void exportDescription();

    // Every file the window writes goes through here: in place whole, or not at all and the
    // old file kept.
    static bool writeWhole(const QString& path, const QByteArray& bytes, QString* error);

    void setValues(const lesson::ConfigDescription& values, const QString& path, const QByteArray& onDisk,
                   bool modified);
    void showValues();
    // A file the user may not write: shown, never saved over, and the reason said above the pages.
    void setReadOnly(bool readOnly);
    void refresh();
    void showTaskEditor(int n);
    void showPointEditor(int d);
    void changed();
    // A typed value the save would refuse: the field goes back to the value held and the
    // status line says why. True when refused.
    bool refused(QSpinBox* box, const lesson::DescriptionField& field, int index, std::int64_t value,
                 std::int64_t held);
    // Asks before a save replaces a file that changed on the disk since it was opened or saved
    // here; true: go on.
    bool mayReplace(const QString& path);
    void say(const QString& notice);
    // Tells the blocking findings under the refusal, or asks about the others; true: no save.
    bool blockedBy(const QList<Finding>& findings, const QString& refusal);
    bool mayDiscardChanges();
    // Where "Отвори…" and a first save start: the class folder, or the launcher's lesson folder.
    QString defaultFolder() const { return m_place.folder; }
    QString lessonFileName() const { return m_lesson.facts().identifier + QStringLiteral(".LCF"); }
    // Where a description is read or written: beside the file, or in the lesson's folder.
    QString suggestedFolder() const;

    const ConfigurationPlace m_place;
    LessonPreview m_lesson;
    lesson::ConfigDescription m_values;
    QString m_path; // empty until the first save of a new configuration
    QByteArray m_onDisk; // m_path's bytes as opened or last saved here
    bool m_showing = false; // the form is being filled from m_values

    QLabel* m_fileName = nullptr;
    QLabel* m_lastSave = nullptr; // who saved the file last, and when
    QLabel* m_status = nullptr;
    QLabel* m_placeNotice = nullptr; // whose file this is: the class's, or this computer's when the class is out of reach
    QLabel* m_notice = nullptr; // the status line: what was refused, where the file was saved
    QLabel* m_identifier = nullptr;
    QSpinBox* m_version = nullptr;
    QSpinBox* m_edition = nullptr;
    QLabel* m_caption = nullptr;
    QSpinBox* m_tasksKept = nullptr;
    QSpinBox* m_tasksOffered = nullptr;
    QLabel* m_taskList = nullptr;
    QLabel* m_allTasksCaption = nullptr;
    std::map<int, QCheckBox*> m_switches;
    QTableWidget* m_tasks = nullptr;
    QLabel* m_taskTitle = nullptr;
    QComboBox* m_difficulty = nullptr;
    QSpinBox* m_hintTime = nullptr;
    QSpinBox* m_allowance = nullptr;
    QLabel* m_taskTimes = nullptr;
    QTableWidget* m_points = nullptr;
    QLabel* m_pointTitle = nullptr;
    QSpinBox* m_viewingFactor = nullptr;
    QLabel* m_pointTime = nullptr;
};

} // namespace settings
