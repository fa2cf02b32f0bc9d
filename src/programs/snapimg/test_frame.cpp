#include "test_frame.hpp"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <memory>
#include <vector>

namespace snapimg {

std::string test_frame_path(const std::string& dcf_path) {
    std::size_t slash = dcf_path.rfind('/');
    std::size_t name_start = slash == std::string::npos ? 0 : slash + 1;
    std::size_t dot = dcf_path.rfind('.');
    if (dot == std::string::npos || dot <= name_start) return dcf_path + ".pgm";
    return dcf_path.substr(0, dot) + ".pgm";
}

std::uint8_t test_frame_pixel(std::uint32_t x, std::uint32_t y, std::uint32_t width, std::uint32_t height) {
    std::uint32_t edge = std::min({x, y, width - 1 - x, height - 1 - y});
    if (edge == 0) return 255;
    if (edge == 1) return 0;
    // 32 .. 223 from left to right, clear of both frame colours.
    std::uint64_t span = width > 1 ? width - 1 : 1;
    return static_cast<std::uint8_t>(32 + (static_cast<std::uint64_t>(x) * 191) / span);
}

bool write_test_frame(const std::string& path, std::uint32_t width, std::uint32_t height, std::string& problem) {
    if (width == 0 || height == 0) {
        problem = "the active window is empty (" + std::to_string(width) + " x " + std::to_string(height) + ")";
        return false;
    }
    if (static_cast<std::uint64_t>(width) * height > MAX_FRAME_PIXELS) {
        problem = "the active window " + std::to_string(width) + " x " + std::to_string(height) +
                  " is larger than a test frame may be (" + std::to_string(MAX_FRAME_PIXELS) + " pixels)";
        return false;
    }
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> file(std::fopen(path.c_str(), "wb"), std::fclose);
    if (!file) {
        problem = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    std::fprintf(file.get(), "P5\n# grab test frame\n%u %u\n255\n", width, height);
    std::vector<std::uint8_t> row(width);
    for (std::uint32_t y = 0; y < height; ++y) {
        for (std::uint32_t x = 0; x < width; ++x) row[x] = test_frame_pixel(x, y, width, height);
        if (std::fwrite(row.data(), 1, row.size(), file.get()) != row.size()) break;
    }
    if (std::ferror(file.get()) || std::fclose(file.release()) != 0) {
        problem = "cannot write " + path + ": " + std::strerror(errno);
        return false;
    }
    return true;
}

}  // namespace snapimg
