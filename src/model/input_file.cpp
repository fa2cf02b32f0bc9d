/*
 * Feeds a stream from a file descriptor one piece at a time. open passes its descriptor through
 * attach, underflow refills the buffer once it is used up, and the seeks move within the piece or
 * reposition the descriptor. start_ has to follow every change of piece, since positions are
 * computed from it.
 */
#include "model/input_file.hpp"

#include <unistd.h>

#include "model/file_ops.hpp"

namespace grabtune {

InputFileBuffer::~InputFileBuffer() {
    if (fd_ >= 0 && owned_) ::close(fd_);
}

bool InputFileBuffer::open(const std::string& path) {
    if (fd_ >= 0) return false;
    const int fd = file_open_read(path.c_str());
    if (fd < 0) return false;
    attach(fd);
    // Set after attach, which clears it; in the other order the destructor would leave the
    // descriptor open.
    owned_ = true;
    return true;
}

bool InputFileBuffer::attach(int fd) {
    if (fd_ >= 0 || fd < 0) return false;
    fd_ = fd;
    owned_ = false;
    buffer_ = std::make_unique<char[]>(PIECE);
    setg(buffer_.get(), buffer_.get(), buffer_.get());
    return true;
}

InputFileBuffer::int_type InputFileBuffer::underflow() {
    if (gptr() < egptr()) return traits_type::to_int_type(*gptr());
    if (fd_ < 0 || read_failed_) return traits_type::eof();
    // Done before setg, while the pointers still span the old piece: a full first piece moves
    // start_ from 0 to 65536.
    start_ += egptr() - eback();
    const ssize_t got = file_read(fd_, buffer_.get(), PIECE);
    setg(buffer_.get(), buffer_.get(), buffer_.get() + (got > 0 ? got : 0));
    if (got < 0) read_failed_ = true;
    if (got <= 0) return traits_type::eof();
    return traits_type::to_int_type(*gptr());
}

InputFileBuffer::pos_type InputFileBuffer::seekoff(off_type offset, std::ios::seekdir direction,
                                                   std::ios::openmode which) {
    const off_type here = start_ + (gptr() - eback());
    if (direction == std::ios::cur) return seekpos(here + offset, which);
    if (direction == std::ios::beg) return seekpos(offset, which);
    return pos_type(off_type(-1));  // from the end: no reader needs it
}

InputFileBuffer::pos_type InputFileBuffer::seekpos(pos_type position, std::ios::openmode which) {
    const off_type target = position;
    if (fd_ < 0 || !(which & std::ios::in) || target < 0) return pos_type(off_type(-1));
    // The end of the piece counts as inside: the next read then refills from where the descriptor
    // already stands.
    if (target >= start_ && target <= start_ + (egptr() - eback())) {
        setg(eback(), eback() + (target - start_), egptr());
        return position;
    }
    if (::lseek(fd_, target, SEEK_SET) < 0) return pos_type(off_type(-1));
    start_ = target;
    setg(buffer_.get(), buffer_.get(), buffer_.get());
    return position;
}

}  // namespace grabtune
