// The catalogue of the 215 general parameters that make up a camera
// description: fixed index, name (DCF key, equation operand) and default.
#pragma once

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace grabtune {

inline constexpr int GENERAL_PARAMETER_COUNT = 215;

// Catalogue indices. Names holding "&" or "+" are spelled with _AND_ and
// _PLUS_ here (PCK_CAM_R&G is gp::PCK_CAM_R_AND_G); the texts keep them.
namespace gp {
enum Index : int {
#define X(index, ident, name, def) ident = index,
#include "model/general_parameter_catalogue.inc"
#undef X
};
}  // namespace gp

struct GeneralParameter {
    const char* name = nullptr;            // catalogue name, bound at create()
    std::optional<std::string> equation;   // define values DEF_VAL0..DEF_VAL9 only
    std::uint32_t value = 0;
};

// A table of 215 values indexed by catalogue index: the model's description,
// or one of the editor's working copies.
using ValueSet = std::array<GeneralParameter, GENERAL_PARAMETER_COUNT>;

// Catalogue name and default of an index (0..214).
const char* general_parameter_name(int index);
std::uint32_t general_parameter_default(int index);

// Index of the first catalogue entry whose name equals `name` exactly, or
// none.
std::optional<int> find_general_parameter(std::string_view name);

enum class DefaultsMode { initial, product };

struct ProductModel;

// Writes every default into the model's table; names and equations stay.
// `product` mode also chooses VDL_GAIN_IND and VDL_GAIN from the capability
// options (the default gain selection).
void set_general_parameter_defaults(ProductModel& model, DefaultsMode mode);

// Recomputes VDL_USE_DEFVAL from the analog level parameters; returns 1.
int update_use_default_flag(ValueSet& values);

// Binds every record's name to its catalogue name and gives it no equation.
void bind_general_parameter_names(ValueSet& values);

}  // namespace grabtune
