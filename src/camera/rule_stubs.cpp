// Temporary: rule groups not yet written accept every value. Each group's
// own file replaces its stub here.
#include "camera/rule_groups.hpp"

namespace grabtune {


}  // namespace grabtune
