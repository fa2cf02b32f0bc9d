/*
 * Saves small models with save_dcf into scratch directories and checks the bytes, status,
 * permissions and directory entries that result. A save to a new name writes the whole layout from
 * the model. A save over an existing file goes through that file's sections, keeps what the user
 * added where it can, and refuses files of another product or without a sound DCF structure. Two
 * saves in a row therefore cover both paths, a pattern that many tests here use. Dates differ
 * between saves, so contents are compared through without_date.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <regex>

#include "camera/validation.hpp"
#include "dcf_fixture.hpp"
#include "files/dcf.hpp"
#include "files/replacement.hpp"
#include "model/status.hpp"
#include "scoped_variable.hpp"

namespace grabtune {
namespace {

using namespace dcf_test;

// Names fill 27 columns; in a value line two more blanks follow, in a mark line the mark comes
// directly after. The name must not be longer than 27 characters, because the subtraction is
// unsigned.
std::string padded(const std::string& name) { return name + std::string(27 - name.size(), ' '); }

// Everything but the date line, which carries the time of each save.
std::vector<std::string> without_date(const std::string& text) {
    auto lines = split_lines(text);
    // The date is the fourth line only while [CONFIG_FILE] is the first, so texts with a comment
    // above the header cannot be compared this way.
    if (lines.size() > 3) lines.erase(lines.begin() + 3);
    return lines;
}

ProductModel edited_model() {
    ProductModel model = make_model();
    // 858 is written as 0x35a, the form the tests below look for.
    model.general_parameters[gp::VDT_HTOTAL].value = 858;
    model.general_parameters[gp::GEN_MATCH_HW].value = 1;
    model.registers[0].value = 0x1f;
    model.registers[0].manually_altered = 1;
    model.dcf_comment = "RS-170 test camera";
    return model;
}

TEST(DcfSave, NewFileHasTheExactLayout) {
    ScratchDirectory dir;
    const std::string path = dir.file("new.dcf");
    ASSERT_EQ(save_dcf(edited_model(), path), 0u);
    const std::string text = read_file(path);
    // A new file has no line end after [EOF]; a file that was replaced does have one.
    ASSERT_TRUE(text.ends_with("\r\n[EOF]"));
    EXPECT_EQ(text.find("\n"), text.find("\r\n") + 1) << "every line end is CR LF";

    const auto lines = split_lines(text);
    // The first 9 lines are the five of the header, the three of [INFO_FILE_REV] and the
    // [GENERAL_PARAMETERS] title. Then come 215 parameters, two register sections of a title and
    // four lines each, and [EOF], 235 lines in all.
    ASSERT_EQ(lines.size(), 9u + 215u + 5u + 5u + 1u);
    EXPECT_EQ(lines[0], "[CONFIG_FILE]");
    EXPECT_EQ(lines[1], "50CF");
    EXPECT_EQ(lines[2], PRODUCT_ID);
    EXPECT_TRUE(std::regex_match(lines[3], std::regex("[A-Z][a-z]{2} [A-Z][a-z]{2} [0-9]{2} "
                                                      "[0-9]{2}:[0-9]{2}:[0-9]{2} [0-9]{4}")))
        << lines[3];
    EXPECT_EQ(lines[4], "RS-170 test camera");
    EXPECT_EQ(lines[5], "[INFO_FILE_REV]");
    EXPECT_EQ(lines[6], "1.02");
    EXPECT_EQ(lines[7], "TESTBRD");
    EXPECT_EQ(lines[8], "[GENERAL_PARAMETERS]");
    EXPECT_EQ(lines[9], padded("GEN_MATCH_HW") + "  0x1");
    // Parameters are written in the order of their gp index, so 9 plus the index is the line of a
    // parameter.
    EXPECT_EQ(lines[9 + gp::VDT_HTOTAL], padded("VDT_HTOTAL") + "  0x35a");
    // The name in the file has an ampersand, which the constant's name cannot have.
    EXPECT_EQ(lines[9 + gp::PCK_CAM_R_AND_G], padded("PCK_CAM_R&G") + "  0x0");
    // 9 + 215 = 224, the line after the last parameter.
    EXPECT_EQ(lines[224], "[REG_DIGIT]");
    EXPECT_EQ(lines[225], "CTRL" + std::string(23, ' ') + "  0x1f");
    EXPECT_EQ(lines[227], padded("MODE") + "  0x21");
    EXPECT_EQ(lines[228], padded("BIG") + "  0xdeadbeef");
    EXPECT_EQ(lines[229], "[REG_MODIF_STATE]");
    EXPECT_EQ(lines[230], padded("CTRL") + "manually_altered");
    EXPECT_EQ(lines[231], padded("HCOUNT") + "not_modified");
    EXPECT_EQ(lines[234], "[EOF]");

    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    // The mask can be read only by setting it, so it is set to 0 and put back at once.
    const mode_t mask = ::umask(0);
    ::umask(mask);
    // The file gets the rights of any newly created file: a mask of 022 gives 0644.
    EXPECT_EQ(info.st_mode & 0777, 0666 & ~mask);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"new.dcf"});
}

TEST(DcfSave, DateIsEnglishAndTwentyFourCharacters) {
    {
        // The date is formatted in local time, so the zone is fixed for the test. The inner block
        // ends before the last tzset, so that tz is destroyed first and the C library then rereads
        // the variable as it stands.
        test::ScopedVariable tz("TZ", "UTC");
        ::tzset();
        EXPECT_EQ(format_dcf_date(0), "Thu Jan 01 00:00:00 1970");
        // 1797821514 is 20808 days and 10314 seconds, and 10314 is 2 * 3600 + 51 * 60 + 54, hence
        // 02:51:54.
        EXPECT_EQ(format_dcf_date(1797821514), "Mon Dec 21 02:51:54 2026");
    }
    ::tzset();
}

TEST(DcfSave, SavingOverOwnFileGivesSameContentWithEofLineEnd) {
    ScratchDirectory dir;
    const std::string path = dir.file("same.dcf");
    const ProductModel model = edited_model();
    ASSERT_EQ(save_dcf(model, path), 0u);
    const std::string first = read_file(path);
    ASSERT_EQ(save_dcf(model, path), 0u);
    const std::string second = read_file(path);
    // This has to be checked on the raw text, as split_lines drops the difference in the last line
    // end and the comparison below would not show it.
    EXPECT_TRUE(second.ends_with("[EOF]\r\n"));
    EXPECT_EQ(without_date(first), without_date(second));
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"same.dcf"});
}

TEST(DcfSave, ReplacementKeepsTheFilePermissions) {
    ScratchDirectory dir;
    const std::string path = dir.file("perm.dcf");
    ASSERT_EQ(save_dcf(make_model(), path), 0u);
    // Under a mask of 022 a new file would have 0644, so 0640 after the second save shows that the
    // rights came from the replaced file.
    ASSERT_EQ(::chmod(path.c_str(), 0640), 0);
    ASSERT_EQ(save_dcf(make_model(), path), 0u);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 0777, 0640u);
}

TEST(DcfSave, RoundTripGivesTheSameEntries) {
    ScratchDirectory dir;
    ProductModel model = edited_model();
    // Changes beyond those of edited_model, so that a register with fields and a mark on the last
    // register make the trip too.
    model.registers[2].value = 0x5a;
    model.registers[3].manually_altered = 1;
    ASSERT_EQ(save_dcf(model, dir.file("a.dcf")), 0u);

    // Starts from the unedited model of the same product, so each edited value that matches below
    // must have come from the file.
    ProductModel loaded = make_model();
    ASSERT_FALSE(is_error(load_dcf(loaded, dir.file("a.dcf"), dcf_validation())));
    for (int i = 0; i < GENERAL_PARAMETER_COUNT; ++i)
        EXPECT_EQ(loaded.general_parameters[i].value, model.general_parameters[i].value) << i;
    for (int i = 0; i < model.register_count(); ++i) {
        EXPECT_EQ(loaded.registers[i].value, model.registers[i].value) << i;
        EXPECT_EQ(loaded.registers[i].manually_altered, model.registers[i].manually_altered) << i;
    }
    EXPECT_EQ(loaded.dcf_comment, "RS-170 test camera");

    // Saving what was loaded must give the same text again, which also catches differences in
    // entries the loops above do not compare.
    ASSERT_EQ(save_dcf(loaded, dir.file("b.dcf")), 0u);
    EXPECT_EQ(without_date(read_file(dir.file("a.dcf"))),
              without_date(read_file(dir.file("b.dcf"))));
}

// An old file as a user may have edited it: comments in every section and a
// section of the user's own.
std::string annotated_dcf(const ProductModel& model, const ScratchDirectory& dir) {
    EXPECT_EQ(save_dcf(model, dir.file("plain.dcf")), 0u);
    std::string text = read_file(dir.file("plain.dcf"));
    // Inserts at the first place the anchor is found, so for HCOUNT that is [REG_DIGIT] and not
    // the marks. The assertion leaves only the lambda, which is allowed because it returns
    // nothing.
    auto insert_before = [&text](const std::string& anchor, const std::string& lines) {
        const auto at = text.find(anchor);
        ASSERT_NE(at, std::string::npos) << anchor;
        text.insert(at, lines);
    };
    text.insert(0, "/ made for the lab camera\r\n");
    insert_before(padded("VDT_HTOTAL"), "/ total from the camera's data sheet\r\n");
    insert_before(padded("HCOUNT"), "/ dropped with the old line\r\n");
    insert_before("[EOF]", "[MY_NOTES]\r\n/ kept as written\r\nlens 25 mm, f/1.4\r\n");
    return text;
}

TEST(DcfSave, UnknownSectionAndCommentsSurviveTwoSaves) {
    ScratchDirectory dir;
    const ProductModel model = edited_model();
    const std::string path = dir.file("notes.dcf");
    write_file(path, annotated_dcf(model, dir));
    ASSERT_EQ(save_dcf(model, path), 0u);
    // The second save reads what the first one wrote, so the user's lines must also survive in the
    // form the save itself gives them.
    ASSERT_EQ(save_dcf(model, path), 0u);
    const auto lines = split_lines(read_file(path));
    ASSERT_GE(lines.size(), 10u);
    EXPECT_EQ(lines[0], "/ made for the lab camera");
    EXPECT_EQ(lines[1], "[CONFIG_FILE]");
    const auto htotal = std::find(lines.begin(), lines.end(), padded("VDT_HTOTAL") + "  0x35a");
    ASSERT_NE(htotal, lines.end());
    // A comment stays directly above its parameter, though the parameter line itself is written
    // anew.
    EXPECT_EQ(*(htotal - 1), "/ total from the camera's data sheet");
    // Register sections are replaced as a whole from the model, so comments inside them are lost.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), "/ dropped with the old line"), 0);
    const auto notes = std::find(lines.begin(), lines.end(), "[MY_NOTES]");
    ASSERT_NE(notes, lines.end());
    EXPECT_EQ(*(notes + 1), "/ kept as written");
    EXPECT_EQ(*(notes + 2), "lens 25 mm, f/1.4");
    EXPECT_EQ(lines.back(), "[EOF]");
}

TEST(DcfSave, ParametersOutOfOrderKeepTheirCommentsAtTheSectionEnd) {
    ScratchDirectory dir;
    const ProductModel model = edited_model();
    ASSERT_EQ(save_dcf(model, dir.file("order.dcf")), 0u);
    std::string text = read_file(dir.file("order.dcf"));
    // Move the first define value behind the second, with a comment of its own.
    const auto first_at = text.find(padded("DEF_VAL0"));
    // The 2 takes the CR LF along, so that the line can be cut out and put back whole.
    const std::string first = text.substr(first_at, text.find("\r\n", first_at) + 2 - first_at);
    text.erase(first_at, first.size());
    const auto second_end = text.find("\r\n", text.find(padded("DEF_VAL1"))) + 2;
    text.insert(second_end, "/ about DEF_VAL0\r\n" + first);
    write_file(dir.file("order.dcf"), text);

    // The file is still saved; the status only warns that lines did not stand where they were
    // expected.
    EXPECT_EQ(save_dcf(model, dir.file("order.dcf")), STATUS_WARN_LINES);
    const auto lines = split_lines(read_file(dir.file("order.dcf")));
    const auto section_end = std::find(lines.begin(), lines.end(), "[REG_DIGIT]");
    ASSERT_NE(section_end, lines.end());
    // The comment has lost its place, since DEF_VAL0 goes back to its own position; it ends up
    // after OPT_GEN9, the last parameter, instead of being dropped.
    EXPECT_EQ(*(section_end - 1), "/ about DEF_VAL0");
    EXPECT_TRUE((section_end - 2)->starts_with(padded("OPT_GEN9")));
    // The displaced line must not be copied in addition to the new one. The blank after the name
    // keeps longer names with the same beginning out of the count.
    EXPECT_EQ(std::count_if(lines.begin(), lines.end(),
                            [](const std::string& line) { return line.starts_with("DEF_VAL0 "); }),
              1);
}

TEST(DcfSave, RegisterSectionsOfAnotherLengthWarn) {
    struct Case {
        const char* name;
        std::string old_digit;  // the old [REG_DIGIT] section's body
        Status status;
    };
    // The values 1 to 4 are not those of the model, so an old value that got through would show in
    // the comparison with the fresh file.
    const std::string four = padded("CTRL") + "  0x1\r\n" + padded("HCOUNT") + "  0x2\r\n" +
                             padded("MODE") + "  0x3\r\n" + padded("BIG") + "  0x4\r\n";
    const Case cases[] = {
        {"as many", four, 0},
        {"one fewer", four.substr(0, four.rfind(padded("BIG"))), STATUS_WARN_LINES},
        {"one more", four + padded("GONE") + "  0x5\r\n", STATUS_WARN_LINES},
        {"trailing comment", four + "/ end\r\n", 0},
    };
    const ProductModel model = edited_model();
    for (const Case& c : cases) {
        ScratchDirectory dir;
        const std::string path = dir.file("regs.dcf");
        ASSERT_EQ(save_dcf(model, dir.file("fresh.dcf")), 0u);
        std::string text = read_file(dir.file("fresh.dcf"));
        // 13 is the length of the title, 11 characters, and its CR LF, so the replacement starts
        // at the first entry.
        const auto begin = text.find("[REG_DIGIT]\r\n") + 13;
        text.replace(begin, text.find("[REG_MODIF_STATE]") - begin, c.old_digit);
        write_file(path, text);
        EXPECT_EQ(save_dcf(model, path), c.status) << c.name;
        // Whatever the old section held, the result is the one of a fresh save: the surplus GONE
        // line and the trailing comment are gone, and the missing BIG line is back. Only the
        // status tells the cases apart.
        EXPECT_EQ(without_date(read_file(path)),
                  without_date(read_file(dir.file("fresh.dcf")) + "\r\n"))
            << c.name;
    }
}

TEST(DcfSave, RefusalsLeaveTheExistingFileUntouched) {
    struct Case {
        const char* name;
        std::string content;
        Status status;
    };
    const std::string body = lines_text({"[REG_DIGIT]", "CTRL 0x1", "[EOF]", ""});
    const std::string good_header =
        lines_text({"[CONFIG_FILE]", "50CF", PRODUCT_ID, "Mon Dec 21 02:51:54 2026", "c", ""});
    // A file may be replaced only if it reads through to [EOF] as a DCF of the same product with
    // register values. Text with an end line but no DCF sections is missing something; without the
    // end line it is malformed. The status codes are not those of a load throughout: a wrong
    // format tag gives ST_REPLACE_NOT_DCF here and ST_MALFORMED_LINE there.
    const Case cases[] = {
        {"another product",
         lines_text({"[CONFIG_FILE]", "50CF", "OTHER-BOARD", "date", "c", ""}) + body,
         ST_REPLACE_FOREIGN},
        {"not a DCF", lines_text({"[CONFIG_FILE]", "60BF", PRODUCT_ID, "d", "c", ""}) + body,
         ST_REPLACE_NOT_DCF},
        {"text with an end line", lines_text({"some notes", "[EOF]", ""}), ST_MISSING},
        {"text without an end line", lines_text({"some notes", "more notes", ""}),
         ST_MALFORMED_LINE},
        {"section in the header",
         lines_text({"[CONFIG_FILE]", "50CF", PRODUCT_ID, "[REG_DIGIT]", "c", ""}) + body,
         ST_MALFORMED_LINE},
        {"section given twice",
         good_header + lines_text({"[INFO_FILE_REV]", "r", "[INFO_FILE_REV]", ""}) + body,
         ST_WRONG_HEADER},
        {"no register values", good_header + lines_text({"[EOF]", ""}), ST_MISSING},
        {"line too long", good_header + std::string(120, 'x') + "\r\n" + body,
         ST_MALFORMED_LINE},
        {"empty line", good_header + "\r\n" + body, ST_MALFORMED_LINE},
    };
    for (const Case& c : cases) {
        ScratchDirectory dir;
        const std::string path = dir.file("old.dcf");
        write_file(path, c.content);
        EXPECT_EQ(save_dcf(edited_model(), path), c.status) << c.name;
        EXPECT_EQ(read_file(path), c.content) << c.name;
        // A refusal must not leave a temporary file beside the target either.
        EXPECT_EQ(dir.entries(), std::vector<std::string>{"old.dcf"}) << c.name;
    }
}

TEST(DcfSave, UsersTmpTmpFileSurvivesAndADcfCalledTmpTmpCanBeSaved) {
    ScratchDirectory dir;
    // The name stands for a user's file that a save with a fixed temporary name would overwrite.
    write_file(dir.file("tmp.tmp"), "the user's own notes\n");
    const ProductModel model = edited_model();
    ASSERT_EQ(save_dcf(model, dir.file("cam.dcf")), 0u);
    ASSERT_EQ(save_dcf(model, dir.file("cam.dcf")), 0u);
    EXPECT_EQ(read_file(dir.file("tmp.tmp")), "the user's own notes\n");

    ScratchDirectory other;
    // Here the target itself has that name, once as a new file and once as one to be replaced.
    ASSERT_EQ(save_dcf(model, other.file("tmp.tmp")), 0u);
    ASSERT_EQ(save_dcf(model, other.file("tmp.tmp")), 0u);
    EXPECT_EQ(without_date(read_file(other.file("tmp.tmp"))),
              without_date(read_file(dir.file("cam.dcf"))));
    EXPECT_EQ(other.entries(), std::vector<std::string>{"tmp.tmp"});
}

// Named after the file it replaces, so that one left by a crash says what it
// was to become.
TEST(DcfSave, TemporaryFileGoesBesideTheTargetNamedAfterIt) {
    const std::string longest(255, 'n');  // as long as a folder entry may be
    const std::pair<std::string, std::string> cases[] = {
        {"dcf/cams/a.dcf", "dcf/cams/.a.dcf."},
        {"/a.dcf", "/.a.dcf."},
        {"a.dcf", ".a.dcf."},
        {"dir/" + longest, "dir/." + longest.substr(0, 247) + "."},
    };
    // The name is cut so that the temporary one still fits: a dot, 247 characters and a dot make
    // 249, which leaves 6 of the 255 for the part that makes it unique.
    for (const auto& [path, prefix] : cases) EXPECT_EQ(temp_file_prefix(path), prefix) << path;

    ScratchDirectory named;
    ASSERT_EQ(save_dcf(edited_model(), named.file(longest)), 0u);
    ASSERT_EQ(save_dcf(edited_model(), named.file(longest)), 0u);
    EXPECT_EQ(named.entries(), std::vector<std::string>{longest});

    ScratchDirectory dir;
    char previous[4096];
    // The working directory belongs to the whole process, so it is remembered here and restored
    // below.
    ASSERT_NE(::getcwd(previous, sizeof previous), nullptr);
    ASSERT_EQ(::chdir(dir.path.c_str()), 0);
    // Both statuses are stored and checked only after the way back, because an assertion that
    // ended the test here would leave later tests in a directory that has been removed.
    const Status first = save_dcf(edited_model(), "here.dcf");
    const Status second = save_dcf(edited_model(), "here.dcf");
    ASSERT_EQ(::chdir(previous), 0);
    EXPECT_EQ(first, 0u);
    EXPECT_EQ(second, 0u);
    EXPECT_EQ(dir.entries(), std::vector<std::string>{"here.dcf"});
}

TEST(DcfSave, MissingSectionsAreAppendedToAnOldFile) {
    ScratchDirectory dir;
    const std::string path = dir.file("short.dcf");
    write_file(path, lines_text({"[CONFIG_FILE]", "50CF", PRODUCT_ID, "d", "c", "[REG_DIGIT]",
                                 "CTRL 0x1", "HCOUNT 0x2", "MODE 0x3", "BIG 0x4", "[EOF]"}));
    // Adding whole sections gives no warning, unlike register sections with a different number of
    // lines. [REG_DIGIT] is the one that may not be missing, as the refusals above show.
    ASSERT_EQ(save_dcf(edited_model(), path), 0u);
    const auto lines = split_lines(read_file(path));
    const auto at = [&lines](const std::string& line) {
        return std::find(lines.begin(), lines.end(), line) - lines.begin();
    };
    // Existing sections keep their place and the missing ones follow, with [INFO_FILE_REV] last,
    // whereas a new file has it right after the header.
    EXPECT_LT(at("[REG_DIGIT]"), at("[GENERAL_PARAMETERS]"));
    EXPECT_LT(at("[GENERAL_PARAMETERS]"), at("[REG_MODIF_STATE]"));
    EXPECT_LT(at("[REG_MODIF_STATE]"), at("[INFO_FILE_REV]"));
    EXPECT_EQ(lines.back(), "[EOF]");
    // The title is followed by the revision and then the product name, hence 2.
    EXPECT_EQ(lines[at("[INFO_FILE_REV]") + 2], "TESTBRD");
}

}  // namespace
}  // namespace grabtune
