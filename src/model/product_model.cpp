/*
 * Keeps the derived forms of the model's data in step with their source: an equation beside its
 * compiled program, labels packed in one block, and a register's value against the values of its
 * fields. Assignment replaces an equation or a label set as a whole, so no half-updated state
 * remains. Composing and decomposing both walk the fields from the least significant bit up, with
 * field_mask cutting each one to its width; limit_to_width uses the same mask for a single value.
 */
#include "model/product_model.hpp"

#include "model/capability_options.hpp"
#include "model/equation_program.hpp"

namespace grabtune {

// The header only declares EquationProgram, so deletion happens here, through the type's own
// Deleter.
void EquationText::ProgramDeleter::operator()(const EquationProgram* program) const {
    EquationProgram::Deleter()(program);
}

EquationText::~EquationText() = default;

void EquationText::assign(std::string_view text) {
    // Only constructors call assign, on a fresh object, so the text cannot be a view into text_,
    // which is cleared before the new copy is made.
    program_.reset(compile_equation(text).release());
    text_.reset();
    // A text that does not compile is kept too, so has_value() holds after every assignment of a
    // text, even an empty one.
    if (!program_ || !program_->spelled_back()) text_ = std::make_unique<const std::string>(text);
}

EquationText& EquationText::operator=(const EquationText& other) {
    if (this == &other) return *this;
    text_.reset(other.text_ ? new std::string(*other.text_) : nullptr);
    program_.reset(other.program_ ? other.program_->copy().release() : nullptr);
    return *this;
}

void EquationText::reset() {
    text_.reset();
    program_.reset();
}

// With neither text nor program this would dereference null; text() tests has_value() first.
std::string EquationText::value() const { return text_ ? *text_ : spell_equation(*program_); }

std::optional<std::string> EquationText::text() const {
    if (!has_value()) return std::nullopt;
    return value();
}

namespace {

// The text of label `value` in a packed block: its length byte, then its
// characters.
const char* packed_label(const char* packed, std::size_t value, std::size_t& length) {
    // Byte 0 is the count, so the walk starts at 1. "off" and "on" pack as 2, 3, o, f, f, 2, o, n:
    // for value 1 it skips 1 + 3 bytes to the length at 5 and returns position 6. The casts keep
    // lengths above 127 from turning negative.
    const char* at = packed + 1;
    for (std::size_t k = 0; k < value; ++k) at += 1 + static_cast<unsigned char>(*at);
    length = static_cast<unsigned char>(*at);
    return at + 1;
}

}  // namespace

std::size_t ValueLabels::packed_size() const {
    if (!packed_) return 0;
    std::size_t length = 0;
    // The count is at least 1 here, because assign leaves packed_ null when there are no texts.
    const char* last = packed_label(packed_.get(), static_cast<unsigned char>(packed_[0]) - 1, length);
    return static_cast<std::size_t>(last + length - packed_.get());
}

ValueLabels& ValueLabels::operator=(const ValueLabels& other) {
    if (this == &other) return *this;
    packed_.reset();
    if (const std::size_t size = other.packed_size()) {
        packed_ = std::make_unique_for_overwrite<char[]>(size);
        std::copy(other.packed_.get(), other.packed_.get() + size, packed_.get());
    }
    return *this;
}

std::string ValueLabels::operator[](std::size_t value) const {
    if (!packed_ || value >= static_cast<unsigned char>(packed_[0])) return {};
    static const char digits[] = "0123456789abcdef";
    std::size_t length = 0;
    const char* text = packed_label(packed_.get(), value, length);
    std::string entry(7, ' ');
    entry += digits[value];
    entry += "H  ";
    entry.append(text, length);
    return entry;
}

void ValueLabels::assign(const std::vector<std::string>& texts) {
    packed_.reset();
    const std::size_t count = std::min<std::size_t>(texts.size(), MAX_LABELS);
    if (count == 0) return;
    // Sizing and copying share this cut length; if they differed, the copy would overrun the
    // block. The cap of 255 also makes each length fit its byte.
    auto length_of = [&](std::size_t k) { return std::min(texts[k].size(), MAX_LABEL_TEXT); };
    std::size_t size = 1;
    for (std::size_t k = 0; k < count; ++k) size += 1 + length_of(k);
    packed_ = std::make_unique_for_overwrite<char[]>(size);
    char* at = packed_.get();
    *at++ = static_cast<char>(count);
    for (std::size_t k = 0; k < count; ++k) {
        *at++ = static_cast<char>(length_of(k));
        at = std::copy_n(texts[k].begin(), length_of(k), at);
    }
}

int line_number = 0;
int description_has_errors = 0;

void create(ProductModel& model) {
    model.product_id.clear();
    model.product_name.clear();
    model.info_revision.clear();
    model.registers.clear();
    // Adding registers up to this number never moves those already there, so pointers into them
    // stay valid.
    model.registers.reserve(MAX_REGISTERS);
    bind_general_parameter_names(model.general_parameters);
    model.info_comment = "no comments.";
    model.dcf_comment = "no comments.";
    model.dcf_date = "date not avail.";
    // The initial mode leaves gain and gain index at 0 without reading the capability options,
    // which are set up only afterwards.
    set_general_parameter_defaults(model, DefaultsMode::initial);
    init_capability_options();
}

void destroy(ProductModel& model) {
    clear_registers(model);
    for (auto& parameter : model.general_parameters) parameter.equation.reset();
}

void clear_registers(ProductModel& model) {
    // Last to first, as the registers were built.
    while (!model.registers.empty()) model.registers.pop_back();
}

bool registers_computed(const ProductModel& model) {
    return model.general_parameters[gp::GEN_MATCH_HW].value == 1;
}

// The pointers lead into the model's own register and are dead once the registers are cleared.
RegisterView register_view(ProductModel& model, int index) {
    if (index < 0 || index >= model.register_count()) return RegisterView{};
    Register& reg = model.registers[static_cast<std::size_t>(index)];
    RegisterView view;
    view.reg = &reg;
    view.information = &reg.information;
    view.field_count = reg.field_count;
    view.fields = &reg.fields;
    view.manually_altered = &reg.manually_altered;
    view.value = &reg.value;
    view.width = reg.width;
    view.value_labels = &reg.value_labels;
    return view;
}

std::uint32_t field_mask(int width) {
    if (width <= 0) return 0;
    // Tested apart because shifting a 32-bit value by 32 is undefined.
    if (width >= 32) return 0xFFFFFFFFu;
    return (std::uint32_t{1} << width) - 1;
}

namespace {

Register* register_with_fields(ProductModel& model, int index) {
    if (index < 0 || index >= model.register_count()) return nullptr;
    Register& reg = model.registers[static_cast<std::size_t>(index)];
    return reg.fields.size() >= 2 ? &reg : nullptr;
}

}  // namespace

std::uint32_t compose_fields(const std::vector<RegisterField>& fields) {
    std::uint32_t value = 0;
    int shift = 0;
    for (const RegisterField& field : fields) {
        // Masking keeps an oversized field value out of its neighbours. Widths 3 and 5 with values
        // 5 and 2 give 5 | 2 << 3 = 21.
        if (shift >= 0 && shift < 32) value |= (field.value & field_mask(field.width)) << shift;
        shift += field.width;
    }
    return value;
}

// A loaded register never has fields wider than 32 bits in total.
void compose_register_value(ProductModel& model, int index) {
    Register* reg = register_with_fields(model, index);
    if (reg) reg->value = compose_fields(reg->fields);
}

// The inverse of compose_fields: 21 over widths 3 and 5 gives back 5 and 2. Only the fields
// change, not the register's own value, and signed fields receive the bare bit pattern without
// sign extension.
void decompose_register_value(ProductModel& model, int index, std::uint32_t value) {
    Register* reg = register_with_fields(model, index);
    if (!reg) return;
    int shift = 0;
    for (RegisterField& field : reg->fields) {
        std::uint32_t bits = (shift >= 0 && shift < 32) ? value >> shift : 0;
        field.value = bits & field_mask(field.width);
        shift += field.width;
    }
}

namespace {

// Signed limiting for 1 <= width <= 31: in range the value becomes its
// width-bit two's complement pattern; out of range the nearest bound.
bool limit_signed(std::uint32_t& value, int width) {
    // For width 4 the bound is 8: 9 becomes 7, -9 becomes the pattern 8, and -3 is in range and
    // becomes 13.
    const std::int64_t bound = std::int64_t{1} << (width - 1);
    const std::int64_t number = static_cast<std::int32_t>(value);
    if (number > bound - 1) {
        value = static_cast<std::uint32_t>(bound - 1);
        return true;
    }
    if (number < -bound) {
        value = static_cast<std::uint32_t>(bound);  // the width-bit pattern of -bound
        return true;
    }
    value &= field_mask(width);
    return false;
}

bool limit_unsigned(std::uint32_t& value, int width) {
    const std::uint32_t maximum = field_mask(width);
    if (value <= maximum) return false;
    value = maximum;
    return true;
}

}  // namespace

// Widths of 32 and more hold every value; widths below 1 hold only 0.
Status limit_to_width(std::uint32_t& value, int width, int is_signed, int flag_overflow) {
    if (width >= 32) return 0;
    // A signed width below 1 goes the unsigned way, since limit_signed would shift by a negative
    // count.
    bool limited = (is_signed && width >= 1) ? limit_signed(value, width)
                                             : limit_unsigned(value, width);
    // The value has been limited even when flag_overflow is 0; only the report is left out.
    return (limited && flag_overflow) ? ST_VALUE_TOO_WIDE : 0;
}

}  // namespace grabtune
