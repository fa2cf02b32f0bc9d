#include "model/product_model.hpp"

#include "model/capability_options.hpp"
#include "model/equation_program.hpp"

namespace grabtune {

// A text that must be kept is kept at its exact size: a large product holds
// megabytes of it.
void EquationText::assign(std::optional<std::string> text) {
    text_ = std::move(text);
    program_ = text_ ? compile_equation(*text_) : nullptr;
    if (program_ && program_->spelled_back)
        text_.reset();
    else if (text_)
        text_->shrink_to_fit();
}

std::string EquationText::value() const { return text_ ? *text_ : spell_equation(*program_); }

std::optional<std::string> EquationText::text() const {
    if (!has_value()) return std::nullopt;
    return value();
}

std::string ValueLabels::operator[](std::size_t value) const {
    if (value >= texts_.size()) return {};
    static const char digits[] = "0123456789abcdef";
    return std::string(7, ' ') + digits[value] + "H  " + texts_[value];
}

void ValueLabels::assign(std::vector<std::string> texts) {
    if (texts.size() > MAX_LABELS) texts.resize(MAX_LABELS);
    for (std::string& text : texts) text.shrink_to_fit();
    texts.shrink_to_fit();
    texts_ = std::move(texts);
}

int line_number = 0;
int description_has_errors = 0;

void create(ProductModel& model) {
    model.product_id.clear();
    model.product_name.clear();
    model.info_revision.clear();
    model.registers.clear();
    model.registers.reserve(MAX_REGISTERS);
    bind_general_parameter_names(model.general_parameters);
    model.info_comment = "no comments.";
    model.dcf_comment = "no comments.";
    model.dcf_date = "date not avail.";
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
    bool limited = (is_signed && width >= 1) ? limit_signed(value, width)
                                             : limit_unsigned(value, width);
    return (limited && flag_overflow) ? ST_VALUE_TOO_WIDE : 0;
}

}  // namespace grabtune
