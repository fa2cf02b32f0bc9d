#include "failing_allocation.hpp"

#include <cstdlib>
#include <new>

namespace grabtune::test {

std::size_t failing_size = 0;
std::size_t failing_from = 0;

}  // namespace grabtune::test

using grabtune::test::failing_from;
using grabtune::test::failing_size;

// Every single-object form of new and delete is replaced, so that each
// block goes back to the allocator it came from.
void* operator new(std::size_t size) {
    if (failing_size != 0 && size == failing_size) throw std::bad_alloc();
    if (failing_from != 0 && size >= failing_from) {
        failing_from = 0;
        throw std::bad_alloc();
    }
    if (void* block = std::malloc(size == 0 ? 1 : size)) return block;
    throw std::bad_alloc();
}
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (failing_size != 0 && size == failing_size) return nullptr;
    return std::malloc(size == 0 ? 1 : size);
}
void operator delete(void* block) noexcept { std::free(block); }
void operator delete(void* block, std::size_t) noexcept { std::free(block); }
void operator delete(void* block, const std::nothrow_t&) noexcept { std::free(block); }
