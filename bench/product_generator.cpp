/*
 * Builds the text of a synthetic product information file, section by section, and single
 * equations on their own. Equations start as token lists: terms are added while the wrapped result
 * still fits the wanted number of lines, and the wrapping fills each line to its full width. One
 * writer gathers the output and moves its seed on with each equation, so neighbouring equations
 * differ while the same shape and option source give the same file. The option section is copied
 * from an existing product file and set between the generated header and the generated define
 * values and registers.
 */
#include "product_generator.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <string_view>
#include <vector>

#include "model/general_parameters.hpp"

namespace grabtune::bench {

namespace {

constexpr std::size_t LINE_LIMIT = 79;

// Names taken in turn from the whole catalogue, so an equation reads many
// different parameters (the define values included).
struct NameCycle {
    // Grows without wrapping and is reduced only at the look-up, so a start beyond the catalogue's
    // end is fine; it must not be negative.
    int next;
    std::string take() { return general_parameter_name(next++ % GENERAL_PARAMETER_COUNT); }
};

// One term: a group with nested groups, names, literals and every operator
// but a chain of products (which could overflow to infinity).
std::vector<std::string> term(NameCycle& names, int kind) {
    // Braced lists evaluate from left to right, so the names in a term follow catalogue order. In
    // the division the divisor is 1 plus a parameter, so a parameter of zero does not divide by
    // zero.
    switch (kind % 4) {
        case 0: return {"(", names.take(), "+", "(", names.take(), "*", "3", ")", ")"};
        case 1:
            return {"(", names.take(), "-", "(", names.take(), "/", "(", "1", "+", names.take(),
                    ")", ")", ")"};
        case 2: return {"(", names.take(), "|", "(", names.take(), "&", "255", ")", ")"};
        default:
            return {"(", "(", names.take(), "+", "7", ")", "*", "(", "2", "-", names.take(), ")",
                    ")"};
    }
}

// Greedy wrap at 79 characters, no line starting with "/"; a line with room left gets its first decimal
// literal widened with leading zeros, so every line is 79 characters long.
std::vector<std::string> wrap(const std::vector<std::string>& tokens) {
    std::vector<std::string> lines;
    std::vector<std::string> line;
    std::size_t length = 0;
    auto flush = [&] {
        // `length` counts the tokens and the single blanks between them. At length 76 the room is
        // 3, and a literal "3" becomes "0003"; a line without a literal gets trailing blanks
        // instead.
        std::size_t room = LINE_LIMIT - length;
        for (std::string& token : line)
            if (room > 0 && token.find_first_not_of("0123456789") == std::string::npos) {
                token.insert(0, room, '0');
                room = 0;
            }
        std::string text;
        for (const std::string& token : line) text += (text.empty() ? "" : " ") + token;
        text.append(room, ' ');
        lines.push_back(text);
        line.clear();
        length = 0;
    };
    for (const std::string& token : tokens) {
        const std::size_t added = (line.empty() ? 0 : 1) + token.size();
        if (length + added > LINE_LIMIT) {
            // A line starting with "/" would be a comment line: the token
            // before the "/" moves down with it.
            std::string carried;
            if (token == "/") {
                carried = line.back();
                line.pop_back();
                // The blank before the carried token goes too, unless that token was alone on the
                // line.
                length -= carried.size() + (line.empty() ? 0 : 1);
            }
            flush();
            if (!carried.empty()) {
                line.push_back(carried);
                length = carried.size();
            }
        }
        // Worked out again rather than taken from `added`, because a flush may have emptied the
        // line and the separating blank is then not needed.
        length += (line.empty() ? 0 : 1) + token.size();
        line.push_back(token);
    }
    if (!line.empty()) flush();
    return lines;
}

// "value = ( term op term ... ) & 1", as many terms as fit in `line_count`.
std::vector<std::string> equation_lines(int line_count, int seed) {
    static constexpr std::string_view joiners[] = {"+", "|", "-", "&"};
    NameCycle names{seed * 7};
    std::vector<std::string> tokens = {"value", "=", "("};
    const std::vector<std::string> closing = {")", "&", "1"};
    // The joiner and the kind of term both follow k, so the first joiner used is "|", at k = 1.
    for (int k = 0;; ++k) {
        std::vector<std::string> candidate = tokens;
        if (k > 0) candidate.emplace_back(joiners[k % 4]);
        for (std::string& token : term(names, k + seed)) candidate.push_back(std::move(token));
        std::vector<std::string> closed = candidate;
        closed.insert(closed.end(), closing.begin(), closing.end());
        // The trial includes the closing tokens, since they can spill onto a further line. The
        // first term is kept whatever its length, so the parentheses are not left empty.
        if (k > 0 && wrap(closed).size() > static_cast<std::size_t>(line_count)) break;
        tokens = std::move(candidate);
    }
    tokens.insert(tokens.end(), closing.begin(), closing.end());
    return wrap(tokens);
}

// Also cuts a text longer than `length`, which keeps information lines within the limit.
std::string padded(std::string text, std::size_t length, char fill) {
    text.resize(length, fill);
    return text;
}

std::string number_text(int value, int digits) {
    std::string text = std::to_string(value);
    // 7 in 3 digits gives "007"; the min keeps the subtraction from going below zero when the
    // number is already longer.
    return std::string(static_cast<std::size_t>(digits) - std::min<std::size_t>(text.size(), digits),
                       '0') + text;
}

class ProductWriter {
public:
    explicit ProductWriter(const ProductShape& shape) : shape_(shape) {}

    void line(std::string_view text) {
        out_ += text;
        out_ += "\r\n";
    }

    void information(const std::string& who) {
        for (int i = 0; i < shape_.information_lines; ++i)
            line(padded(who + " information line " + std::to_string(i + 1) +
                            ": what the item does, its unit and its range of values.",
                        LINE_LIMIT, '.'));
        line("eo_information");
    }

    void equation() {
        for (const std::string& text : equation_lines(shape_.equation_lines, seed_++)) line(text);
        line("eo_equation");
    }

    void labels(int width, const std::string& who) {
        // A field of 4 bits gets 16 labels, one of 1 bit gets two; wider ones get the line that
        // says there are none.
        if (!shape_.labels || width > 4) {
            line("no_define_value");
            return;
        }
        line("define_value");
        for (int value = 0; value < (1 << width); ++value)
            line(padded(who + " V" + std::to_string(value) + " ", 19, '-'));
    }

    void item(const std::string& who, int width) {
        information(who);
        line("0 " + std::to_string(width) + " unsigned flag_overflow");
        equation();
        labels(width, who);
    }

    void define_values() {
        line("[DEFINE_VALUE]");
        for (int i = 0; i < 10; ++i) {
            line("DEF_VAL" + std::to_string(i));
            equation();
        }
    }

    void registers() {
        line("[PARAMETER]");
        // Integer division: 5 fields get 6 bits each and leave 2 bits over. `fields` must not be
        // 0.
        const int width = 32 / shape_.fields;
        for (int r = 0; r < shape_.registers; ++r) {
            const std::string name = "BENCH_REG_" + number_text(r, 3);
            line(name);
            information(name);
            line(std::to_string(shape_.fields));
            // A single field covers the whole register, so it has no name line or information of
            // its own and goes straight to its range and equation.
            if (shape_.fields == 1) {
                line("0 32 unsigned flag_overflow");
                equation();
                line("no_define_value");
                continue;
            }
            for (int f = 0; f < shape_.fields; ++f) {
                // The register number is part of the name, so F03_R012 occurs once in the file.
                const std::string field = "F" + number_text(f, 2) + "_R" + number_text(r, 3);
                line(field + " regular");
                item(field, width);
            }
        }
        line("[EOF]");
    }

    std::string take() { return std::move(out_); }

private:
    // Held by reference, so the shape must outlive the writer.
    const ProductShape& shape_;
    std::string out_;
    int seed_ = 0;
};

// The "[OPTION]" line and its section, up to the line before "[DEFINE_VALUE]".
std::string option_section(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::string text, line;
    bool inside = false;
    while (std::getline(in, line)) {
        // The file is read in binary, so the CR is still there and would defeat the comparisons
        // below.
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line == "[OPTION]") inside = true;
        // Tested before the append, so this heading is left out; define_values writes its own. A
        // file that does not open gives an empty section.
        if (line == "[DEFINE_VALUE]") break;
        if (inside) text += line + "\r\n";
    }
    return text;
}

}  // namespace

std::string generate_product(const ProductShape& shape, const std::string& option_source) {
    ProductWriter writer(shape);
    writer.line("[INFO_FILE]");
    writer.line("60BF 9.99");
    writer.line("BENCH-MAX REV.Z");
    writer.line("BENCHMAX generated");
    writer.line(padded("Generated product of " + std::to_string(shape.registers) + " registers, " +
                           std::to_string(shape.fields) + " fields each ",
                       LINE_LIMIT, '.'));
    // Taken here so that the option section can go between this header and what the writer gathers
    // next.
    std::string head = writer.take();
    writer.define_values();
    writer.registers();
    return head + option_section(option_source) + writer.take();
}

std::string generate_equation(int lines, int seed) {
    std::string text;
    // Joined by blanks, 20 lines of 79 characters make 1599.
    for (const std::string& line : equation_lines(lines, seed)) text += (text.empty() ? "" : " ") + line;
    return text;
}

}  // namespace grabtune::bench
