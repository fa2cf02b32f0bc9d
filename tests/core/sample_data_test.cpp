// The shipped product information files: every product of the product list
// loads cleanly, describes a real register set, and accepts the default
// camera description.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "camera/validation.hpp"
#include "files/product_info.hpp"
#include "model/product_model.hpp"

namespace grabtune {
namespace {

const std::string data_dir = GRABTUNE_DATA_DIR;

// The file names of the product list, in list order: the second word of each
// line between "[INF_FILE_LIST]" and the next section line.
std::vector<std::string> listed_product_files() {
    std::ifstream in(data_dir + "/inf_list.doc");
    std::vector<std::string> files;
    bool in_list = false;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        if (line.empty() || line[0] == '/') continue;
        if (line[0] == '[') {
            if (in_list) break;
            in_list = line == "[INF_FILE_LIST]";
            continue;
        }
        if (!in_list) continue;
        std::istringstream words(line);
        std::string label, file;
        words >> label >> file;
        files.push_back(file);
    }
    return files;
}

TEST(SampleData, EveryListedProductLoadsAndAcceptsTheDefaults) {
    const std::vector<std::string> files = listed_product_files();
    ASSERT_GE(files.size(), 2u);
    for (const std::string& file : files) {
        SCOPED_TRACE(file);
        ProductModel model;
        create(model);
        EXPECT_EQ(load_product_info(model, data_dir + "/" + file), 0u) << "line " << line_number;
        EXPECT_GE(model.register_count(), 30);
        set_general_parameter_defaults(model, DefaultsMode::product);
        const ValidationOutcome outcome = validate_description(model, model.general_parameters);
        EXPECT_EQ(outcome.count, 0) << outcome.report;
        destroy(model);
    }
}

}  // namespace
}  // namespace grabtune
