// The narrow text-mode toolkit on ncurses.
#pragma once
