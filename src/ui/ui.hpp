// The narrow text-mode toolkit (see README.md in this folder): screen,
// windows, events, forms and field types, choice lists, menus, help. It
// runs without a terminal; the terminal adapter is terminal.hpp.
#pragma once

#include "ui/cell_grid.hpp"
#include "ui/choice_list.hpp"
#include "ui/events.hpp"
#include "ui/field_types.hpp"
#include "ui/form.hpp"
#include "ui/help.hpp"
#include "ui/input.hpp"
#include "ui/keys.hpp"
#include "ui/menu.hpp"
#include "ui/screen.hpp"
#include "ui/text.hpp"
#include "ui/window.hpp"
