// Stands in for lesson-player in the launcher's tests: writes the folder it was started in to
// the file that LESSON_STAND_IN_RECORD names, and ends.
#include <cstdlib>
#include <filesystem>
#include <fstream>

int main()
{
    const char* record = std::getenv("LESSON_STAND_IN_RECORD");
    if (!record)
        return 2;
    std::ofstream(record) << std::filesystem::current_path().string();
    return 0;
}
