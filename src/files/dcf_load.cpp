// Loading a DCF. The file is read into a scratch copy of the model, so a file
// that turns out to be broken half-way leaves the user's description, marks,
// comment and date untouched; only a load without the error bit is committed.
#include <istream>

#include "files/dcf.hpp"
#include "files/dcf_format.hpp"
#include "model/line_reader.hpp"
#include "model/product_model.hpp"

namespace grabtune {

namespace {

struct SectionsRead {
    bool register_values = false;
    bool register_marks = false;
};

// Index of the first register called `name`, or -1.
int find_register(const ProductModel& model, std::string_view name) {
    for (int i = 0; i < model.register_count(); ++i)
        if (model.registers[i].name == name) return i;
    return -1;
}

Status entry_count_status(int count, int expected) {
    if (count > expected) return ST_MALFORMED_LINE;
    return count < expected ? STATUS_WARN_REGISTERS : 0;
}

Status read_register_values(ProductModel& scratch, std::istream& stream) {
    int count = 0;
    const Status status = read_dcf_entries(stream, count, [&](std::string_view name,
                                                          std::string_view value) -> Status {
        const int index = find_register(scratch, name);
        if (index < 0) return ST_MALFORMED_LINE;
        Register& reg = scratch.registers[index];
        const Status parsed = parse_ulong(value, reg.value);
        if (is_error(parsed)) return parsed;
        return limit_to_width(reg.value, reg.width, 0, 1);
    });
    if (is_error(status)) return status;
    return entry_count_status(count, scratch.register_count());
}

Status read_register_marks(ProductModel& scratch, std::istream& stream) {
    int count = 0;
    const Status status = read_dcf_entries(stream, count, [&](std::string_view name,
                                                          std::string_view mark) -> Status {
        const int index = find_register(scratch, name);
        if (index < 0) return ST_MALFORMED_LINE;
        if (mark == DCF_MANUALLY_ALTERED) scratch.registers[index].manually_altered = 1;
        else if (mark == DCF_NOT_MODIFIED) scratch.registers[index].manually_altered = 0;
        else return ST_MALFORMED_LINE;
        return 0;
    });
    if (is_error(status)) return status;
    return entry_count_status(count, scratch.register_count());
}

Status read_general_parameters(ProductModel& scratch, std::istream& stream) {
    int count = 0;
    const Status status = read_dcf_entries(stream, count, [&](std::string_view name,
                                                          std::string_view value) -> Status {
        const auto index = find_general_parameter(name);
        if (!index) return ST_MALFORMED_LINE;
        return parse_ulong(value, scratch.general_parameters[*index].value);
    });
    if (is_error(status)) return status;
    if (count > GENERAL_PARAMETER_COUNT) return ST_MALFORMED_LINE;
    if (count == GENERAL_PARAMETER_COUNT) return 0;
    // A DCF older than VDL_USE_DEFVAL: derive it from the level parameters.
    update_use_default_flag(scratch.general_parameters);
    return STATUS_WARN_REGISTERS;
}

// The lines of an entry section that a foreign DCF's load passes over.
Status skip_entry_section(std::istream& stream) {
    std::string line;
    for (;;) {
        skip_comment_lines(stream);
        if (next_char(stream) == '[') return 0;
        const Status status = read_line(stream, line, ENTRY_CAPACITY, accept_section, 0);
        if (is_error(status)) return status;
    }
}

Status read_sections(ProductModel& scratch, std::istream& stream, bool foreign,
                     SectionsRead& read) {
    std::string line;
    Status status = read_line(stream, line, LINE_CAPACITY, accept_section, 1);
    while (!is_error(status) && line != DCF_EOF) {
        const bool values = line == DCF_REG_DIGIT;
        const bool marks = line == DCF_REG_MODIF_STATE;
        if (line == DCF_GENERAL_PARAMETERS) {
            status |= read_general_parameters(scratch, stream);
        } else if ((values || marks) && foreign) {
            status |= skip_entry_section(stream);
        } else if (values) {
            status |= read_register_values(scratch, stream);
            read.register_values = true;
        } else if (marks) {
            status |= read_register_marks(scratch, stream);
            read.register_marks = true;
        }
        if (is_error(status)) break;
        status |= read_line(stream, line, LINE_CAPACITY, accept_section, 1);
    }
    return status;
}

// Parameters whose values mean something only for the product the DCF was
// made for.
void clear_product_specific_parameters(ValueSet& values) {
    values[gp::GEN_MATCH_HW].value = 0;
    for (int i = gp::VDC_D_WD5; i <= gp::VDC_D_WD14; ++i) values[i].value = 0;
    for (int i = gp::EXP_MD_EXT_OTH0; i <= gp::EXP_MD_EXT_OTH9; ++i) values[i].value = 0;
    for (int i = gp::EXP_MD_INT_OTH0; i <= gp::EXP_MD_INT_OTH9; ++i) values[i].value = 0;
    for (int i = gp::GRB_HWTRG_OTH0; i <= gp::GRB_HWTRG_OTH9; ++i) values[i].value = 0;
    values[gp::VDL_GAIN_IND].value = 0;
}

Status read_dcf(ProductModel& scratch, std::istream& stream) {
    DcfHeader header;
    Status status = read_dcf_header(stream, header);
    if (is_error(status)) return status;
    scratch.dcf_date = std::move(header.date);
    scratch.dcf_comment = std::move(header.comment);
    const bool foreign = header.product_id != scratch.product_id;
    if (foreign) status |= STATUS_FOREIGN;
    set_general_parameter_defaults(scratch, DefaultsMode::product);
    SectionsRead read;
    status |= read_sections(scratch, stream, foreign, read);
    if (is_error(status)) return status;
    if (foreign) {
        clear_product_specific_parameters(scratch.general_parameters);
        return status;
    }
    // Without marks every value counts as edited by hand, so that the
    // computation asks before overwriting any of them.
    if (!read.register_marks)
        for (Register& reg : scratch.registers) reg.manually_altered = 1;
    if (!read.register_values) status |= ST_MISSING;
    return status;
}

// Takes what a load changes; the registers themselves (and every reference
// into them) stay.
void commit(ProductModel& model, const ProductModel& scratch, bool foreign) {
    for (int i = 0; i < GENERAL_PARAMETER_COUNT; ++i)
        model.general_parameters[i].value = scratch.general_parameters[i].value;
    if (!foreign) {
        for (int i = 0; i < model.register_count(); ++i) {
            model.registers[i].value = scratch.registers[i].value;
            model.registers[i].manually_altered = scratch.registers[i].manually_altered;
        }
    }
    model.dcf_date = scratch.dcf_date;
    model.dcf_comment = scratch.dcf_comment;
}

// The scratch copy a load reads into: everything but the registers' texts
// and fields, which a load neither reads nor commits. A full copy doubled
// the memory of a large product (its equation texts alone can reach 10 MB).
ProductModel scratch_copy(const ProductModel& model) {
    ProductModel scratch;
    scratch.product_id = model.product_id;
    scratch.product_name = model.product_name;
    scratch.info_revision = model.info_revision;
    scratch.general_parameters = model.general_parameters;
    scratch.info_comment = model.info_comment;
    scratch.dcf_comment = model.dcf_comment;
    scratch.dcf_date = model.dcf_date;
    scratch.registers.reserve(model.registers.size());
    for (const Register& reg : model.registers) {
        Register& copy = scratch.registers.emplace_back();
        copy.name = reg.name;
        copy.manually_altered = reg.manually_altered;
        copy.field_count = reg.field_count;
        copy.value = reg.value;
        copy.default_value = reg.default_value;
        copy.width = reg.width;
        copy.is_signed = reg.is_signed;
        copy.flag_overflow = reg.flag_overflow;
    }
    return scratch;
}

// Takes what was read into `scratch` when the reading's status has no error
// bit.
Status commit_read(ProductModel& model, const ProductModel& scratch, Status status,
                   const DcfLoadCheck& check) {
    if (is_error(status)) return status;
    commit(model, scratch, (status & STATUS_FOREIGN) != 0);
    if (check) check(model);
    return status;
}

}  // namespace

Status read_dcf_header(std::istream& stream, DcfHeader& header) {
    std::string line;
    Status status = read_line(stream, line, ENTRY_CAPACITY, accept_section, 1);
    if (is_error(status)) return status;
    if (line != DCF_CONFIG_FILE) return ST_WRONG_HEADER;
    status = read_line(stream, line, ENTRY_CAPACITY, accept_section, 1);
    if (is_error(status)) return status;
    if (line != DCF_FORMAT_TAG) return ST_MALFORMED_LINE;
    status = read_line(stream, header.product_id, NAME_CAPACITY, accept_section, 1);
    if (!is_error(status)) status = read_line(stream, header.date, LINE_CAPACITY, accept_section, 1);
    if (!is_error(status)) status = read_line(stream, header.comment, LINE_CAPACITY, accept_section, 1);
    return status;
}

Status load_dcf(ProductModel& model, std::istream& stream, const DcfLoadCheck& check) {
    line_number = 0;
    ProductModel scratch = scratch_copy(model);
    return commit_read(model, scratch, read_dcf(scratch, stream), check);
}

Status load_dcf(ProductModel& model, const std::string& path, const DcfLoadCheck& check) {
    ProductModel scratch = scratch_copy(model);
    const Status status =
        read_from_file(path, [&scratch](std::istream& stream) { return read_dcf(scratch, stream); });
    return commit_read(model, scratch, status, check);
}

}  // namespace grabtune
