/*
 * Runs the register computation with answers fixed in advance and prints how it ended. The
 * optional letters become a callback that compute_registers calls for its questions. The result is
 * then sorted into refused, computed or failed, and a failure is traced back to the define value
 * or register where it stopped.
 */
#include "programs/dcftool/computation.hpp"

#include <cstdio>
#include <memory>

#include "programs/dcftool/common.hpp"
#include "registers/compute.hpp"
#include "ui/text.hpp"

namespace dcftool {

namespace {

using namespace grabtune;

// Without letters the global question is answered "y", so nothing more is
// asked.
ConfirmCallback answer_from(const std::optional<std::string>& answers) {
    if (!answers) {
        return [](const ConfirmRequest& request) {
            return request.kind == ConfirmKind::overwrite_all ? 'y' : CONFIRM_INITIAL_ANSWER;
        };
    }
    // The position is shared so that copies of the callback continue through the same letters
    // instead of starting again. The letters themselves are copied, so the callback does not
    // depend on the caller's string. With "yn", the third question gets CONFIRM_INITIAL_ANSWER.
    auto next = std::make_shared<std::size_t>(0);
    return [letters = *answers, next](const ConfirmRequest&) {
        return *next < letters.size() ? letters[(*next)++] : CONFIRM_INITIAL_ANSWER;
    };
}

void print_report(const ComputeReport& report) {
    for (const std::string& row : report.rows)
        if (!row.empty()) std::printf("%s\n", ui::visible_text(row).c_str());
}

// The item the computation stopped at: the counter is the number of define
// values done, or from 1 the register being handled.
std::string failed_item(const ProductModel& model, const ComputeResult& result) {
    // Three values done means that the fourth failed, and counting from 0 that is DEF_VAL3.
    if (result.phase == 0) return "DEF_VAL" + std::to_string(result.item_counter);
    // Counter 1 is registers[0]; a counter of 0 or one past the last register gives "?" instead of
    // an access outside the list.
    const int index = result.item_counter - 1;
    return index >= 0 && index < model.register_count() ? ui::visible_text(model.registers[index].name)
                                                        : std::string("?");
}

}  // namespace

Computation compute_and_report(ProductModel& model, const std::optional<std::string>& answers) {
    const ComputeResult result = compute_registers(model, answer_from(answers));
    if (result.refused) {
        std::printf("%s\n", std::string(COMPUTE_DESCRIPTION_ERRORS_TEXT).c_str());
        return Computation::refused;
    }
    // Printed before the status is tested, so a failed computation still shows the rows it
    // reported.
    print_report(result.report);
    if (!is_error(result.status)) return Computation::computed;
    std::printf("cannot compute the registers: %s, at %s\n",
                status_reason(result.status, StatusSource::equation).c_str(), failed_item(model, result).c_str());
    std::printf("%s\n", line_status_text(result.status).c_str());
    return Computation::failed;
}

}  // namespace dcftool
