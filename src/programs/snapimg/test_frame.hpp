// The synthetic frame of the grab test: an 8-bit grey image of the DCF's
// active size with a horizontal grey ramp inside a two-pixel frame (white
// outside, black inside), so that a wrong width or height shows at a glance
// in any image viewer.
#pragma once

#include <cstdint>
#include <string>

namespace snapimg {

// Largest frame written: a line scan DCF of thousands of lines still fits,
// a value typed wrong by orders of magnitude does not fill the disk.
inline constexpr std::uint64_t MAX_FRAME_PIXELS = 64ull * 1024 * 1024;

// The path of the test frame: the DCF's path with its extension (the part
// of the file name from its last ".") replaced by ".pgm".
std::string test_frame_path(const std::string& dcf_path);

// Where the test frame goes: beside the DCF when the DCF's folder can be
// written, else under the same name in the current folder, else in the
// temporary folder ($TMPDIR, else /tmp). A folder without a write bit
// counts as one that cannot be written, even for the superuser, as an
// installed sample's does for everyone else.
struct FramePlace {
    std::string path;
    const char* instead = nullptr;  // "the current folder" or "the temporary folder"; none beside the DCF
};
FramePlace test_frame_place(const std::string& dcf_path);

// The grey value of pixel (x, y) of a width x height frame.
std::uint8_t test_frame_pixel(std::uint32_t x, std::uint32_t y, std::uint32_t width, std::uint32_t height);

// Writes the frame as a binary PGM, through a temporary file renamed to
// `path`; false with `problem` set when the size is empty or too large or
// the file cannot be written.
bool write_test_frame(const std::string& path, std::uint32_t width, std::uint32_t height, std::string& problem);

// Why no frame may be written at `path`: it is the DCF at `dcf_path` itself
// (a DCF named *.pgm), a symbolic link, or anything but a regular file.
// Empty when it may.
std::string frame_target_problem(const std::string& path, const std::string& dcf_path);

}  // namespace snapimg
