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

    // `plain` when spell_equation would write the token as `spelling`.
    void token(std::size_t blanks_before, std::string_view spelling, bool plain);
    void end(std::size_t blanks_after);

private:
    std::string& records_;
    std::size_t tokens_ = 0;        // tokens seen
    std::size_t next_unnoted_ = 0;  // first token after the last record
};

}  // namespace grabtune
