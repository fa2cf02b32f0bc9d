#include "dcftool.hpp"

namespace dcftool {

int cmd_info(const Args&) { return usage(); }

}  // namespace dcftool
