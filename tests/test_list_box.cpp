// A list box over a table: what it shows as the table changes, which choices it tells, and that
// it goes away with its widget.
#include "TestSupport.h"

#include "lesson/TextListModel.h"
#include "ui/ListBox.h"

#include <QSignalSpy>
#include <QWidget>
#include <QtTest>

#include <functional>

class TestListBox : public QObject {
    Q_OBJECT
private slots:
    void showsTheTableAsItChanges_data();
    void showsTheTableAsItChanges();
    void tellsTheChoicesOfTheUserAndOfCode();
    void showsWhatWasChosenBeforeItsViewExisted();
    void goesAwayWithItsWidget();
};

namespace {

// The row a view shows as selected, or -1.
int shownSelection(const ui::ListBox& list)
{
    const QModelIndexList selected = list.listView()->selectionModel()->selectedIndexes();
    return selected.isEmpty() ? -1 : selected.first().row();
}

using Change = std::function<void(lesson::TextList&)>;

// What a view that keeps its own copy of the rows would show: it copies only what the model
// tells it has changed.
struct Mirror {
    QStringList rows;
    explicit Mirror(const QAbstractItemModel& model)
    {
        const auto copy = [&model](int r) { return model.index(r, 0).data().toString(); };
        for (int r = 0; r < model.rowCount(); ++r)
            rows.append(copy(r));
        QObject::connect(&model, &QAbstractItemModel::rowsInserted, [this, copy](const QModelIndex&, int first, int last) {
            for (int r = first; r <= last; ++r)
                rows.insert(r, copy(r));
        });
        QObject::connect(&model, &QAbstractItemModel::rowsRemoved,
                         [this](const QModelIndex&, int first, int last) { rows.remove(first, last - first + 1); });
        QObject::connect(&model, &QAbstractItemModel::dataChanged,
                         [this, copy](const QModelIndex& from, const QModelIndex& to) {
                             for (int r = from.row(); r <= to.row(); ++r)
                                 rows[r] = copy(r);
                         });
        QObject::connect(&model, &QAbstractItemModel::modelReset, [this] { rows.clear(); });
    }
};

} // namespace

void TestListBox::showsTheTableAsItChanges_data()
{
    QTest::addColumn<bool>("sorted");
    QTest::addColumn<Change>("change");
    QTest::addColumn<QStringList>("shown");
    QTest::addColumn<int>("selected"); // row 1 is selected before the change

    QTest::newRow("appended") << false << Change([](lesson::TextList& t) { t.append("d"); })
                              << QStringList{"b", "c", "e", "d"} << 1;
    // The selection is a position: a row sorted in before it does not carry it along.
    QTest::newRow("sorted in before the selection")
        << true << Change([](lesson::TextList& t) { t.append("a"); }) << QStringList{"a", "b", "c", "e"} << 1;
    QTest::newRow("written in place") << false << Change([](lesson::TextList& t) { t.setRow(1, "x"); })
                                      << QStringList{"b", "x", "e"} << 1;
    QTest::newRow("written beyond the end")
        << false << Change([](lesson::TextList& t) { t.setRow(4, "z"); }) << QStringList{"b", "c", "e", "", "z"} << 1;
    QTest::newRow("last row taken") << false << Change([](lesson::TextList& t) { t.removeLast(); })
                                    << QStringList{"b", "c"} << 1;
    QTest::newRow("selected row taken") << false << Change([](lesson::TextList& t) {
        t.removeLast();
        t.removeLast();
    }) << QStringList{"b"} << -1;
    QTest::newRow("cleared") << false << Change([](lesson::TextList& t) { t.clear(); }) << QStringList{} << -1;
}

void TestListBox::showsTheTableAsItChanges()
{
    QFETCH(bool, sorted);
    QFETCH(Change, change);
    QFETCH(QStringList, shown);
    QFETCH(int, selected);
    lesson::TextList table({"b", "c", "e"}, sorted);
    QWidget window;
    auto* model = new lesson::TextListModel(table, &window);
    auto* list = new ui::ListBox(&window, model, QStringLiteral("list"));
    window.show();
    list->setSelectedIndex(1);
    QSignalSpy clicks(list, &ui::ListBox::clicked);
    const Mirror mirror(*model);

    change(table);
    QCOMPARE(shownRows(list->listView()), shown);
    QCOMPARE(mirror.rows, shown);
    QCOMPARE(list->count(), int(shown.size()));
    QCOMPARE(list->selectedIndex(), selected);
    QCOMPARE(list->selectedText(), selected < 0 ? QString() : shown[selected]);
    QCOMPARE(shownSelection(*list), selected);
    QCOMPARE(clicks.count(), 0);
}

void TestListBox::tellsTheChoicesOfTheUserAndOfCode()
{
    lesson::TextList table({"a", "b", "c"});
    QWidget window;
    auto* list = new ui::ListBox(&window, new lesson::TextListModel(table, &window), QStringLiteral("list"));
    list->move(0, 0, 3000, 3000);
    window.show();
    QSignalSpy clicks(list, &ui::ListBox::clicked);
    const auto told = [&clicks] {
        QList<int> rows;
        for (const QList<QVariant>& click : clicks)
            rows.append(click.first().toInt());
        clicks.clear();
        return rows;
    };

    clickListRow(list->listView(), 2);
    QCOMPARE(told(), QList<int>{2});
    clickListRow(list->listView(), 2); // the selected row again, by the user
    QCOMPARE(told(), QList<int>{2});
    list->setSelectedIndex(2); // the same row from code
    QCOMPARE(told(), QList<int>{});
    list->setSelectedIndex(0);
    QCOMPARE(told(), QList<int>{0});
    for (int outside : {-1, 3})
        list->setSelectedIndex(outside);
    list->clearSelection();
    QCOMPARE(told(), QList<int>{});
    QCOMPARE(list->selectedIndex(), -1);
    QCOMPARE(shownSelection(*list), -1);
}

// A list of a window not yet shown has no view; the rows and the choice made by code in the
// meantime show once it is built, and the choice is told once.
void TestListBox::showsWhatWasChosenBeforeItsViewExisted()
{
    lesson::TextList table({"a", "b", "c"});
    QWidget window;
    auto* list = new ui::ListBox(&window, new lesson::TextListModel(table, &window), QStringLiteral("list"));
    list->move(0, 0, 3000, 3000);
    QSignalSpy clicks(list, &ui::ListBox::clicked);
    list->setSelectedIndex(1);
    table.append(QStringLiteral("d"));
    QVERIFY(!window.findChild<QListView*>());
    QCOMPARE(list->selectedText(), QStringLiteral("b"));

    window.show();
    QAbstractItemView* view = window.findChild<QListView*>(QStringLiteral("list"));
    QVERIFY(view && view->isVisible());
    QCOMPARE(shownRows(view), QStringList({"a", "b", "c", "d"}));
    QCOMPARE(shownSelection(*list), 1);
    clickListRow(view, 3);
    QCOMPARE(clicks.count(), 2);
    QCOMPARE(clicks.last().first().toInt(), 3);
}

// The window owns the model; the list goes with its widget and leaves the table alone.
void TestListBox::goesAwayWithItsWidget()
{
    lesson::TextList table({"a"});
    QObject window;
    auto* model = new lesson::TextListModel(table, &window);
    auto* widget = new QWidget;
    new ui::ListBox(widget, model, QStringLiteral("list"));
    delete widget;
    table.append(QStringLiteral("b"));
    QCOMPARE(model->rowCount(), 2);
}

QTEST_MAIN(TestListBox)
#include "test_list_box.moc"
