#pragma once
// Timing and the figures quoted from repeated runs: the median, and the
// range of the pair ratios, so that a comparison measured A B A B on a
// noisy machine shows how far it spread.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

namespace NBench {

template <class TRun>
double SecondsOf(TRun run)
{
    const auto start = std::chrono::steady_clock::now();
    run();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

inline double MedianOf(std::vector<double> values)
{
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

inline double MinOf(const std::vector<double>& values)
{
    return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

inline double MaxOf(const std::vector<double>& values)
{
    return values.empty() ? 0 : *std::max_element(values.begin(), values.end());
}

// a[i] / b[i] for each pair measured together.
inline std::vector<double> PairRatios(const std::vector<double>& a, const std::vector<double>& b)
{
    std::vector<double> ratios;
    for (std::size_t i = 0; i < a.size() && i < b.size(); ++i)
        if (b[i] > 0) ratios.push_back(a[i] / b[i]);
    return ratios;
}

// "1.23x (1.10 to 1.41x)": the median pair ratio and its range.
inline void PrintRatio(const std::vector<double>& ratios)
{
    std::printf("%5.2fx (%.2f to %.2fx)", MedianOf(ratios), MinOf(ratios), MaxOf(ratios));
}

} // namespace NBench
