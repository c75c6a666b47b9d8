// Reproducible random run times for the statistics' simulations: the 64-bit Mersenne Twister,
// whose sequence the C++ standard fixes, turned into uniform and normal values here rather than
// by std's distributions, whose algorithms each library chooses.
#pragma once

#include <cmath>
#include <cstdint>
#include <random>
#include <vector>

namespace varnok::cli {

class SeededNoise {
  public:
    explicit SeededNoise(std::uint64_t seed) : engine_(seed) {}

    // Uniform in (0, 1): 53 random bits, never 0.
    double uniform() { return (static_cast<double>(engine_() >> 11) + 0.5) / 9007199254740992.0; }

    // Standard normal, by Box and Muller (the cosine half only: simple, and fast enough).
    double normal() {
        const double radius = std::sqrt(-2.0 * std::log(uniform()));
        return radius * std::cos(6.283185307179586 * uniform());
    }

    // count times around `median` with the given coefficient of variation.
    std::vector<double> times(std::size_t count, double median, double variation) {
        std::vector<double> values(count);
        for (double& v : values) v = median * (1.0 + variation * normal());
        return values;
    }

    std::size_t below(std::size_t bound) { return static_cast<std::size_t>(engine_() % bound); }

  private:
    std::mt19937_64 engine_;
};

}  // namespace varnok::cli
