// dcftool diff DCF_A DCF_B: the entries of two DCFs whose values or marks
// differ, whatever the products, the layout, the comments or the order.
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <map>
#include <string>
#include <vector>

#include "dcftool.hpp"
#include "files/line_reader.hpp"

namespace dcftool {

namespace {

using namespace grabtune;

constexpr const char* entry_sections[] = {"GENERAL_PARAMETERS", "REG_DIGIT", "REG_MODIF_STATE"};

// The entries of one section in the order of their first appearance; a name
// given twice takes its last value, as a load would.
struct Section {
    std::vector<std::string> order;
    std::map<std::string, std::string> values;
};

using Entries = std::map<std::string, Section>;

// Numbers are compared by value, so 0x1f and 31 agree.
std::string normalised(const std::string& section, std::string_view word) {
    std::uint32_t value = 0;
    if (section == "REG_MODIF_STATE" || is_error(parse_ulong(word, value))) return std::string(word);
    char text[16];
    std::snprintf(text, sizeof text, "0x%lx", static_cast<unsigned long>(value));
    return text;
}

void add_entry(Entries& entries, const std::string& section, const std::string& line) {
    const auto words = split_words(line);
    if (words.empty()) return;
    Section& entry_section = entries[section];
    const std::string name(words[0]);
    if (!entry_section.values.count(name)) entry_section.order.push_back(name);
    entry_section.values[name] = words.size() > 1 ? normalised(section, words[1]) : "-";
}

// Lenient on purpose: comments, unknown sections and a missing end line do
// not matter for a comparison.
bool read_entries(const std::string& path, Entries& entries) {
    errno = 0;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        std::fprintf(stderr, "dcftool: cannot open %s: %s\n", path.c_str(),
                     std::strerror(errno != 0 ? errno : EIO));
        return false;
    }
    std::string section, line;
    while (std::getline(file, line)) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line == "[EOF]") break;
        if (line.empty() || line[0] == '/') continue;
        if (line[0] == '[') section = line.substr(1, line.find(']') - 1);
        else add_entry(entries, section, line);
    }
    return true;
}

// Prints the differing entries of one section; true when there was one.
bool diff_section(const std::string& name, const Section& a, const Section& b) {
    bool differ = false;
    auto value_of = [](const Section& section, const std::string& entry) {
        const auto found = section.values.find(entry);
        return found == section.values.end() ? std::string("-") : found->second;
    };
    std::vector<std::string> order = a.order;
    for (const std::string& entry : b.order)
        if (!a.values.count(entry)) order.push_back(entry);
    for (const std::string& entry : order) {
        const std::string va = value_of(a, entry), vb = value_of(b, entry);
        if (va == vb) continue;
        std::printf("%s %s %s %s\n", name.c_str(), entry.c_str(), va.c_str(), vb.c_str());
        differ = true;
    }
    return differ;
}

}  // namespace

int cmd_diff(const Args& args) {
    if (args.size() != 2) return usage();
    Entries a, b;
    if (!read_entries(args[0], a) || !read_entries(args[1], b)) return 2;
    bool differ = false;
    for (const char* section : entry_sections) differ |= diff_section(section, a[section], b[section]);
    return differ ? 1 : 0;
}

}  // namespace dcftool
