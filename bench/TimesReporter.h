#pragma once

#include "BenchSupport.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <optional>
#include <string>
#include <vector>

// The console report, keeping each case's time per iteration (in the case's unit) for the
// ratio lines a bench prints at the end; with repetitions the mean stands for the case, and
// the minimum and the median of the repetitions are kept beside it, with the counters of each
// repetition.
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
                for (const auto& [counter, value] : run.counters)
                    m_counters[name][counter].push_back(value);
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
        if (found == m_repetitions.end())
            return std::nullopt;
        return bench::minimumOf(found->second);
    }

    // The median of the repetitions (the mean of the middle two of an even count), or the
    // aggregate median when only aggregates were reported.
    std::optional<double> median(const std::string& name) const
    {
        auto found = m_repetitions.find(name);
        if (found == m_repetitions.end() || found->second.empty())
            return find(m_medians, name);
        return bench::medianOf(found->second);
    }

    // A counter's value in each repetition of the case, in the order they ran.
    std::vector<double> counter(const std::string& name, const std::string& counter) const
    {
        auto found = m_counters.find(name);
        if (found == m_counters.end())
            return {};
        auto values = found->second.find(counter);
        return values == found->second.end() ? std::vector<double>() : values->second;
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
    std::map<std::string, std::map<std::string, std::vector<double>>> m_counters;
};
