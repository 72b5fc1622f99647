/*
 * Builds the start contents of every lesson table, before any configuration or embedded content
 * changes them, and offers two helpers that read the tables afterwards. fillTaskList copies task
 * labels into the tasks window's list, and taskText joins rows of one task's texts. The
 * constructor uses small builders (listOf, numberedList, pictureNumbers), each returning a
 * TextList, and adds their results under the numbers of each list family.
 */
#include "lesson/LessonData.h"

#include "lesson/Numbers.h"
#include "lesson/Scrambler.h"

namespace lesson {
namespace {

// The flag goes to TextList's constructor unchanged; the rows are appended in the given order.
TextList listOf(const QStringList& rows, bool sorted = false)
{
    TextList list(sorted);
    for (const QString& r : rows)
        list.append(r);
    return list;
}

// A header row and then `rows` numbered rows made by `rowText(r)`.
template<typename F>
TextList numberedList(const QString& header, int lastRow, F rowText)
{
    TextList list;
    list.append(header);
    // Rows run 1..lastRow, so the list holds lastRow + 1 rows with the header at 0; with lastRow
    // 39 it has 40 rows.
    for (int r = 1; r <= lastRow; ++r)
        list.append(rowText(r));
    return list;
}

// 36 rows of picture numbers: the header, then "0" except where a row is given.
TextList pictureNumbers(const QString& header, std::initializer_list<std::pair<int, int>> given)
{
    // The header and 35 numbered rows make the 36. Each given pair is {row, picture} and
    // overwrites its row, so {3, 3} puts "3" at row 3, and a row given twice keeps the later
    // picture.
    TextList list = numberedList(header, 35, [](int) { return QStringLiteral("0"); });
    for (const auto& [row, picture] : given)
        list.setRow(row, plainInteger(picture));
    return list;
}

// One difficulty level for each of the 26 tasks, in order. Its size also sets how many labels
// Uslowie_L(0) receives.
const QStringList kTaskDifficulty = {"1", "1", "1", "1", "2", "2", "2", "1", "2", "3", "1", "1", "2",
                                     "2", "1", "1", "1", "2", "1", "1", "1", "2", "2", "1", "1", "2"};

// The kind of each of the same 26 tasks, entry i for task i + 1.
const QStringList kTaskKind = {
    "пропорция", "макроопределения", "работа с числа", "геометрия", "работа с числа", "геометрия",
    "пропорция", "пропорция - разтвори", "геометрия", "комплексни числа", "пропорция", "пропорция",
    "работа с числа", "работа с числа", "работа с числа", "пропорция - разтвори", "път", "комбинации",
    "път", "скорост", "работа с числа", "пропорция - разтвори", "работа с числа", "геометрия", "проценти",
    "работа с числа"};

} // namespace

LessonData::LessonData()
{
    Plan_Lekto.add(0, listOf({"Обобщение линейни програми",
                              "001 1. Макроопределения",
                              "002 2. Особености в различните компилатори",
                              "003 3. Примери за аритметични функции",
                              "004 3а) библиотечна функция div от библиотека stdlib.h",
                              "005 3б) библиотечна функция modf от библиотека cmath",
                              "006 3в) библиотечни функции abs, fabs от библиотека cmath"}));

    // The terms themselves come with the lesson's content; the header is fixed.
    glos_All.add(0, listOf({"В слени"}));

    // Row 1 holds 5, and row r from 2 on holds 84 + r, so rows 2..39 hold 86..123.
    Wremena.add(0, numberedList(" В", 39, [](int r) { return plainInteger(r == 1 ? 5 : 84 + r); }));
    Wremena.add(1, numberedList(" В", 39, [](int r) {
        // Row 1 holds 20, row 2 3000, row 3 3100, then 200 more per row from 3200 at row 4; row 39
        // gives 3200 + 200 × 35 = 10200.
        return plainInteger(r == 1 ? 20 : r == 2 ? 3000 : r == 3 ? 3100 : 3200 + 200 * (r - 4));
    }));
    // Row r holds 8 + 2r, from 10 at row 1 to 54 at row 23.
    Wremena.add(2, numberedList(" Време за разглеждане на точка от урока", 23,
                                [](int r) { return plainInteger(8 + 2 * r); }));
    Wremena.add(3, listOf({"      Описание ниво сложност на задачи"}, true));
    // After the header, task n's difficulty sits at row n.
    Wremena.add(4, listOf(QStringList{"0 564"} + kTaskDifficulty));
    Wremena.add(5, listOf({"    Описание тип решение  на задачи"}, true));
    Wremena.add(6, listOf(QStringList{"0-р"} + kTaskKind));

    // Row 0 is "15", followed by one two-digit label per task, 01..26. Labels 01, 02 and 05 carry
    // a trailing space.
    TextList offered = listOf({"15"});
    for (int n = 1; n <= kTaskDifficulty.size(); ++n) {
        QString label = QStringLiteral("%1").arg(n, 2, 10, QLatin1Char('0'));
        if (n == 1 || n == 2 || n == 5)
            label += u' ';
        offered.append(label);
    }
    Uslowie_L.add(0, offered);
    // Lists 1..35 start empty; loadContent replaces those it has tasks for.
    for (int n = 1; n <= 35; ++n)
        Uslowie_L.add(n, TextList());

    Redowe_L.add(0, numberedList("В", 39, [](int) { return QStringLiteral("0"); }));
    Redowe_L.add(1, numberedList("В ", 39, [](int) { return QStringLiteral("2"); }));
    Redowe_L.add(2, numberedList("В ", 39, [](int) { return QStringLiteral("11"); }));

    Spi_GR.add(0, pictureNumbers(" речник", {{3, 3}, {4, 14}, {6, 6}, {8, 15}, {9, 7}, {13, 4},
                                              {14, 1}, {15, 12}, {16, 13}, {17, 17}, {28, 16}}));
    Spi_GR.add(1, pictureNumbers("задача", {{1, 16}, {4, 5}, {5, 4}, {6, 9}, {8, 2}, {16, 2}, {20, 11}, {24, 10}}));
    // The header of list 2 is the lesson identifier, which identifier() reads back from row 0.
    Spi_GR.add(2, pictureNumbers(kLessonIdentifier,
                                 {{1, 16}, {4, 8}, {5, 4}, {6, 9}, {8, 2}, {16, 2}, {20, 11}, {24, 10}}));
    TextList planPictures = pictureNumbers("0", {});
    Spi_GR.add(3, planPictures);

    // One width and height for each index 0..18 of Grafika_G. The source stays empty until
    // loadContent names embedded files for 1..17.
    const int displaySize[19][2] = {{3495, 3495}, {2805, 3015}, {3615, 4455}, {9100, 2595}, {2415, 3735},
                                    {4455, 4815}, {6255, 4665}, {6200, 3135}, {2175, 5655}, {5055, 3495},
                                    {3975, 3015}, {5535, 3615}, {2895, 3615}, {3015, 4095}, {4695, 4095},
                                    {5655, 4935}, {2415, 3255}, {2295, 3495}, {3495, 3495}};
    for (int i = 0; i <= 18; ++i)
        Grafika_G.setPicture(i, Picture{QString(), displaySize[i][0], displaySize[i][1]});
    Grafika_W.setPicture(1, Picture{QString(), 3495, 3495});
    Grafika_W.setPicture(2, Picture{QString(), 2775, 2976});
    Grafika_W.setPicture(3, Picture{QString(), 3495, 3495});

    List_Ur.add(0, TextList());
    List_Ur.add(1, listOf({"01 кой термин е избрал,02 Коя задача е избрал, 03 време на задачата", "0", "0", "0",
                           "12", "0"}));
    List_Ur.add(2, listOf({QString(21, u' ') + "Оборотен за план на урока - да са подредени"}, true));
    // An empty header followed by 14 empty rows; only rows 3 and 10 receive values.
    TextList information = numberedList(QString(), 14, [](int) { return QString(); });
    information.setRow(3, "96");
    information.setRow(10, "2009/10/28");
    List_Ur.add(3, information);

    // Settings before any configuration: rows 27, 28 and 33..38 on, every other row off.
    for (int r = 0; r <= 38; ++r)
        lessonSettings.append((r == 27 || r == 28 || (r >= 33 && r <= 38)) ? "1" : "0");

    List_Un.add(0, TextList(true));
    List_Un.add(1, TextList());
    List_Un.add(2, listOf({"всичко това е за управление на цветове", "Times New Roman", "12",
                           "128", "128", "0", "0",
                           "32768", "0", "128", "0",
                           "8", "8", "0", "0",
                           "192", "192", "0", "0"}));
    // Rows 58..93 start empty; every other of the 97 numbered rows holds a single space.
    List_Un.add(3, numberedList(" ", 97, [](int r) { return (r >= 58 && r <= 93) ? QString() : QStringLiteral(" "); }));
    // Placeholders only: every switch reads 0 until a configuration fills the table.
    List_Un.add(4, numberedList(" Ne me pipaj", 98, [](int r) { return r == 1 ? QStringLiteral("nastrojki") : QString(); }));
}

void fillTaskList(LessonData& data, int count)
{
    // Task n's label is read from row n. A count of 0 or less leaves the task list empty.
    const TextList& labels = data.Uslowie_L(UslowieList::Labels);
    QStringList rows;
    // The counter is 64-bit, so a count of INT_MAX ends the loop instead of overflowing it.
    for (std::int64_t n = 1; n <= count; ++n)
        rows.append(labels.row(int(n)));
    // One change for the whole list: told a row at a time, a screen reader's view of a list of
    // thousands of tasks is rebuilt at every row.
    TextList& taskList = data.List_Un(UnList::Tasks);
    taskList.clear();
    taskList.append(rows);
}

QString taskText(const LessonData& data, int n, std::int64_t first, std::int64_t last, bool scrambled)
{
    const TextList& texts = data.Uslowie_L(n);
    QString text;
    // Every row is preceded by CR LF, so rows 1..2 holding A and B give "\r\nA\r\nB". If first >
    // last, the result is the empty text. Each row is unscrambled on its own.
    for (std::int64_t i = first; i <= last; ++i)
        text += QStringLiteral("\r\n") + (scrambled ? scrambling::unscramble(texts.row(int(i))) : texts.row(int(i)));
    return text;
}

} // namespace lesson
