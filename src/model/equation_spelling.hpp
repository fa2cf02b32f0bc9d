// How a compiled equation keeps what it needs to write its text back.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace grabtune {

// Appends, token by token as an equation is compiled, a record for each token
// whose blanks before it or whose spelling differ from the plain form.
class RespellingWriter {
public:
    explicit RespellingWriter(std::string& records) : records_(records) {}

    // `own` is the token's spelling when spell_equation would not write it
    // so, and empty when it would, after `leading_zeros` zeros (a number
    // widened with them).
    void token(std::size_t blanks_before, std::string_view own, std::size_t leading_zeros = 0) {
        if (blanks_before != 1 || !own.empty() || leading_zeros != 0) note(blanks_before, own, leading_zeros);
        ++tokens_;
    }
    void end(std::size_t blanks_after);

private:
    void note(std::size_t blanks_before, std::string_view own, std::size_t leading_zeros);

    std::string& records_;
    std::size_t tokens_ = 0;        // tokens seen
    std::size_t next_unnoted_ = 0;  // first token after the last record
};

}  // namespace grabtune
