#pragma once
// Realistic generated phone book and call list content for the benchmarks: Polish names
// and companies, mobile, landline and extension numbers.
#include <cstdint>
#include <random>
#include <string>
#include <vector>

#include "data/Kontakt.h"

namespace bench_data {

class Generator {
public:
    explicit Generator(std::uint32_t seed = 1250) : rng_(seed) {}

    data::Kontakt contact();
    std::string mobile();
    std::string landline();
    std::string lastName();
    std::string firstName();

    std::size_t pick(std::size_t n) { return std::uniform_int_distribution<std::size_t>(0, n - 1)(rng_); }

private:
    std::mt19937 rng_;
};

std::vector<data::Kontakt> contacts(std::size_t n, std::uint32_t seed = 1250);

}  // namespace bench_data
