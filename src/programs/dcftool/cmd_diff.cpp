#include "dcftool.hpp"

namespace dcftool {

int cmd_diff(const Args&) { return usage(); }

}  // namespace dcftool
