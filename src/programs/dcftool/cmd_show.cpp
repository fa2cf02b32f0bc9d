#include "dcftool.hpp"

namespace dcftool {

int cmd_show(const Args&) { return usage(); }

}  // namespace dcftool
