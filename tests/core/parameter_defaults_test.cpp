/*
 * Checks how a model's general parameters are filled with their catalogue values and how the flag
 * for default video settings is worked out. create gives a fresh model, and in product mode
 * set_general_parameter_defaults picks a gain using lists in the global capability options. Those
 * options outlive a test, so the tests that change them reset them at the end.
 */
#include <gtest/gtest.h>

#include "model/capability_options.hpp"
#include "model/product_model.hpp"

namespace grabtune {
namespace {

using List = std::optional<std::vector<std::uint32_t>>;

struct GainCase {
    const char* name;
    List gains;
    List limits;
    std::uint32_t index;
    std::uint32_t gain;
};

// A gain is in thousandths and is applied to the default amplitude 700. Gains of 500, 1000 and
// 2000 give 350, 700 and 1400; with limits 200 to 1000 the last that fits is 700, so index 1 is
// taken. When none fits, index 0 and its gain are used. Without gains, or without both limits,
// index and gain are 0. In the 16-bit row 70000 becomes 70000 - 65536 = 4464, which is under 5000.
TEST(ParameterDefaults, DefaultGainSelection) {
    using V = std::vector<std::uint32_t>;
    const GainCase cases[] = {
        {"middle gain fits", V{500, 1000, 2000}, V{200, 1000}, 1, 1000},
        {"minimum out of reach", V{500, 1000, 2000}, V{2000, 3000}, 0, 500},
        {"maximum exceeded by every gain", V{2000, 3000, 4000}, V{100, 1000}, 0, 2000},
        {"single gain fits", V{1000}, V{200, 1000}, 0, 1000},
        {"single gain too high", V{2000}, V{200, 1000}, 0, 2000},
        {"16-bit amplified value", V{1000, 100000}, V{200, 5000}, 1, 100000},
        {"last gain 0", V{500, 0}, V{200, 1000}, 0, 500},
        {"first gain 0", V{0, 2000}, V{200, 1000}, 0, 0},
        {"no gain list", std::nullopt, V{200, 1000}, 0, 0},
        {"empty gain list", V{}, V{200, 1000}, 0, 0},
        {"only zero gains", V{0, 0}, V{200, 1000}, 0, 0},
        {"no limit list", V{500, 1000}, std::nullopt, 0, 0},
        {"one limit", V{500, 1000}, V{200}, 0, 0},
    };
    for (const auto& c : cases) {
        ProductModel model;
        create(model);
        capability_options[opt::ANA_VID_GAIN_AVAIL].list = c.gains;
        capability_options[opt::ANA_VID_AMPL_LIMIT].list = c.limits;
        // No row expects 77, so a parameter that is left unwritten makes its row fail.
        model.general_parameters[gp::VDL_GAIN_IND].value = 77;
        model.general_parameters[gp::VDL_GAIN].value = 77;
        set_general_parameter_defaults(model, DefaultsMode::product);
        EXPECT_EQ(model.general_parameters[gp::VDL_GAIN_IND].value, c.index) << c.name;
        EXPECT_EQ(model.general_parameters[gp::VDL_GAIN].value, c.gain) << c.name;
    }
    init_capability_options();
}

TEST(ParameterDefaults, ModesRestoreCatalogueValues) {
    ProductModel model;
    create(model);
    capability_options[opt::ANA_VID_GAIN_AVAIL].list = std::vector<std::uint32_t>{500, 1000, 2000};
    capability_options[opt::ANA_VID_AMPL_LIMIT].list = std::vector<std::uint32_t>{200, 1000};
    model.general_parameters[gp::VDT_HTOTAL].value = 1;
    model.general_parameters[gp::VDL_AMPL].value = 5000;  // the default 700 is used, not this
    model.general_parameters[gp::DEF_VAL2].equation = "value = 3";
    // Product mode puts the values back but must keep the equation, which is the user's own text
    // and not a catalogue value.
    set_general_parameter_defaults(model, DefaultsMode::product);
    EXPECT_EQ(model.general_parameters[gp::VDT_HTOTAL].value, 650u);
    EXPECT_EQ(model.general_parameters[gp::VDL_AMPL].value, 700u);
    EXPECT_EQ(model.general_parameters[gp::VDL_GAIN].value, 1000u);
    EXPECT_EQ(model.general_parameters[gp::DEF_VAL2].equation, "value = 3");
    EXPECT_STREQ(model.general_parameters[gp::VDT_HTOTAL].name, "VDT_HTOTAL");

    // The gain lists are still set here, yet the initial mode leaves them out of account and index
    // and gain return to 0.
    set_general_parameter_defaults(model, DefaultsMode::initial);
    EXPECT_EQ(model.general_parameters[gp::VDL_GAIN_IND].value, 0u);
    EXPECT_EQ(model.general_parameters[gp::VDL_GAIN].value, 0u);
    init_capability_options();
}

struct FlagCase {
    int index;
    std::uint32_t value;
    std::uint32_t flag;
};

TEST(ParameterDefaults, UseDefaultFlag) {
    const FlagCase cases[] = {
        {gp::VDL_AMPL, 700, 1},    {gp::VDL_AMPL, 701, 0},    {gp::VDL_POS_SWG, 0, 0},
        {gp::VDL_NEG_SWG, 1, 0},   {gp::VDL_BTH_SWG, 1, 0},   {gp::VDL_BRGHT, 49, 0},
        {gp::VDL_CONTR, 51, 0},    {gp::VDL_SATUR, 0, 0},     {gp::VDL_HUE, 100, 0},
        {gp::VDL_PED_AMP, 60, 1},  // no pedestal: its amplitude does not matter
    };
    for (const auto& c : cases) {
        ProductModel model;
        create(model);
        ValueSet& values = model.general_parameters;
        // 5 is neither of the two results, so a flag of 0 or 1 shows that the update wrote it.
        values[gp::VDL_USE_DEFVAL].value = 5;
        values[c.index].value = c.value;
        EXPECT_EQ(update_use_default_flag(values), 1);
        EXPECT_EQ(values[gp::VDL_USE_DEFVAL].value, c.flag) << general_parameter_name(c.index);
    }
    // The amplitude matters when the pedestal is 1, and 50 is then its default. With a pedestal of
    // 2, an amplitude of 60 leaves the flag at 1, just as without a pedestal.
    const std::uint32_t pedestal_cases[][3] = {{1, 50, 1}, {1, 60, 0}, {2, 60, 1}};
    for (const auto& [pedestal, amplitude, flag] : pedestal_cases) {
        ProductModel model;
        create(model);
        model.general_parameters[gp::VDL_PEDEST].value = pedestal;
        model.general_parameters[gp::VDL_PED_AMP].value = amplitude;
        update_use_default_flag(model.general_parameters);
        EXPECT_EQ(model.general_parameters[gp::VDL_USE_DEFVAL].value, flag) << pedestal << " " << amplitude;
    }
}

}  // namespace
}  // namespace grabtune
