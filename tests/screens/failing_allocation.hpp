// Allocations that fail on demand, for the screen tests of running out of
// memory. The program's operator new and delete are replaced in
// failing_allocation.cpp, a unit of its own so that the compiler never sees
// a replaced new and delete inlined into one function.
#pragma once

#include <cstddef>

namespace grabtune::test {

// While not 0, an allocation of this size fails: the toolkit's form record,
// the first thing a form's definition allocates.
extern std::size_t failing_size;
// While not 0, the next allocation of at least this size fails, once.
extern std::size_t failing_from;

}  // namespace grabtune::test
