// The terminal half of the screen: taking the terminal over and giving it
// back, and putting the composed screen on it.
#include <clocale>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <langinfo.h>
#include <string>
#include <sys/ioctl.h>
#include <unistd.h>
#include <vector>

#include "ui/curses/curses_port.hpp"
#include <term.h>
#include "ui/help.hpp"
#include "ui/input.hpp"
#include "ui/screen.hpp"
#include "ui/terminal.hpp"
#include "ui/text.hpp"

namespace grabtune::ui {

namespace {

struct Style {
    short fg;
    short bg;
    attr_t colour_bits;
    attr_t mono_bits;
};

// In the order of Attr. Colours in the manner of a DOS text-mode tool: a blue
// desktop, light grey windows, blue fields, green for what is current.
const Style STYLES[ATTR_COUNT] = {
    {COLOR_WHITE, COLOR_BLUE, A_NORMAL, A_NORMAL},             // desktop
    {COLOR_BLACK, COLOR_WHITE, A_NORMAL, A_NORMAL},            // normal
    {COLOR_BLACK, COLOR_WHITE, A_NORMAL, A_NORMAL},            // border
    {COLOR_BLUE, COLOR_WHITE, A_BOLD, A_BOLD},                 // title
    {COLOR_BLUE, COLOR_WHITE, A_NORMAL, A_BOLD},               // heading
    {COLOR_WHITE, COLOR_BLUE, A_BOLD, A_UNDERLINE},            // field
    {COLOR_BLACK, COLOR_GREEN, A_NORMAL, A_REVERSE},           // highlight
    {COLOR_CYAN, COLOR_BLUE, A_NORMAL, A_DIM},                 // inactive
    {COLOR_BLACK, COLOR_CYAN, A_NORMAL, A_BOLD},               // button
    {COLOR_BLACK, COLOR_WHITE, A_NORMAL, A_REVERSE},           // menu
    {COLOR_BLACK, COLOR_GREEN, A_NORMAL, A_BOLD},              // menu_highlight
    {COLOR_RED, COLOR_WHITE, A_NORMAL, A_REVERSE | A_UNDERLINE},  // menu_hotkey
    {COLOR_CYAN, COLOR_WHITE, A_NORMAL, A_REVERSE | A_DIM},    // menu_inactive
    {COLOR_BLACK, COLOR_CYAN, A_NORMAL, A_REVERSE},            // status
    {COLOR_YELLOW, COLOR_BLUE, A_BOLD, A_REVERSE},             // message
    {COLOR_WHITE, COLOR_RED, A_BOLD, A_REVERSE | A_BOLD},      // error
    {COLOR_BLACK, COLOR_CYAN, A_NORMAL, A_NORMAL},             // help
    {COLOR_BLACK, COLOR_BLACK, A_NORMAL, A_NORMAL},            // shadow
    {COLOR_BLUE, COLOR_WHITE, A_NORMAL, A_NORMAL},             // scroll_bar
};

bool g_prepared = false;
bool g_active = false;
bool g_colour = false;
int g_console_row = 0;
int g_cursor_row = -1;
int g_cursor_col = -1;
std::vector<std::string> g_transcript;
// What the terminal library's screen holds, to draw only the cells that change.
CellGrid g_drawn;
// Set by SIGWINCH; the input loop follows the new size.
volatile std::sig_atomic_t g_resized = 0;
bool g_too_small = false;

// SIGHUP and SIGTERM end the session from the event loop instead
// (session_end.cpp), which keeps the unsaved description first.
constexpr int RESTORED_SIGNALS[] = {SIGINT, SIGQUIT, SIGABRT, SIGSEGV, SIGBUS, SIGFPE, SIGILL};

// The terminal comes back before the default action of the signal runs, so a
// crash or a kill leaves a usable shell behind.
void restore_on_signal(int signal_number) {
    if (g_active) {
        g_active = false;
        endwin();
    }
    std::signal(signal_number, SIG_DFL);
    std::raise(signal_number);
}

void restore_at_exit() { screen_end(); }

void note_resize(int) { g_resized = 1; }

// Our own handler keeps the terminal library from resizing its windows (it
// installs one only where none is): shrunk below the program's windows they
// would lose their contents. The library's screen stays the 80x25 grid; a
// resize ends a wait for input at once.
void catch_resize() { catch_interrupting(SIGWINCH, note_resize); }

int put_byte(int byte) { return std::putchar(byte); }

// A terminal capability by name, through the padding it may carry.
void put_capability(const char* name, const char* fallback) {
    std::string capability = name;
    const char* sequence = g_prepared ? tigetstr(capability.data()) : nullptr;
    if (sequence == nullptr || sequence == reinterpret_cast<const char*>(-1)) std::fputs(fallback, stdout);
    else tputs(sequence, 1, put_byte);
}

void use_utf8_characters() {
    std::setlocale(LC_CTYPE, "");
    std::string codeset = nl_langinfo(CODESET);
    if (codeset != "UTF-8") std::setlocale(LC_CTYPE, "C.UTF-8");
}

// The size the terminal library will see: the window size, overridden by
// LINES and COLUMNS as the library does.
void terminal_size(int& rows, int& cols) {
    winsize size{};
    rows = cols = 0;
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0) {
        rows = size.ws_row;
        cols = size.ws_col;
    }
    if (const char* env_rows = std::getenv("LINES"); env_rows && std::atoi(env_rows) > 0) rows = std::atoi(env_rows);
    if (const char* env_cols = std::getenv("COLUMNS"); env_cols && std::atoi(env_cols) > 0)
        cols = std::atoi(env_cols);
}

std::string size_message(int rows, int cols) {
    return "Grabtune needs a terminal of at least 80 columns and 25 lines;\nthis one has " +
           std::to_string(cols) + " columns and " + std::to_string(rows) + " lines.";
}

// Instead of the screen, which does not fit: the terminal is cleared and
// told why, in the lines it has. The library finished its last update in
// plain attributes, and the next repaint clears the terminal first, so what
// is written here past the library does not confuse it.
void show_too_small(int rows, int cols) {
    std::string text = "Grabtune needs a terminal of at least 80x25; this one is " + std::to_string(cols) + "x" +
                       std::to_string(rows) + ".";
    put_capability("clear", "\033[H\033[2J");
    std::vector<std::string> shown = wrap_text(text, cols);  // ("lines" is a terminfo macro)
    for (int i = 0; i < static_cast<int>(shown.size()) && i < rows; ++i)
        std::printf("%s%s", i > 0 ? "\r\n" : "", shown[i].substr(0, std::max(cols, 1)).c_str());
    std::fflush(stdout);
}

void init_colours() {
    g_colour = has_colors();
    if (!g_colour) return;
    start_color();
    for (int i = 0; i < ATTR_COUNT; ++i) init_pair(static_cast<short>(i + 1), STYLES[i].fg, STYLES[i].bg);
}

[[noreturn]] void refuse_terminal() {
    std::fprintf(stderr, "Grabtune cannot use this terminal (TERM=%s).\n",
                 std::getenv("TERM") ? std::getenv("TERM") : "");
    std::exit(1);
}

// Whether TERM names a terminal description that can move the cursor
// anywhere: without one (TERM unset, unknown, or "dumb") nothing would be
// readable. The description is read on its own and released again: a
// failing newterm() would keep memory that nothing can release.
bool terminal_usable() {
    int error = 0;
    if (setupterm(nullptr, STDOUT_FILENO, &error) != OK) return false;
    std::string name = "cup";
    const char* sequence = tigetstr(name.data());
    const bool addresses_cursor = sequence != nullptr && sequence != reinterpret_cast<const char*>(-1);
    del_curterm(cur_term);
    return addresses_cursor;
}

attr_t attr_bits(Attr attr) {
    const Style& style = STYLES[static_cast<int>(attr)];
    return g_colour ? style.colour_bits : style.mono_bits;
}

short attr_pair(Attr attr) { return g_colour ? static_cast<short>(static_cast<int>(attr) + 1) : 0; }

void draw_cell(int row, int col, const Cell& cell) {
    wchar_t text[2] = {static_cast<wchar_t>(cell.code), 0};
    cchar_t shown;
    setcchar(&shown, text, attr_bits(cell.attr), attr_pair(cell.attr), nullptr);
    mvwadd_wch(stdscr, row, col, &shown);
}

void put_on_terminal() {
    if (!g_active || g_too_small) return;
    wnoutrefresh(stdscr);
    if (g_cursor_row >= 0) {
        curs_set(1);
        setsyx(g_cursor_row, g_cursor_col);
    } else {
        curs_set(0);
    }
    doupdate();
}

// The display while the terminal is held. The library's screen always
// takes the cells, also while the terminal is too small to show them, so
// that a repaint puts back what is current.
void show_screen(const CellGrid& screen, int cursor_row, int cursor_col) {
    if (!g_active) return;
    bool all = g_drawn.rows != screen.rows || g_drawn.cols != screen.cols;
    for (int row = 0; row < screen.rows; ++row)
        for (int col = 0; col < screen.cols; ++col)
            if (all || !(g_drawn.at(row, col) == screen.at(row, col))) draw_cell(row, col, screen.at(row, col));
    g_drawn = screen;
    g_cursor_row = cursor_row;
    g_cursor_col = cursor_col;
    put_on_terminal();
}

void ring() {
    if (g_active) beep();
}

void begin_screen() {
    if (!terminal_usable() || newterm(nullptr, stdout, stdin) == nullptr) refuse_terminal();
    g_active = true;
    if (LINES < SCREEN_ROWS || COLS < SCREEN_COLS) {
        int rows = LINES, cols = COLS;
        screen_end();
        std::fprintf(stdout, "%s\n", size_message(rows, cols).c_str());
        std::exit(1);
    }
    // Everything is drawn in the grid at the top left: a larger terminal
    // shows the same screen, and no window ever changes size.
    if (LINES > SCREEN_ROWS || COLS > SCREEN_COLS) resize_term(SCREEN_ROWS, SCREEN_COLS);
    raw();
    noecho();
    nonl();
    keypad(stdscr, TRUE);
    if (std::getenv("ESCDELAY") == nullptr) set_escdelay(25);
    init_colours();
    mousemask(ALL_MOUSE_EVENTS & ~REPORT_MOUSE_POSITION, nullptr);
    curs_set(0);
    g_drawn = CellGrid{};
    screen_set_display(Display{show_screen, ring});
    set_event_source(terminal_event);
}

}  // namespace

// Without SA_RESTART, so that a blocking wait returns and the loop around
// it looks at what the handler noted.
void catch_interrupting(int signal_number, void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    sigemptyset(&action.sa_mask);
    action.sa_flags = 0;
    sigaction(signal_number, &action, nullptr);
}

bool vv_init(std::string& error) {
    if (!isatty(STDIN_FILENO) || !isatty(STDOUT_FILENO)) {
        error = "Grabtune needs a terminal: standard input and output must be one.";
        return false;
    }
    int rows = 0, cols = 0;
    terminal_size(rows, cols);
    if (rows < SCREEN_ROWS || cols < SCREEN_COLS) {
        error = size_message(rows, cols);
        return false;
    }
    if (!g_prepared) {
        use_utf8_characters();
        for (int signal_number : RESTORED_SIGNALS) std::signal(signal_number, restore_on_signal);
        catch_ending_signals();
        catch_resize();
        std::atexit(restore_at_exit);
        g_prepared = true;
    }
    return true;
}

void vs_clr() {
    if (!g_active) begin_screen();
    g_console_row = 0;
    g_transcript.clear();
    screen_clear();
}

bool screen_active() { return g_active; }

void screen_end() {
    if (g_active) {
        g_active = false;
        endwin();
        screen_set_display({});
        set_event_source({});
    }
    for (const std::string& line : g_transcript) std::fprintf(stdout, "%s\n", line.c_str());
    g_transcript.clear();
    std::fflush(stdout);
}

void screen_repaint() {
    if (!g_active) return;
    int rows = 0, cols = 0;
    terminal_size(rows, cols);
    g_too_small = rows < SCREEN_ROWS || cols < SCREEN_COLS;
    if (g_too_small) {
        show_too_small(rows, cols);
        return;
    }
    clearok(curscr, TRUE);
    put_on_terminal();
}

bool screen_follow_resize() {
    if (!g_resized) return false;
    g_resized = 0;
    screen_repaint();
    return true;
}

bool screen_too_small() { return g_active && g_too_small; }

void screen_suspend() {
    if (!g_active) return;
    def_prog_mode();
    endwin();
}

void screen_resume() {
    if (!g_active) return;
    reset_prog_mode();
    screen_repaint();
}

void terminal_clear() {
    put_capability("clear", "\033[H\033[2J");
    std::fflush(stdout);
}

void console_print(std::string_view line) {
    if (!g_active) {
        std::fprintf(stdout, "%.*s\n", static_cast<int>(line.size()), line.data());
        std::fflush(stdout);
        return;
    }
    g_transcript.emplace_back(line);
    if (g_console_row < SCREEN_ROWS) screen_write_background(g_console_row++, line, Attr::desktop);
    screen_refresh();
}

}  // namespace grabtune::ui
