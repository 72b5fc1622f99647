#pragma once

#include <QList>
#include <QString>

#include <cstdint>

// The names of the numbers: every switch of the two settings tables with what it means, the
// rows of the working tables, and the modes the windows pass to each other. The tables and
// handlers keep their design names (`List_Ur`(1), `Lesson_Setting`); only the bare numbers go.
namespace lesson {

// A row of the lesson settings table and of `List_Un`(4); the lesson reads no other row.
// Their meaning for the teacher is in switchTexts() below.
enum class Switch : int {
    TaskListOpen = 1,              // off: the task list is disabled until the first save
    TaskClock = 3,                 // off: the task clock label is hidden
    Dictionary = 4,                // off: the dictionary is disabled; on: it reselects the last term
    Hints = 5,                     // on: a task's hint comes after its hint time
    AllSolutions = 6,              // off: at time-out only task 1 shows its solution
    AppearanceChoice = 7,          // off: "Цвят/шрифт" is disabled
    DifficultyList = 8,            // off: `Wremena`(3) is disabled
    Information1 = 9,              // off: information entry 1 is disabled
    PlanList = 10,                 // off: the plan list is disabled
    SaveSolutionOnly = 11,         // off: "Запис само решение" is disabled
    ExitSummary = 12,              // on: the exit summary is written
    PointBar = 13,                 // on: the point bar counts each second and locks "Задачи/Речник"
    SaveConditionAndSolution = 15, // on: "Запис условие+решение" is shown
    TasksAfterEachPoint = 16,      // 0: "Задачи/Речник" starts disabled; 1: each done point enables it
    FreePlanMoves = 17,            // off: the plan list locks until the chosen point is done
    ResumePoint = 18,              // 0: an unfinished point restarts its full viewing time
    ProgressTape = 19,             // off: the tape hides after a done point; entries 3 and 5 disabled
    Information4And6 = 20,         // off: information entries 4 and 6 are disabled
    Information5And7 = 21,
    Information6And8 = 22,
    Information7And9 = 23,
    Focus = 24,                    // off: both "Фокус" entries are disabled
    RaisedDifficultyQuestion = 25, // on: a task of raised difficulty is announced with a question
    KindList = 26,                 // off: `Wremena`(5) is disabled
    ScrambledTexts = 31,           // tasks: texts stored scrambled; lesson: the exit summary's name
};

enum class SwitchGroup { Plan, Tasks, Dictionary, Saving, Look, Summary };

// What a switch means for the teacher who sets it.
struct SwitchText {
    Switch name;
    SwitchGroup group;
    QString title;
    QString on;  // what the student gets when the switch is on
    QString off; // and when it is off
    int row() const { return int(name); }
};

const QList<SwitchText>& switchTexts(); // every switch, in the order the settings window shows them
const SwitchText* switchText(int row);  // nullptr for a row the lesson does not read
QString groupTitle(SwitchGroup group);

// The instances of `List_Ur`, the lesson window's working lists.
enum class UrList : int {
    Plan = 0,        // the visible plan list
    State = 1,       // the lesson state list, rows in StateRow
    PlanOrder = 2,   // sorted work list that puts the plan rows in code order
    Information = 3, // the lesson information list, rows in InformationRow
};

// Rows of the lesson state list `List_Ur`(1).
enum class StateRow : int {
    Description = 0,   // not read
    LastTerm = 1,      // position of the term chosen last in the dictionary list
    LastTask = 2,      // the task presented last
    TaskTime = 3,      // a record of the current task's remaining time, not read
    FocusFontSize = 4, // the focus view's font size
    FocusSizeRow = 5,  // the row of that size in the focus view's size list
};

// The rows of the lesson information list `List_Ur`(3) that are read.
enum class InformationRow : int {
    Identifier = 1, // the identifier read from the configuration file
    Version = 3,    // the version number x 100
    Edition = 10,   // the edition date
};

// The instances of `List_Un`, the tasks window's working lists.
enum class UnList : int {
    Dictionary = 0, // the visible sorted dictionary list
    Tasks = 1,      // the visible task list: row p stands for task p + 1
    Appearance = 2, // the appearance table, rows in LookRow
    Answers = 3,    // row n the last answer text of task n
    Settings = 4,   // the tasks window's settings table, rows in Switch
};

// Rows of the appearance table `List_Un`(2). Colour slot k keeps its colour in row 4k + 3 and
// its red, green and blue parts in the three rows after it.
enum class LookRow : int {
    Comment = 0,     // not read
    FontName = 1,    // the font of the lesson's text fields
    FontSize = 2,    // and its size in points
    WindowBack = 3,  // slot 0: the windows' background
    TextBack = 7,    // slot 1: the text fields' background
    TextColour = 11, // slot 2: the text fields' text colour
    ButtonBack = 15, // slot 3: the captions that serve as buttons
};

// The instances of `Wremena`. Row n of a per-task list is task n; row d of ViewingTimes is
// plan point d. Row 0 is a header.
enum class WremenaList : int {
    HintTimes = 0,    // seconds before the difficulty factor
    Allowances = 1,   // seconds before the difficulty factor
    ViewingTimes = 2, // seconds, a fraction allowed
    ByDifficulty = 3, // visible sorted list, filled when shown
    Difficulties = 4, // 1 ordinary, 2 raised, 3 high
    ByKind = 5,       // visible sorted list, filled when shown
    Kinds = 6,        // the kind of solution, a short phrase
};

// The instances of `Redowe_L`: row n is a row number of `Uslowie_L`(n).
enum class RedoweList : int {
    Unused = 0,
    FirstConditionRow = 1,
    FirstSolutionRow = 2,
};

// The instances of `Spi_GR`: picture numbers, a number below 1 meaning none.
enum class SpiList : int {
    Terms = 0,      // row i: dictionary term i
    Conditions = 1, // row n: the condition of task n
    Solutions = 2,  // row 0 the lesson identifier, row n the solution of task n
    Plan = 3,       // row 0 the topic, row d plan point d
};

// `Uslowie_L`(0) holds the number of tasks offered in row 0 and the task labels in rows 1..T;
// `Uslowie_L`(n) holds every text of task n.
enum class UslowieList : int { Labels = 0 };
enum class TaskTextRow : int {
    Hint = 0,
    ScrambledHint = 1, // used instead when the texts are stored scrambled
};

// Which picture array the lesson window's picture box shows from, for its full-size view.
enum class PictureKind : std::uint8_t {
    None = 0,    // the default picture: no full-size view
    Lesson = 1,  // `Grafika_G`, the lesson's pictures
    Window = 2,  // `Grafika_W`, the information and author pictures
};

// The value the task clock sets from the task's times.
enum class TaskClockPart : int {
    Allowance = 1, // the remaining time, from `Wremena`(1)
    HintTime = 2,  // the hint time, from `Wremena`(0)
};

// What an answer file holds; the values are the indexes of the "Запис" entries.
enum class AnswerFileContent : int {
    ConditionAndAnswer = 1,
    AnswerOnly = 2,
    AuthorsSolution = 3,
};

} // namespace lesson
