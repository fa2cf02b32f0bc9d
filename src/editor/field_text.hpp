// What a user can type into an editor form's field, as the toolkit's field
// takes it: the session applies the same to the text a script gives, so a
// script is refused what no key gives.
#pragma once

#include <string>
#include <string_view>

#include "editor/form_definition.hpp"

namespace grabtune {

// A field's content as the toolkit's field gives it: without its trailing
// blanks, which a fixed-width field cannot tell from its padding.
std::string field_text(std::string_view typed);
// Whether a user could type `text` into a field of this picture and leave
// it: no more characters than it holds (UTF-8, a character each), each one
// its picture character lets in, and one real number in a real-number field.
// A choice field holds every text its list offers.
bool text_fits_field(const ItemSpec& item, std::string_view text);
// The picture a field is given on the terminal: its own, and for a choice
// field one that holds every value text whole.
std::string field_capacity_picture(const ItemSpec& item);

}  // namespace grabtune
