// A program for the sandbox's own test, built for the platform under test: each argument makes it
// misbehave in one way, so that the sandbox is tested where no compiler is (Windows under Wine).
#include <chrono>
#include <cstdio>
#include <cstring>
#include <iostream>
#include <string>
#include <thread>
#include <vector>

#ifdef _WIN32
#include <process.h>
#else
#include <sys/wait.h>
#include <unistd.h>
#endif

namespace {

// Whether another process could be started.
bool startsAnother(const char* self)
{
#ifdef _WIN32
    return _spawnl(_P_WAIT, self, self, "echo", nullptr) != -1;
#else
    (void)self;
    const pid_t child = fork();
    if (child == 0)
        _exit(0);
    if (child > 0)
        waitpid(child, nullptr, 0);
    return child > 0;
#endif
}

} // namespace

int main(int argc, char** argv)
{
    const std::string mode = argc > 1 ? argv[1] : "";
    if (mode == "echo") {
        std::string word;
        while (std::cin >> word)
            std::cout << word << "\n";
    } else if (mode == "loop") {
        volatile unsigned long long turns = 0;
        for (;;)
            turns = turns + 1;
    } else if (mode == "sleep") {
        std::this_thread::sleep_for(std::chrono::hours(1));
    } else if (mode == "memory") {
        std::vector<char> big(10ull << 30, 1);
        std::cout << int(big[big.size() / 2]) << "\n";
    } else if (mode == "spawn") {
        std::cout << (startsAnother(argv[0]) ? "started" : "refused") << "\n";
    } else if (mode == "output") {
        const std::string line(99, 'x');
        for (int i = 0; i < 1000000; ++i)
            std::puts(line.c_str());
    } else if (mode == "crash") {
        volatile int* nowhere = nullptr;
        *nowhere = 1;
    } else if (mode == "fail") {
        std::fputs("failed on purpose\n", stderr);
        return 3;
    }
    return 0;
}
