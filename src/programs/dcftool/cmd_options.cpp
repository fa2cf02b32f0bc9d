#include "dcftool.hpp"

namespace dcftool {

int cmd_options(const Args&) { return usage(); }

}  // namespace dcftool
