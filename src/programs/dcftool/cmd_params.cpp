#include "dcftool.hpp"

namespace dcftool {

int cmd_params(const Args&) { return usage(); }

}  // namespace dcftool
