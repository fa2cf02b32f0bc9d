// The exposure form's groups of flags with their value texts, in the order
// the form shows, checks and lists them; and the capability options that
// offer each row of its lists.
#pragma once

#include <array>

#include "editor/edgp.hpp"
#include "editor/value_text_slots.hpp"
#include "model/capability_options.hpp"
#include "model/general_parameters.hpp"

namespace grabtune::exposure_pairs {

using Pair2 = std::array<ChoicePair, 2>;

inline constexpr Pair2 CLOCK_FLAGS{
    {{gp::EXP_SYN_CLK, vt::SYNC_TO_PIXEL_CLOCK}, {gp::EXP_ASY_CLK, vt::ASYNC_TO_PIXEL_CLOCK}}};
inline constexpr Pair2 CLOCK_OPTIONS{
    {{EDGP_NONE, vt::SYNC_TO_PIXEL_CLOCK}, {opt::EXP_ASY_CLK_AV, vt::ASYNC_TO_PIXEL_CLOCK}}};
inline constexpr Pair2 MODE_FLAGS{{{gp::EXP_MD_PERD, vt::PERIODIC}, {gp::EXP_MD_W_TRG, vt::ON_TRIGGER_EVENT}}};
inline constexpr Pair2 MODE_OPTIONS{{{EDGP_NONE, vt::PERIODIC}, {opt::EXP_MD_WITH_TRG_AV, vt::ON_TRIGGER_EVENT}}};
inline constexpr Pair2 DELAY_CHOICES{{{gp::EXP_OUT_DLYD, vt::NO}, {gp::EXP_OUT_DLYD, vt::YES}}};
inline constexpr Pair2 DELAY_OPTIONS{{{EDGP_NONE, vt::NO}, {opt::EXP_DELYED_FR_TRG_AV, vt::YES}}};
inline constexpr Pair2 TRIGGER_FORMAT_FLAGS{{{gp::EXP_TRG_TTL, vt::TTL}, {gp::EXP_TRG_422, vt::RS_422}}};
inline constexpr Pair2 TRIGGER_POLARITY_FLAGS{
    {{gp::EXP_TRG_POS, vt::POS_EDGE_TRIG}, {gp::EXP_TRG_NEG, vt::NEG_EDGE_TRIG}}};
inline constexpr Pair2 OUTPUT_FORMAT_FLAGS{{{gp::EXP_OUT_TTL, vt::TTL}, {gp::EXP_OUT_422, vt::RS_422}}};
inline constexpr Pair2 OUTPUT_POLARITY_FLAGS{
    {{gp::EXP_OUT_POS, vt::POS_EDGE_TRIG}, {gp::EXP_OUT_NEG, vt::NEG_EDGE_TRIG}}};

// The divider rows "bclk / 1" to "bclk / 128": the division flag (none for
// "bclk / 1"), and the exponent that takes each row's position.
inline constexpr int DIVIDER_ROWS = 8;
inline constexpr std::array<ChoicePair, DIVIDER_ROWS> DIVISION_FLAGS = [] {
    std::array<ChoicePair, DIVIDER_ROWS> pairs{};
    for (int k = 0; k < DIVIDER_ROWS; ++k) pairs[k] = {k == 0 ? EDGP_NONE : gp::EXP_CLK_DVED, vt::BCLK_DIV_1 + k};
    return pairs;
}();
inline constexpr std::array<ChoicePair, DIVIDER_ROWS> DIVISION_EXPONENTS = [] {
    std::array<ChoicePair, DIVIDER_ROWS> pairs{};
    for (int k = 0; k < DIVIDER_ROWS; ++k) pairs[k] = {gp::EXP_CLK_DIVF, vt::BCLK_DIV_1 + k};
    return pairs;
}();

// The 24 trigger sources: external, hsync, vsync, software, then the ten
// external and the ten internal variants the product may relabel.
inline constexpr int SOURCE_COUNT = 24;
constexpr std::array<ChoicePair, SOURCE_COUNT> sources(int external, int hsync, int vsync, int software,
                                                      int external_other, int internal_other) {
    std::array<ChoicePair, SOURCE_COUNT> pairs{{{external, vt::EXTERN_SIGNAL},
                                                {hsync, vt::HSYNC},
                                                {vsync, vt::VSYNC},
                                                {software, vt::SOFTWARE}}};
    for (int k = 0; k < 10; ++k) {
        pairs[4 + k] = {external_other + k, vt::EXP_TRG_EXT_A + k};
        pairs[14 + k] = {internal_other + k, vt::EXP_TRG_INT_A + k};
    }
    return pairs;
}
inline constexpr auto SOURCE_FLAGS = sources(gp::EXP_MD_EXT, gp::EXP_MD_HSY, gp::EXP_MD_VSY, gp::EXP_MD_SW,
                                             gp::EXP_MD_EXT_OTH0, gp::EXP_MD_INT_OTH0);
inline constexpr auto SOURCE_OPTIONS =
    sources(opt::EXP_TRG_ON_EXT_AV, opt::EXP_TRG_ON_HSY_AV, opt::EXP_TRG_ON_VSY_AV, opt::EXP_TRG_ON_SW_AV,
            opt::EXP_TRG_EXT_OTH0_AV, opt::EXP_TRG_INT_OTH0_AV);

// The rows of the format and polarity lists (items 6 to 9 in order), not
// delayed and delayed.
struct SignalOptions {
    Pair2 not_delayed;
    Pair2 delayed;
};
inline constexpr std::array<SignalOptions, 4> SIGNAL_OPTIONS{{
    {{{{opt::EXP_NDEL_TRG_TTL_AV, vt::TTL}, {opt::EXP_NDEL_TRG_422_AV, vt::RS_422}}},
     {{{opt::EXP_DEL_TRG_TTL_AV, vt::TTL}, {opt::EXP_DEL_TRG_422_AV, vt::RS_422}}}},
    {{{{opt::EXP_NDEL_TRG_PPOL_AV, vt::POS_EDGE_TRIG}, {opt::EXP_NDEL_TRG_NPOL_AV, vt::NEG_EDGE_TRIG}}},
     {{{opt::EXP_DEL_TRG_PPOL_AV, vt::POS_EDGE_TRIG}, {opt::EXP_DEL_TRG_NPOL_AV, vt::NEG_EDGE_TRIG}}}},
    {{{{opt::EXP_NDEL_OUT_TTL_AV, vt::TTL}, {opt::EXP_NDEL_OUT_422_AV, vt::RS_422}}},
     {{{opt::EXP_DEL_OUT_TTL_AV, vt::TTL}, {opt::EXP_DEL_OUT_422_AV, vt::RS_422}}}},
    {{{{opt::EXP_NDEL_OUT_PPOL_AV, vt::POS_EDGE_TRIG}, {opt::EXP_NDEL_OUT_NPOL_AV, vt::NEG_EDGE_TRIG}}},
     {{{opt::EXP_DEL_OUT_PPOL_AV, vt::POS_EDGE_TRIG}, {opt::EXP_DEL_OUT_NPOL_AV, vt::NEG_EDGE_TRIG}}}},
}};
// The flags items 6 to 9 edit, in order.
inline constexpr std::array<Pair2, 4> SIGNAL_FLAGS{
    {TRIGGER_FORMAT_FLAGS, TRIGGER_POLARITY_FLAGS, OUTPUT_FORMAT_FLAGS, OUTPUT_POLARITY_FLAGS}};

}  // namespace grabtune::exposure_pairs
