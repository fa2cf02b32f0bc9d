// Temporary: rule groups not yet written accept every value. Each group's
// own file replaces its stub here.
#include "camera/rule_groups.hpp"

namespace grabtune {

Status check_exposure_grab_rule(const ProductModel&, int, const ValueSet&, std::string&, int&) { return 0; }

}  // namespace grabtune
