#include "model/equation_program.hpp"

#include <cstring>
#include <new>

namespace grabtune {

static_assert(sizeof(EquationProgram) % alignof(double) == 0, "the literals follow the header");

void EquationProgram::Deleter::operator()(const EquationProgram* program) const {
    ::operator delete(const_cast<EquationProgram*>(program));
}

std::size_t EquationProgram::block_size() const {
    return sizeof(EquationProgram) + literal_count_ * sizeof(double) + code_count_ + respelling_size_;
}

EquationProgram::Pointer EquationProgram::make(bool step_form, bool spelled_back,
                                               std::span<const double> literals,
                                               std::span<const std::uint8_t> codes,
                                               std::string_view respellings) {
    EquationProgram header;
    header.literal_count_ = static_cast<std::uint32_t>(literals.size());
    header.code_count_ = static_cast<std::uint32_t>(codes.size());
    header.respelling_size_ = static_cast<std::uint32_t>(respellings.size());
    header.step_form_ = step_form;
    header.spelled_back_ = spelled_back;
    void* block = ::operator new(header.block_size());
    Pointer program(new (block) EquationProgram(header));
    // The parts are copied byte-wise; the views below only read them.
    auto* data = reinterpret_cast<unsigned char*>(const_cast<EquationProgram*>(program.get()) + 1);
    if (!literals.empty()) std::memcpy(data, literals.data(), literals.size_bytes());
    data += literals.size_bytes();
    if (!codes.empty()) std::memcpy(data, codes.data(), codes.size());
    data += codes.size();
    if (!respellings.empty()) std::memcpy(data, respellings.data(), respellings.size());
    return program;
}

EquationProgram::Pointer EquationProgram::copy() const {
    return make(step_form_, spelled_back_, literals(), codes(), respellings());
}

}  // namespace grabtune
