#pragma once

// Counts the heap allocations of the calling thread. Qt's strings and lists take their memory
// from malloc, not from operator new, so the count is taken where both end: at malloc and its
// kin (operator new of libstdc++ calls malloc, so each object is counted once).
namespace bench {

long long allocationCount();

// While a trace is on, every allocation of this thread prints its call stack to stderr.
void setAllocationTrace(bool on);

} // namespace bench
