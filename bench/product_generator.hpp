// Product information files of a chosen size, up to the largest the format
// allows, for the benchmarks (and as seeds for the fuzz corpus). Every file
// generated loads without error.
#pragma once

#include <string>

namespace grabtune::bench {

struct ProductShape {
    int registers = 200;        // 1..200
    int fields = 32;            // per register, 1..32; the field width is 32 / fields
    int equation_lines = 20;    // 1..20 lines of at most 79 characters each
    int information_lines = 3;  // 1..3 lines of 79 characters
    bool labels = true;         // every item of at most 4 bits gets all its labels
};

// The largest legal product: 200 registers of 32 one-bit fields, 20-line
// equations of 79 characters on every field and define value, 3-line
// information texts, labels on every field.
inline constexpr ProductShape LARGEST_PRODUCT{};

// The whole file text, with CR LF line ends. The "[OPTION]" section is the
// one of the shipped product at `option_source` (a product information file).
std::string generate_product(const ProductShape& shape, const std::string& option_source);

// An equation of `lines` lines of 79 characters (joined by one blank, as the
// reader stores them): many general parameter names, nested groups, every
// operator; it evaluates without error to 0 or 1 at any parameter values.
std::string generate_equation(int lines, int seed);

}  // namespace grabtune::bench
