#pragma once

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

// The benchmarks' budgets: each figure held to its budget in one verdict line, and the
// program's exit status, non-zero when a budget was missed or could not be measured. Two
// sides that a budget compares are timed in turn, pair by pair, so that a load on the
// machine shifts both alike; the verdict gives the spread of the pairs.
namespace testsupport {

// The benchmarks' clock, and the middle of their measurements.
using BenchClock = std::chrono::steady_clock;

inline double secondsSince(BenchClock::time_point start) {
    return std::chrono::duration<double>(BenchClock::now() - start).count();
}

inline double median(std::vector<double> values) {
    if (values.empty()) return 0;
    std::sort(values.begin(), values.end());
    const std::size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2;
}

// The times of two sides, taken in turn.
class PairedTimes {
  public:
    void add(double first, double second) { m_pairs.emplace_back(first, second); }
    bool empty() const { return m_pairs.empty(); }
    std::size_t size() const { return m_pairs.size(); }

    std::vector<double> firsts() const { return side(&std::pair<double, double>::first); }
    std::vector<double> seconds() const { return side(&std::pair<double, double>::second); }

    // The first side's median over the second's.
    double ratio() const { return median(firsts()) / median(seconds()); }
    // The lower and the upper quartile of `figure` (first, second) over the pairs, between
    // which lie the middle half of them.
    template <class Figure>
    std::pair<double, double> spread(Figure figure) const {
        std::vector<double> figures;
        for (const auto& [first, second] : m_pairs) figures.push_back(figure(first, second));
        std::sort(figures.begin(), figures.end());
        const auto at = [&figures](double share) {
            return figures[static_cast<std::size_t>(share *
                                                    static_cast<double>(figures.size() - 1))];
        };
        return {at(0.25), at(0.75)};
    }

  private:
    std::vector<double> side(double std::pair<double, double>::*member) const {
        std::vector<double> values;
        for (const auto& pair : m_pairs) values.push_back(pair.*member);
        return values;
    }

    std::vector<std::pair<double, double>> m_pairs;
};

// Times `first` and `second` in turn, once each an iteration, the one first in one
// iteration second in the next; `prepare` runs before each pair, untimed. Each side
// answers whether it ran; no times when one did not. The iteration's time is the first
// side's (UseManualTime).
template <class Prepare, class First, class Second>
PairedTimes timeInTurn(benchmark::State& state, Prepare prepare, First first, Second second) {
    PairedTimes times;
    bool firstLeads = true;
    for (auto _ : state) {
        prepare();
        double seconds[2] = {0, 0};
        bool ran = true;
        for (int turn = 0; turn < 2; ++turn) {
            const bool timingFirst = (turn == 0) == firstLeads;
            const BenchClock::time_point start = BenchClock::now();
            ran = (timingFirst ? first() : second()) && ran;
            seconds[timingFirst ? 0 : 1] = secondsSince(start);
        }
        if (!ran) {
            state.SkipWithError("a side did not run");
            return {};
        }
        firstLeads = !firstLeads;
        state.SetIterationTime(seconds[0]);
        times.add(seconds[0], seconds[1]);
    }
    return times;
}

// A count as the verdicts write it: 20,000.
inline std::string countShown(long count) {
    std::string digits = std::to_string(count);
    for (auto at = static_cast<long>(digits.size()) - 3; at > (count < 0 ? 1 : 0); at -= 3)
        digits.insert(static_cast<std::size_t>(at), 1, ',');
    return digits;
}

class Budgets {
  public:
    // One verdict: `figure` within `budget` when it is no larger. `what` names the figure,
    // `detail` what it was made of.
    void check(const std::string& what, double figure, double budget, const std::string& detail) {
        const bool within = figure <= budget;
        if (!within) ++m_missed;
        ++m_checked;
        std::printf("%s %s: %s\n", within ? "within:" : "OVER:  ", what.c_str(), detail.c_str());
        std::fflush(stdout);
    }
    // A paired budget: the first side at most `budget` times the second, plus `allowance`
    // seconds; `first` and `second` name the sides.
    // No times: the benchmark was not run (a filter left it out), and gives no verdict;
    // empty times: it was run and failed, and the budget is missed.
    void checkRatio(const std::string& what, const std::optional<PairedTimes>& measured,
                    double budget, const std::string& first, const std::string& second,
                    double allowance = 0) {
        if (!measured) return;
        const PairedTimes& times = *measured;
        if (times.empty()) return notMeasured(what);
        const double firstTime = median(times.firsts());
        const double secondTime = median(times.seconds());
        const std::string sides =
            first + ' ' + shown(firstTime) + ", " + second + ' ' + shown(secondTime);
        char figures[200];
        if (allowance > 0) {
            // A ratio less an allowance reads as nothing at all, often below zero: the first
            // side is held to the time its budget gives it instead.
            const double allowed = budget * secondTime + allowance;
            const auto [low, high] =
                times.spread([&](double a, double b) { return a / (budget * b + allowance); });
            std::snprintf(figures, sizeof figures,
                          ": %s against %s, %.2fx the %s + %s (%zu pairs, the middle half at "
                          "%.2f to %.2f of their budget)",
                          shown(firstTime).c_str(), shown(allowed).c_str(), budget, second.c_str(),
                          shown(allowance).c_str(), times.size(), low, high);
            return check(what, firstTime, allowed, sides + figures);
        }
        const auto [low, high] = times.spread([](double a, double b) { return a / b; });
        std::snprintf(figures, sizeof figures,
                      ": %.2fx (budget %.2fx; %zu pairs, the middle half %.2fx to %.2fx)",
                      times.ratio(), budget, times.size(), low, high);
        check(what, times.ratio(), budget, sides + figures);
    }
    // A time's budget: the median of `seconds` at most `budget` seconds.
    void checkSeconds(const std::string& what, const std::optional<std::vector<double>>& measured,
                      double budget) {
        if (!measured) return;
        const std::vector<double>& seconds = *measured;
        if (seconds.empty()) return notMeasured(what);
        const auto [low, high] = std::minmax_element(seconds.begin(), seconds.end());
        check(what, median(seconds), budget,
              shown(median(seconds)) + " (budget " + shown(budget) + "; " +
                  std::to_string(seconds.size()) + " runs, " + shown(*low) + " to " + shown(*high) +
                  ')');
    }
    // A time as a reader takes it in: microseconds below a millisecond, else milliseconds.
    static std::string shown(double seconds) {
        char text[32];
        if (seconds < 1e-3)
            std::snprintf(text, sizeof text, "%.0f us", seconds * 1e6);
        else
            std::snprintf(text, sizeof text, seconds < 0.1 ? "%.1f ms" : "%.0f ms", seconds * 1e3);
        return text;
    }
    // A figure the run did not give: a budget missed.
    void notMeasured(const std::string& what) {
        ++m_missed;
        ++m_checked;
        std::printf("OVER:   %s: not measured\n", what.c_str());
        std::fflush(stdout);
    }

    // 0 when every budget held, 1 when one was missed or none was checked.
    int exitCode() const { return m_missed == 0 && m_checked > 0 ? 0 : 1; }

  private:
    int m_checked = 0;
    int m_missed = 0;
};

// The program's budgets: main returns budgets().exitCode().
inline Budgets& budgets() {
    static Budgets instance;
    return instance;
}

}  // namespace testsupport
