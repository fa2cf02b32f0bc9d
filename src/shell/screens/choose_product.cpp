/*
 * Turns the product document into one info file path: the document is read into a list, its labels
 * are offered in a popup, and the row picked selects the entry whose file is returned through
 * file_name. Rows are inserted in entry order, so the popup's result indexes products.entries
 * directly. Each way of stopping prints its reason on the console and returns a non-zero status,
 * leaving file_name as it was.
 */
#include "model/product_model.hpp"
#include "shell/paths.hpp"
#include "shell/product_list.hpp"
#include "shell/screens/startup.hpp"
#include "ui/choice_list.hpp"
#include "ui/terminal.hpp"
#include "ui/text.hpp"

namespace grabtune {

namespace {

constexpr int VISIBLE_LABELS = 6;

int show_product_choice(const ProductList& products) {
    auto list = ui::mf_def(static_cast<int>(products.entries.size()), 27);
    for (const ProductEntry& entry : products.entries) ui::mf_rowins(*list, ui::visible_text(entry.label));
    ui::WindowSpec spec{.row = 8, .col = 20, .height = 8, .width = 40, .shadow = true,
                        .title = " Identify your Nordane digitizer "};
    // Six labels fit without a scroll bar; a seventh turns it on.
    spec.scroll_bar = static_cast<int>(products.entries.size()) > VISIBLE_LABELS;
    return ui::choice_list_popup(*list, spec);
}

}  // namespace

Status choose_product(std::string& file_name) {
    const std::string document_path = find_product_document();
    ProductList products;
    Status status = read_product_document(document_path, products);
    // Not opened at all (a reading error part way leaves a line number).
    if (status == ST_OPEN_FAILED && line_number == 0) {
        ui::console_print(" Document including the info file list not found (inf_list.doc)");
        ui::console_print("");
        ui::console_print(" Execution aborted. ");
        return ST_OPEN_FAILED;
    }
    // Too many entries is only a notice here: unless status is an error as well, the choice goes
    // on with the entries that were read.
    if (products.too_many) {
        ui::console_print(" Too many info filename choice available!!");
        ui::console_print("");
    }
    if (is_error(status)) {
        ui::console_print(" Error occurred while loading the inf_list.doc file");
        ui::console_print(" Execution aborted.  (line " + std::to_string(line_number) +
                          ", status = " + format_status(status) + ") ");
        ui::console_print("");
        return status;
    }
    // A list without entries cannot be chosen from: it ends like a list left
    // without a choice.
    int chosen = products.entries.empty() ? -1 : show_product_choice(products);
    if (chosen < 0) {
        ui::console_print(" Execution aborted. ");
        return STATUS_ERROR;
    }
    // This index needs the check above, since -1 stands for no choice.
    file_name = listed_product_path(document_path, products.entries[chosen].file_name);
    return 0;
}

}  // namespace grabtune
