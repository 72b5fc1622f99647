// How long a task and a plan point last: the rules the task clock, the lesson window and the
// settings window share, worked by hand from the lesson's formulas.
#include "lesson/Caption.h"
#include "lesson/Timing.h"

#include <QtTest>

using namespace lesson;

class TestTiming : public QObject {
    Q_OBJECT

private slots:
    void taskTimes_data();
    void taskTimes();
    void viewingSeconds_data();
    void viewingSeconds();
    void caption();
};

void TestTiming::taskTimes_data()
{
    QTest::addColumn<int>("difficulty");
    QTest::addColumn<int>("allowance");
    QTest::addColumn<int>("hintTime");
    QTest::addColumn<qint64>("startTenths");
    QTest::addColumn<qint64>("hintStep"); // 0: the time runs out first
    // Factor 1: the hint once more than hint time - 1 s have passed.
    QTest::newRow("1: 20 s, hint 5 s -> 4.1 s") << 1 << 20 << 5 << qint64(200) << qint64(41);
    QTest::newRow("0 counts as 1") << 0 << 20 << 5 << qint64(200) << qint64(41);
    QTest::newRow("1: 480 s, hint 180 s -> 179.1 s") << 1 << 480 << 180 << qint64(4800) << qint64(1791);
    QTest::newRow("1: hint 0 -> first step") << 1 << 20 << 0 << qint64(200) << qint64(1);
    // Factor f: (f - 1) x allowance + f x hint - 1 s: 9 x 72 - 1 = 647 s of 720 s.
    QTest::newRow("2: 72 s, hint 0 -> 647.1 s") << 2 << 72 << 0 << qint64(7200) << qint64(6471);
    // 9 x 20 + 10 x 5 - 1 = 229 s, after the 200 s are over.
    QTest::newRow("2: 20 s, hint 5 -> never") << 2 << 20 << 5 << qint64(2000) << qint64(0);
    // 999 x 1 - 1 = 998 s of 1000 s.
    QTest::newRow("3: 1 s, hint 0 -> 998.1 s") << 3 << 1 << 0 << qint64(10000) << qint64(9981);
    QTest::newRow("3: 1 s, hint 1 -> never") << 3 << 1 << 1 << qint64(10000) << qint64(0);
    QTest::newRow("7 counts as 3") << 7 << 1 << 0 << qint64(10000) << qint64(9981);
    QTest::newRow("no allowance -> no time, no hint") << 1 << 0 << 0 << qint64(0) << qint64(0);
}

void TestTiming::taskTimes()
{
    QFETCH(int, difficulty);
    QFETCH(int, allowance);
    QFETCH(int, hintTime);
    QFETCH(qint64, startTenths);
    QFETCH(qint64, hintStep);
    QCOMPARE(timing::startTenths(difficulty, allowance), startTenths);
    const std::optional<std::int64_t> step = timing::hintStep(difficulty, allowance, hintTime);
    QCOMPARE(step.value_or(0), hintStep);

    // The clock's own step by step test agrees with the closed form.
    const double factoredHint = timing::difficultyFactor(difficulty) * hintTime;
    qint64 stepped = 0;
    for (qint64 k = 1; k <= startTenths && !stepped; ++k)
        if (timing::hintDue(allowance, startTenths - k, factoredHint))
            stepped = k;
    QCOMPARE(stepped, hintStep);
}

void TestTiming::viewingSeconds_data()
{
    QTest::addColumn<QString>("row");
    QTest::addColumn<int>("seconds");
    QTest::newRow("factor 50, 200 characters") << "102" << 102;
    // Factor 10, 135 characters: 15.5 s, written in the teacher's locale.
    QTest::newRow("decimal comma") << "15,5" << 15;
    QTest::newRow("decimal point") << "15.5" << 16;
    QTest::newRow("halves to even") << "16.5" << 16;
    QTest::newRow("factor 0") << "2" << 2;
    QTest::newRow("no number") << "" << 0;
}

void TestTiming::viewingSeconds()
{
    QFETCH(QString, row);
    QFETCH(int, seconds);
    QCOMPARE(int(timing::viewingSeconds(row)), seconds);
}

void TestTiming::caption()
{
    const QString start = QStringLiteral("Програмиран урок - урочно съдържание. Тема  Версия ");
    QCOMPARE(lessonWindowCaption(QStringLiteral("Тема"), QStringLiteral(" 100"), QStringLiteral(" 20261213")),
             start + QStringLiteral(" 1 от  20261213"));
    QCOMPARE(lessonWindowCaption(QStringLiteral("Тема"), QStringLiteral("96"), QStringLiteral("2009/10/28")),
             start + QStringLiteral(" .96 от 2009/10/28"));
    QCOMPARE(lessonWindowCaption(QStringLiteral("Тема"), QStringLiteral(" 105"), QStringLiteral(" 1")),
             start + QStringLiteral(" 1.05 от  1"));
}

QTEST_GUILESS_MAIN(TestTiming)
#include "test_timing.moc"
