/*
 * Feeds small option sections to read_option_section and checks what arrives in the option table,
 * its number lists and the display texts. The fixture puts the lines between the section's header
 * and the next header, and a good read stops in front of that next one. The tables are global, so
 * they are set back to their defaults after a test and between the malformed cases. Lines take
 * effect as they are read: an error ends the reading but does not undo earlier lines.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "files/product_info_blocks.hpp"
#include "model/capability_options.hpp"
#include "model/line_reader.hpp"
#include "model/product_model.hpp"
#include "model/value_texts.hpp"

namespace grabtune {
namespace {

class OptionSection : public ::testing::Test {
protected:
    void SetUp() override { create(model); }
    void TearDown() override { init_capability_options(); }

    // Reads "[OPTION]", the given lines and a closing "[DEFINE_VALUE]".
    Status read(const std::string& lines) {
        // str replaces the text but leaves the stream's state flags as they are, so a test that
        // has run into the end of the text must call clear before it reads again.
        stream.str("[OPTION]\r\n" + lines + "[DEFINE_VALUE]\r\n");
        line_number = 0;
        return read_option_section(stream, model);
    }

    ProductModel model;
    std::istringstream stream;
};

// yes stores 1 and no stores 0, a number may be decimal or hexadecimal, and words after the value
// are ignored.
TEST_F(OptionSection, ValueForms) {
    EXPECT_EQ(read("SVID_AVAIL yes\r\n"
                   "/ a comment\r\n"
                   "YUVVID_AVAIL 0x5 trailing words\r\n"
                   "CSYN_OUT_NEG_POL_AV no\r\n"
                   "RGB_COL_VID_AVAIL yes\r\n"
                   "RGB_COL_VID_AVAIL 3\r\n"),
              0u);
    EXPECT_EQ(option_value(opt::SVID_AVAIL), 1u);
    EXPECT_EQ(opt::SVID_AVAIL, 8);
    EXPECT_EQ(option_value(opt::YUVVID_AVAIL), 5u);
    EXPECT_EQ(option_value(134), 0u);
    EXPECT_EQ(option_value(133), 1u);       // its neighbour keeps the default
    EXPECT_EQ(option_value(opt::RGB_COL_VID_AVAIL), 3u);  // the later line wins
    EXPECT_EQ(next_char(stream), '[');      // left at the next section
    // The header and six lines make 7. The comment line counts, but the next header does not,
    // because it is left unread.
    EXPECT_EQ(line_number, 7);
}

// An array line sets the option to 1 and stores its numbers, which are addressed from 1: for 0 1
// 2, place 1 holds 0 and place 3 holds 2. Ten numbers fit and eleven are refused. A later array
// line replaces the list, even by an empty one.
TEST_F(OptionSection, ArrayLines) {
    EXPECT_EQ(read("MONO_INPUT_AVAIL array 0 1 2\r\n"
                   "PCLK_FREQ_LIMIT array 1 2 3 4 5 6 7 8 9 0x10\r\n"
                   "CCOL_INPUT_AVAIL array 4\r\n"
                   "CCOL_INPUT_AVAIL array\r\n"),
              0u);
    EXPECT_EQ(opt::MONO_INPUT_AVAIL, 29);
    EXPECT_EQ(option_value(opt::MONO_INPUT_AVAIL), 1u);
    ASSERT_EQ(option_list_count(opt::MONO_INPUT_AVAIL), 3);
    EXPECT_EQ(option_list_value(opt::MONO_INPUT_AVAIL, 1), 0u);
    EXPECT_EQ(option_list_value(opt::MONO_INPUT_AVAIL, 3), 2u);
    EXPECT_EQ(option_list_count(opt::PCLK_FREQ_LIMIT), 10);
    EXPECT_EQ(option_list_value(opt::PCLK_FREQ_LIMIT, 10), 16u);
    EXPECT_EQ(option_value(opt::CCOL_INPUT_AVAIL), 1u);
    EXPECT_TRUE(capability_options[opt::CCOL_INPUT_AVAIL].list);  // replaced by an empty list
    EXPECT_EQ(option_list_count(opt::CCOL_INPUT_AVAIL), 0);
}

// A spec line sets the option and also a display text. Where the option's name has a digit, it
// gives the slot after the group's base: OTH3 writes base + 3 and leaves base + 2 alone. A label
// may have 21 characters, and 22 are refused.
TEST_F(OptionSection, SpecLabelsGoToTheirSlots) {
    const std::string label21(21, 'L');
    EXPECT_EQ(read("GRAB_HWTRG_OTH3_AV spec Strobe yes\r\n"
                   "DIG_VID_OTH_ABITS spec 10_bits no\r\n"
                   "EXP_TRG_EXT_OTH9_AV spec " + label21 + " yes\r\n"
                   "EXP_TRG_INT_OTH0_AV spec Timer yes extra\r\n"),
              0u);
    EXPECT_EQ(opt::GRAB_HWTRG_OTH3_AV, 231);
    EXPECT_EQ(option_value(231), 1u);
    EXPECT_EQ(value_texts[VT_GRB_TRG_EXT_OTHER + 3], "Strobe");
    EXPECT_EQ(value_texts[VT_GRB_TRG_EXT_OTHER + 2], "grb_trg_extC");
    EXPECT_EQ(option_value(opt::DIG_VID_OTH_ABITS), 0u);
    EXPECT_EQ(value_texts[VT_DIGITAL_WIDTH_OTHER], "10_bits");
    EXPECT_EQ(value_texts[VT_EXP_TRG_EXT_OTHER + 9], label21);
    EXPECT_EQ(value_texts[VT_EXP_TRG_INT_OTHER], "Timer");
    init_capability_options();
    EXPECT_EQ(value_texts[VT_GRB_TRG_EXT_OTHER + 3], "grb_trg_extD");
}

TEST_F(OptionSection, EmptySectionKeepsDefaults) {
    EXPECT_EQ(read(""), 0u);
    for (int i = 0; i < CAPABILITY_OPTION_COUNT; ++i) {
        EXPECT_EQ(option_value(i), capability_option_default(i)) << i;
        EXPECT_FALSE(capability_options[i].list) << i;
    }
    EXPECT_EQ(line_number, 1);
}

struct BadLine {
    const char* name;
    std::string line;
    Status status;
};

TEST_F(OptionSection, MalformedLines) {
    const BadLine cases[] = {
        {"name alone", "SVID_AVAIL", ST_MALFORMED_LINE},
        {"unknown name", "NO_SUCH_OPTION yes", ST_MALFORMED_LINE},
        {"name in another case", "svid_avail yes", ST_MALFORMED_LINE},
        {"blank line", "   ", ST_MALFORMED_LINE},
        {"bad number", "SVID_AVAIL 7q", ST_MALFORMED_LINE},
        {"negative number", "SVID_AVAIL -1", ST_LIMIT_EXCEEDED},
        {"Yes in another case", "SVID_AVAIL Yes", ST_MALFORMED_LINE},
        {"eleven numbers", "MONO_INPUT_AVAIL array 1 2 3 4 5 6 7 8 9 10 11", ST_MALFORMED_LINE},
        {"bad list number", "MONO_INPUT_AVAIL array 1 08", ST_MALFORMED_LINE},
        {"list number too long", "MONO_INPUT_AVAIL array 0x123456789", ST_LIMIT_EXCEEDED},
        {"spec on a flag option", "GRAB_ON_HW_TRG_AV spec Label yes", ST_MALFORMED_LINE},
        {"spec without label", "GRAB_HWTRG_OTH3_AV spec", ST_MALFORMED_LINE},
        {"spec without yes/no", "GRAB_HWTRG_OTH3_AV spec Label", ST_MALFORMED_LINE},
        {"spec with other word", "GRAB_HWTRG_OTH3_AV spec Label maybe", ST_MALFORMED_LINE},
        {"spec label of 22", "GRAB_HWTRG_OTH3_AV spec " + std::string(22, 'L') + " yes",
         ST_MALFORMED_LINE},
        {"line of 80", "SVID_AVAIL yes" + std::string(66, ' '), ST_MALFORMED_LINE},
    };
    for (const auto& c : cases) {
        init_capability_options();
        // The value 2 differs from the default 0 and from the 1 of a yes, so it proves that the
        // first line was read. The last line must not be reached: header, first line and bad line
        // make a count of 3.
        EXPECT_EQ(read("SVID_AVAIL 2\r\n" + c.line + "\r\nDIG_VID_AVAIL yes\r\n"), c.status) << c.name;
        EXPECT_EQ(line_number, 3) << c.name;
        EXPECT_EQ(option_value(opt::SVID_AVAIL), 2u) << c.name;  // lines before stay read
        EXPECT_EQ(value_texts[VT_GRB_TRG_EXT_OTHER + 3], "grb_trg_extD") << c.name;
        EXPECT_FALSE(capability_options[opt::MONO_INPUT_AVAIL].list) << c.name;
    }
}

TEST_F(OptionSection, HeaderAndEndOfFile) {
    stream.str("[OPTIONS]\r\nSVID_AVAIL yes\r\n[DEFINE_VALUE]\r\n");
    line_number = 0;
    EXPECT_EQ(read_option_section(stream, model), ST_WRONG_HEADER);
    EXPECT_EQ(option_value(opt::SVID_AVAIL), 0u);

    stream.clear();
    stream.str("/ comment\r\n[OPTION]\r\nSVID_AVAIL yes\r\n");
    line_number = 0;
    // The section has to be followed by another header. Text that ends first is malformed, though
    // the option read before that stays set.
    EXPECT_EQ(read_option_section(stream, model), ST_MALFORMED_LINE);
    EXPECT_EQ(line_number, 4);  // the missing line after the last one
    EXPECT_EQ(option_value(opt::SVID_AVAIL), 1u);
}

}  // namespace
}  // namespace grabtune
