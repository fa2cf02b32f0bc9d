#include "dcftool.hpp"

namespace dcftool {

int cmd_validate(const Args&) { return usage(); }

}  // namespace dcftool
