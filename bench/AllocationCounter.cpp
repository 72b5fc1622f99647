#include "AllocationCounter.h"

#include <cstddef>
#include <cstring>
#include <execinfo.h>
#include <unistd.h>

// glibc's own allocator under its exported internal names; the definitions below take the
// place of malloc for the whole process, Qt's libraries included.
extern "C" {
void* __libc_malloc(std::size_t size);
void* __libc_calloc(std::size_t count, std::size_t size);
void* __libc_realloc(void* pointer, std::size_t size);
void* __libc_memalign(std::size_t alignment, std::size_t size);
void __libc_free(void* pointer);
}

namespace {

thread_local long long t_allocations = 0;
thread_local bool t_trace = false;
thread_local bool t_inTrace = false;

void counted()
{
    ++t_allocations;
    if (!t_trace || t_inTrace)
        return;
    t_inTrace = true;
    void* frames[24];
    const int n = backtrace(frames, 24);
    static const char line[] = "--- allocation\n";
    [[maybe_unused]] ssize_t w = write(2, line, sizeof line - 1);
    backtrace_symbols_fd(frames + 2, n - 2, 2);
    t_inTrace = false;
}

} // namespace

extern "C" {

void* malloc(std::size_t size)
{
    counted();
    return __libc_malloc(size);
}

void* calloc(std::size_t count, std::size_t size)
{
    counted();
    return __libc_calloc(count, size);
}

void* realloc(void* pointer, std::size_t size)
{
    counted();
    return __libc_realloc(pointer, size);
}

void free(void* pointer) { __libc_free(pointer); }

void* memalign(std::size_t alignment, std::size_t size)
{
    counted();
    return __libc_memalign(alignment, size);
}

void* aligned_alloc(std::size_t alignment, std::size_t size)
{
    counted();
    return __libc_memalign(alignment, size);
}

int posix_memalign(void** result, std::size_t alignment, std::size_t size)
{
    counted();
    void* p = __libc_memalign(alignment, size);
    if (!p)
        return 12; // ENOMEM
    *result = p;
    return 0;
}

} // extern "C"

namespace bench {

long long allocationCount() { return t_allocations; }

void setAllocationTrace(bool on)
{
    if (on) {
        // backtrace() loads its unwinder on first use; that must not happen inside malloc.
        void* frames[2];
        backtrace(frames, 2);
    }
    t_trace = on;
}

} // namespace bench
