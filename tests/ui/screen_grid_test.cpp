// The screen as a grid of cells: windows drawn with their border, title and
// shadow, overlapping in the order shown; a form's roles per cell; the screen
// image put back behind the windows.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ui/form.hpp"
#include "ui/window.hpp"
#include "ui_script.hpp"

namespace grabtune::ui {
namespace {

// Copies `count` rows of the screen text from row `first` on; `first + count` may not pass the
// number of rows, as nothing checks it. The tests expect each row without its trailing blanks, so
// an empty row compares equal to "".
std::vector<std::string> rows(int first, int count) {
    std::vector<std::string> all = screen_text();
    return {all.begin() + first, all.begin() + first + count};
}

// The role comes from the cell grid, since a shadow is blank and does not show in the row texts.
Attr attr_at(int row, int col) { return screen_cells().at(row, col).attr; }

// The text goes to the interior's first cell before the window is shown. The caller owns the
// result and has to keep it, because destroying a window takes it off the screen.
std::unique_ptr<Window> shown_window(const WindowSpec& spec, std::string_view text) {
    auto window = window_open(spec);
    window_write(*window, 0, 0, text, Attr::normal);
    window_show(*window);
    return window;
}

// Back covers rows 1 to 4 and columns 2 to 13, front rows 3 to 5 and columns 8 to 15, so they
// share rows 3 and 4 from column 8 on. Front is shown last and wins those cells.
TEST(ScreenGrid, WindowsOverlapInTheOrderShownAndLeaveTheScreenWhenHidden) {
    // No events are scripted here: the object is made because its constructor clears the screen.
    ScreenScript script;
    auto back = shown_window(WindowSpec{.row = 1, .col = 2, .height = 4, .width = 12,
                                        .border = Border::double_line, .shadow = true, .title = " Back "},
                             "underneath");
    auto front = shown_window(WindowSpec{.row = 3, .col = 8, .height = 3, .width = 8, .title = {}}, "top");
    EXPECT_EQ(rows(1, 5), (std::vector<std::string>{
                              "  ╔══ Back ══╗",
                              "  ║underneath║",
                              "  ║     ┌──────┐",
                              "  ╚═════│top   │",
                              "        └──────┘"}));
    EXPECT_EQ(attr_at(1, 2), Attr::border);
    // The six cells of " Back " are centred in the ten between the corners, which puts them in
    // columns 5 to 10.
    EXPECT_EQ(attr_at(1, 6), Attr::title);
    EXPECT_EQ(attr_at(2, 3), Attr::normal);
    EXPECT_EQ(attr_at(2, 14), Attr::shadow);  // right of the window, a row down
    EXPECT_EQ(attr_at(5, 4), Attr::shadow);   // below it, two columns in
    EXPECT_EQ(attr_at(5, 3), Attr::desktop);
    window_hide(*front);
    // Back's own cells return where front lay, without the test writing them again.
    EXPECT_EQ(rows(3, 2), (std::vector<std::string>{"  ║          ║", "  ╚══════════╝"}));
    back.reset();
    EXPECT_EQ(rows(1, 4), (std::vector<std::string>(4, "")));
    // The shadow has to go with its window, which the row texts could not show.
    EXPECT_EQ(attr_at(2, 14), Attr::desktop);
}

// A footer sits in the bottom border, centred, in its own role; the
// interior keeps every row.
TEST(ScreenGrid, AFooterIsCentredInTheBottomBorderAndCutToIt) {
    ScreenScript script;
    auto window = shown_window(WindowSpec{.row = 1, .col = 2, .height = 4, .width = 12, .title = {}}, "top row");
    window_write(*window, 1, 0, "last row", Attr::normal);
    // Six cells centred in ten leave two on each side, so the footer starts at column 2 + 1 + 2 =
    // 5. Its leading blank already carries the footer's role, while column 4 is still border.
    window_set_footer(*window, " mark ", Attr::error);
    screen_refresh();
    EXPECT_EQ(rows(1, 4), (std::vector<std::string>{"  ┌──────────┐", "  │top row   │", "  │last row  │",
                                                      "  └── mark ──┘"}));
    EXPECT_EQ(attr_at(4, 5), Attr::error);
    EXPECT_EQ(attr_at(4, 4), Attr::border);
    // Only the first ten cells fit, " a footer ", and the corners stay.
    window_set_footer(*window, " a footer too long ", Attr::error);
    screen_refresh();
    EXPECT_EQ(rows(4, 1), (std::vector<std::string>{"  └ a footer ┘"}));
    // An empty footer gives the whole line back to the border.
    window_set_footer(*window, "", Attr::error);
    screen_refresh();
    EXPECT_EQ(rows(4, 1), (std::vector<std::string>{"  └──────────┘"}));
}

// The literal is split because a hex escape takes in every hex digit after it: "\x07b" would be
// one character. The glyphs are those of code page 437 for the same codes. Each control character
// takes one cell, the two-byte one too, so 13 cells and 5 blanks fill the interior of 18.
TEST(ScreenGrid, ControlCharactersFromTextsAreDrawnAsGlyphsNeverRaw) {
    ScreenScript script;
    // ESC, a C1 CSI ("\xc2\x9b" in UTF-8) and DEL, as a file's text may hold them.
    auto window = shown_window(WindowSpec{.row = 1, .col = 0, .height = 3, .width = 20, .title = {}},
                               "a\x1b]0;x\x07" "b\xc2\x9b" "2Jc\x7f");
    // Checks the whole grid, not just the window, for C0 codes, DEL and C1 codes.
    for (const Cell& cell : screen_cells().cells) {
        EXPECT_FALSE(cell.code < 0x20 || (cell.code >= 0x7f && cell.code < 0xa0)) << static_cast<unsigned>(cell.code);
    }
    EXPECT_EQ(rows(2, 1), (std::vector<std::string>{"│a←]0;x•b¢2Jc⌂     │"}));
}

TEST(ScreenGrid, AFormDrawsTheCurrentFieldHighlightedAndAnInactiveOneGreyed) {
    std::string first = "one", second = "two";
    auto form = fm_def(2, 5, 5, 30, Attr::normal, Border::single_line, " Form ");
    fld_def(*form, 1, 2, "A: ", -1, "XXXX", &first);
    Item* greyed = fld_def(*form, 2, 2, "B: ", -1, "XXXX", &second);
    sf_att(*greyed, Attr::inactive);
    message_line_write(*form, "<F1> - Help");
    std::vector<Attr> roles;
    ScreenScript script;
    // The roles are read while the form runs, before ESC is delivered, because the form has left
    // the screen when `fm_proc` returns.
    script.look().then([&] {
        // The label starts at column 5 + 1 + 2 = 8 and the value at 11. Column 14 is the field's
        // fourth cell, blank behind "one" but highlighted all the same.
        for (int col : {8, 11, 14}) roles.push_back(attr_at(4, col));
        roles.push_back(attr_at(5, 11));
        roles.push_back(attr_at(STATUS_LINE_ROW, 0));
    });
    script.press(key::ESC);
    EXPECT_EQ(fm_proc(0, *form), FM_CANCEL);
    EXPECT_EQ(script.looks()[0][2], "     ┌─────────── Form ───────────┐");
    EXPECT_EQ(script.looks()[0][4], "     │  A: one                    │");
    EXPECT_EQ(script.looks()[0][5], "     │  B: two                    │");
    EXPECT_EQ(script.looks()[0][STATUS_LINE_ROW], "<F1> - Help");
    EXPECT_EQ(roles, (std::vector<Attr>{Attr::normal, Attr::highlight, Attr::highlight, Attr::inactive,
                                        Attr::message}));
    EXPECT_EQ(screen_text()[4], "");  // gone with the form
}

TEST(ScreenGrid, ARestoredImageLiesBehindTheWindowsShown) {
    ScreenScript script;
    auto first = shown_window(WindowSpec{.row = 0, .col = 0, .height = 3, .width = 10, .title = {}}, "saved");
    // Must come before `first` is destroyed, as the image takes what is on the screen now.
    ScreenImage image = screen_save();
    first.reset();
    auto second = shown_window(WindowSpec{.row = 1, .col = 5, .height = 3, .width = 10, .title = {}}, "now");
    screen_restore(image);
    // The image fills only the cells the second window leaves free: "saved" loses its last letter
    // to the border at column 5.
    EXPECT_EQ(rows(0, 4), (std::vector<std::string>{"┌────────┐", "│save┌────────┐", "└────│now     │",
                                                    "     └────────┘"}));
}

}  // namespace
}  // namespace grabtune::ui
