/*
 * Runs load_dcf, mostly on DCF texts built in memory, and checks the status, the line number, the
 * validation count and the model that come out. The texts join HEADER, DIGIT and MARKS with added
 * or altered lines; load_text feeds them to the loader and gathers the outcome in a Loaded.
 * DcfState lets a test compare a model before and after a load. A load that fails must change
 * neither the model nor the error flag. line_number and description_has_errors live outside the
 * tests, so the first is read right after a load and the second is put back to 0.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "camera/validation.hpp"
#include "dcf_fixture.hpp"
#include "files/dcf.hpp"
#include "model/file_ops.hpp"
#include "model/status.hpp"

namespace grabtune {
namespace {

using namespace dcf_test;

const std::string HEADER =
    lines_text({"[CONFIG_FILE]", "50CF", PRODUCT_ID, "Mon Dec 21 02:51:54 2026", "lab camera", ""});
// HCOUNT is decimal among hexadecimal values on purpose, and BIG uses all of its 32 bits, so both
// number forms and the largest value are read.
const std::string DIGIT =
    lines_text({"[REG_DIGIT]", "CTRL 0x1f", "HCOUNT 858", "MODE 0x31", "BIG 0xffffffff", ""});
const std::string MARKS =
    lines_text({"[REG_MODIF_STATE]", "CTRL manually_altered", "HCOUNT not_modified",
                "MODE not_modified", "BIG manually_altered", ""});

struct Loaded {
    Status status = 0;
    int line = 0;
    int validations = 0;
    ProductModel model;
};

// The model comes in by value, so a test's own copy stays as it was and can be compared with the
// result.
Loaded load_text(const std::string& text, ProductModel model = make_model()) {
    Loaded loaded;
    loaded.model = std::move(model);
    std::istringstream stream(text);
    DcfValidationHooks hooks;
    // The hook counts into loaded by reference; this holds because the hooks are used only by the
    // load below, while loaded is still alive.
    hooks.finished = [&loaded](const ValidationOutcome&) { ++loaded.validations; };
    loaded.status = load_dcf(loaded.model, stream, dcf_validation(hooks));
    // Copied at once, since the next load would overwrite it.
    loaded.line = line_number;
    return loaded;
}

// What a load may change, for comparing a model before and after.
struct DcfState {
    std::vector<std::uint32_t> parameters;
    std::vector<std::pair<std::uint32_t, int>> registers;
    std::string comment, date;
    bool operator==(const DcfState&) const = default;
};

DcfState state_of(const ProductModel& model) {
    // The braces fill the members in their order of declaration, so a member added to DcfState has
    // to be added here at the same place.
    DcfState state{{}, {}, model.dcf_comment, model.dcf_date};
    for (const auto& parameter : model.general_parameters) state.parameters.push_back(parameter.value);
    // The mark is kept beside the value because a load sets the two from different sections.
    for (const auto& reg : model.registers) state.registers.emplace_back(reg.value, reg.manually_altered);
    return state;
}

TEST(DcfLoad, ReadsValuesMarksCommentAndDate) {
    const Loaded loaded = load_text(HEADER + DIGIT + MARKS + "[EOF]");
    ASSERT_EQ(loaded.status, 0u);
    const auto& regs = loaded.model.registers;
    EXPECT_EQ(regs[0].value, 0x1fu);
    EXPECT_EQ(regs[1].value, 858u);
    EXPECT_EQ(regs[3].value, 0xffffffffu);
    EXPECT_EQ(regs[0].manually_altered, 1);
    EXPECT_EQ(regs[1].manually_altered, 0);
    EXPECT_EQ(loaded.model.dcf_comment, "lab camera");
    EXPECT_EQ(loaded.model.dcf_date, "Mon Dec 21 02:51:54 2026");
    // A load that is committed runs the validation exactly once.
    EXPECT_EQ(loaded.validations, 1);
}

TEST(DcfLoad, AcceptsSectionsInAnyOrderWithCommentsAndUnknownSections) {
    // Marks come before values here, and the registers are listed in reverse, so neither the order
    // of sections nor that of entries may matter to the loader.
    const std::string text = "/ first\r\n" + HEADER + MARKS + "[NOTES]\r\nanything at all\r\n" +
                             lines_text({"[GENERAL_PARAMETERS]", "/ the total", "VDT_HTOTAL 0x35a",
                                         ""}) +
                             lines_text({"[REG_DIGIT]", "/ c", "BIG 1", "MODE 2", "HCOUNT 3",
                                         "CTRL 017", "/ end", "[EOF]"});
    const Loaded loaded = load_text(text);
    EXPECT_EQ(loaded.status, STATUS_WARN_REGISTERS);  // 214 parameters missing
    // 0x35a is 3 * 256 + 5 * 16 + 10 = 858.
    EXPECT_EQ(loaded.model.general_parameters[gp::VDT_HTOTAL].value, 858u);
    // A leading 0 makes a number octal: 017 is 1 * 8 + 7 = 15.
    EXPECT_EQ(loaded.model.registers[0].value, 15u);
    EXPECT_EQ(loaded.model.registers[3].value, 1u);
}

TEST(DcfLoad, WarningsAndMissingSections) {
    ProductModel before = make_model();
    before.registers[1].manually_altered = 1;
    // 0x77 differs from the 0x350 of make_model, so a reset to the register's default would not
    // pass for a kept value.
    before.registers[1].value = 0x77;

    // A register without value keeps its value; one without mark its mark.
    Loaded loaded = load_text(HEADER +
                                  lines_text({"[REG_DIGIT]", "CTRL 1", "MODE 2", "BIG 3", ""}) +
                                  lines_text({"[REG_MODIF_STATE]", "CTRL not_modified",
                                              "MODE not_modified", "BIG not_modified", "[EOF]"}),
                              before);
    EXPECT_EQ(loaded.status, STATUS_WARN_REGISTERS);
    EXPECT_EQ(loaded.model.registers[1].value, 0x77u);
    EXPECT_EQ(loaded.model.registers[1].manually_altered, 1);

    // Without marks every register counts as edited by hand.
    loaded = load_text(HEADER + DIGIT + "[EOF]");
    // Sections that are absent altogether, here the marks and the general parameters, give no
    // warning. The warning comes from a section that is there but lacks entries, as in the cases
    // before and after this one.
    EXPECT_EQ(loaded.status, 0u);
    for (const auto& reg : loaded.model.registers) EXPECT_EQ(reg.manually_altered, 1);

    // A DCF older than VDL_USE_DEFVAL derives it from the levels.
    loaded = load_text(HEADER + DIGIT + MARKS +
                       lines_text({"[GENERAL_PARAMETERS]", "VDL_AMPL 500", "[EOF]"}));
    EXPECT_EQ(loaded.status, STATUS_WARN_REGISTERS);
    EXPECT_EQ(loaded.model.general_parameters[gp::VDL_USE_DEFVAL].value, 0u);
}

TEST(DcfLoad, ResetsTheDescriptionToTheProductDefaults) {
    ProductModel before = make_model();
    before.general_parameters[gp::VDT_HTOTAL].value = 1234;
    // The text has no [GENERAL_PARAMETERS], yet the 1234 must go: a load starts the description
    // from the defaults and does not build on what was in the model.
    const Loaded loaded = load_text(HEADER + DIGIT + MARKS + "[EOF]", before);
    EXPECT_EQ(loaded.model.general_parameters[gp::VDT_HTOTAL].value,
              general_parameter_default(gp::VDT_HTOTAL));
}

TEST(DcfLoad, ForeignDcfGivesOnlyItsDescription) {
    ProductModel before = make_model();
    before.registers[0].manually_altered = 1;
    // Only the registers member is compared later, because the comment and the date do change with
    // a foreign DCF.
    const DcfState registers_before = state_of(before);
    const std::string text =
        lines_text({"[CONFIG_FILE]", "50CF", "OTHER-BOARD", "date", "other comment", ""}) +
        lines_text({"[GENERAL_PARAMETERS]", "GEN_MATCH_HW 1", "VDT_HTOTAL 900", "VDC_D_WD7 1",
                    "EXP_MD_EXT_OTH3 1", "EXP_MD_INT_OTH9 1", "GRB_HWTRG_OTH0 1",
                    "VDL_GAIN_IND 2", ""}) +
        // Another product's registers are passed over, even unknown ones.
        lines_text({"[REG_DIGIT]", "UNKNOWN_REG 0x1", "CTRL 0x1234", "[REG_MODIF_STATE]",
                    "UNKNOWN_REG whatever", "[EOF]"});
    // CTRL 0x1234 would be too wide for the 8-bit register of this product, and UNKNOWN_REG would
    // be malformed; neither fails here, as register entries are not checked once the product
    // differs.
    const Loaded loaded = load_text(text, before);
    ASSERT_EQ(loaded.status, STATUS_FOREIGN | STATUS_WARN_REGISTERS);
    EXPECT_EQ(state_of(loaded.model).registers, registers_before.registers);
    const auto& values = loaded.model.general_parameters;
    EXPECT_EQ(values[gp::VDT_HTOTAL].value, 900u);
    // The text gives these six parameters 1 or 2, yet they must come out as 0, while VDT_HTOTAL
    // keeps its 900. So a foreign description is taken over with exceptions.
    for (int index : {int(gp::GEN_MATCH_HW), int(gp::VDC_D_WD7), int(gp::EXP_MD_EXT_OTH3),
                      int(gp::EXP_MD_INT_OTH9), int(gp::GRB_HWTRG_OTH0), int(gp::VDL_GAIN_IND)})
        EXPECT_EQ(values[index].value, 0u) << general_parameter_name(index);
    EXPECT_EQ(loaded.model.dcf_comment, "other comment");
    EXPECT_EQ(loaded.validations, 1);
}

TEST(DcfLoad, FailuresLeaveTheModelAsItWas) {
    struct Case {
        const char* name;
        std::string text;
        Status status;
        int line;
    };
    const std::string tail = MARKS + "[EOF]";
    const Case cases[] = {
        {"wrong first line", "[CONFIG]\r\n50CF\r\n", ST_WRONG_HEADER, 1},
        {"wrong format tag", lines_text({"[CONFIG_FILE]", "51CF", ""}), ST_MALFORMED_LINE, 2},
        {"product line of 20 characters",
         lines_text({"[CONFIG_FILE]", "50CF", std::string(20, 'P'), "d", "c", ""}) + DIGIT + tail,
         ST_MALFORMED_LINE, 3},
        {"comment of 80 characters",
         lines_text({"[CONFIG_FILE]", "50CF", PRODUCT_ID, "d", std::string(80, 'c'), ""}) + DIGIT +
             tail,
         ST_MALFORMED_LINE, 5},
        {"unknown register", HEADER + lines_text({"[REG_DIGIT]", "CTRL 1", "NOPE 0x1", ""}) + tail,
         ST_MALFORMED_LINE, 8},
        {"register name with a blank",
         HEADER + lines_text({"[REG_DIGIT]", "H COUNT 0x1", ""}) + tail, ST_MALFORMED_LINE, 7},
        {"value missing", HEADER + lines_text({"[REG_DIGIT]", "CTRL", ""}) + tail,
         ST_MALFORMED_LINE, 7},
        {"bad number", HEADER + lines_text({"[REG_DIGIT]", "CTRL 0x1g", ""}) + tail,
         ST_MALFORMED_LINE, 7},
        {"number word too long", HEADER + lines_text({"[REG_DIGIT]", "CTRL 0x000000001", ""}) + tail,
         ST_LIMIT_EXCEEDED, 7},
        {"value wider than its register", HEADER + lines_text({"[REG_DIGIT]", "CTRL 0x100", ""}) +
                                              tail,
         ST_VALUE_TOO_WIDE, 7},
        {"register given twice",
         HEADER + lines_text({"[REG_DIGIT]", "CTRL 1", "HCOUNT 2", "MODE 3", "BIG 4", "CTRL 5", ""}) +
             tail,
         ST_MALFORMED_LINE, 11},
        {"unknown mark", HEADER + DIGIT + lines_text({"[REG_MODIF_STATE]", "CTRL edited", "[EOF]"}),
         ST_MALFORMED_LINE, 12},
        {"unknown parameter", HEADER + DIGIT + lines_text({"[GENERAL_PARAMETERS]", "NO_SUCH 1", ""}) +
                                  tail,
         ST_MALFORMED_LINE, 12},
        {"entry line of 120 characters",
         HEADER + lines_text({"[REG_DIGIT]", "CTRL" + std::string(113, ' ') + "0x1", ""}) + tail,
         ST_MALFORMED_LINE, 7},
        {"empty line", HEADER + DIGIT + "\r\n" + tail, ST_MALFORMED_LINE, 11},
        {"no end line", HEADER + DIGIT + MARKS, ST_MALFORMED_LINE, 16},
        {"no register values", HEADER + tail, ST_MISSING, 11},
    };
    // These edits differ from what the texts or the defaults would give, so a load that changed
    // the model before failing would be seen. The unknown register case, for one, reads CTRL 1
    // before it meets the bad line.
    ProductModel before = make_model();
    before.general_parameters[gp::VDT_HTOTAL].value = 1234;  // the user's unsaved edit
    before.registers[2].manually_altered = 1;
    before.dcf_comment = "unsaved comment";
    for (const Case& c : cases) {
        // A committed load sets this flag to 0 or 1, so a 7 that is still there afterwards proves
        // that the failed load did not write it.
        description_has_errors = 7;
        const Loaded loaded = load_text(c.text, before);
        EXPECT_EQ(loaded.status, c.status) << c.name;
        EXPECT_EQ(loaded.line, c.line) << c.name;
        EXPECT_TRUE(state_of(loaded.model) == state_of(before)) << c.name;
        EXPECT_EQ(loaded.validations, 0) << c.name;
        EXPECT_EQ(description_has_errors, 7) << c.name;
    }
    description_has_errors = 0;
}

TEST(DcfLoad, EntryLineOf119CharactersIsAccepted) {
    const Loaded loaded =
        load_text(HEADER + lines_text({"[REG_DIGIT]", "CTRL" + std::string(112, ' ') + "0x1", ""}) +
                  MARKS + "[EOF]");
    // The warning comes from HCOUNT, MODE and BIG having no value, not from the line, which has 4
    // + 112 + 3 = 119 characters.
    EXPECT_EQ(loaded.status, STATUS_WARN_REGISTERS);
    EXPECT_EQ(loaded.model.registers[0].value, 1u);
}

TEST(DcfLoad, CommittedLoadSetsTheErrorFlagFromTheValidation) {
    ValidationOutcome seen;
    ProductModel model = make_model();
    std::istringstream stream(HEADER + DIGIT + MARKS + "[EOF]");
    std::vector<std::string> progress;
    DcfValidationHooks hooks;
    // The text arrives as a view, so it is copied into a string to outlast the call.
    hooks.progress = [&progress](std::string_view text) { progress.emplace_back(text); };
    hooks.finished = [&seen](const ValidationOutcome& outcome) { seen = outcome; };
    description_has_errors = 7;
    ASSERT_EQ(load_dcf(model, stream, dcf_validation(hooks)), 0u);
    // The flag is compared with the outcome the hook received, so the test holds whether or not
    // the defaults of the small product validate without errors.
    EXPECT_EQ(description_has_errors, seen.count > 0 ? 1 : 0);
    EXPECT_FALSE(progress.empty());
    description_has_errors = 0;
}

TEST(DcfLoad, MissingFileFailsToOpenAndRecordsTheError) {
    ProductModel model = make_model();
    EXPECT_EQ(load_dcf(model, "/nonexistent/dir/none.dcf", dcf_validation()), ST_OPEN_FAILED);
    // The error number is kept apart from the status, which says only that the file did not open.
    EXPECT_EQ(last_file_error(), ENOENT);
}

}  // namespace
}  // namespace grabtune
