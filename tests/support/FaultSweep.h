#pragma once

// The fault sweep of the tests: a body runs again and again with a fault armed at the first,
// second, third ... matching file operation, until a run injects none. Each run must end in
// success with correct data, or in a reported failure that left the files intact; the body
// checks which.

#include "platform/FaultFileDriver.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>

namespace testing_support {

struct FaultSweep {
    const char* name;
    plat::FaultKind kind;
    plat::FaultPersistence persistence;
};

// The sweeps most write paths go through.
inline constexpr FaultSweep kFailOnce { "fail once", plat::FaultKind::Fail, plat::FaultPersistence::Once };
inline constexpr FaultSweep kFailFromThenOn { "fail from then on", plat::FaultKind::Fail, plat::FaultPersistence::Persistent };
inline constexpr FaultSweep kShortenOnce { "shorten once", plat::FaultKind::Shorten, plat::FaultPersistence::Once };
inline constexpr FaultSweep kStandardSweeps[] = { kFailOnce, kFailFromThenOn, kShortenOnce };

// One run of a sweep: the fault is armed only while `underFault` runs its work, with the
// faulting driver installed; the rest of the body runs on the driver installed before.
class FaultRun {
public:
    FaultRun(plat::FaultFileDriver& faults, const plat::FaultPlan& plan)
        : m_faults(faults)
        , m_plan(plan)
    {
    }

    int operation() const { return m_plan.countdown; }
    // False once the fault was armed and struck nowhere: this was the run without a fault.
    bool injected() const { return m_armed && m_faults.injectedCount() > 0; }

    template <typename Work>
    auto underFault(Work&& work) -> decltype(work())
    {
        plat::ScopedFileDriver guard(m_faults);
        m_faults.arm(m_plan);
        m_armed = true;
        struct Disarm {
            plat::FaultFileDriver& faults;
            ~Disarm() { faults.disarm(); }
        } disarm { m_faults };
        return std::forward<Work>(work)();
    }

private:
    plat::FaultFileDriver& m_faults;
    plat::FaultPlan m_plan;
    bool m_armed { false };
};

// Runs the body for operation k = 1, 2, ... of the given kinds, each in a SCOPED_TRACE that
// names the sweep and k, until a run injects no fault or a fatal failure ends the test.
// Answers the number of runs; a sweep that never ends is reported after maxRuns.
template <typename Body>
int sweepFaults(const FaultSweep& sweep, plat::FaultOperations operations, Body&& body, int maxRuns = 100000)
{
    int run = 1;
    for (; run <= maxRuns; ++run) {
        SCOPED_TRACE(std::string(sweep.name) + ", operation " + std::to_string(run));
        plat::FaultFileDriver faults(plat::fileDriver());
        FaultRun current(faults, { operations, run, sweep.kind, sweep.persistence });
        body(current);
        if (testing::Test::HasFatalFailure() || !current.injected())
            return run;
    }
    ADD_FAILURE() << sweep.name << ": still injecting faults after " << maxRuns << " runs";
    return run;
}

}
