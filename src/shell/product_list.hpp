// The product list document "inf_list.doc": the labels the user chooses the
// digitizer product by, each with the product information file to load.
//
//   lines before the list (ignored)
//   [INF_FILE_LIST]
//   LABEL FILE_NAME [anything]      one per product
//   [any section line]              ends the list
//   lines after the list (ignored)
//   [EOF]
#pragma once

#include <iosfwd>
#include <string>
#include <vector>

#include "model/status.hpp"

namespace grabtune {

inline constexpr int PRODUCT_LIST_CAPACITY = 50;  // the 50th entry is refused
inline constexpr std::size_t PRODUCT_LABEL_MAX = 22;
inline constexpr std::size_t PRODUCT_FILE_NAME_MAX = 50;

struct ProductEntry {
    std::string label;
    std::string file_name;
};

struct ProductList {
    std::vector<ProductEntry> entries;
    bool too_many = false;  // the 50th entry was read
};

// Reads entries up to the next section line; the stream stands after
// "[INF_FILE_LIST]".
Status read_product_list(std::istream& stream, ProductList& list);
// Reads the whole document up to "[EOF]"; 0x00000211 when it holds no list.
// The caller sets line_number to 0 first.
Status read_product_document(std::istream& stream, ProductList& list);
// The same from the file at `path`, line_number set to 0 first: 0x00000041
// when it cannot be opened as a file (line_number stays 0; a folder, a device
// or a FIFO is not opened) or when reading it fails part way (line_number
// then tells the line reached).
Status read_product_document(const std::string& path, ProductList& list);

}  // namespace grabtune
