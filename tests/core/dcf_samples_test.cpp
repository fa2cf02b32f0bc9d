// The sample DCFs shipped in data/: each belongs to a shipped product, loads
// without error or warning, and its description validates clean.
#include <gtest/gtest.h>

#include <filesystem>
#include <map>

#include "camera/validation.hpp"
#include "dcf_fixture.hpp"
#include "files/dcf.hpp"
#include "files/product_info.hpp"

namespace grabtune {
namespace {

namespace fs = std::filesystem;

std::vector<fs::path> data_files(const std::string& extension) {
    std::vector<fs::path> files;
    for (const auto& entry : fs::directory_iterator(GRABTUNE_DATA_DIR))
        if (entry.path().extension() == extension) files.push_back(entry.path());
    // Directory order is not fixed; sorting makes failures come out in the same order on each run.
    std::sort(files.begin(), files.end());
    return files;
}

// Builds the model in the order create, product file, defaults. The defaults come last because
// they are those of the product just loaded. Returns false when the product file gives an error.
bool load_product(ProductModel& model, const fs::path& info_file) {
    create(model);
    if (is_error(load_product_info(model, info_file.string()))) return false;
    set_general_parameter_defaults(model, DefaultsMode::product);
    return true;
}

TEST(DcfSamples, EveryProductHasSamplesThatLoadAndValidateClean) {
    std::map<std::string, fs::path> product_of_id;
    for (const fs::path& info_file : data_files(".inf")) {
        ProductModel model;
        ASSERT_TRUE(load_product(model, info_file)) << info_file;
        product_of_id[model.product_id] = info_file;
    }
    std::map<fs::path, int> samples;
    for (const fs::path& dcf : data_files(".dcf")) {
        const auto lines = dcf_test::split_lines(dcf_test::read_file(dcf.string()));
        // The product is looked up by the third line, so a sample must have at least three lines
        // and no comment line above its product line.
        ASSERT_GT(lines.size(), 2u) << dcf;
        const auto product = product_of_id.find(lines[2]);
        ASSERT_NE(product, product_of_id.end()) << dcf << " names no shipped product";
        // A fresh model for each sample keeps values of one DCF from hiding something the next one
        // lacks.
        ProductModel model;
        ASSERT_TRUE(load_product(model, product->second));
        ValidationOutcome outcome;
        DcfValidationHooks hooks;
        hooks.finished = [&outcome](const ValidationOutcome& result) { outcome = result; };
        // The status has to be exactly 0, so a sample that only warns, say about a missing
        // parameter, fails too.
        EXPECT_EQ(load_dcf(model, dcf.string(), dcf_validation(hooks)), 0u) << dcf << " line " << line_number;
        EXPECT_EQ(outcome.count, 0) << dcf << "\n" << outcome.report;
        EXPECT_EQ(description_has_errors, 0) << dcf;
        EXPECT_EQ(model.general_parameters[gp::GEN_MATCH_HW].value, 1u) << dcf;
        ++samples[product->second];
    }
    for (const auto& [id, info_file] : product_of_id)
        EXPECT_GE(samples[info_file], 1) << info_file << " has no sample DCF";
}

}  // namespace
}  // namespace grabtune
