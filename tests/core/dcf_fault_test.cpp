// Every file operation of a save fails in turn: the status has the error bit,
// an existing DCF stays byte for byte as it was, and no partial file appears
// under the target's name.
#include <gtest/gtest.h>

#include <cerrno>
#include <iterator>
#include <vector>

#include "dcf_fixture.hpp"
#include "files/dcf.hpp"
#include "model/file_ops.hpp"

namespace grabtune {
namespace {

using namespace dcf_test;

struct FaultCase {
    FileOp op;
    const char* name;
    int error_number;
};

// Steps of every save.
constexpr FaultCase fault_cases[] = {
    {FileOp::create_temp, "create_temp", EACCES}, {FileOp::write, "write", ENOSPC},
    {FileOp::flush, "flush", ENOSPC},             {FileOp::sync, "sync", EIO},
    {FileOp::close, "close", EDQUOT},             {FileOp::rename, "rename", EXDEV},
};

// Steps of a save that replaces an existing file only.
constexpr FaultCase replace_fault_cases[] = {{FileOp::open_read, "open_read", EACCES},
                                             {FileOp::read, "read", EIO}};

class DcfSaveFaults : public ::testing::Test {
protected:
    void SetUp() override {
        clear_file_faults();
        // Syncing to the device adds nothing to what is tested and makes the
        // sweep over every write slow.
        file_ops().sync = [](std::FILE*) { return true; };
    }
    void TearDown() override { clear_file_faults(); }

    // Calls of `op` made by a save that succeeds.
    int calls_of_clean_save(FileOp op, bool replace) {
        ScratchDirectory dir;
        if (replace) save_dcf(model, dir.file("x.dcf"));
        const FileOps table = file_ops();
        clear_file_faults();
        file_ops() = table;
        EXPECT_EQ(save_dcf(model, dir.file("x.dcf")), 0u);
        const int calls = file_op_calls(op);
        clear_file_faults();
        file_ops() = table;
        return calls;
    }

    ProductModel model = make_model();
};

TEST_F(DcfSaveFaults, NewFileNeverAppearsAfterAFailedStep) {
    for (const FaultCase& fault : fault_cases) {
        const int calls = calls_of_clean_save(fault.op, false);
        ASSERT_GT(calls, 0) << fault.name;
        for (int nth = 1; nth <= calls; ++nth) {
            ScratchDirectory dir;
            inject_file_fault(fault.op, nth, fault.error_number);
            const Status status = save_dcf(model, dir.file("new.dcf"));
            EXPECT_EQ(status, ST_OPEN_FAILED) << fault.name << " #" << nth;
            EXPECT_TRUE(dir.entries().empty()) << fault.name << " #" << nth;
            EXPECT_EQ(last_file_error(), fault.error_number) << fault.name;
            inject_file_fault(fault.op, 0, 0);
        }
    }
}

TEST_F(DcfSaveFaults, ExistingFileStaysByteForByteAfterAFailedStep) {
    ScratchDirectory dir;
    const std::string path = dir.file("old.dcf");
    ProductModel old_model = make_model();
    old_model.dcf_comment = "the old file";
    ASSERT_EQ(save_dcf(old_model, path), 0u);
    const std::string old_content = read_file(path);
    model.registers[0].value = 0x55;

    std::vector<FaultCase> cases(std::begin(fault_cases), std::end(fault_cases));
    cases.insert(cases.end(), std::begin(replace_fault_cases), std::end(replace_fault_cases));
    for (const FaultCase& fault : cases) {
        const int calls = calls_of_clean_save(fault.op, true);
        ASSERT_GT(calls, 0) << fault.name;
        for (int nth = 1; nth <= calls; ++nth) {
            inject_file_fault(fault.op, nth, fault.error_number);
            const Status status = save_dcf(model, path);
            // The old file unread, or not wholly: the rewrite never saw its sections.
            const bool opening = fault.op == FileOp::create_temp || fault.op == FileOp::open_read ||
                                 fault.op == FileOp::read;
            const Status expected = opening ? ST_OPEN_FAILED | ST_MISSING : ST_REPLACE_FAILED;
            EXPECT_EQ(status, expected) << fault.name << " #" << nth;
            EXPECT_EQ(read_file(path), old_content) << fault.name << " #" << nth;
            EXPECT_EQ(dir.entries(), std::vector<std::string>{"old.dcf"}) << fault.name;
            EXPECT_EQ(last_file_error(), fault.error_number) << fault.name;
            inject_file_fault(fault.op, 0, 0);
        }
    }
    // And without a fault the same save goes through.
    EXPECT_EQ(save_dcf(model, path), 0u);
    EXPECT_NE(read_file(path), old_content);
}

TEST_F(DcfSaveFaults, FailedCleanUpLeavesOnlyTheTemporaryFileBehind) {
    ScratchDirectory dir;
    const std::string path = dir.file("old.dcf");
    ASSERT_EQ(save_dcf(model, path), 0u);
    const std::string old_content = read_file(path);
    inject_file_fault(FileOp::rename, 1, EXDEV);
    inject_file_fault(FileOp::remove, 1, EBUSY);
    EXPECT_EQ(save_dcf(model, path), ST_REPLACE_FAILED);
    EXPECT_EQ(read_file(path), old_content);
    const auto entries = dir.entries();
    ASSERT_EQ(entries.size(), 2u);
    EXPECT_TRUE(entries[0].starts_with(".old.dcf.")) << entries[0];
    EXPECT_EQ(entries[1], "old.dcf");
}

TEST_F(DcfSaveFaults, UnwritableDirectoryFailsToOpen) {
    EXPECT_EQ(save_dcf(model, "/nonexistent/dir/a.dcf"), ST_OPEN_FAILED);
    EXPECT_EQ(last_file_error(), ENOENT);
}

}  // namespace
}  // namespace grabtune
