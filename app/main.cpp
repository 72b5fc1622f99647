// The lesson player: one lesson, its plan, tasks and dictionary, for a class in front of a projector.
#include "app/Program.h"

int main(int argc, char* argv[]) { return runLessonPlayer(argc, argv); }
