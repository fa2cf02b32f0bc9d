/*
 * Runs a program on the far side of a pseudo-terminal and feeds whatever it writes into a libvterm
 * screen, from which the test reads text, colours and cursor. Output moves only while a call is
 * pumping: the bytes are kept raw, given to the emulator, and scanned for the modes that decide
 * how later keys and mouse events are encoded. Replies that the emulator produces are queued and
 * then written back to the program. The waits repeat that pumping until a condition, a quiet
 * spell, an exit or a deadline ends them. One object holds the child, the master descriptor and
 * the emulator, and gives all three up on destruction.
 */
#include "terminal.hpp"

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <sstream>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

#include <vterm.h>

namespace grabtune::harness {

namespace {

using Clock = std::chrono::steady_clock;

// Encodes one code point by its size: 0x2500 (─) takes the three-byte branch and becomes E2 94 80,
// the top 4 bits going into the lead byte and 6 bits into each continuation byte.
std::string utf8(uint32_t c) {
    std::string s;
    if (c < 0x80) {
        s += static_cast<char>(c);
    } else if (c < 0x800) {
        s += static_cast<char>(0xC0 | (c >> 6));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        s += static_cast<char>(0xE0 | (c >> 12));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        s += static_cast<char>(0xF0 | (c >> 18));
        s += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        s += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        s += static_cast<char>(0x80 | (c & 0x3F));
    }
    return s;
}

// Number of code points, which is the number of cells for the narrow
// characters a text-mode screen uses.
int cell_count(std::string_view text) {
    // Continuation bytes have the form 10xxxxxx and are left out of the count, so "─a" is four
    // bytes but two cells.
    return static_cast<int>(std::count_if(text.begin(), text.end(),
                                          [](char ch) { return (ch & 0xC0) != 0x80; }));
}

std::string trim_right(std::string s) {
    // For a text of blanks only, or an empty one, find_last_not_of gives npos, and npos + 1 wraps
    // to 0, so the whole string is erased.
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

// Cell index of the first difference of two UTF-8 texts.
int first_difference(std::string_view a, std::string_view b) {
    // Bytes are compared first, then the index moves back to the start of a character. "─" (E2 94
    // 80) and "│" (E2 94 82) differ at byte 2, which goes back to byte 0 and so reports cell 0.
    size_t i = 0;
    while (i < a.size() && i < b.size() && a[i] == b[i]) ++i;
    while (i > 0 && i < a.size() && (a[i] & 0xC0) == 0x80) --i;  // back to a character's start
    return cell_count(a.substr(0, i));
}

// The default test has to come first, because libvterm marks a default colour with a flag on top
// of an ordinary colour value; without it the result would be whatever that value holds instead of
// -1.
int palette_index(const VTermColor& colour, bool is_default) {
    if (is_default) return -1;
    if (VTERM_COLOR_IS_INDEXED(&colour)) return colour.indexed.idx;
    return -2;  // a direct RGB colour; ncurses on xterm does not send these
}

// xterm's key strings; `application` is the cursor-key mode (DECCKM) that
// ncurses turns on with keypad().
std::string key_bytes(Key key, bool application) {
    // Only the arrows, Home and End follow the cursor-key mode: Up is "\e[A" normally and "\eOA"
    // in application mode. The other keys send the same bytes in both.
    const std::string csi = "\x1b[", cursor = application ? "\x1bO" : "\x1b[";
    switch (key) {
    case Key::Enter: return "\r";
    case Key::Esc: return "\x1b";
    case Key::Tab: return "\t";
    case Key::BackTab: return csi + "Z";
    case Key::Backspace: return "\x7f";
    case Key::Up: return cursor + "A";
    case Key::Down: return cursor + "B";
    case Key::Right: return cursor + "C";
    case Key::Left: return cursor + "D";
    case Key::Home: return cursor + "H";
    case Key::End: return cursor + "F";
    case Key::Insert: return csi + "2~";
    case Key::Delete: return csi + "3~";
    case Key::PageUp: return csi + "5~";
    case Key::PageDown: return csi + "6~";
    case Key::F1: return "\x1bOP";
    case Key::F2: return "\x1bOQ";
    case Key::F3: return "\x1bOR";
    case Key::F4: return "\x1bOS";
    case Key::F5: return csi + "15~";
    case Key::F6: return csi + "17~";
    case Key::F7: return csi + "18~";
    case Key::F8: return csi + "19~";
    case Key::F9: return csi + "20~";
    case Key::F10: return csi + "21~";
    case Key::F11: return csi + "23~";
    case Key::F12: return csi + "24~";
    }
    return "";
}

int button_code(Button button) {
    switch (button) {
    case Button::Left: return 0;
    case Button::Middle: return 1;
    case Button::Right: return 2;
    }
    return 0;
}

// One mouse report in the program's chosen encoding; "" when that mode does
// not report this event (X10 mode has no releases).
std::string mouse_bytes(const MouseMode& mode, Button button, bool pressed, int row, int col) {
    // Cells count from 0 here and from 1 in both encodings. A left press at row 5, column 10 is
    // "\e[<0;11;6M" in SGR form; in the older form it is "\e[M" followed by the bytes 32, 43 and
    // 38.
    const int code = button_code(button);
    if (mode.sgr)
        return "\x1b[<" + std::to_string(code) + ";" + std::to_string(col + 1) + ";" +
               std::to_string(row + 1) + (pressed ? "M" : "m");
    if (!pressed && mode.tracking == 9) return "";
    // A coordinate is a single byte offset by 32, so it is capped at 255, which column 222 already
    // reaches; anything further right or down is reported as that same cell.
    auto coordinate = [](int v) { return static_cast<char>(std::min(32 + v + 1, 255)); };
    // The older form does not say which button was released: every release carries code 3.
    return std::string("\x1b[M") + static_cast<char>(32 + (pressed ? code : 3)) +
           coordinate(col) + coordinate(row);
}

// The pointers lead into the given strings, so that vector must outlive the result and stay
// unchanged. The closing null pointer is what execve takes as the end of the list.
std::vector<char*> c_strings(std::vector<std::string>& strings) {
    std::vector<char*> result;
    for (auto& s : strings) result.push_back(s.data());
    result.push_back(nullptr);
    return result;
}

// In the forked child: only async-signal-safe calls until exec.
[[noreturn]] void exec_child(const char* cwd, char* const* argv, char* const* envp) {
    // An ignored signal stays ignored across exec, so SIGPIPE is put back to its default in case
    // the test process ignores it.
    signal(SIGPIPE, SIG_DFL);
    if (cwd && chdir(cwd) != 0) {
        const char msg[] = "terminal session: cannot change to the working directory\r\n";
        (void)!write(2, msg, sizeof msg - 1);
        // _exit rather than exit: the child is a copy of the test process and must not run its
        // exit handlers or flush its buffered output a second time.
        _exit(127);
    }
    execve(argv[0], argv, envp);
    const char msg[] = "terminal session: cannot execute ";
    (void)!write(2, msg, sizeof msg - 1);
    (void)!write(2, argv[0], strlen(argv[0]));
    (void)!write(2, "\r\n", 2);
    // Reached only if execve failed, since it does not return on success. The message goes to the
    // pty, so the test finds it on the screen.
    _exit(127);
}

}  // namespace

// Called by libvterm from inside vterm_input_write, so it only queues the reply; pump() writes the
// queue out once it has read all there is.
void TerminalSession::output_callback(const char* bytes, size_t len, void* user) {
    static_cast<TerminalSession*>(user)->answers_.append(bytes, len);
}

TerminalSession::TerminalSession(const SessionOptions& options)
    : rows_(options.rows), cols_(options.cols) {
    // The emulator is set up before anything that can fail, so the screen reads still work on an
    // empty screen in a session that did not start.
    vt_ = vterm_new(rows_, cols_);
    vterm_set_utf8(vt_, 1);
    vterm_output_set_callback(vt_, &TerminalSession::output_callback, this);
    vscreen_ = vterm_obtain_screen(vt_);
    vterm_screen_enable_altscreen(vscreen_, 1);
    vterm_screen_reset(vscreen_, 1);
    if (options.argv.empty()) {
        error_ = "terminal session: empty argument vector";
        return;
    }

    // Everything the child needs is built before the fork, because allocating memory is not
    // async-signal-safe between fork and exec. args and envs own the text that argv and envp point
    // to.
    std::vector<std::string> args = options.argv;
    std::vector<std::string> envs = child_environment(
        options.env, options.inherit_environment, {{"TERM", "xterm"}, {"ESCDELAY", "50"}});
    std::vector<char*> argv = c_strings(args), envp = c_strings(envs);
    const char* cwd = options.cwd.empty() ? nullptr : options.cwd.c_str();

    // Passing the size to forkpty lets the program find the right dimensions from its first query,
    // without a later resize.
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows_);
    size.ws_col = static_cast<unsigned short>(cols_);
    pid_t pid = forkpty(&master_, nullptr, nullptr, &size);
    if (pid == 0) exec_child(cwd, argv.data(), envp.data());
    if (pid < 0) {
        error_ = std::string("terminal session: forkpty: ") + std::strerror(errno);
        // A master_ of -1 is what pump(), write_all() and the destructor check to leave the
        // descriptor alone; pid_ also stays -1, so started() is false.
        master_ = -1;
        return;
    }
    pid_ = pid;
    // pump() reads until EAGAIN, so a blocking descriptor would hang it after the last byte.
    fcntl(master_, F_SETFL, fcntl(master_, F_GETFL) | O_NONBLOCK);
    // Keeps programs started later from inheriting this master. A copy held open elsewhere would
    // stop hang_up() from really hanging up the terminal.
    fcntl(master_, F_SETFD, FD_CLOEXEC);
}

TerminalSession::~TerminalSession() {
    // exited_ guards the signals: once the child has been reaped, its number may belong to another
    // process.
    if (pid_ > 0 && !exited_) {
        // The child leads its own session and process group (forkpty), so the
        // group holds it and whatever it started; right after forkpty the
        // group may not exist yet, hence the child itself too.
        kill(-pid_, SIGTERM);
        kill(pid_, SIGTERM);
        const auto deadline = Clock::now() + milliseconds(500);
        // Up to 500 ms for an orderly end, checked every 10 ms because reap(false) returns at
        // once.
        while (!exited_ && Clock::now() < deadline) {
            reap(false);
            if (!exited_) std::this_thread::sleep_for(milliseconds(10));
        }
        if (!exited_) {
            kill(-pid_, SIGKILL);
            kill(pid_, SIGKILL);
            // SIGKILL cannot be caught or ignored, so this blocking wait collects the child and
            // leaves no zombie behind.
            reap(true);
        }
    }
    if (master_ >= 0) close(master_);
    if (vt_) vterm_free(vt_);
}

// Collects the exit status once and keeps it in status_; later calls return at once. With block
// false it only looks, and a result of 0 from waitpid, meaning still running, changes nothing.
void TerminalSession::reap(bool block) {
    if (pid_ <= 0 || exited_) return;
    int status = 0;
    pid_t r;
    do {
        r = waitpid(pid_, &status, block ? 0 : WNOHANG);
    } while (r < 0 && errno == EINTR);
    if (r == pid_) {
        exited_ = true;
        status_ = status;
    } else if (r < 0) {
        exited_ = true;  // not our child any more (reaped elsewhere): nothing to wait for
        status_ = 0;
    }
}

bool TerminalSession::running() {
    reap(false);
    return pid_ > 0 && !exited_;
}

// ---- output from the program -------------------------------------------------

void TerminalSession::feed(const char* bytes, size_t n) {
    // The raw bytes must be stored first, since scan_modes() reads them from raw_ and not from the
    // argument. Nothing is written to the program here, which lets write_all() call this in the
    // middle of a write.
    raw_.append(bytes, n);
    vterm_input_write(vt_, bytes, n);
    scan_modes();
}

// Waits up to `wait` for output, then takes in all that is there and answers the emulator's queued
// replies. Returns whether anything arrived, which settle() and wait_until_stable() use to tell a
// pause from activity.
bool TerminalSession::pump(milliseconds wait) {
    if (master_ < 0 || eof_) {
        // With no terminal left to poll, a short sleep keeps callers that loop, such as
        // wait_for_exit(), from spinning.
        if (wait.count() > 0) std::this_thread::sleep_for(std::min(wait, milliseconds(10)));
        return false;
    }
    pollfd fd{master_, POLLIN, 0};
    int ready = poll(&fd, 1, static_cast<int>(wait.count()));
    if (ready <= 0) return false;
    bool got = false;
    char buffer[8192];
    for (;;) {
        ssize_t n = read(master_, buffer, sizeof buffer);
        if (n > 0) {
            feed(buffer, static_cast<size_t>(n));
            got = true;
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n == 0 || errno != EAGAIN) eof_ = true;  // EIO: every slave side is closed
        break;
    }
    // The queue is swapped out before writing, because write_all() may feed more output and so
    // append to answers_ while the bytes are still in use. The loop then sends those new replies
    // too.
    while (!answers_.empty()) {
        std::string answers;
        answers.swap(answers_);
        write_all(answers);
    }
    return got;
}

void TerminalSession::set_private_mode(int mode, bool on) {
    // mouse_.tracking holds one mode at a time, so the latest request wins: 1002 followed by 1000
    // leaves 1000. SGR encoding is kept apart and survives turning tracking off and on. Other
    // modes are ignored here.
    if (mode == 1) cursor_keys_application_ = on;
    else if (mode == 25) cursor_visible_ = on;
    else if (mode == 1006) mouse_.sgr = on;
    else if (mode == 9 || mode == 1000 || mode == 1002 || mode == 1003)
        mouse_.tracking = on ? mode : 0;  // xterm: turning any of them off ends reporting
}

// DECSET / DECRST requests ("\e[?1;1000h") that decide how keys and mouse
// events must be encoded, and the full reset "\ec". An incomplete sequence at
// the end is left for the next piece of output.
void TerminalSession::scan_modes() {
    while (scanned_ < raw_.size()) {
        const size_t esc = raw_.find('\x1b', scanned_);
        if (esc == std::string::npos) {
            scanned_ = raw_.size();
            return;
        }
        if (esc + 1 >= raw_.size() || (raw_[esc + 1] == '[' && esc + 2 >= raw_.size())) {
            // Staying on the escape makes the next call start again from it, when more bytes may
            // have arrived.
            scanned_ = esc;  // cannot tell yet
            return;
        }
        scanned_ = esc + 1;
        if (raw_[esc + 1] == 'c') {
            cursor_keys_application_ = false;
            cursor_visible_ = true;
            mouse_ = {};
            continue;
        }
        // Reading raw_[esc + 2] is within bounds: the check above has returned if '[' was the last
        // byte, and for any other byte the first half of this test already ends it.
        if (raw_[esc + 1] != '[' || raw_[esc + 2] != '?') continue;
        size_t end = esc + 3;
        while (end < raw_.size() && (std::isdigit(static_cast<unsigned char>(raw_[end])) || raw_[end] == ';'))
            ++end;
        if (end >= raw_.size()) {
            scanned_ = esc;
            return;
        }
        scanned_ = end + 1;
        if (raw_[end] != 'h' && raw_[end] != 'l') continue;
        // One request may set several modes. In "\e[?1;1000h" the ';' applies mode 1 and the final
        // 'h' applies 1000, which is why the loop runs up to and including `end`. An empty
        // parameter gives 0, which matches no mode.
        int mode = 0;
        for (size_t i = esc + 3; i <= end; ++i) {
            if (i < end && raw_[i] != ';') {
                // The cap keeps a long run of digits from overflowing the int; it lies above every
                // mode that is recognised.
                mode = std::min(mode * 10 + (raw_[i] - '0'), 100000);
                continue;
            }
            set_private_mode(mode, raw_[end] == 'h');
            mode = 0;
        }
    }
}

// ---- input to the program ----------------------------------------------------

void TerminalSession::write_all(std::string_view bytes) {
    if (master_ < 0) return;
    const auto deadline = Clock::now() + kDefaultTimeout;
    size_t done = 0;
    while (done < bytes.size()) {
        ssize_t n = write(master_, bytes.data() + done, bytes.size() - done);
        if (n > 0) {
            done += static_cast<size_t>(n);
            continue;
        }
        if (n < 0 && errno == EINTR) continue;
        if (n < 0 && errno != EAGAIN) return;  // the program has gone
        if (Clock::now() >= deadline) {
            ADD_FAILURE() << "terminal session: the program does not read its input";
            return;
        }
        // The input queue is full: take in output meanwhile, so a program
        // blocked on writing its screen does not block us both.
        pollfd fd{master_, POLLIN | POLLOUT, 0};
        // Wakes as soon as either direction is ready, and after 20 ms at the latest, so the
        // deadline is checked again.
        poll(&fd, 1, 20);
        if (fd.revents & POLLIN) {
            char buffer[8192];
            ssize_t r = read(master_, buffer, sizeof buffer);
            // Goes through feed() so that output read here reaches the raw record, the screen and
            // the mode scan just as in pump().
            if (r > 0) feed(buffer, static_cast<size_t>(r));
        }
    }
}

void TerminalSession::send_raw(std::string_view bytes) {
    pump(milliseconds(0));
    write_all(bytes);
}

void TerminalSession::send_text(std::string_view text) { send_raw(text); }

void TerminalSession::send_key(Key key, int times) {
    pump(milliseconds(0));  // the key strings depend on the modes set so far
    std::string bytes;
    for (int i = 0; i < times; ++i) bytes += key_bytes(key, cursor_keys_application_);
    write_all(bytes);
}

void TerminalSession::send_ctrl(char letter) {
    const char c = static_cast<char>(std::toupper(static_cast<unsigned char>(letter)));
    // Keeps the low five bits: 'x' becomes 'X' (0x58) and is sent as 0x18, and '[' (0x5B) as 0x1B.
    // The length is given explicitly because '@' yields a NUL byte.
    send_raw(std::string(1, static_cast<char>(c & 0x1F)));
}

MouseMode TerminalSession::mouse_mode() {
    pump(milliseconds(0));
    return mouse_;
}

// Expects events already encoded for the mode that mouse_mode() returned, which also took in any
// pending mode request. In mode 9 a lone release encodes to nothing, so nothing is written and the
// result is still true.
bool TerminalSession::send_mouse(bool starts_click, int row, int col, std::string_view events) {
    if (mouse_.tracking == 0) {
        ADD_FAILURE() << "terminal session: mouse event at row " << row << ", column " << col
                      << " but the program has not enabled mouse reporting\n"
                      << dump();
        return false;
    }
    if (starts_click) {
        // ncurses joins presses that come within its click interval (166 ms
        // by default) into double clicks, wherever they are.
        for (auto now = Clock::now(); now - last_press_ < kClickSpacing; now = Clock::now())
            pump(std::chrono::duration_cast<milliseconds>(kClickSpacing - (now - last_press_)) +
                 milliseconds(1));
        last_press_ = Clock::now();
    }
    write_all(events);
    return true;
}

bool TerminalSession::press(Button button, int row, int col) {
    const MouseMode mode = mouse_mode();
    return send_mouse(true, row, col, mouse_bytes(mode, button, true, row, col));
}

bool TerminalSession::release(Button button, int row, int col) {
    const MouseMode mode = mouse_mode();
    // A release does not wait for kClickSpacing, so it can follow its press closely enough to form
    // a click.
    return send_mouse(false, row, col, mouse_bytes(mode, button, false, row, col));
}

bool TerminalSession::click(Button button, int row, int col) {
    const MouseMode mode = mouse_mode();
    return send_mouse(true, row, col,
                      mouse_bytes(mode, button, true, row, col) +
                          mouse_bytes(mode, button, false, row, col));
}

bool TerminalSession::double_click(Button button, int row, int col) {
    const MouseMode mode = mouse_mode();
    const std::string one = mouse_bytes(mode, button, true, row, col) +
                            mouse_bytes(mode, button, false, row, col);
    // All four reports go out in one write, so the spacing applies before the pair and not between
    // its two clicks.
    return send_mouse(true, row, col, one + one);
}

void TerminalSession::resize(int rows, int cols) {
    // Output drawn for the old size has to reach the emulator before its size changes.
    pump(milliseconds(0));
    rows_ = rows;
    cols_ = cols;
    vterm_set_size(vt_, rows, cols);
    winsize size{};
    size.ws_row = static_cast<unsigned short>(rows);
    size.ws_col = static_cast<unsigned short>(cols);
    // Comes after vterm_set_size, because this is what signals the program; its redraw must meet
    // an emulator that already has the new size.
    if (master_ >= 0) ioctl(master_, TIOCSWINSZ, &size);
}

void TerminalSession::hang_up() {
    // Takes in the last output while the descriptor is still open. Afterwards eof_ makes pump()
    // return without reading, and the closed master_ makes write_all() do nothing.
    pump(milliseconds(0));
    if (master_ >= 0) close(master_);
    master_ = -1;
    eof_ = true;
}

// ---- reading the screen ------------------------------------------------------

// The characters of one row, one entry per cell ("" for the right half of a
// wide character).
std::vector<std::string> TerminalSession::row_cells(int r) {
    std::vector<std::string> cells;
    // A row off the screen gives no cells, so row() and text_at() return an empty string for it.
    if (r < 0 || r >= rows_) return cells;
    for (int c = 0; c < cols_; ++c) {
        VTermScreenCell cell{};
        vterm_screen_get_cell(vscreen_, VTermPos{r, c}, &cell);
        std::string text;
        if (cell.chars[0] == static_cast<uint32_t>(-1)) {
            // continuation of a wide character
        } else if (cell.chars[0] == 0) {
            text = " ";
        } else {
            // A cell can hold a base character with combining marks; all of them are joined into
            // the one entry.
            for (int i = 0; i < VTERM_MAX_CHARS_PER_CELL && cell.chars[i]; ++i) text += utf8(cell.chars[i]);
        }
        // Pushed even when empty, so that the index in the vector stays equal to the column.
        cells.push_back(std::move(text));
    }
    return cells;
}

std::string TerminalSession::row(int r) {
    pump(milliseconds(0));
    std::string text;
    for (const auto& cell : row_cells(r)) text += cell;
    return trim_right(std::move(text));
}

std::vector<std::string> TerminalSession::screen() {
    pump(milliseconds(0));
    std::vector<std::string> result;
    for (int r = 0; r < rows_; ++r) result.push_back(row(r));
    return result;
}

std::string TerminalSession::text_at(int r, int c, int n) {
    pump(milliseconds(0));
    const std::vector<std::string> cells = row_cells(r);
    std::string text;
    // A negative start is clipped while the end stays at c + n: c = -1 and n = 3 gives cells 0 and
    // 1.
    for (int i = std::max(c, 0); i < c + n && i < static_cast<int>(cells.size()); ++i) text += cells[i];
    return text;
}

Cell TerminalSession::cell(int r, int c) {
    pump(milliseconds(0));
    Cell result;
    // Off the screen the result is a default Cell, whose text is "" and not the " " of an empty
    // cell.
    if (r < 0 || r >= rows_ || c < 0 || c >= cols_) return result;
    VTermScreenCell cell{};
    vterm_screen_get_cell(vscreen_, VTermPos{r, c}, &cell);
    // Takes only the first code point, so combining marks that row() would show are left out here.
    result.text = cell.chars[0] == 0 || cell.chars[0] == static_cast<uint32_t>(-1) ? " " : utf8(cell.chars[0]);
    result.bold = cell.attrs.bold;
    result.underline = cell.attrs.underline != 0;
    result.blink = cell.attrs.blink;
    result.reverse = cell.attrs.reverse;
    result.fg = palette_index(cell.fg, VTERM_COLOR_IS_DEFAULT_FG(&cell.fg));
    result.bg = palette_index(cell.bg, VTERM_COLOR_IS_DEFAULT_BG(&cell.bg));
    return result;
}

Position TerminalSession::cursor() {
    pump(milliseconds(0));
    VTermPos pos{};
    vterm_state_get_cursorpos(vterm_obtain_state(vt_), &pos);
    return {pos.row, pos.col};
}

bool TerminalSession::cursor_visible() {
    pump(milliseconds(0));
    return cursor_visible_;
}

std::optional<Position> TerminalSession::find(std::string_view text) {
    pump(milliseconds(0));
    // An empty text counts as not found, so contains("") is false.
    if (text.empty()) return std::nullopt;
    for (int r = 0; r < rows_; ++r) {
        const std::vector<std::string> cells = row_cells(r);
        std::string line;
        std::vector<int> column_of_byte;
        for (int c = 0; c < static_cast<int>(cells.size()); ++c) {
            line += cells[c];
            // Gives each byte just added the column it came from. In "─ab" bytes 0 to 2 map to
            // column 0 and byte 3 to column 1, so finding "a" at byte 3 reports column 1.
            column_of_byte.resize(line.size(), c);
        }
        size_t at = line.find(text);
        if (at != std::string::npos) return Position{r, column_of_byte[at]};
    }
    return std::nullopt;
}

bool TerminalSession::contains(std::string_view text) { return find(text).has_value(); }

std::string TerminalSession::dump() {
    pump(milliseconds(0));
    std::ostringstream out;
    // Four blanks match the width of the row prefix, such as " 5 |", so the ruler stands above the
    // cells. The upper line has a digit only at every tenth column: '2' above column 20.
    std::string tens = "    ", units = "    ";
    for (int c = 0; c < cols_; ++c) {
        tens += c % 10 == 0 ? static_cast<char>('0' + (c / 10) % 10) : ' ';
        units += static_cast<char>('0' + c % 10);
    }
    out << tens << "\n" << units << "\n";
    for (int r = 0; r < rows_; ++r) {
        out << (r < 10 ? " " : "") << r << " |";
        for (const auto& cell : row_cells(r)) out << cell;
        out << "|\n";
    }
    const Position at = cursor();
    out << "cursor at row " << at.row << ", column " << at.col
        << (cursor_visible_ ? "" : " (hidden)") << "\n";
    return out.str();
}

std::string TerminalSession::as_literals() {
    std::string out = "{\n";
    for (const std::string& line : screen()) {
        out += "    \"";
        for (char ch : line) {
            if (ch == '"' || ch == '\\') out += '\\';
            out += ch;
        }
        out += "\",\n";
    }
    return out + "}\n";
}

const std::string& TerminalSession::raw_output() {
    pump(milliseconds(0));
    // This is a reference to the growing record, so later calls on the session add to what the
    // caller sees; copy it to keep a snapshot.
    return raw_;
}

// ---- waiting -----------------------------------------------------------------

::testing::AssertionResult TerminalSession::failure(std::string_view what, milliseconds timeout) {
    auto result = ::testing::AssertionFailure();
    result << "waited " << timeout.count() << " ms for " << what;
    // Checks for an exit first, so the message can give the status, which tells more than a closed
    // terminal.
    reap(false);
    if (exited_) result << "; the program has exited with status " << decode_wait_status(status_);
    else if (eof_) result << "; the program has closed the terminal";
    result << "\n" << dump();
    return result;
}

::testing::AssertionResult TerminalSession::wait_until(const std::function<bool()>& condition,
                                                       milliseconds timeout, std::string_view what) {
    const auto deadline = Clock::now() + timeout;
    for (;;) {
        pump(milliseconds(0));
        // ncurses writes a large update in several pieces: once the condition
        // holds, take in the rest of the update before saying so, so that the
        // reads that follow see whole windows.
        if (condition() && (settle(deadline), condition())) return ::testing::AssertionSuccess();
        const auto now = Clock::now();
        // Tested after the condition, so the final screen is still judged once even when the time
        // is up or the output has ended.
        if (now >= deadline || eof_) break;  // after end of output the screen cannot change
        auto left = std::chrono::duration_cast<milliseconds>(deadline - now);
        // The 50 ms cap has the condition evaluated again even without output, for conditions that
        // depend on something other than the screen.
        pump(std::min(left, milliseconds(50)));
    }
    return failure(what, timeout);
}

void TerminalSession::settle(Clock::time_point deadline) {
    // Each pump() that brings output starts a new pause of kSettleQuiet; the first one that brings
    // none ends the loop, and the deadline stops a program that keeps drawing.
    while (Clock::now() < deadline && pump(kSettleQuiet)) {
    }
}

::testing::AssertionResult TerminalSession::wait_for_text(std::string_view text, milliseconds timeout) {
    return wait_until([&] { return contains(text); }, timeout,
                      "\"" + std::string(text) + "\" on the screen");
}

::testing::AssertionResult TerminalSession::wait_for_text_at(int r, std::string_view text,
                                                             milliseconds timeout) {
    // row() drops trailing blanks, so a text that ends in blanks matches only if something else
    // follows them on the row.
    return wait_until([&] { return row(r).find(text) != std::string::npos; }, timeout,
                      "\"" + std::string(text) + "\" on row " + std::to_string(r));
}

::testing::AssertionResult TerminalSession::wait_for_text_gone(std::string_view text,
                                                               milliseconds timeout) {
    return wait_until([&] { return !contains(text); }, timeout,
                      "\"" + std::string(text) + "\" to leave the screen");
}

::testing::AssertionResult TerminalSession::wait_until_stable(milliseconds quiet, milliseconds timeout) {
    const auto deadline = Clock::now() + timeout;
    // The quiet time counts from the call, not from earlier output, so even an idle program is
    // watched for the full `quiet`.
    auto last_output = Clock::now();
    for (;;) {
        const auto now = Clock::now();
        if (now - last_output >= quiet || eof_) return ::testing::AssertionSuccess();
        if (now >= deadline) break;
        auto left = std::chrono::duration_cast<milliseconds>(
            std::min(deadline - now, quiet - (now - last_output)));
        // At least 1 ms, because a remainder below that is cut to 0 and the loop would spin
        // without waiting.
        if (pump(std::max(left, milliseconds(1)))) last_output = Clock::now();
    }
    return failure("the screen to stay still for " + std::to_string(quiet.count()) + " ms", timeout);
}

int TerminalSession::wait_for_exit(milliseconds timeout) {
    // A program that was not started gives -1 as well, the same result as a time-out.
    if (pid_ <= 0) return -1;
    const auto deadline = Clock::now() + timeout;
    for (reap(false); !exited_; reap(false)) {
        const auto now = Clock::now();
        if (now >= deadline) return -1;
        // Reading while waiting matters: a program blocked on a full pty could not reach its exit.
        // The 20 ms cap bounds how late an exit without output is noticed.
        pump(std::min(std::chrono::duration_cast<milliseconds>(deadline - now), milliseconds(20)));
    }
    // Take in the last output, which may still be in the pty after the exit.
    settle(Clock::now() + milliseconds(200));
    return decode_wait_status(status_);
}

// ---- golden screens ----------------------------------------------------------

::testing::AssertionResult TerminalSession::screen_matches(const std::vector<std::string>& expected) {
    const std::vector<std::string> actual = screen();
    std::ostringstream diff;
    // A wrong number of rows fails the comparison even if the extra or missing rows are blank,
    // since the result depends only on whether `diff` is empty.
    if (static_cast<int>(expected.size()) != rows_)
        diff << "expected " << expected.size() << " rows, the screen has " << rows_ << "\n";
    for (int r = 0; r < rows_ || r < static_cast<int>(expected.size()); ++r) {
        // `actual` comes trimmed from row(), so the expected line is trimmed too. A row that
        // exists on one side only is compared with an empty one.
        const std::string want = r < static_cast<int>(expected.size()) ? trim_right(expected[r]) : "";
        const std::string got = r < rows_ ? actual[r] : "";
        if (want == got) continue;
        diff << "row " << r << ", first difference at column " << first_difference(want, got)
             << ":\n  expected |" << want << "|\n  actual   |" << got << "|\n";
    }
    if (diff.str().empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the screen differs\n" << diff.str() << dump();
}

::testing::AssertionResult TerminalSession::region_matches(int r, int c,
                                                           const std::vector<std::string>& expected) {
    std::ostringstream diff;
    for (int i = 0; i < static_cast<int>(expected.size()); ++i) {
        // The width is counted in cells, not bytes: "│ab" has five bytes but reads three cells.
        const std::string got = text_at(r + i, c, cell_count(expected[i]));
        if (got == expected[i]) continue;
        diff << "row " << r + i << " from column " << c << ", first difference at column "
             << c + first_difference(expected[i], got) << ":\n  expected |" << expected[i]
             << "|\n  actual   |" << got << "|\n";
    }
    if (diff.str().empty()) return ::testing::AssertionSuccess();
    return ::testing::AssertionFailure() << "the region differs\n" << diff.str() << dump();
}

}  // namespace grabtune::harness
