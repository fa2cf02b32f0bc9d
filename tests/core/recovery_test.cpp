// The recovery DCF of an interrupted session: where it goes, its name, what
// counts as unsaved, the save and the notice the next start takes.
#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <optional>
#include <sys/stat.h>

#include "camera/validation.hpp"
#include "dcf_fixture.hpp"
#include "files/dcf.hpp"
#include "scoped_variable.hpp"
#include "shell/recovery.hpp"

namespace grabtune {
namespace {

namespace fs = std::filesystem;
using dcf_test::ScratchDirectory;

// An absolute XDG_STATE_HOME wins, and otherwise the folder is built below HOME. With neither, the
// result is empty, which save_recovery_dcf refuses with ST_OPEN_FAILED.
TEST(RecoveryDirectory, XdgStateHomeThenHomeThenNone) {
    struct Case {
        const char* xdg_state_home;
        const char* home;
        const char* expected;
    };
    const Case cases[] = {
        {"/x/state", "/home/u", "/x/state/grabtune"},
        {"state", "/home/u", "/home/u/.local/state/grabtune"},  // relative: unset
        {"", "/home/u", "/home/u/.local/state/grabtune"},
        {nullptr, "/home/u", "/home/u/.local/state/grabtune"},
        {nullptr, "", ""},
        {nullptr, nullptr, ""},
    };
    for (const Case& c : cases)
        EXPECT_EQ(recovery_directory(c.xdg_state_home, c.home), c.expected)
            << (c.xdg_state_home ? c.xdg_state_home : "(unset)") << ", " << (c.home ? c.home : "(unset)");
}

// Local time, taken here in UTC.
class RecoveryFileName : public ::testing::Test {
protected:
    void SetUp() override {
        // The variable must be set before tzset, which reads TZ into the C library; in the other
        // order the old zone would stay in force.
        tz_.emplace("TZ", "UTC");
        tzset();
    }
    void TearDown() override {
        // TZ has to be given back before tzset runs, or the tests after this one would keep UTC.
        tz_.reset();
        tzset();
    }
    // Optional, so that the variable can be released inside TearDown; as a plain member it would
    // last until the fixture is destroyed, after tzset.
    std::optional<test::ScopedVariable> tz_;
};

TEST_F(RecoveryFileName, TheNameHoldsTheProductAndTheTime) {
    const std::time_t when = 1798761599;  // 2026-12-31 23:59:59 UTC
    EXPECT_EQ(recovery_file_name("KESTREL-CX", when), "KESTREL-CX-20261231-235959.dcf");
    // Blank, slash and dot become underscores, while letters, digits and the hyphen stay. A slash
    // left in place would make the name point into another folder.
    EXPECT_EQ(recovery_file_name("A b/c.d_e", when), "A_b_c_d_e-20261231-235959.dcf");
    EXPECT_EQ(recovery_file_name("", 0), "-19700101-000000.dcf");
}

TEST(UnsavedChanges, AnyValueOfTheDescriptionOrTheRegistersCounts) {
    struct Case {
        const char* name;
        void (*change)(ProductModel&);
    };
    const Case cases[] = {
        {"a parameter", [](ProductModel& m) { m.general_parameters[gp::CT_LS].value ^= 1; }},
        {"a register", [](ProductModel& m) { m.registers[1].value = 0x351; }},
        {"a field", [](ProductModel& m) { m.registers[2].fields[1].value = 3; }},
        {"a manual-edit mark", [](ProductModel& m) { m.registers[0].manually_altered = 1; }},
    };
    for (const Case& c : cases) {
        ProductModel model = dcf_test::make_model();
        // mark_saved takes the present values as the state to compare with, so the single change
        // that follows is the only difference.
        mark_saved(model);
        EXPECT_FALSE(has_unsaved_changes(model)) << c.name;
        c.change(model);
        EXPECT_TRUE(has_unsaved_changes(model)) << c.name;
        mark_saved(model);
        EXPECT_FALSE(has_unsaved_changes(model)) << c.name;
    }
}

// A DCF of another product brings its description only: registers changed
// before it stay unsaved, a description changed before it does not.
TEST(UnsavedChanges, AForeignLoadMarksOnlyTheDescription) {
    ProductModel model = dcf_test::make_model();
    mark_saved(model);
    // One change in the registers and one in the description. The foreign load settles the second
    // only, so register 0 alone keeps the model unsaved until a load with status 0 settles both.
    model.registers[0].value = 0x13;
    model.general_parameters[gp::CT_LS].value ^= 1;
    mark_loaded(model, STATUS_FOREIGN);
    EXPECT_TRUE(has_unsaved_changes(model));
    mark_loaded(model, 0);
    EXPECT_FALSE(has_unsaved_changes(model));
}

TEST(RecoveryDcf, GoesIntoAPrivateFolderUnderANameOfItsOwnAndLoadsBack) {
    ScratchDirectory scratch;
    // None of the three levels exists yet, so the save has to create each of them, and each must
    // end up open to its owner only.
    const std::string folder = scratch.file("state/deeper/grabtune");
    ProductModel model = dcf_test::make_model();
    model.general_parameters[gp::CT_LS].value = 1;
    model.registers[1].value = 0x351;
    // One time serves both saves, which forces the same name twice; the second must step aside to
    // "-2" instead of replacing the first.
    const std::time_t when = std::time(nullptr);
    std::string first, second;
    ASSERT_EQ(save_recovery_dcf(model, folder, when, first), 0u);
    ASSERT_EQ(save_recovery_dcf(model, folder, when, second), 0u);
    EXPECT_EQ(first, folder + "/" + recovery_file_name("TESTBRD", when));
    // The last four characters are ".dcf", so the number goes in front of the extension.
    EXPECT_EQ(second, first.substr(0, first.size() - 4) + "-2.dcf");
    for (const char* part : {"state", "state/deeper", "state/deeper/grabtune"})
        EXPECT_EQ(fs::status(scratch.file(part)).permissions() & fs::perms::all, fs::perms::owner_all) << part;

    // A fresh model receives the load, so the changed values can only have come from the file.
    ProductModel loaded = dcf_test::make_model();
    ASSERT_FALSE(is_error(load_dcf(loaded, first, dcf_validation())));
    EXPECT_EQ(loaded.general_parameters[gp::CT_LS].value, 1u);
    EXPECT_EQ(loaded.registers[1].value, 0x351u);

    // The notice names the last one, once.
    EXPECT_EQ(take_recovery_notice(folder), second);
    // Taking the notice deletes it, which is why a second call gives nothing; the saved DCFs
    // themselves stay.
    EXPECT_FALSE(fs::exists(folder + "/" + RECOVERY_NOTICE));
    EXPECT_EQ(take_recovery_notice(folder), "");
    EXPECT_TRUE(fs::exists(first));
    EXPECT_TRUE(fs::exists(second));
}

TEST(RecoveryDcf, AFolderThatCannotBeMadeKeepsNothing) {
    ScratchDirectory scratch;
    dcf_test::write_file(scratch.file("state"), "a file in the folder's way");
    const ProductModel model = dcf_test::make_model();
    // Starts non-empty to show that a failed save clears the path and leaves no old name behind.
    std::string path = "before";
    // The folder is itself a file, has a file as its parent, or is not given at all.
    for (const std::string& folder : {scratch.file("state"), scratch.file("state/grabtune"), std::string()}) {
        EXPECT_EQ(save_recovery_dcf(model, folder, std::time(nullptr), path), ST_OPEN_FAILED) << folder;
        EXPECT_EQ(path, "") << folder;
    }
    EXPECT_EQ(scratch.entries(), std::vector<std::string>{"state"});
}

// A notice whose file has gone, or that names anything but a file of the
// folder, gives nothing and goes; one that is no file is not opened.
TEST(RecoveryNotice, OnlyAFileOfTheFolderIsNamed) {
    ScratchDirectory scratch;
    const std::string notice = scratch.file(RECOVERY_NOTICE);
    // This file exists so that a reader which merely dropped the "../" from the notice would find
    // it and be caught.
    dcf_test::write_file(scratch.file("kept.dcf"), "x");
    fs::create_directory(scratch.file("folder.dcf"));
    for (const char* text : {"gone.dcf\r\n", "../kept.dcf\r\n", "folder.dcf\r\n", "\r\n", ""}) {
        // Written anew each round, since the call below removes it even when it names nothing
        // usable.
        dcf_test::write_file(notice, text);
        EXPECT_EQ(take_recovery_notice(scratch.path), "") << text;
        EXPECT_FALSE(fs::exists(notice)) << text;
    }
    dcf_test::write_file(notice, "kept.dcf");  // no line end
    EXPECT_EQ(take_recovery_notice(scratch.path), scratch.file("kept.dcf"));
    // mkfifo needs the name to be free, which the call before has seen to. Opening a FIFO for
    // reading normally blocks until a writer comes, so a reader that opened it would hang here.
    ASSERT_EQ(mkfifo(notice.c_str(), 0600), 0);
    EXPECT_EQ(take_recovery_notice(scratch.path), "");
    EXPECT_EQ(take_recovery_notice(""), "");
}

}  // namespace
}  // namespace grabtune
