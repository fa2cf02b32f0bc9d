#include "editor/edgp.hpp"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "camera/validation.hpp"
#include "editor/session.hpp"
#include "editor/value_text_slots.hpp"
#include "model/capability_options.hpp"
#include "model/line_reader.hpp"
#include "model/product_model.hpp"
#include "model/value_texts.hpp"

namespace grabtune {

std::string_view message_text(int code, std::string_view text) {
    switch (code) {
        case EDGP_INVALID_VALUE: return EDGP_INVALID_VALUE_TEXT;
        case EDGP_NOT_SUPPORTED: return EDGP_NOT_SUPPORTED_TEXT;
        case EDGP_GIVEN_TEXT: return text;
        case EDGP_NO_MEMORY: return EDGP_NO_MEMORY_TEXT;
        default: return {};
    }
}

namespace {

// Only `value` is assigned, entry by entry; whatever else an entry holds stays with its own set.
void copy_values(const ValueSet& from, ValueSet& to) {
    for (int i = 0; i < GENERAL_PARAMETER_COUNT; ++i) to[i].value = from[i].value;
}

// The rule check of one parameter with a fresh report: true unless the rule
// reported an error, which is then shown as one message. Running out of
// memory is shown and does not refuse; it ends the check of a group as a
// report does (`reported`), so no later flag's rule refuses the field.
bool rule_passes(EditorSession& session, int param, const ValueSet& values, bool& reported) {
    std::string report;
    int count = 0;
    Status status = check_parameter(session.model, param, values, report, count);
    reported = count > 0;
    if (status == ST_NO_MEMORY) {
        session.message(EDGP_NO_MEMORY);
        reported = true;
        return true;
    }
    // A status that is no error passes without a message even if the rule counted reports;
    // `reported` then still tells edgp_check_choice to stop at this flag.
    if (!is_error(status)) return true;
    session.message(EDGP_GIVEN_TEXT, report);
    return false;
}

// The digits at the start of `digits` in `base`: how many characters they
// take (0: none), or -1 when they go past 32 bits.
int digit_prefix(std::string_view digits, int base, std::uint32_t& value) {
    // 64 bits hold the largest intermediate value, 0xFFFFFFFF * 16 + 15, so testing after each
    // digit catches the overflow before anything wraps. `value` is not written in that case.
    std::uint64_t parsed = 0;
    std::size_t taken = 0;
    for (; taken < digits.size(); ++taken) {
        const unsigned char c = static_cast<unsigned char>(digits[taken]);
        // A character that is no hexadecimal digit counts as `base` itself and so ends the number.
        // In base 10, "12ab" stops at 'a' (10), giving 2 characters and the value 12.
        const int digit = std::isdigit(c) ? c - '0' : std::isxdigit(c) ? std::tolower(c) - 'a' + 10 : base;
        if (digit >= base) break;
        parsed = parsed * base + static_cast<unsigned>(digit);
        if (parsed > 0xFFFFFFFFull) return -1;
    }
    value = static_cast<std::uint32_t>(parsed);
    return static_cast<int>(taken);
}

// The number at the start of `number` with automatic base ("0x" hexadecimal,
// a leading 0 octal): the characters it takes as digit_prefix counts them.
int number_prefix_auto(std::string_view number, std::uint32_t& value) {
    // "0x1F" takes 2 digits plus the prefix, 4 characters. With no hexadecimal digit after the
    // prefix the text falls through to the octal case, where only the "0" is taken, so
    // whole_number refuses it.
    if (number.size() > 2 && number[0] == '0' && (number[1] == 'x' || number[1] == 'X')) {
        const int taken = digit_prefix(number.substr(2), 16, value);
        if (taken != 0) return taken < 0 ? taken : taken + 2;
    }
    // The leading 0 counts as a character of its own, which makes a plain "0" valid: no octal
    // digits follow, 1 character is taken and the value is 0. "010" takes 3 and gives 8; "09"
    // takes only 1 and is not a whole number.
    if (!number.empty() && number[0] == '0') {
        const int taken = digit_prefix(number.substr(1), 8, value);
        return taken < 0 ? taken : taken + 1;
    }
    return digit_prefix(number, 10, value);
}

// Also turns down the two special results of the prefix readers, 0 for no digits and -1 for
// overflow, before the cast to an unsigned size.
bool whole_number(int taken, std::string_view number) {
    return taken > 0 && static_cast<std::size_t>(taken) == number.size();
}

}  // namespace

void edgp_open_summary(EditorSession& session) {
    copy_values(session.model.general_parameters, session.editor_copy);
}

void edgp_commit_summary(EditorSession& session) {
    copy_values(session.editor_copy, session.model.general_parameters);
}

void edgp_open_form(EditorSession& session) { copy_values(session.editor_copy, session.form_copy); }

// First of the two commits: the values reach only the editor copy here, and the model when
// edgp_commit_summary runs. No rule is checked on either step.
void edgp_commit_form(EditorSession& session) { copy_values(session.form_copy, session.editor_copy); }

// Equal lengths are settled first, so one index serves both views. The casts to unsigned char
// matter because std::tolower is undefined for negative char values.
bool equals_ignoring_case(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (std::tolower(static_cast<unsigned char>(a[i])) != std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    return true;
}

bool is_unused_text(std::string_view text) { return equals_ignoring_case(text, value_texts[vt::UNUSED]); }

// Writes `value` only on success, which lets edgp_check_number pass the form copy's entry directly
// and keep its old number on a refusal. Leading zeros have no meaning here: "010" is 10, while
// parse_number_auto reads it as 8.
bool parse_number_decimal(std::string_view text, std::uint32_t& value) {
    const std::string_view number = trim_blanks(text);
    std::uint32_t parsed = 0;
    if (!whole_number(digit_prefix(number, 10, parsed), number)) return false;
    value = parsed;
    return true;
}

bool parse_number_auto(std::string_view text, std::uint32_t& value) {
    const std::string_view number = trim_blanks(text);
    std::uint32_t parsed = 0;
    if (!whole_number(number_prefix_auto(number, parsed), number)) return false;
    value = parsed;
    return true;
}

bool edgp_check_choice(EditorSession& session, ValueSet& values, CheckMode mode, std::span<const ChoicePair> pairs) {
    if (mode == CheckMode::flags)
        for (const ChoicePair& pair : pairs)
            if (pair.index != EDGP_NONE) values[pair.index].value = 0;
    const std::string text(trim_blanks(session.item_text(session.top().current)));
    const ChoicePair* match = nullptr;
    for (const ChoicePair& pair : pairs)
        if (equals_ignoring_case(text, trim_blanks(value_texts[pair.text]))) {
            match = &pair;
            break;
        }
    // "unused" sets nothing (a group of flags stays cleared); the rule still
    // judges what that leaves.
    if (match == nullptr && !is_unused_text(text)) {
        session.message(EDGP_INVALID_VALUE);
        return false;
    }
    if (match != nullptr && match->index != EDGP_NONE) {
        if (mode == CheckMode::flags) {
            values[match->index].value = 1;
        } else if (mode == CheckMode::position) {
            values[match->index].value = static_cast<std::uint32_t>(match - pairs.data());
        } else {
            session.message(EDGP_GIVEN_TEXT, EDGP_BAD_MODE_TEXT);
            return false;
        }
    }
    // A group of flags is checked flag by flag up to the first that reports;
    // a position its one parameter.
    for (const ChoicePair& pair : pairs) {
        if (pair.index == EDGP_NONE) continue;
        bool reported = false;
        if (!rule_passes(session, pair.index, values, reported)) return false;
        if (reported || mode != CheckMode::flags) break;
    }
    return true;
}

bool edgp_check_number(EditorSession& session, int param, NumberKind kind, std::string* buffer) {
    const std::string& text = session.item_text(session.top().current);
    bool accepted = true;
    if (kind == NumberKind::text) {
        // A number followed by other characters stays stored and is refused;
        // one past 32 bits is refused without storing a wrapped value.
        const std::string_view number = trim_blanks(text);
        std::uint32_t value = 0;
        const int taken = number_prefix_auto(number, value);
        if (taken > 0) session.form_copy[param].value = value;
        accepted = whole_number(taken, number);
    } else if (kind == NumberKind::bound) {
        accepted = parse_number_decimal(text, session.form_copy[param].value);
    } else if (buffer != nullptr) {
        *buffer = text;
    }
    if (!accepted) session.message(EDGP_INVALID_VALUE);
    if (!accepted || param == EDGP_NONE) return accepted;
    return edgp_check_param(session, param, session.form_copy);
}

bool edgp_check_param(EditorSession& session, int param, const ValueSet& values) {
    bool reported = false;
    return rule_passes(session, param, values, reported);
}

ChoiceRows edgp_choice_list(ListFilter filter, std::span<const ChoicePair> pairs) {
    ChoiceRows list;
    for (const ChoicePair& pair : pairs)
        if (filter == ListFilter::all || pair.index == EDGP_NONE || option_available(pair.index))
            list.rows.push_back(value_texts[pair.text]);
    return list;
}

bool edgp_format_frequency(double hz, std::string& text) {
    if (!std::isfinite(hz)) {
        text = "** overflow **";
        return false;
    }
    if (hz < 0.1) {
        text = "0.0000 Hz";
        return true;
    }
    char scientific[32];
    std::snprintf(scientific, sizeof scientific, "%.4e", hz);  // "2.5000e+07"
    const std::string digits = std::string(1, scientific[0]) + std::string(scientific + 2, 4);
    int e = std::atoi(scientific + 7) + 1;
    int q = e / 3;
    int r = e % 3;
    if (r == 0 && q > 0) {
        r = 3;
        q -= 1;
    }
    static const char* const units[] = {" Hz", " KHz", " MHz", " GHz"};
    if (q < 0 || q > 3) {
        text = "** overflow **";
        return false;
    }
    text = digits.substr(0, r) + "." + digits.substr(r) + units[q];
    return true;
}

}  // namespace grabtune
