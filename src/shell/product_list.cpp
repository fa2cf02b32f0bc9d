/*
 * Reads the product list document: lines are passed over up to the list's section, its entries are
 * collected, and reading goes on to "[EOF]". Statuses are joined with |=, so bits from earlier
 * reads survive later ones. An error stops the reading and leaves the entries gathered so far in
 * the list.
 */
#include "shell/product_list.hpp"

#include <istream>

#include "model/line_reader.hpp"
#include "model/product_model.hpp"

namespace grabtune {

namespace {

Status read_entry(std::istream& stream, ProductList& list) {
    std::string line;
    Status status = read_line(stream, line, LINE_CAPACITY, stop_at_section, 1);
    if (is_error(status)) return status;
    std::vector<std::string_view> words = split_words(line);
    if (words.size() < 2 || words[0].size() > PRODUCT_LABEL_MAX || words[1].size() > PRODUCT_FILE_NAME_MAX)
        return ST_MALFORMED_LINE;
    // The words are views into line, so they are copied before it goes out of scope.
    list.entries.push_back(ProductEntry{std::string(words[0]), std::string(words[1])});
    // The 50th entry is stored before the error is returned, so a complete list has at most 49.
    if (static_cast<int>(list.entries.size()) >= PRODUCT_LIST_CAPACITY) {
        list.too_many = true;
        return STATUS_ERROR;
    }
    return 0;
}

}  // namespace

Status read_product_list(std::istream& stream, ProductList& list) {
    Status status = 0;
    for (;;) {
        skip_comment_lines(stream);
        // The section line is left for read_product_document, whose next read_line takes it.
        if (next_char(stream) == '[') break;
        status |= read_entry(stream, list);
        if (is_error(status)) break;
    }
    return status;
}

Status read_product_document(std::istream& stream, ProductList& list) {
    std::string line;
    bool seen = false;
    Status status = read_line(stream, line, LINE_CAPACITY, accept_section, 1);
    while (!is_error(status) && line != "[EOF]") {
        if (line == "[INF_FILE_LIST]") {
            seen = true;
            status |= read_product_list(stream, list);
            if (is_error(status)) break;
        }
        status |= read_line(stream, line, LINE_CAPACITY, accept_section, 1);
    }
    if (!seen && !is_error(status)) status = ST_MISSING;
    return status;
}

Status read_product_document(const std::string& path, ProductList& list) {
    return read_from_file(path, [&list](std::istream& stream) { return read_product_document(stream, list); });
}

}  // namespace grabtune
