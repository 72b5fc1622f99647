#pragma once

#include "lesson/Schema.h"
#include "lesson/Switches.h"
#include "lesson/Tables.h"

#include <cstdint>

namespace lesson {

// Every table of the lesson, created with its start contents before the first window and
// passed by reference to every window: the tables outlive every window.
// Names are transliterated Bulgarian; docs/architecture.md explains each one and its home window.
struct LessonData {
    LessonData();

    // MaterialStore
    NumberedLists Plan_Lekto;     // (0): row 0 the topic, rows 1..N "NNN title"
    TextArray Podtochki{0, 23}; // text of plan point d
    TextArray Dopyln_M{0, 9};   // information entries 1..9
    TextArray infoTexts{1, 3};  // the three author entries

    // TaskLevelsWindow
    NumberedLists glos_All;  // (0): the dictionary terms
    TextArray Glos{0, 29}; // definition of term i
    ListFamily<WremenaList> Wremena;    // (0) hint times, (1) allowances, (2) viewing times, (3)/(5) visible sorted lists, (4) difficulty, (6) kind

    // FocusWindow
    ListFamily<UslowieList> Uslowie_L; // (0) tasks offered + labels, (n) every text of task n
    ListFamily<RedoweList> Redowe_L; // (1) first condition row, (2) first solution row

    // PictureWindow
    ListFamily<SpiList> Spi_GR;               // picture numbers: (0) terms, (1) conditions, (2) identifier + solutions, (3) plan
    PictureArray Grafika_G{0, 18};   // (0) the viewer's display box, 1..17 the lesson's pictures
    PictureArray Grafika_W{1, 3};    // 1 default picture, 2 supporter, 3 information texts

    // LessonWindow
    ListFamily<UrList> List_Ur; // (0) plan list, (1) lesson state, (2) sorted plan work list, (3) lesson information
    TextList lessonSettings;

    // TasksWindow
    ListFamily<UnList> List_Un; // (0) dictionary, (1) task list, (2) appearance, (3) answers, (4) settings

    QString identifier() const { return Spi_GR(SpiList::Solutions).row(0); }

    // The working tables whose rows have names, each read and written by its own names.
    NamedRows<StateRow> lessonState() { return NamedRows<StateRow>(List_Ur(UrList::State)); }
    ReadOnlyRows<StateRow> lessonState() const { return ReadOnlyRows<StateRow>(List_Ur(UrList::State)); }
    NamedRows<InformationRow> information() { return NamedRows<InformationRow>(List_Ur(UrList::Information)); }
    ReadOnlyRows<InformationRow> information() const { return ReadOnlyRows<InformationRow>(List_Ur(UrList::Information)); }
    NamedRows<LookRow> appearance() { return NamedRows<LookRow>(List_Un(UnList::Appearance)); }
    ReadOnlyRows<LookRow> appearance() const { return ReadOnlyRows<LookRow>(List_Un(UnList::Appearance)); }
    // The lesson window's switches, and the tasks window's copy of them in `List_Un`(4).
    Switches lessonSwitches() const { return Switches(lessonSettings); }
    Switches tasksSwitches() const { return Switches(List_Un(UnList::Settings)); }
};

// The task list List_Un(1) anew: the labels of tasks 1..count from Uslowie_L(0).
void fillTaskList(LessonData& data, int count);

// Rows first..last of task n's texts as the tasks window shows them, each after a CR LF;
// unscrambled when the lesson's texts are stored scrambled.
QString taskText(const LessonData& data, int n, std::int64_t first, std::int64_t last, bool scrambled);

// The lesson identifier, the name of the configuration file and the start of the answer files.
inline constexpr const char* kLessonIdentifier = "LINPROG";

} // namespace lesson
