// The vocabulary of every choice field: 169 text slots of at most 21
// characters. Slots 29-38, 133-142, 143-152 and 153-162 name product-specific
// variants and are relabelled by "spec" option lines.
#pragma once

#include <array>
#include <string>

namespace grabtune {

inline constexpr int VALUE_TEXT_COUNT = 169;
inline constexpr int VALUE_TEXT_MAX_LENGTH = 21;

// First slots of the four relabelled groups (ten slots each).
inline constexpr int VT_DIGITAL_WIDTH_OTHER = 29;   // "A bits" .. "J bits"
inline constexpr int VT_EXP_TRG_EXT_OTHER = 133;    // "exp_trg_extA" ..
inline constexpr int VT_EXP_TRG_INT_OTHER = 143;    // "exp_trg_intA" ..
inline constexpr int VT_GRB_TRG_EXT_OTHER = 153;    // "grb_trg_extA" ..

extern std::array<std::string, VALUE_TEXT_COUNT> value_texts;

// Puts the built-in texts back into every slot.
void reset_value_texts();

}  // namespace grabtune
