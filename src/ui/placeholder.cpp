#include "ui/ui.hpp"
