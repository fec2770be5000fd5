#pragma once

#include <iterator>
#include <random>

/// Chance that a seed repeats, with every standard library.
class Dice {
public:
    explicit Dice(unsigned seed) : m_engine(seed) {}

    /// From 0 to `count` - 1; 0 when there is nothing to choose from.
    int below(long long count) { return count > 0 ? static_cast<int>(m_engine() % count) : 0; }
    bool oneIn(int count) { return below(count) == 0; }
    /// From 0 to just under 1.
    double fraction() { return m_engine() / (std::mt19937::max() + 1.0); }

    auto oneOf(const auto& choices) { return *std::next(std::begin(choices), below(std::ssize(choices))); }

private:
    std::mt19937 m_engine;
};
