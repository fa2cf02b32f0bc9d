/*
 * Finds and loads the product a DCF names. The caller takes the identification from dcf_product_id
 * and the list from find_product_list, then load_listed_product tries the listed files through
 * load_product_file until one has that identification. Failure messages quote the global
 * line_number, so they are put together before another file is read.
 */
#include "programs/snapimg/product_lookup.hpp"

#include <istream>
#include <sys/stat.h>

#include "files/dcf.hpp"
#include "files/product_info.hpp"
#include "model/line_reader.hpp"
#include "shell/paths.hpp"
#include "shell/product_list.hpp"

namespace snapimg {

using namespace grabtune;

namespace {

bool exists(const std::string& path) {
    // stat follows symbolic links, so a link to a regular file counts, while a folder of that name
    // does not.
    struct stat info {};
    return stat(path.c_str(), &info) == 0 && S_ISREG(info.st_mode);
}

std::string line_status(Status status) {
    return "line " + std::to_string(line_number) + ", status = " + format_status(status);
}

}  // namespace

Status dcf_product_id(const std::string& path, std::string& id) {
    DcfHeader header;
    const Status status =
        read_from_file(path, [&header](std::istream& stream) { return read_dcf_header(stream, header); });
    // Set even when reading failed, so the status has to be checked before the id is used.
    id = header.product_id;
    return status;
}

std::string find_product_list() {
    if (exists(PRODUCT_DOCUMENT)) return PRODUCT_DOCUMENT;
    // Either folder is empty when the system does not tell the program's.
    for (const std::string& folder : {executable_directory(), shared_data_directory()}) {
        const std::string candidate = folder + "/" + PRODUCT_DOCUMENT;
        if (!folder.empty() && exists(candidate)) return candidate;
    }
    return {};
}

bool load_product_file(ProductModel& model, const std::string& path, std::string& problem) {
    create(model);
    // Cleared so that a failure before the first line is read does not report a line of the file
    // read before.
    line_number = 0;
    Status status = load_product_info(model, path);
    if (status == ST_OPEN_FAILED) {
        problem = "cannot open the product information file " + path;
        return false;
    }
    if (is_error(status)) {
        problem = "cannot load the product information file " + path + " (" + line_status(status) + ")";
        return false;
    }
    set_general_parameter_defaults(model, DefaultsMode::product);
    return true;
}

ProductSearch load_listed_product(ProductModel& model, const std::string& list_path, const std::string& product_id) {
    ProductSearch search;
    ProductList list;
    Status status = read_product_document(list_path, list);
    if (is_error(status)) {
        search.problem = "cannot read the product list " + list_path + " (" + line_status(status) + ")";
        return search;
    }
    for (const ProductEntry& entry : list.entries) {
        std::string path = listed_product_path(list_path, entry.file_name);
        std::string ignored;
        // A listed file that cannot be loaded is passed over and its message dropped; the first
        // match wins. Each try creates the model anew, so after a failed search it holds what the
        // last file tried left there, not its earlier content.
        if (load_product_file(model, path, ignored) && model.product_id == product_id) {
            search.found = true;
            search.product_file = path;
            return search;
        }
    }
    search.problem = "no product of " + list_path + " is \"" + product_id + "\", the product this DCF was made for";
    return search;
}

}  // namespace snapimg
