/*
 * Pins parameter names, indices, option defaults and display texts of the catalogue to literal
 * values, so a shifted table entry shows up here.
 */
#include <gtest/gtest.h>

#include "model/capability_options.hpp"
#include "model/general_parameters.hpp"
#include "model/value_texts.hpp"

namespace grabtune {
namespace {

TEST(Catalogue, NamesAndIndicesAgree) {
    EXPECT_EQ(find_general_parameter("VDT_HTOTAL"), 52);
    EXPECT_EQ(gp::VDT_HTOTAL, 52);
    // The lookup distinguishes upper and lower case.
    EXPECT_FALSE(find_general_parameter("vdt_htotal"));
    EXPECT_STREQ(general_parameter_name(gp::PCK_CAM_R_AND_G), "PCK_CAM_R&G");
    EXPECT_STREQ(general_parameter_name(214), "OPT_GEN9");
}

TEST(Catalogue, OptionTableDefaults) {
    init_capability_options();
    EXPECT_STREQ(capability_options[opt::CSYN_OUT_NEG_POL_AV].name, "CSYN_OUT_NEG_POL_AV");
    EXPECT_EQ(opt::CSYN_OUT_NEG_POL_AV, 134);
    EXPECT_EQ(option_value(opt::PCLK_OUT_HF_MAX_MULF), 16u);
    EXPECT_EQ(option_list_value(opt::PCLK_FREQ_LIMIT, 4), 0u);
    // Compared exactly, with the blanks on both sides.
    EXPECT_EQ(value_texts[108], "     unkown      ");
    EXPECT_EQ(value_texts[162], "grb_trg_extJ");
}

}  // namespace
}  // namespace grabtune
