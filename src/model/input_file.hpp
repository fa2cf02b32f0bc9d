// The stream buffer every file a user can name is read through. Such a name
// may be a folder, a device, a FIFO or a link: only a regular file, or a link
// to one, is opened (file_open_read refuses the rest unopened), so nothing
// blocks on a FIFO or reads a device without end. It never throws: a read
// that fails (EIO from a failing disk, say) ends the input where the end of
// the file would, and read_failed() tells the reader that the text it saw
// was cut short (read_from_file, files/line_reader.hpp, opens and checks
// both for a reader).
#pragma once

#include <memory>
#include <streambuf>
#include <string>
#include <sys/types.h>

namespace grabtune {

class InputFileBuffer : public std::streambuf {
public:
    InputFileBuffer() = default;
    ~InputFileBuffer() override;
    InputFileBuffer(const InputFileBuffer&) = delete;
    InputFileBuffer& operator=(const InputFileBuffer&) = delete;

    // False when the file cannot be opened or is not a regular file; the
    // reason is in last_file_error().
    bool open(const std::string& path);
    // Reads the open descriptor `fd` (standard input) whatever it is, since
    // whoever started the program chose it; the buffer does not close it.
    // A read that fails counts as for a file. False when already open.
    bool attach(int fd);
    bool is_open() const { return fd_ >= 0; }
    // True once a read failed; the reason is in last_file_error().
    bool read_failed() const { return read_failed_; }

protected:
    int_type underflow() override;
    // Seeks within the characters buffered cost no system call: the DCF
    // rewrite goes back a line or two for each general parameter.
    pos_type seekoff(off_type offset, std::ios::seekdir direction, std::ios::openmode which) override;
    pos_type seekpos(pos_type position, std::ios::openmode which) override;

private:
    static constexpr std::size_t PIECE = 64 * 1024;

    int fd_ = -1;
    bool owned_ = true;  // closed with the buffer
    off_t start_ = 0;  // the file offset of the buffer's first character
    bool read_failed_ = false;
    std::unique_ptr<char[]> buffer_;
};

}  // namespace grabtune
