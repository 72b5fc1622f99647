/*
 * Picks the reason a sandboxed run must stop now, shared by both platforms' polling loops.
 */
#include "checker/Sandbox.h"

namespace checker {

SandboxOutcome::Ended stopReason(const SandboxOutcome& sofar, const SandboxLimits& limits,
                                 std::chrono::milliseconds elapsed, const std::atomic_bool& cancel)
{
    // The order of the checks sets precedence: cancel first, then too much output, then wall time.
    if (cancel)
        return SandboxOutcome::Ended::Cancelled;
    if (sofar.output.size() > limits.outputBytes || sofar.errors.size() > limits.outputBytes)
        return SandboxOutcome::Ended::OutputTooLong;
    if (elapsed > limits.wallTime)
        return SandboxOutcome::Ended::TimedOut;
    return SandboxOutcome::Ended::Exited;
}

} // namespace checker
