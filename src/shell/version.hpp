// The program's version: the banner, --version and the package take it from
// here (CMakeLists.txt reads the number out of this line).
#pragma once

namespace grabtune {

inline constexpr const char* GRABTUNE_VERSION = "1.09";

}  // namespace grabtune
