#include "dcftool.hpp"

namespace dcftool {

int cmd_compute(const Args&) { return usage(); }

}  // namespace dcftool
