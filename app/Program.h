#pragma once

#include <functional>

class QMainWindow;

// What a program built around the lesson player may add to a run without changing it: the
// lesson player itself passes no hooks.
struct ProgramHooks {
    // The lesson window has run its start-up and been shown; the event loop starts right after.
    std::function<void(QMainWindow& lessonWindow)> beforeEventLoop;
};

// The whole lesson player, from the application object to the end of its event loop.
int runLessonPlayer(int argc, char** argv, const ProgramHooks& hooks = {});
