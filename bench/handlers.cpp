// The time of the handlers a student sets off, and of the two clock ticks, in a real lesson run
// (the shipped configuration, every window, offscreen), and the heap allocations of the ticks.
//
// A "+ events" figure is the handler followed by the events it leaves behind (layout, repaint
// of the shown window): what the student waits for. The clocks' timers are stopped; the ticks
// are called directly, as the tests do.
#include "AllocationCounter.h"
#include "tests/TestSupport.h"

#include "app/LessonWindow.h"
#include "appearance/AppearanceWindow.h"
#include "lesson/Configuration.h"
#include "tasks/TasksWindow.h"
#include "ui/LessonStyle.h"

#include <benchmark/benchmark.h>

#include <QApplication>
#include <QFile>
#include <QFileInfo>
#include <QSignalBlocker>
#include <QTemporaryDir>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <memory>
#include <vector>

#include <sys/resource.h>

namespace {

using Clock = std::chrono::steady_clock;

// One lesson run for every benchmark: start-up once, as a student's session has.
struct Session {
    LessonRun run;
    LessonWindow* lesson = nullptr;
    TasksWindow* tasks = nullptr;
};
Session* session = nullptr;

void processEvents()
{
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
}

void showLessonWindow()
{
    LessonWindow& w = *session->lesson;
    if (session->tasks->isVisible())
        session->tasks->mnu_IzhodN_Click();
    if (!w.isVisible())
        w.showMaximizedOnScreen();
    control<ui::Timer>(w, "Timer1")->setEnabled(false);
    processEvents();
}

void showTasksWindow()
{
    LessonWindow& w = *session->lesson;
    TasksWindow& t = *session->tasks;
    if (!t.isVisible())
        w.mnu_Wyprosi_Click();
    control<ui::Timer>(t, "Timer_n")->setEnabled(false);
    processEvents();
}

// Times this thread gave up the processor: waiting for something (voluntary), or taken off it
// for another program (involuntary).
struct Switches {
    long waits = 0, preempted = 0;
    static Switches now()
    {
        rusage u{};
        getrusage(RUSAGE_THREAD, &u);
        return {u.ru_nvcsw, u.ru_nivcsw};
    }
};

double threadCpuSeconds()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// The wall time of each call is the figure; beside it the median and the longest call, and
// the processor time of the calls alone (the benchmark's own CPU column also holds the
// untimed preparation).
class Figures {
public:
    void add(Clock::duration wall, double cpuSeconds, const Switches& before, const Switches& after)
    {
        m_walls.push_back(std::chrono::duration<double, std::micro>(wall).count());
        m_cpu += cpuSeconds;
        m_waits += after.waits - before.waits;
        m_preempted += after.preempted - before.preempted;
    }
    void report(benchmark::State& state)
    {
        if (m_walls.empty())
            return;
        std::sort(m_walls.begin(), m_walls.end());
        state.counters["median_us"] = m_walls[m_walls.size() / 2];
        state.counters["worst_us"] = m_walls.back();
        const double calls = double(m_walls.size());
        state.counters["cpu_us"] = m_cpu / calls * 1e6;
        state.counters["waits"] = double(m_waits) / calls;
        state.counters["preempted"] = double(m_preempted) / calls;
    }

private:
    std::vector<double> m_walls;
    double m_cpu = 0;
    long long m_waits = 0, m_preempted = 0;
};

// Times `handler` (and the events it leaves, when asked); `prepare` runs outside the figure.
template<typename Prepare, typename Handler>
void timeHandler(benchmark::State& state, bool withEvents, Prepare prepare, Handler handler)
{
    Figures figures;
    for (auto _ : state) {
        prepare();
        const Switches switches = Switches::now();
        const double cpu = threadCpuSeconds();
        const Clock::time_point start = Clock::now();
        handler();
        if (withEvents)
            processEvents();
        const Clock::duration d = Clock::now() - start;
        const double used = threadCpuSeconds() - cpu;
        figures.add(d, used, switches, Switches::now());
        state.SetIterationTime(std::chrono::duration<double>(d).count());
    }
    figures.report(state);
}

// --- The lesson window's clock --------------------------------------------------------------

// A plan point with its viewing time running, the state in which the clock does its work.
struct RunningPoint {
    int pos = 0;
    std::int16_t viewTime = 0;
    TapeGeometry tape;
};

RunningPoint startRunningPoint()
{
    LessonWindow& w = *session->lesson;
    ui::ListBox* plan = twipsControl<ui::ListBox>(w, "List_Ur_0");
    plan->setSelectedIndex(plan->selectedIndex() == 1 ? 2 : 1);
    RunningPoint p;
    p.pos = plan->selectedIndex() + 1;
    p.viewTime = w.state().planViewTime[p.pos];
    p.tape = w.state().tapeGeometry;
    if (p.viewTime < 2)
        std::fprintf(stderr, "plan point %d has no viewing time to count down\n", p.pos);
    return p;
}

// The bar runs its whole way down and starts again just before the point would be done, so
// every step moves it as far as in a lesson.
void restoreIfSpent(LessonWindow& w, const RunningPoint& p)
{
    if (w.state().planViewTime[p.pos] <= 1) {
        w.stateForSetUp().planViewTime[p.pos] = p.viewTime;
        w.stateForSetUp().tapeGeometry = p.tape;
    }
}

// Every tick as it comes: nine counts and, every tenth, the once-a-second step.
void BM_Timer1_Tick(benchmark::State& state)
{
    showLessonWindow();
    LessonWindow& w = *session->lesson;
    const RunningPoint p = startRunningPoint();
    w.stateForSetUp().tickCount = 0;
    long long allocations = 0, ticks = 0;
    for (auto _ : state) {
        const long long before = bench::allocationCount();
        w.Timer1_Timer();
        allocations += bench::allocationCount() - before;
        ++ticks;
        restoreIfSpent(w, p);
    }
    state.counters["allocs_per_tick"] = double(allocations) / double(ticks);
    processEvents();
}

// The tick that runs the step: the slowest of the ten.
void BM_Timer1_StepTick(benchmark::State& state, bool withEvents)
{
    showLessonWindow();
    LessonWindow& w = *session->lesson;
    const RunningPoint p = startRunningPoint();
    long long allocations = 0, ticks = 0;
    timeHandler(
        state, withEvents,
        [&] {
            w.stateForSetUp().tickCount = 9;
            restoreIfSpent(w, p);
        },
        [&] {
            const long long before = bench::allocationCount();
            w.Timer1_Timer();
            allocations += bench::allocationCount() - before;
            ++ticks;
        });
    if (!withEvents)
        state.counters["allocs_per_tick"] = double(allocations) / double(ticks);
}

// --- The tasks window's clock ---------------------------------------------------------------

void BM_Timer_n_Tick(benchmark::State& state, bool withEvents)
{
    showTasksWindow();
    TasksWindow& t = *session->tasks;
    // A running task before its hint: the state of most of a task's time.
    twipsControl<ui::TextBox>(t, "Text_Un_0")->setReadOnly(false);
    twipsControl<ui::TextBox>(t, "Text_Un_3")->setText(QString());
    twipsControl<ui::TextBox>(t, "Text_Un_4")->setText(QString());
    const int n = twipsControl<ui::ListBox>(t, "List_Un_1")->selectedIndex() + 1;
    session->run.data.Wremena(0).setRow(n, QStringLiteral("30000"));
    t.Set_Task_Clock(lesson::TaskClockPart::HintTime);
    t.stateForSetUp().remainingTenths = 200000;
    long long allocations = 0, ticks = 0;
    timeHandler(
        state, withEvents,
        [&] {
            if (t.state().remainingTenths < 100)
                t.stateForSetUp().remainingTenths = 200000;
        },
        [&] {
            const long long before = bench::allocationCount();
            t.Timer_n_Timer();
            allocations += bench::allocationCount() - before;
            ++ticks;
        });
    if (!withEvents)
        state.counters["allocs_per_tick"] = double(allocations) / double(ticks);
    if (!twipsControl<ui::TextBox>(t, "Text_Un_4")->text().isEmpty() ||
        twipsControl<ui::TextBox>(t, "Text_Un_0")->isReadOnly())
        state.SkipWithError("the clock left the running state (hint or time-out)");
}

// --- Handlers a student sets off ------------------------------------------------------------

// Choosing a plan point: the list's one click path, alternating between two points.
void BM_List_Ur_Click(benchmark::State& state, bool withEvents)
{
    showLessonWindow();
    LessonWindow& w = *session->lesson;
    ui::ListBox* plan = twipsControl<ui::ListBox>(w, "List_Ur_0");
    int next = 0;
    timeHandler(
        state, withEvents,
        [&] {
            next = plan->selectedIndex() == 3 ? 4 : 3;
            // The point is left early each time, so its remaining time is kept (switch 18).
            w.stateForSetUp().planVisited[next + 1] = 0;
        },
        [&] { plan->setSelectedIndex(next); });
}

// Presenting a task, alternating between two tasks so the clock is set anew each time.
void BM_Present_Task(benchmark::State& state, bool withEvents)
{
    showTasksWindow();
    TasksWindow& t = *session->tasks;
    ui::ListBox* taskList = twipsControl<ui::ListBox>(t, "List_Un_1");
    ui::MessageBox::setAnswerer([](const ui::Message&) { return true; });
    timeHandler(
        state, withEvents,
        [&] {
            // Selects the other task without its click, so only Present_Task is timed.
            {
                const QSignalBlocker withoutClick(taskList);
                taskList->setSelectedIndex(taskList->selectedIndex() == 0 ? 1 : 0);
            }
            processEvents();
        },
        [&] { t.Present_Task(); });
    // Back to the run's scripted answers.
    ui::MessageBox::setAnswerer([](const ui::Message&) { return false; });
}

const QString kAnswer = QStringLiteral(
    "#include <stdio.h>\r\n#include <math.h>\r\n\r\nint main()\r\n{\r\n    double a, b, c;\r\n"
    "    scanf(\"%lf %lf %lf\", &a, &b, &c);\r\n    double p = (a + b + c) / 2;\r\n"
    "    double s = sqrt(p * (p - a) * (p - b) * (p - c));\r\n    printf(\"S = %.2f\\n\", s);\r\n"
    "    printf(\"P = %.2f\\n\", 2 * p);\r\n    return 0;\r\n}\r\n");

void BM_mnu_ZapReshen_Click(benchmark::State& state)
{
    showTasksWindow();
    TasksWindow& t = *session->tasks;
    twipsControl<ui::TextBox>(t, "Text_Un_0")->setText(kAnswer);
    timeHandler(state, false, [] {}, [&] { t.mnu_ZapReshen_Click(1); });
    if (session->run.fileBytes(t.state().answerFileName).isEmpty())
        state.SkipWithError("the answer file was not written");
}

void BM_Form_Resize(benchmark::State& state, bool withEvents)
{
    showLessonWindow();
    LessonWindow& w = *session->lesson;
    const QSize sizes[2] = {w.size(), w.size() * 3 / 4};
    int k = 0;
    timeHandler(
        state, withEvents,
        [&] {
            // The new size arrives without its handler; the handler is the figure.
            const QSignalBlocker withoutResize(&w);
            k = 1 - k;
            w.resize(sizes[k]);
            processEvents();
        },
        [&] { w.Form_Resize(); });
    w.resize(sizes[0]);
    processEvents();
}

void unloadAppearance()
{
    session->run.windows->unloadAppearanceWindow();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    processEvents();
}

void BM_AppearanceWindow_Load(benchmark::State& state)
{
    showLessonWindow();
    timeHandler(
        state, false,
        [] {
            if (session->run.windows->isAppearanceWindowLoaded())
                unloadAppearance();
        },
        [] { session->run.windows->appearanceWindow(); });
    unloadAppearance();
}

// The first load in the process: the font list is read for the first time.
void BM_AppearanceWindow_FirstLoad(benchmark::State& state)
{
    showLessonWindow();
    timeHandler(state, false, [] {}, [] { session->run.windows->appearanceWindow(); });
    unloadAppearance();
}

// "Цвят/шрифт": the student's way to the window, shown and painted.
void BM_mnu_Cwqt_Click(benchmark::State& state)
{
    showLessonWindow();
    LessonWindow& w = *session->lesson;
    timeHandler(
        state, true,
        [] {
            if (session->run.windows->isAppearanceWindowLoaded())
                unloadAppearance();
        },
        [&] { w.mnu_Cwqt_Click(); });
    unloadAppearance();
}

class QuietHost : public lesson::ConfigurationHost {
public:
    void showMessage(int code) override { messages += code; }
    void setAllTasksCaption(const QString& caption) override { this->caption = caption; }
    int messages = 0;
    QString caption;
};

void BM_Load_Configuration(benchmark::State& state)
{
    lesson::LessonData data;
    QuietHost host;
    const QString directory = QFileInfo(session->run.path(QStringLiteral("LINPROG.LCF"))).absolutePath();
    timeHandler(state, false, [] {}, [&] { lesson::Load_Configuration(data, host, directory); });
    if (host.messages != 0)
        state.SkipWithError("the shipped configuration was not accepted");
}

// One tick traced as the event loop runs it: the events of the tick before it already handled.
template <typename Tick>
void traceTick(const char* name, Tick tick)
{
    processEvents();
    std::fprintf(stderr, "=== %s\n", name);
    bench::setAllocationTrace(true);
    tick();
    bench::setAllocationTrace(false);
}

// Prints where one step tick of each clock takes its heap memory (--trace-allocations).
void traceTickAllocations()
{
    showLessonWindow();
    LessonWindow& w = *session->lesson;
    startRunningPoint();
    for (int i = 0; i < 30; ++i) // past the first calls, which may fill caches
        w.Timer1_Timer();
    w.stateForSetUp().tickCount = 0;
    traceTick("Timer1_Timer without the step", [&] { w.Timer1_Timer(); });
    w.stateForSetUp().tickCount = 9;
    traceTick("Timer1_Timer with the step", [&] { w.Timer1_Timer(); });

    showTasksWindow();
    TasksWindow& t = *session->tasks;
    twipsControl<ui::TextBox>(t, "Text_Un_0")->setReadOnly(false);
    twipsControl<ui::TextBox>(t, "Text_Un_3")->setText(QString());
    twipsControl<ui::TextBox>(t, "Text_Un_4")->setText(QString());
    session->run.data.Wremena(0).setRow(twipsControl<ui::ListBox>(t, "List_Un_1")->selectedIndex() + 1,
                                        QStringLiteral("30000"));
    t.Set_Task_Clock(lesson::TaskClockPart::HintTime);
    t.stateForSetUp().remainingTenths = 200000;
    for (int i = 0; i < 30; ++i)
        t.Timer_n_Timer();
    // 200000 tenths show 20000 s; the first traced step shows 19999, the second 19999 again.
    t.stateForSetUp().remainingTenths = 200000;
    traceTick("Timer_n_Timer, the caption changing", [&] { t.Timer_n_Timer(); });
    traceTick("Timer_n_Timer, the caption the same", [&] { t.Timer_n_Timer(); });
}

void handlerBenchmark(const char* name, void (*fn)(benchmark::State&, bool), bool withEvents)
{
    benchmark::RegisterBenchmark(name, fn, withEvents)->UseManualTime()->Unit(benchmark::kMicrosecond);
}

void handlerBenchmark(const char* name, void (*fn)(benchmark::State&))
{
    benchmark::RegisterBenchmark(name, fn)->UseManualTime()->Unit(benchmark::kMicrosecond);
}

void registerBenchmarks()
{
    // In this order: the lesson window first, then the tasks window, as a lesson goes.
    benchmark::RegisterBenchmark("Timer1_tick", BM_Timer1_Tick)->Unit(benchmark::kNanosecond);
    handlerBenchmark("Timer1_tick_with_step", BM_Timer1_StepTick, false);
    handlerBenchmark("Timer1_tick_with_step+events", BM_Timer1_StepTick, true);
    handlerBenchmark("List_Ur_Click", BM_List_Ur_Click, false);
    handlerBenchmark("List_Ur_Click+events", BM_List_Ur_Click, true);
    handlerBenchmark("Form_Resize", BM_Form_Resize, false);
    handlerBenchmark("Form_Resize+events", BM_Form_Resize, true);
    benchmark::RegisterBenchmark("AppearanceWindow_first_load", BM_AppearanceWindow_FirstLoad)
        ->UseManualTime()
        ->Unit(benchmark::kMicrosecond)
        ->Iterations(1);
    handlerBenchmark("AppearanceWindow_load", BM_AppearanceWindow_Load);
    handlerBenchmark("mnu_Cwqt_Click+events", BM_mnu_Cwqt_Click);
    handlerBenchmark("Load_Configuration", BM_Load_Configuration);
    handlerBenchmark("Timer_n_tick", BM_Timer_n_Tick, false);
    handlerBenchmark("Timer_n_tick+events", BM_Timer_n_Tick, true);
    handlerBenchmark("Present_Task", BM_Present_Task, false);
    handlerBenchmark("Present_Task+events", BM_Present_Task, true);
    handlerBenchmark("mnu_ZapReshen_Click_1", BM_mnu_ZapReshen_Click);
}

// The offscreen platform's complaints about what a window manager would do.
void quietOffscreen(QtMsgType type, const QMessageLogContext&, const QString& message)
{
    if (message.startsWith(QLatin1String("This plugin does not support")))
        return;
    std::fprintf(stderr, "%s%s\n", type >= QtWarningMsg ? "warning: " : "", qPrintable(message));
}

} // namespace

int main(int argc, char* argv[])
{
    // Offscreen on a classroom-sized screen, like the Xvfb screen of the start-up figures.
    QTemporaryDir platformDir;
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        const QString config = platformDir.filePath(QStringLiteral("offscreen.json"));
        QFile file(config);
        if (file.open(QIODevice::WriteOnly))
            file.write(R"({"screens": [{"name": "classroom", "x": 0, "y": 0, "width": 1280, "height": 800,
                           "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}]})");
        file.close();
        qputenv("QT_QPA_PLATFORM", ("offscreen:configfile=" + config).toLocal8Bit());
    }
    qInstallMessageHandler(quietOffscreen);
    bool traceAllocations = false;
    for (int i = 1; i < argc; ++i)
        if (std::strcmp(argv[i], "--trace-allocations") == 0) {
            traceAllocations = true;
            for (int j = i; j < argc; ++j)
                argv[j] = argv[j + 1];
            --argc;
            break;
        }
    QApplication app(argc, argv);
    app.setQuitOnLastWindowClosed(false);
    app.setStyle(new ui::LessonStyle);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;

    const QString shipped = QStringLiteral(LESSON_SHIPPED_CONFIGURATION);
    int result = 0;
    {
        Session s;
        session = &s;
        if (!QFile::copy(shipped, s.run.path(QStringLiteral("LINPROG.LCF")))) {
            std::fprintf(stderr, "cannot copy the shipped configuration %s\n", qPrintable(shipped));
            return 1;
        }
        s.lesson = &s.run.start();
        if (!s.run.answers.asked().isEmpty()) {
            std::fprintf(stderr, "the start-up asked a question: %s\n", qPrintable(s.run.answers.asked().first().text));
            result = 1;
        }
        s.tasks = &s.run.windows->tasksWindow();
        s.lesson->showMaximizedOnScreen();
        processEvents();
        if (traceAllocations) {
            traceTickAllocations();
        } else {
            registerBenchmarks();
            benchmark::RunSpecifiedBenchmarks();
        }
        session = nullptr;
    }
    benchmark::Shutdown();
    return result;
}
