/*
 * Divides a row of text columns among four counts in proportion and draws the result with box
 * characters. line_segment_widths floors each share, lifts a nonzero count to one column, then
 * either hands out the columns left over or takes back the excess. line_picture_text turns the
 * four widths into glyphs, so its column total is whatever the widths add up to.
 */
#include "editor/line_picture.hpp"

#include <algorithm>
#include <numeric>

namespace grabtune {

namespace {

constexpr const char* BLANK_LEVEL = "\u2500";   // ─
constexpr const char* ACTIVE = "\u2550";        // ═
constexpr const char* PULSE_START = "\u2514";   // └
constexpr const char* PULSE_END = "\u2518";     // ┘
constexpr const char* NARROW_PULSE = "\u2534";  // ┴

std::string repeated(const char* glyph, int count) {
    std::string text;
    for (int i = 0; i < count; ++i) text += glyph;
    return text;
}

// The sync pulse as a trough below the blank level: └──┘, or ┴ in one column.
std::string pulse(int width) {
    if (width <= 0) return {};
    if (width == 1) return NARROW_PULSE;
    return PULSE_START + repeated(BLANK_LEVEL, width - 2) + PULSE_END;
}

// The columns left over after the floors go to the largest remainders,
// skipping segments that already hold their one column of minimum.
void share_remainders(std::array<int, 4>& widths, const std::array<std::uint64_t, 4>& remainders,
                      const std::array<bool, 4>& raised, int left) {
    std::array<int, 4> order{0, 1, 2, 3};
    // A stable sort settles ties in segment order: counts {1, 1, 2, 0} over 10 columns floor to 2,
    // 2, 5, 0, and the one column left goes to the first segment, giving 3, 2, 5, 0.
    std::stable_sort(order.begin(), order.end(), [&](int a, int b) { return remainders[a] > remainders[b]; });
    // One pass is enough: the fractions cut off add up to the missing columns and each is below
    // one, so at least that many segments have a remainder.
    for (int i : order)
        if (left > 0 && remainders[i] > 0 && !raised[i]) {
            ++widths[i];
            --left;
        }
}

// Minimum columns can overshoot: the widest segments give them back.
void trim_excess(std::array<int, 4>& widths, int excess) {
    while (excess-- > 0) {
        int* widest = std::max_element(widths.begin(), widths.end());
        // With fewer columns than nonzero counts the widths stay at 1 and add up to more than was
        // asked for: four nonzero counts in 2 columns still take 4.
        if (*widest <= 1) return;
        --*widest;
    }
}

}  // namespace

std::array<int, 4> line_segment_widths(const LineCounts& counts, int columns) {
    std::array<int, 4> widths{};
    std::uint64_t total = 0;
    for (std::uint32_t count : counts) total += count;
    if (total == 0 || columns <= 0) return widths;
    std::array<std::uint64_t, 4> remainders{};
    std::array<bool, 4> raised{};
    for (int i = 0; i < 4; ++i) {
        // A 32-bit count times a positive int fits in 64 bits, so the product cannot wrap.
        const std::uint64_t share = std::uint64_t{counts[i]} * static_cast<std::uint64_t>(columns);
        widths[i] = static_cast<int>(share / total);
        remainders[i] = share % total;
        raised[i] = counts[i] > 0 && widths[i] == 0;
        if (raised[i]) widths[i] = 1;
    }
    const int used = std::accumulate(widths.begin(), widths.end(), 0);
    // Counts {1, 1, 1, 97} over 10 columns floor to 0, 0, 0, 9 and are raised to 1, 1, 1, 9; the
    // excess of 2 comes off the widest, leaving 1, 1, 1, 7.
    if (used < columns) share_remainders(widths, remainders, raised, columns - used);
    else trim_excess(widths, used - columns);
    return widths;
}

std::string line_picture_text(const LineCounts& counts, int columns) {
    const std::array<int, 4> widths = line_segment_widths(counts, columns);
    return pulse(widths[0]) + repeated(BLANK_LEVEL, widths[1]) + repeated(ACTIVE, widths[2]) +
           repeated(BLANK_LEVEL, widths[3]);
}

}  // namespace grabtune
