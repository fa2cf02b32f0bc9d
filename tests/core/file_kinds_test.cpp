// Names that are not regular files, and files that fail to read, in every
// reader and in the save: a status, never an exception, a hang or a read
// without end, and a save never destroys what the name stands for.
#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <unistd.h>

#include <cerrno>
#include <csignal>
#include <chrono>
#include <climits>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <functional>
#include <future>
#include <memory>
#include <string>

#include "camera/validation.hpp"
#include "dcf_fixture.hpp"
#include "files/dcf.hpp"
#include "files/product_info.hpp"
#include "model/file_ops.hpp"
#include "scoped_variable.hpp"
#include "shell/configuration.hpp"
#include "shell/desktop_file.hpp"
#include "shell/product_list.hpp"
#include "shell/shell_state.hpp"

namespace grabtune {
namespace {

using namespace dcf_test;
namespace fs = std::filesystem;

using Reader = std::function<Status(const std::string& path)>;

struct NamedReader {
    const char* name;
    Reader read;
};

const NamedReader readers[] = {
    {"load_dcf",
     [](const std::string& path) {
         ProductModel model = make_model();
         return load_dcf(model, path, dcf_validation());
     }},
    {"load_product_info",
     [](const std::string& path) {
         ProductModel model;
         create(model);
         return load_product_info(model, path);
     }},
    {"read_product_document",
     [](const std::string& path) {
         ProductList list;
         return read_product_document(path, list);
     }},
};

// Runs `action` on the FIFO at `fifo`; should it still wait for a writer
// after a few seconds, the test fails and a writer comes and goes, so that
// the action ends.
Status with_time_out(const std::string& fifo, const std::function<Status()>& action) {
    auto result = std::async(std::launch::async, action);
    if (result.wait_for(std::chrono::seconds(3)) == std::future_status::timeout) {
        ADD_FAILURE() << "still waiting on the FIFO " << fifo;
        const int fd = ::open(fifo.c_str(), O_WRONLY);
        if (fd >= 0) ::close(fd);
    }
    return result.get();
}

class FileKinds : public ::testing::Test {
protected:
    void SetUp() override {
        clear_file_faults();
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        fs::create_directory(folder);
    }
    void TearDown() override { clear_file_faults(); }

    ScratchDirectory dir;
    const std::string fifo = dir.file("fifo");
    const std::string folder = dir.file("folder");
    const std::string device = dir.file("zero");

    // Makes `device`, a node of the test's own (as /dev/zero): a reader or
    // writer that went wrong must not touch the system's. False where the
    // system does not let the test make one.
    bool make_device() {
        if (::mknod(device.c_str(), S_IFCHR | 0666, ::makedev(1, 5)) == 0) return true;
        std::printf("not allowed to make a device node here: no device case\n");
        return false;
    }
};

TEST_F(FileKinds, ReadersRefuseWhatIsNoRegularFileUnopened) {
    struct Case {
        const char* what;
        std::string path;
        int error_number;
    };
    std::vector<Case> cases = {{"folder", folder, EISDIR}, {"FIFO", fifo, EINVAL}};
    if (make_device()) cases.push_back({"device", device, EINVAL});
    for (const NamedReader& reader : readers) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(reader.name) + " on a " + c.what);
            line_number = 7;
            EXPECT_EQ(with_time_out(fifo, [&] { return reader.read(c.path); }), ST_OPEN_FAILED);
            EXPECT_EQ(line_number, 0);
            EXPECT_EQ(last_file_error(), c.error_number);
        }
    }
}

TEST_F(FileKinds, AReadThatFailsPartWayFailsTheReaderAtTheLineReached) {
    // More than one piece of the file buffer: comment lines, which every
    // reader skips, ahead of a valid DCF.
    std::string text;
    while (text.size() < 100 * 1024) text += "/ a comment line that pads the file out\r\n";
    ScratchDirectory source;
    ProductModel model = make_model();
    ASSERT_EQ(save_dcf(model, source.file("cam.dcf")), 0u);
    write_file(dir.file("cam.dcf"), text + read_file(source.file("cam.dcf")));
    for (const NamedReader& reader : readers) {
        SCOPED_TRACE(reader.name);
        for (int nth : {1, 2}) {
            inject_file_fault(FileOp::read, nth, EIO);
            EXPECT_EQ(reader.read(dir.file("cam.dcf")), ST_OPEN_FAILED) << "read #" << nth;
            EXPECT_EQ(last_file_error(), EIO);
            if (nth == 1) EXPECT_EQ(line_number, 1);
            else EXPECT_GT(line_number, 1000);
            clear_file_faults();
        }
    }
    // The kernel's own read error, past the open: a process's memory at
    // address 0.
    for (const NamedReader& reader : readers) {
        EXPECT_EQ(reader.read("/proc/self/mem"), ST_OPEN_FAILED) << reader.name;
        EXPECT_EQ(line_number, 1) << reader.name;
    }
}

// The menu file and the configuration file go through the same seam: a
// folder, a device or a FIFO under their name, or a read that fails, gives
// no menu (the start-up's message) and no configuration (the directories'
// defaults), without waiting or reading without end.
TEST_F(FileKinds, NoMenuAndNoConfigurationComeFromWhatIsNoReadableFile) {
    write_file(dir.file("desktop.vvd"), read_file(GRABTUNE_DATA_DIR "/desktop.vvd"));
    write_file(dir.file("good.cfg"), "/dcf/\r\n/grab/\r\n");
    fs::create_directory(dir.file("config"));
    const std::string configuration = dir.file("config/grabtune.cfg");
    const test::ScopedVariable xdg("XDG_CONFIG_HOME", dir.file("config"));
    const std::string here = current_directory_text();

    struct Case {
        const char* what;
        std::string menu, configuration;  // the configuration file is a link to the second
        bool read_fails;
    };
    std::vector<Case> cases = {
        {"folder", folder, folder, false},
        {"FIFO", fifo, fifo, false},
        {"failed read", dir.file("desktop.vvd"), dir.file("good.cfg"), true},
        {"readable", dir.file("desktop.vvd"), dir.file("good.cfg"), false},
    };
    if (make_device()) cases.push_back({"device", device, device, false});
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const bool readable = std::string(c.what) == "readable";
        // The menu is read whole: its read after the text fails; the
        // configuration's two lines are taken from its first read.
        if (c.read_fails) inject_file_fault(FileOp::read, 2, EIO);
        std::string error;
        std::unique_ptr<ui::DesignerLibrary> menu;
        with_time_out(fifo, [&] {
            menu = dl_open(c.menu, error);
            return Status{0};
        });
        EXPECT_EQ(menu != nullptr, readable) << error;
        if (!readable) {
            EXPECT_EQ(error, c.menu + " cannot be read");
        }

        fs::remove(configuration);
        fs::create_symlink(c.configuration, configuration);
        if (c.read_fails) inject_file_fault(FileOp::read, 1, EIO);
        with_time_out(fifo, [] {
            read_configuration();
            return Status{0};
        });
        EXPECT_EQ(dcf_directory, readable ? "/dcf/" : here);
        clear_file_faults();
    }
}

TEST_F(FileKinds, ALoadCutShortByAReadErrorChangesNothing) {
    ProductModel model = make_model();
    model.registers[0].value = 0x55;
    ASSERT_EQ(save_dcf(model, dir.file("cam.dcf")), 0u);
    ProductModel loaded = make_model();
    // The DCF ends with "[EOF]" and no line end: the read after it fails.
    inject_file_fault(FileOp::read, 2, EIO);
    EXPECT_EQ(load_dcf(loaded, dir.file("cam.dcf"), dcf_validation()), ST_OPEN_FAILED);
    EXPECT_EQ(loaded.registers[0].value, 0x12u);
}

// The device is the fixture's own node, never the system's: a save that
// went wrong would replace it.
TEST_F(FileKinds, SaveRefusesATargetThatIsNoRegularFile) {
    const ProductModel model = make_model();
    std::vector<std::string> targets = {folder, dir.path, fifo};
    std::vector<std::string> left = {"fifo", "folder"};
    const bool has_device = make_device();
    if (has_device) {
        targets.push_back(device);
        left.push_back("zero");
    }
    for (const std::string& target : targets) {
        SCOPED_TRACE(target);
        EXPECT_EQ(with_time_out(fifo, [&] { return save_dcf(model, target); }), ST_REPLACE_FAILED);
    }
    EXPECT_TRUE(fs::is_directory(folder));
    EXPECT_TRUE(fs::is_fifo(fifo));
    EXPECT_EQ(dir.entries(), left);
    EXPECT_EQ(fs::is_character_file(device), has_device);
}

TEST_F(FileKinds, SaveRefusesAReadOnlyDcfAndLeavesIt) {
    const std::string path = dir.file("cam.dcf");
    ProductModel model = make_model();
    ASSERT_EQ(save_dcf(model, path), 0u);
    ASSERT_EQ(::chmod(path.c_str(), 0444), 0);
    const std::string before = read_file(path);
    model.registers[0].value = 0x55;
    EXPECT_EQ(save_dcf(model, path), ST_REPLACE_FAILED);
    EXPECT_EQ(read_file(path), before);
    struct stat info {};
    ASSERT_EQ(::stat(path.c_str(), &info), 0);
    EXPECT_EQ(info.st_mode & 07777, 0444u);
    EXPECT_EQ(dir.entries(), (std::vector<std::string>{"cam.dcf", "fifo", "folder"}));
}

// Another user's DCF in a folder this user may write: renaming over it would
// work, deleting it as such would not be the user's to do.
TEST_F(FileKinds, SaveRefusesAnotherUsersDcf) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs to run as root to act as another user";
    const std::string path = dir.file("cam.dcf");
    ProductModel model = make_model();
    ASSERT_EQ(save_dcf(model, path), 0u);
    ASSERT_EQ(::chmod(dir.path.c_str(), 0777), 0);
    const std::string before = read_file(path);
    EXPECT_EXIT(
        {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0) std::_Exit(2);
            std::_Exit(save_dcf(model, path) == ST_REPLACE_FAILED ? 0 : 1);
        },
        ::testing::ExitedWithCode(0), "");
    EXPECT_EQ(read_file(path), before);
}

TEST_F(FileKinds, SaveThroughALinkWritesTheFileItNames) {
    fs::create_directory(dir.file("real"));
    const std::string real = dir.file("real/cam.dcf");
    ProductModel model = make_model();
    ASSERT_EQ(save_dcf(model, real), 0u);
    fs::create_symlink("real/cam.dcf", dir.file("cam.dcf"));   // relative to the link's folder
    fs::create_symlink("real/made.dcf", dir.file("new.dcf"));  // dangling
    model.registers[0].value = 0x55;
    for (const char* link : {"cam.dcf", "new.dcf"}) {
        SCOPED_TRACE(link);
        EXPECT_EQ(save_dcf(model, dir.file(link)), 0u);
        EXPECT_TRUE(fs::is_symlink(dir.file(link)));
        ProductModel loaded = make_model();
        EXPECT_FALSE(is_error(load_dcf(loaded, dir.file(link), dcf_validation())));
        EXPECT_EQ(loaded.registers[0].value, 0x55u);
    }
    EXPECT_TRUE(fs::is_regular_file(dir.file("real/made.dcf")));
    EXPECT_EQ(fs::directory_iterator(dir.file("real"))->path().filename().string().rfind(".", 0),
              std::string::npos);

    fs::create_symlink("loop", dir.file("loop"));
    EXPECT_EQ(save_dcf(model, dir.file("loop")), ST_OPEN_FAILED);
    EXPECT_EQ(last_file_error(), ELOOP);
}

// The signals that end a session arrive in the middle of the save (from its
// first write): the save goes through first, and no temporary file is left.
TEST_F(FileKinds, ATermDuringASaveWaitsUntilTheFileIsInPlace) {
    const std::string path = dir.file("cam.dcf");
    static int signal_number = 0;
    for (int ending : {SIGTERM, SIGINT, SIGHUP}) {
        for (bool existing : {false, true}) {
            SCOPED_TRACE(std::string(strsignal(ending)) + (existing ? ", replacing" : ", new"));
            ProductModel model = make_model();
            if (existing) {
                ASSERT_EQ(save_dcf(model, path), 0u);
            }
            model.dcf_comment = "saved under a signal";
            signal_number = ending;
            EXPECT_EXIT(
                {
                    file_ops().write = [](std::FILE* file, const char* data, std::size_t size) {
                        std::raise(signal_number);
                        return posix_file_ops().write(file, data, size);
                    };
                    save_dcf(model, path);
                    std::_Exit(0);
                },
                ::testing::KilledBySignal(ending), "");
            EXPECT_EQ(dir.entries(), (std::vector<std::string>{"cam.dcf", "fifo", "folder"}));
            EXPECT_NE(read_file(path).find("\r\nsaved under a signal\r\n"), std::string::npos);
            fs::remove(path);
        }
    }
}

}  // namespace
}  // namespace grabtune
