/*
 * Chooses where the test frame of a DCF goes and writes it there as a binary PGM image. The caller
 * asks test_frame_place for the path, then frame_target_problem whether something there must not
 * be replaced, and last write_test_frame, which checks the size and writes through a temporary
 * file. The pixels are computed from their position alone, so just one row is held in memory.
 */
#include "programs/snapimg/test_frame.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "files/replacement.hpp"
#include "model/file_ops.hpp"
#include "shell/paths.hpp"

namespace snapimg {

using namespace grabtune;

std::string test_frame_path(const std::string& dcf_path) {
    std::size_t slash = dcf_path.rfind('/');
    std::size_t name_start = slash == std::string::npos ? 0 : slash + 1;
    std::size_t dot = dcf_path.rfind('.');
    // A dot counts only inside the file name and not as its first character: "/a/cam.dcf" gives
    // "/a/cam.pgm", but "/a.b/cam" gives "/a.b/cam.pgm" and ".dcf" gives ".dcf.pgm".
    if (dot == std::string::npos || dot <= name_start) return dcf_path + ".pgm";
    return dcf_path.substr(0, dot) + ".pgm";
}

namespace {

bool folder_writable(const std::string& folder) {
    struct stat info {};
    // The mode bits are tested as well because access checks let root write anywhere: a folder of
    // mode 0555 is refused for root too. Creating a file needs both write and search permission,
    // here those of the effective user.
    return ::stat(folder.c_str(), &info) == 0 && S_ISDIR(info.st_mode) && (info.st_mode & 0222) != 0 &&
           ::faccessat(AT_FDCWD, folder.c_str(), W_OK | X_OK, AT_EACCESS) == 0;
}

std::string current_folder() {
    char buffer[4096];
    return ::getcwd(buffer, sizeof buffer) != nullptr ? std::string(buffer) : std::string(".");
}

}  // namespace

FramePlace test_frame_place(const std::string& dcf_path) {
    const std::string beside_dcf = test_frame_path(dcf_path);
    const std::size_t slash = beside_dcf.rfind('/');
    // A slash at position 0 is the root folder itself, for which substr would give an empty name.
    const std::string dcf_folder = slash == std::string::npos ? "." : slash == 0 ? "/" : beside_dcf.substr(0, slash);
    if (folder_writable(dcf_folder)) return {beside_dcf, nullptr};
    const std::string name = file_name_part(beside_dcf);
    const std::string here = current_folder();
    if (folder_writable(here)) return {here + "/" + name, "the current folder"};
    const char* temporary = std::getenv("TMPDIR");
    // A relative or empty TMPDIR is ignored. This last choice is not tested for writing; a failure
    // shows when the frame is written.
    const std::string temp = temporary != nullptr && temporary[0] == '/' ? temporary : "/tmp";
    return {temp + "/" + name, "the temporary folder"};
}

std::uint8_t test_frame_pixel(std::uint32_t x, std::uint32_t y, std::uint32_t width, std::uint32_t height) {
    // Distance to the nearest edge: 0 is the white border, 1 the black line inside it. Width and
    // height must not be 0, or the unsigned subtraction wraps; write_test_frame refuses such sizes
    // first.
    std::uint32_t edge = std::min({x, y, width - 1 - x, height - 1 - y});
    if (edge == 0) return 255;
    if (edge == 1) return 0;
    // 32 .. 223 from left to right, clear of both frame colours.
    std::uint64_t span = width > 1 ? width - 1 : 1;
    // With a width of 640, x = 320 gives 32 + 61120 / 639 = 127. The product is taken in 64 bits
    // because x * 191 can exceed 32.
    return static_cast<std::uint8_t>(32 + (static_cast<std::uint64_t>(x) * 191) / span);
}

namespace {

// The PGM header and the rows, through the file seam.
bool write_frame(std::FILE* file, std::uint32_t width, std::uint32_t height) {
    const std::string header =
        "P5\n# grab test frame\n" + std::to_string(width) + " " + std::to_string(height) + "\n255\n";
    if (!file_write(file, header.data(), header.size())) return false;
    std::vector<char> row(width);
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) row[x] = static_cast<char>(test_frame_pixel(x, y, width, height));
        if (!file_write(file, row.data(), row.size())) return false;
    }
    return true;
}

// Written beside its place and renamed there whole, the signals that end
// the program held meanwhile: a frame cut short never stands under the
// frame's name, and no temporary file is left behind. An old frame is
// replaced as a DCF is: only when this user may write it, keeping its mode,
// group and owner.
bool write_replacement(const std::string& path, std::uint32_t width, std::uint32_t height) {
    ReplacementTarget target;
    if (find_replacement_target(path, target) != Refusal::none) return false;
    // Declared before the temporary file is opened and alive until it is renamed or discarded;
    // held any later, a signal could end the program with the file left behind.
    EndingSignalsHeld held;
    TempFile temp;
    if (!open_temp_file(target, temp)) return false;
    if (write_frame(temp.file, width, height)) return commit_temp_file(temp, target.path);
    discard_temp_file(temp);
    return false;
}

}  // namespace

bool write_test_frame(const std::string& path, std::uint32_t width, std::uint32_t height, std::string& problem) {
    if (width == 0 || height == 0) {
        problem = "the active window is empty (" + std::to_string(width) + " x " + std::to_string(height) + ")";
        return false;
    }
    // Widened before multiplying: 65536 x 65536 would be 0 in 32 bits and pass the limit.
    if (static_cast<std::uint64_t>(width) * height > MAX_FRAME_PIXELS) {
        problem = "the active window " + std::to_string(width) + " x " + std::to_string(height) +
                  " is larger than a test frame may be (" + std::to_string(MAX_FRAME_PIXELS) + " pixels)";
        return false;
    }
    if (write_replacement(path, width, height)) return true;
    problem = "cannot write " + path + ": " + std::strerror(last_file_error());
    return false;
}

std::string frame_target_problem(const std::string& path, const std::string& dcf_path) {
    struct stat frame {}, dcf {};
    // lstat looks at a link itself, so that the next test can see it. When nothing can be found at
    // the path there is no file to protect, and the answer is empty.
    if (::lstat(path.c_str(), &frame) != 0) return {};
    if (S_ISLNK(frame.st_mode)) return path + " is a symbolic link";
    if (!S_ISREG(frame.st_mode)) return path + " is not a regular file";
    // Compares device and inode, not names, so a hard link to the DCF is caught too. A DCF called
    // "cam.pgm" gets its own path from test_frame_path and is stopped here.
    if (::stat(dcf_path.c_str(), &dcf) == 0 && dcf.st_dev == frame.st_dev && dcf.st_ino == frame.st_ino)
        return path + " is the DCF itself";
    return {};
}

}  // namespace snapimg
