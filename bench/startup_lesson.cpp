// The lesson player started exactly as a student starts it, timed like the floor.
#include "FirstShown.h"
#include "app/Program.h"

#include <QMainWindow>

#include <optional>

int main(int argc, char* argv[])
{
    const bench::Clock::time_point mainStart = bench::Clock::now();
    // Lives as long as the run: the application object is made inside runLessonPlayer.
    std::optional<bench::FirstShown> probe;
    ProgramHooks hooks;
    hooks.beforeEventLoop = [&](QMainWindow& lessonWindow) {
        probe.emplace(mainStart);
        probe->watch(lessonWindow);
    };
    return runLessonPlayer(argc, argv, hooks);
}
