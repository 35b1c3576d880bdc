#pragma once

// The console reporter of the benchmarks that measure one thing two ways:
// keeps the time of every repetition and prints, after the runs, for each case
// "<base>/<first>" with a partner "<base>/<second>" the median of each side
// and the median of the ratios first / second of the same repetition
// (interleaved runs of a pair see the same load).

#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

class PairedReporter : public benchmark::ConsoleReporter {
public:
    PairedReporter(std::string first, std::string second, int width = 36)
        : m_first(std::move(first)), m_second(std::move(second)), m_width(width)
    {
    }
    void ReportRuns(const std::vector<Run> &runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run &r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred)
                m_times[r.run_name.function_name].emplace_back(r.repetition_index, r.GetAdjustedRealTime());
    }
    void Finalize() override
    {
        ConsoleReporter::Finalize();
        std::printf("\n%-*s %12s %12s %8s\n", m_width, "case", m_first.c_str(), m_second.c_str(), "ratio");
        for (const auto &[name, firstTimes] : m_times) {
            const std::string suffix = "/" + m_first;
            if (name.size() <= suffix.size() || name.compare(name.size() - suffix.size(), suffix.size(), suffix) != 0)
                continue;
            const std::string base = name.substr(0, name.size() - suffix.size());
            const auto other = m_times.find(base + "/" + m_second);
            if (other == m_times.end())
                continue;
            std::map<int64_t, double> byRep(other->second.begin(), other->second.end());
            std::vector<double> ratios, a, b;
            for (const auto &[rep, t] : firstTimes) {
                a.push_back(t);
                if (const auto it = byRep.find(rep); it != byRep.end() && it->second > 0)
                    ratios.push_back(t / it->second);
            }
            for (const auto &[rep, t] : other->second)
                b.push_back(t);
            std::printf("%-*s %9.2f ms %9.2f ms %8.2f\n", m_width, base.c_str(), median(a), median(b), median(ratios));
        }
    }

private:
    static double median(std::vector<double> v)
    {
        if (v.empty())
            return 0;
        std::sort(v.begin(), v.end());
        const std::size_t n = v.size();
        return n % 2 ? v[n / 2] : (v[n / 2 - 1] + v[n / 2]) / 2;
    }
    std::string m_first, m_second;
    int m_width;
    std::map<std::string, std::vector<std::pair<int64_t, double>>> m_times;
};
