#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The console report, keeping each case's time per iteration (in the case's unit) for the
// ratio lines a bench prints at the end; with repetitions the mean stands for the case, and
// the minimum and the median of the repetitions are kept beside it.
class TimesReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        for (const Run& run : runs) {
            if (run.error_occurred || run.iterations == 0)
                continue;
            const std::string& name = run.run_name.function_name;
            if (run.run_type == Run::RT_Iteration) {
                m_repetitions[name].push_back(run.GetAdjustedRealTime());
            } else if (run.aggregate_name == "median") {
                m_medians[name] = run.GetAdjustedRealTime();
                continue;
            } else if (run.aggregate_name != "mean") {
                continue;
            }
            m_times[name] = run.GetAdjustedRealTime();
        }
        ConsoleReporter::ReportRuns(runs);
    }

    std::optional<double> time(const std::string& name) const { return find(m_times, name); }

    // The fastest repetition; none when only aggregates were reported.
    std::optional<double> minimum(const std::string& name) const
    {
        auto found = m_repetitions.find(name);
        if (found == m_repetitions.end() || found->second.empty())
            return std::nullopt;
        return *std::min_element(found->second.begin(), found->second.end());
    }

    // The median of the repetitions (the mean of the middle two of an even count), or the
    // aggregate median when only aggregates were reported.
    std::optional<double> median(const std::string& name) const
    {
        auto found = m_repetitions.find(name);
        if (found == m_repetitions.end() || found->second.empty())
            return find(m_medians, name);
        std::vector<double> times = found->second;
        std::sort(times.begin(), times.end());
        std::size_t middle = times.size() / 2;
        return times.size() % 2 ? times[middle] : (times[middle - 1] + times[middle]) / 2;
    }

private:
    static std::optional<double> find(const std::map<std::string, double>& times, const std::string& name)
    {
        auto found = times.find(name);
        if (found == times.end())
            return std::nullopt;
        return found->second;
    }

    std::map<std::string, double> m_times;
    std::map<std::string, double> m_medians;
    std::map<std::string, std::vector<double>> m_repetitions;
};
