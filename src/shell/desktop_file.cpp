/*
 * Builds the menu library from its text description, or gives one error message with its line.
 * Each line goes through process, which hands section headers to section and "key = value" lines
 * to assignment; these fill the menu or entry opened last. Checks that need a whole entry wait for
 * the next header or the end of the text, and checks across menus run after the last line. The
 * first failure stops the reading, and no partly built library is handed out.
 */
#include "shell/desktop_file.hpp"

#include <charconv>
#include <set>
#include <sstream>

#include "model/line_reader.hpp"

namespace grabtune {

namespace {

using ui::MenuDef;
using ui::MenuEntryDef;
using ui::MenuLayout;

// A menu file is written by hand: tabs count as blanks.
constexpr std::string_view BLANKS = " \t";

std::string_view trim(std::string_view text) { return trim_blanks(text, BLANKS); }

std::vector<std::string> words_of(std::string_view text) {
    std::vector<std::string_view> words = split_words(text, BLANKS);
    return {words.begin(), words.end()};
}

// The state kept between lines. `menu` and `entry` are set again after each emplace_back, since
// growing a list may move its elements. A null `entry` means that assignments belong to the menu
// itself.
struct Parser {
    DesktopParse result;
    int line = 0;
    MenuDef* menu = nullptr;
    MenuEntryDef* entry = nullptr;
    std::set<std::string> keys_seen;  // of the current block

    // Returns false so that callers can fail in one return statement. The default for `at` is -1,
    // the current line, because 0 stands for an error tied to no line.
    bool fail(std::string message, int at = -1) {
        if (result.error.empty()) {
            result.error = std::move(message);
            result.error_line = at < 0 ? line : at;
        }
        return false;
    }

    // Runs when reading has already moved past the entry, so its errors name the line of the
    // entry's header.
    bool finish_entry() {
        if (entry == nullptr) return true;
        if (entry->label.empty()) return fail("the entry has no label", entry->line);
        // Equal emptiness means that both or neither were given; exactly one is required.
        if (entry->function.empty() == entry->submenu.empty())
            return fail("the entry \"" + entry->label + "\" needs either call or submenu", entry->line);
        entry = nullptr;
        return true;
    }

    bool section(std::string_view header) {
        // Closing the entry first leaves `entry` null, so that after a [menu NAME] header the keys
        // go to the new menu.
        if (!finish_entry()) return false;
        keys_seen.clear();
        if (header.size() < 2 || header.back() != ']') return fail("a section line must end with \"]\"");
        std::vector<std::string> words = words_of(header.substr(1, header.size() - 2));
        if (words.size() == 1 && words[0] == "entry") {
            if (menu == nullptr) return fail("[entry] before any [menu ...]");
            menu->entries.emplace_back();
            entry = &menu->entries.back();
            entry->line = line;
            return true;
        }
        if (words.size() == 2 && words[0] == "menu") {
            if (find_menu(result.library, words[1])) return fail("the menu \"" + words[1] + "\" is defined twice");
            result.library.menus.emplace_back();
            menu = &result.library.menus.back();
            menu->name = words[1];
            menu->line = line;
            return true;
        }
        return fail("unknown section \"" + std::string(header) + "\" (expected [menu NAME] or [entry])");
    }

    // `limit` is exclusive: with 25, "24" is taken and "25" refused. Trailing characters, as in
    // "5x", and values too large for an int fail too, and `out` is then left unchanged.
    bool number(std::string_view value, int limit, int& out) {
        int parsed = 0;
        auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), parsed);
        if (error != std::errc{} || end != value.data() + value.size() || parsed < 0 || parsed >= limit)
            return fail("\"" + std::string(value) + "\" is no number from 0 to " + std::to_string(limit - 1));
        out = parsed;
        return true;
    }

    bool menu_key(const std::string& key, std::string_view value) {
        if (key == "layout") {
            if (value == "bar") menu->layout = MenuLayout::bar;
            else if (value == "column") menu->layout = MenuLayout::column;
            else return fail("layout must be bar or column, not \"" + std::string(value) + "\"");
            return true;
        }
        if (key == "row") return number(value, 25, menu->row);
        if (key == "col") return number(value, 80, menu->col);
        if (key == "on_show") {
            menu->on_show = words_of(value);
            return true;
        }
        if (key == "status") {
            menu->status = std::string(value);
            return true;
        }
        return fail("unknown menu key \"" + key + "\"");
    }

    bool entry_key(const std::string& key, std::string_view value) {
        if (key == "label") entry->label = std::string(value);
        else if (key == "call") entry->function = std::string(value);
        else if (key == "submenu") entry->submenu = std::string(value);
        else if (key == "name") entry->name = std::string(value);
        else if (key == "help") entry->help = std::string(value);
        else if (key == "key") {
            // The size counts bytes, so a character that UTF-8 writes in several bytes is refused.
            if (value.size() != 1) return fail("key must be a single character");
            entry->hot_key = value[0];
        } else if (key == "selectable") {
            if (value == "yes") entry->selectable = true;
            else if (value == "no") entry->selectable = false;
            else return fail("selectable must be yes or no, not \"" + std::string(value) + "\"");
        } else {
            return fail("unknown entry key \"" + key + "\"");
        }
        return true;
    }

    bool assignment(std::string_view text) {
        // The first "=" separates: "label = a = b" gives the key "label" and the value "a = b".
        std::size_t equals = text.find('=');
        if (equals == std::string_view::npos) return fail("expected \"key = value\" or a section line");
        std::string key(trim(text.substr(0, equals)));
        std::string_view value = trim(text.substr(equals + 1));
        if (menu == nullptr) return fail("\"" + key + "\" before any [menu ...]");
        if (!keys_seen.insert(key).second) return fail("\"" + key + "\" is given twice");
        if (value.empty() && key != "status" && key != "help") return fail("\"" + key + "\" has no value");
        // A menu's own keys must stand before its first entry, because an open entry receives
        // every key until the next header.
        return entry ? entry_key(key, value) : menu_key(key, value);
    }

    bool process(std::string_view raw) {
        ++line;
        // The CR of a CR LF line is removed first, as trim takes off just blanks and tabs.
        if (!raw.empty() && raw.back() == '\r') raw.remove_suffix(1);
        std::string_view text = trim(raw);
        if (text.empty() || text[0] == '#' || text[0] == ';') return true;
        return text[0] == '[' ? section(text) : assignment(text);
    }

    // Runs after the whole text is read, so an entry may name a submenu defined further down.
    bool check_menus() {
        if (result.library.menus.empty()) return fail("no menu is defined", 0);
        for (const MenuDef& def : result.library.menus) {
            if (def.entries.empty()) return fail("the menu \"" + def.name + "\" has no entry", def.line);
            for (const MenuEntryDef& item : def.entries) {
                if (item.submenu.empty()) continue;
                const MenuDef* sub = find_menu(result.library, item.submenu);
                if (sub == nullptr) return fail("no menu is named \"" + item.submenu + "\"", item.line);
                // Entries of a column menu can therefore have no submenu, which limits the nesting
                // to two levels and rules out cycles.
                if (def.layout != MenuLayout::bar || sub->layout != MenuLayout::column)
                    return fail("only entries of a bar menu pull down a column menu", item.line);
            }
        }
        return true;
    }
};

}  // namespace

DesktopParse parse_desktop_file(std::string_view text) {
    Parser parser;
    std::size_t start = 0;
    bool ok = true;
    while (ok && start < text.size()) {
        std::size_t end = text.find('\n', start);
        if (end == std::string_view::npos) end = text.size();
        ok = parser.process(text.substr(start, end - start));
        start = end + 1;
    }
    // No header follows the last entry, so it is closed here, before check_menus looks at the
    // entries.
    ok = ok && parser.finish_entry() && parser.check_menus();
    parser.result.ok = ok;
    if (!ok) parser.result.library = {};
    return parser.result;
}

std::unique_ptr<ui::DesignerLibrary> dl_open(const std::string& path, std::string& error) {
    std::ostringstream text;
    // An empty file, of which nothing is copied, cannot be read either.
    const auto copy = [&text](std::istream& stream) { return (text << stream.rdbuf()) ? Status{0} : ST_OPEN_FAILED; };
    if (is_error(read_from_file(path, copy))) {
        error = path + " cannot be read";
        return nullptr;
    }
    DesktopParse parse = parse_desktop_file(text.str());
    if (!parse.ok) {
        error = path + (parse.error_line > 0 ? ", line " + std::to_string(parse.error_line) : std::string{}) +
                ": " + parse.error;
        return nullptr;
    }
    auto library = std::make_unique<ui::DesignerLibrary>(std::move(parse.library));
    library->path = path;
    return library;
}

}  // namespace grabtune
