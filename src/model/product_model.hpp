// Everything the program knows about the selected digitizer product and the
// DCF being edited: registers with fields, labels and equations, the camera
// description, and the DCF state.
#pragma once

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "model/general_parameters.hpp"
#include "model/status.hpp"

namespace grabtune {

inline constexpr int MAX_REGISTERS = 200;
inline constexpr int MAX_FIELDS = 32;
inline constexpr int MAX_LABELS = 16;
inline constexpr std::size_t MAX_LABEL_TEXT = 255;

// Labels of an item's values, given out ready for a choice list: 7 blanks,
// the value as one lower-case hex digit, "H", 2 blanks, the label text.
// Only the texts are kept (a large product has thousands of labelled items),
// for the values 0 up to their count; the others have none. They are packed
// in one block, each text after its length byte: an unlabelled item holds no
// memory beyond the pointer, and a text is cut at MAX_LABEL_TEXT characters
// (a product file's labels hold at most 19).
class ValueLabels {
public:
    ValueLabels() = default;
    explicit ValueLabels(const std::vector<std::string>& texts) { assign(texts); }
    ValueLabels(const ValueLabels& other) { *this = other; }
    ValueLabels& operator=(const ValueLabels& other);
    ValueLabels(ValueLabels&&) = default;
    ValueLabels& operator=(ValueLabels&&) = default;

    // The entry of `value`; empty when it has no label.
    std::string operator[](std::size_t value) const;
    // Label texts of the values 0, 1, ... in order; at most MAX_LABELS.
    void assign(const std::vector<std::string>& texts);

    friend bool operator==(const ValueLabels& a, const ValueLabels& b) {
        const std::size_t size = a.packed_size();
        return size == b.packed_size() && std::equal(a.packed_.get(), a.packed_.get() + size, b.packed_.get());
    }

private:
    std::size_t packed_size() const;

    // The count, then each text's length and characters; none without labels.
    std::unique_ptr<char[]> packed_;
};

class EquationProgram;

// A register's or field's equation text, read like std::optional<std::string>,
// with the program compiled from it whenever the text is set, so that a
// computation need not read the text again. A text its program spells back
// exactly (single blanks, numbers written plainly: what product files
// mostly hold) is not kept beside the program but written again when asked
// for. The text is only changed through assignment, which keeps the two in
// step. A copy holds a copy of the program.
class EquationText {
public:
    EquationText() = default;
    EquationText(std::nullopt_t) {}
    EquationText(const char* text) { assign(text); }
    EquationText(const std::string& text) { assign(text); }
    EquationText(const std::optional<std::string>& text) {
        if (text) assign(*text);
    }
    explicit EquationText(std::string_view text) { assign(text); }
    EquationText(const EquationText& other) { *this = other; }
    EquationText& operator=(const EquationText& other);
    EquationText(EquationText&&) = default;
    EquationText& operator=(EquationText&&) = default;
    ~EquationText();

    explicit operator bool() const { return has_value(); }
    bool has_value() const { return text_ != nullptr || program_ != nullptr; }
    // Precondition: has_value().
    std::string operator*() const { return value(); }
    std::string value() const;
    std::optional<std::string> text() const;
    void reset();
    // None when the text fails at its first tokens; see compile_equation.
    const EquationProgram* program() const { return program_.get(); }

    friend bool operator==(const EquationText& a, const EquationText& b) { return a.text() == b.text(); }
    friend bool operator==(const EquationText& a, const std::optional<std::string>& b) { return a.text() == b; }
    friend bool operator==(const EquationText& a, const std::string& b) { return a.text() == b; }
    friend bool operator==(const EquationText& a, const char* b) { return a.text() == std::string_view(b); }
    friend bool operator==(const EquationText& a, std::nullopt_t) { return !a.has_value(); }

private:
    void assign(std::string_view text);

    struct ProgramDeleter {
        void operator()(const EquationProgram* program) const;
    };
    std::unique_ptr<const std::string> text_;  // none when the program spells it back
    std::unique_ptr<const EquationProgram, ProgramDeleter> program_;
};

struct RegisterField {
    std::string name;
    EquationText equation;
    std::string information;
    std::uint8_t is_regular = 1;  // 0 = protected: never has an equation
    std::uint32_t value = 0;
    std::uint32_t default_value = 0;
    std::int16_t width = 0;
    std::int16_t is_signed = 0;
    std::int16_t flag_overflow = 0;
    ValueLabels value_labels;
};

struct Register {
    std::string name;  // the whole name line; may hold blanks
    EquationText equation;
    std::string information;
    std::int16_t manually_altered = 0;
    std::uint32_t field_count = 1;
    ValueLabels value_labels;           // only with one field
    std::vector<RegisterField> fields;  // only with two or more; least significant first
    std::uint32_t value = 0;
    std::uint32_t default_value = 0;
    std::int16_t width = 0;
    std::int16_t is_signed = 0;      // meaningless with fields
    std::int16_t flag_overflow = 0;  // meaningless with fields
};

struct ProductModel {
    std::string product_id;
    std::string product_name;
    std::string info_revision;
    std::vector<Register> registers;  // at most MAX_REGISTERS
    ValueSet general_parameters;
    std::string info_comment = "no comments.";
    std::string dcf_comment = "no comments.";
    std::string dcf_date = "date not avail.";

    int register_count() const { return static_cast<int>(registers.size()); }
    const std::string& product_name_text() const { return product_name; }
};

// References into one register for the register editor; every member is
// none or zero for an index not below register_count.
struct RegisterView {
    Register* reg = nullptr;
    std::string* information = nullptr;
    std::uint32_t field_count = 0;
    std::vector<RegisterField>* fields = nullptr;
    std::int16_t* manually_altered = nullptr;
    std::uint32_t* value = nullptr;
    std::int16_t width = 0;
    ValueLabels* value_labels = nullptr;
};

// Lines read by the line reader since the current file operation started.
extern int line_number;
// Set by a DCF load whose description failed validation.
extern int description_has_errors;

// Builds the model: names bound, no equations, texts at their initial values,
// no registers, `initial` defaults; also initialises the capability options.
void create(ProductModel& model);
void destroy(ProductModel& model);
void clear_registers(ProductModel& model);
RegisterView register_view(ProductModel& model, int index);

// Whether the registers were computed for the description: its GEN_MATCH_HW
// is 1 (the computation sets it; a change of the description or a DCF of
// another product clears it).
bool registers_computed(const ProductModel& model);
void compose_register_value(ProductModel& model, int index);
// The value made of the fields' values, field 0 in the least significant
// bits; bits shifted past bit 31 are dropped.
std::uint32_t compose_fields(const std::vector<RegisterField>& fields);
void decompose_register_value(ProductModel& model, int index, std::uint32_t value);

// mask(w) = 2^w - 1 as 32 bits; widths outside 1..32 give 0 and all ones.
std::uint32_t field_mask(int width);

// Keeps `value` inside a width of 1..32 bits, in place; returns 0x00080001
// when it had to limit and flag_overflow is 1, else 0.
Status limit_to_width(std::uint32_t& value, int width, int is_signed, int flag_overflow);

}  // namespace grabtune
