#pragma once

#include <benchmark/benchmark.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

// The console report, keeping each case's time per iteration (in the case's unit) for the
// ratio lines a bench prints at the end; with repetitions the mean stands for the case.
class TimesReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred || run.iterations == 0
                || (run.run_type == Run::RT_Aggregate && run.aggregate_name != "mean"))
                continue;
            m_times[run.run_name.function_name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    std::optional<double> time(const std::string& name) const
    {
        auto found = m_times.find(name);
        if (found == m_times.end())
            return std::nullopt;
        return found->second;
    }

private:
    std::map<std::string, double> m_times;
};
