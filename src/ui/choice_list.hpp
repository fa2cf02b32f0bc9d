// Choice lists: rows of text the user picks one from, popped up in a window
// of their own or attached to a field (sf_clist, opened by kd_clist).
// Keys: arrows, Page Up/Down, Home, End and a row's first letter move; Enter
// accepts the current row, ESC leaves without a choice. Mouse: a press on a
// row makes it current, a double click accepts it (its release is used up
// with it: event_consume_release), a press on the scroll bar pages. The
// list_events() table adds bindings (the right button leaving, F10
// accepting).
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "ui/window.hpp"

namespace grabtune::ui {

struct Item;

struct ChoiceList {
    std::vector<std::string> rows;
    int width = 0;  // columns of a row
};

std::unique_ptr<ChoiceList> mf_def(int rows, int width);
// Inserts `text` before row `row` (-1: at the end).
void mf_rowins(ChoiceList& list, std::string_view text, int row = -1);
void mf_free(std::unique_ptr<ChoiceList>& list);
// Attaches `list` to a field (none detaches); the list must outlive the use.
void sf_clist(Item& item, ChoiceList* list);

// Shows the list in a window made from `spec` with `start` as the current
// row; returns the accepted row, or -1 when the list was left (an empty list
// is left at once).
int choice_list_popup(const ChoiceList& list, const WindowSpec& spec, int start = 0);
// The window of a list opened from a field whose data starts at the screen
// cell (row, col): below the field, or above it when there is no room.
WindowSpec choice_window_near(const ChoiceList& list, int row, int col);

}  // namespace grabtune::ui
