#include "model/equation_operators.hpp"

#include <cmath>

#include "model/equation.hpp"

namespace grabtune {

std::uint32_t low_32_bits_far(double finite) {
    // fmod is exact, so the remainder is the truncated value modulo 2^32.
    double remainder = std::fmod(std::trunc(finite), 4294967296.0);
    if (remainder < 0) remainder += 4294967296.0;
    return static_cast<std::uint32_t>(static_cast<std::uint64_t>(remainder));
}

}  // namespace grabtune
