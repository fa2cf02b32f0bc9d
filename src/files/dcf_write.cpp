// The DCF layout as the program writes it.
#include <cstdio>
#include <ctime>

#include "files/dcf.hpp"
#include "files/dcf_format.hpp"
#include "files/file_ops.hpp"
#include "files/product_model.hpp"

namespace grabtune {

namespace {

std::string padded_name(std::string_view name) {
    std::string text(name);
    if (text.size() < DCF_NAME_WIDTH) text.append(DCF_NAME_WIDTH - text.size(), ' ');
    return text;
}

}  // namespace

std::string dcf_value_line(std::string_view name, std::uint32_t value) {
    char digits[16];
    std::snprintf(digits, sizeof digits, "  0x%lx", static_cast<unsigned long>(value));
    return padded_name(name) + digits;
}

std::string dcf_mark_line(std::string_view name, int manually_altered) {
    return padded_name(name).append(manually_altered == 1 ? DCF_MANUALLY_ALTERED
                                                          : DCF_NOT_MODIFIED);
}

std::string format_dcf_date(std::time_t when) {
    // Fixed English names: the locale must not change the file format.
    static constexpr const char* weekdays[] = {"Sun", "Mon", "Tue", "Wed", "Thu", "Fri", "Sat"};
    static constexpr const char* months[] = {"Jan", "Feb", "Mar", "Apr", "May", "Jun",
                                             "Jul", "Aug", "Sep", "Oct", "Nov", "Dec"};
    std::tm local{};
    localtime_r(&when, &local);
    char text[64];
    std::snprintf(text, sizeof text, "%s %s %02d %02d:%02d:%02d %04d", weekdays[local.tm_wday % 7],
                  months[local.tm_mon % 12], local.tm_mday, local.tm_hour, local.tm_min,
                  local.tm_sec, local.tm_year + 1900);
    return text;
}

void sink_text(DcfSink& sink, std::string_view text) {
    if (sink.failed || text.empty()) return;
    if (!file_write(sink.file, text.data(), text.size())) sink.failed = true;
}

void sink_line(DcfSink& sink, std::string_view text) {
    std::string line(text);
    line += "\r\n";
    sink_text(sink, line);
}

void write_dcf_header(DcfSink& sink, const ProductModel& model, std::string_view date) {
    sink_line(sink, DCF_CONFIG_FILE);
    sink_line(sink, DCF_FORMAT_TAG);
    sink_line(sink, model.product_id);
    sink_line(sink, date);
    sink_line(sink, model.dcf_comment);
}

void write_info_rev_section(DcfSink& sink, const ProductModel& model) {
    sink_line(sink, DCF_INFO_FILE_REV);
    sink_line(sink, model.info_revision);
    sink_line(sink, model.product_name);
}

void write_general_parameter_line(DcfSink& sink, const ProductModel& model, int index) {
    sink_line(sink, dcf_value_line(general_parameter_name(index),
                                   model.general_parameters[index].value));
}

void write_general_parameter_section(DcfSink& sink, const ProductModel& model) {
    sink_line(sink, DCF_GENERAL_PARAMETERS);
    for (int i = 0; i < GENERAL_PARAMETER_COUNT; ++i) write_general_parameter_line(sink, model, i);
}

void write_register_value_line(DcfSink& sink, const ProductModel& model, int index) {
    const Register& reg = model.registers[index];
    sink_line(sink, dcf_value_line(reg.name, reg.value));
}

void write_register_value_section(DcfSink& sink, const ProductModel& model) {
    sink_line(sink, DCF_REG_DIGIT);
    for (int i = 0; i < model.register_count(); ++i) write_register_value_line(sink, model, i);
}

void write_register_mark_line(DcfSink& sink, const ProductModel& model, int index) {
    const Register& reg = model.registers[index];
    sink_line(sink, dcf_mark_line(reg.name, reg.manually_altered));
}

void write_register_mark_section(DcfSink& sink, const ProductModel& model) {
    sink_line(sink, DCF_REG_MODIF_STATE);
    for (int i = 0; i < model.register_count(); ++i) write_register_mark_line(sink, model, i);
}

void write_new_dcf(DcfSink& sink, const ProductModel& model, std::string_view date) {
    write_dcf_header(sink, model, date);
    write_info_rev_section(sink, model);
    write_general_parameter_section(sink, model);
    write_register_value_section(sink, model);
    write_register_mark_section(sink, model);
    sink_text(sink, DCF_EOF);
}

bool dcf_comment_loadable(std::string_view comment) {
    return !comment.empty() && comment.size() <= 79 && comment.front() != '/' &&
           comment.find_first_of("\r\n") == std::string_view::npos;
}

}  // namespace grabtune
