#include "dcftool.hpp"

namespace dcftool {

int cmd_eval(const Args&) { return usage(); }

}  // namespace dcftool
