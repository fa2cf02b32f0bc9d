// dcftool diff DCF_A DCF_B: the entries of two DCFs whose values or marks
// differ, whatever the products, the layout, the comments or the order.
#include <cstdio>
#include <cstring>
#include <istream>
#include <map>
#include <string>
#include <vector>

#include "files/dcf.hpp"
#include "files/dcf_format.hpp"
#include "model/file_ops.hpp"
#include "model/line_reader.hpp"
#include "model/product_model.hpp"
#include "programs/dcftool/common.hpp"
#include "programs/dcftool/dcftool.hpp"
#include "ui/text.hpp"

namespace dcftool {

namespace {

using namespace grabtune;

constexpr std::string_view entry_sections[] = {DCF_GENERAL_PARAMETERS, DCF_REG_DIGIT, DCF_REG_MODIF_STATE};

// The entries of one section in the order of their first appearance; a name
// given twice takes its last value, as a load would.
struct Section {
    std::vector<std::string> order;
    std::map<std::string, std::string> values;
};

using Entries = std::map<std::string, Section>;

// The entry's value as compared: numbers by value, so 0x1f and 31 agree.
// Checked as a load checks it, but without a product: any register name
// will do.
Status entry_value(std::string_view section, std::string_view name, std::string_view word,
                   std::string& value) {
    if (section == DCF_REG_MODIF_STATE) {
        if (word != DCF_MANUALLY_ALTERED && word != DCF_NOT_MODIFIED) return ST_MALFORMED_LINE;
        value = word;
        return 0;
    }
    if (section == DCF_GENERAL_PARAMETERS && !find_general_parameter(name)) return ST_MALFORMED_LINE;
    std::uint32_t number = 0;
    const Status status = parse_ulong(word, number);
    char text[16];
    std::snprintf(text, sizeof text, "0x%lx", static_cast<unsigned long>(number));
    value = text;
    return status;
}

// The entry lines of a section up to the next section line. No product has
// more than MAX_REGISTERS registers, so a register section naming more does
// not load with any: it is refused at the first name too many, which also
// bounds what is kept however large the file. General parameter names are
// bounded by the catalogue.
Status read_section(std::istream& stream, std::string_view name, Section& section) {
    int count = 0;
    std::string value;
    return read_dcf_entries(stream, count, [&](std::string_view entry, std::string_view word) {
        const Status status = entry_value(name, entry, word, value);
        if (is_error(status)) return status;
        const std::string key(entry);
        if (!section.values.count(key)) {
            const bool registers = name != DCF_GENERAL_PARAMETERS;
            if (registers && section.order.size() >= std::size_t{MAX_REGISTERS}) return ST_MALFORMED_LINE;
            section.order.push_back(key);
        }
        section.values[key] = value;
        return status;
    });
}

bool is_entry_section(std::string_view line) {
    for (std::string_view section : entry_sections)
        if (line == section) return true;
    return false;
}

// The DCF reader's layout: the header, then sections up to "[EOF]"; the
// lines of other sections are passed over.
Status read_entries(std::istream& stream, Entries& entries) {
    DcfHeader header;
    Status status = read_dcf_header(stream, header);
    std::string line;
    if (!is_error(status)) status = read_line(stream, line, LINE_CAPACITY, accept_section, 1);
    while (!is_error(status) && line != DCF_EOF) {
        if (is_entry_section(line)) status |= read_section(stream, line, entries[line]);
        if (!is_error(status)) status |= read_line(stream, line, LINE_CAPACITY, accept_section, 1);
    }
    return status;
}

// False, with the reason on standard error, for a file that cannot be read
// or does not load as a DCF.
bool read_file_entries(const std::string& path, Entries& entries) {
    const Status status =
        read_from_file(path, [&entries](std::istream& stream) { return read_entries(stream, entries); });
    if (!is_error(status)) return true;
    if (status == ST_OPEN_FAILED)
        std::fprintf(stderr, "dcftool: cannot read %s: %s (%s)\n", ui::visible_text(path).c_str(),
                     std::strerror(last_file_error()), line_status_text(status).c_str());
    else
        std::fprintf(stderr, "dcftool: %s is not a DCF: %s (%s)\n", ui::visible_text(path).c_str(),
                     status_reason(status).c_str(),
                     line_status_text(status).c_str());
    return false;
}

// Prints the differing entries of one section; true when there was one.
bool diff_section(std::string_view name, const Section& a, const Section& b) {
    bool differ = false;
    auto value_of = [](const Section& section, const std::string& entry) {
        const auto found = section.values.find(entry);
        return found == section.values.end() ? std::string("-") : found->second;
    };
    std::vector<std::string> order = a.order;
    for (const std::string& entry : b.order)
        if (!a.values.count(entry)) order.push_back(entry);
    const std::string_view shown = name.substr(1, name.size() - 2);  // without the brackets
    for (const std::string& entry : order) {
        const std::string va = value_of(a, entry), vb = value_of(b, entry);
        if (va == vb) continue;
        std::printf("%.*s %s %s %s\n", static_cast<int>(shown.size()), shown.data(), ui::visible_text(entry).c_str(),
                    va.c_str(), vb.c_str());
        differ = true;
    }
    return differ;
}

}  // namespace

int cmd_diff(const Args& args) {
    if (args.size() != 2) return usage();
    Entries a, b;
    if (!read_file_entries(args[0], a) || !read_file_entries(args[1], b)) return 2;
    bool differ = false;
    for (std::string_view section : entry_sections) {
        const std::string key(section);
        differ |= diff_section(section, a[key], b[key]);
    }
    return differ ? 1 : 0;
}

}  // namespace dcftool
