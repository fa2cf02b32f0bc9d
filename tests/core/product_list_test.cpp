/*
 * Feeds product-list texts to read_product_document through a string stream and checks the status,
 * the entries and the line the reader had reached. Each text passes through read_document, which
 * ties the shared line_number to one read. document_with makes lists of a chosen length for the
 * limit and truncation cases.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "model/product_model.hpp"
#include "shell/product_list.hpp"

namespace grabtune {
namespace {

struct Read {
    Status status;
    ProductList list;
    int line;
};

Read read_document(const std::string& text) {
    std::istringstream stream(text);
    Read result{};
    // The line count lives outside the result, so it is zeroed before the read and copied right
    // after it, before another read can change it.
    line_number = 0;
    result.status = read_product_document(stream, result.list);
    result.line = line_number;
    return result;
}

std::string document_with(int entries) {
    std::string text = "[INF_FILE_LIST]\r\n";
    for (int i = 0; i < entries; ++i) text += "P" + std::to_string(i) + " p" + std::to_string(i) + ".inf\r\n";
    return text + "[EOF]\r\n";
}

TEST(ProductList, ReadsTheEntriesBetweenTheMarkers) {
    // Lines starting with a slash are skipped before and after the marker, and words after the
    // file name go into neither label nor file name. Both line ends, CR LF and a bare LF, occur
    // here. [END_LIST] closes the list, so the text after it adds no third entry.
    Read read = read_document(
        "Product list of the digitizers\r\n"
        "/ a comment\r\n"
        "[INF_FILE_LIST]\r\n"
        "/ label file\r\n"
        "CARD-A  cards/card_a.inf  first card\r\n"
        "Card\tB card_b.inf\n"
        "[END_LIST]\r\n"
        "ignored afterwards\r\n"
        "[EOF]");
    ASSERT_EQ(read.status, 0u);
    ASSERT_EQ(read.list.entries.size(), 2u);
    EXPECT_EQ(read.list.entries[0].label, "CARD-A");
    EXPECT_EQ(read.list.entries[0].file_name, "cards/card_a.inf");
    EXPECT_EQ(read.list.entries[1].label, "Card\tB");  // a tab belongs to the word
    EXPECT_EQ(read.list.entries[1].file_name, "card_b.inf");
    EXPECT_FALSE(read.list.too_many);
}

TEST(ProductList, FaultsGiveTheirStatusAndLine) {
    struct Case {
        std::string text;
        Status status;
        int line;  // -1: not checked
    };
    const std::string label22(22, 'L'), label23(23, 'L'), file50(50, 'f'), file51(51, 'f');
    // The label limit lies between 22 and 23 characters, the file name limit between 50 and 51. An
    // accepted document stops at its [EOF] line, a malformed one at the line at fault.
    const Case cases[] = {
        {"[EOF]\r\n", ST_MISSING, 1},
        {"intro\r\n[EOF]", ST_MISSING, 2},
        {"[INF_FILE_LIST]\r\nA a.inf\r\n", ST_MALFORMED_LINE, -1},  // no [EOF]: reading past the end
        {"[INF_FILE_LIST]\r\nA a.inf\r\n[EOF]\r\n", 0, 3},
        {"[INF_FILE_LIST]\r\nlonely\r\n[EOF]\r\n", ST_MALFORMED_LINE, 2},
        {"[INF_FILE_LIST]\r\n" + label22 + " a.inf\r\n[EOF]\r\n", 0, 3},
        {"[INF_FILE_LIST]\r\n" + label23 + " a.inf\r\n[EOF]\r\n", ST_MALFORMED_LINE, 2},
        {"[INF_FILE_LIST]\r\nA " + file50 + "\r\n[EOF]\r\n", 0, 3},
        {"[INF_FILE_LIST]\r\nA " + file51 + "\r\n[EOF]\r\n", ST_MALFORMED_LINE, 2},
        {"[INF_FILE_LIST]\r\n\r\n[EOF]\r\n", ST_MALFORMED_LINE, 2},
        {"[INF_FILE_LIST]\r\n[EOF]\r\n", 0, 2},  // a list without entries is no fault here
    };
    for (const Case& c : cases) {
        Read read = read_document(c.text);
        EXPECT_EQ(read.status, c.status) << c.text;
        if (c.line >= 0) {
            EXPECT_EQ(read.line, c.line) << c.text;
        }
    }
}

TEST(ProductList, FortyNineEntriesAreAcceptedTheFiftiethIsRefused) {
    Read full = read_document(document_with(49));
    EXPECT_EQ(full.status, 0u);
    EXPECT_EQ(full.list.entries.size(), 49u);
    EXPECT_FALSE(full.list.too_many);
    Read over = read_document(document_with(50));
    EXPECT_EQ(over.status, STATUS_ERROR);
    EXPECT_TRUE(over.list.too_many);
    EXPECT_EQ(over.line, 51);
}

TEST(ProductList, TruncatedDocumentsNeverCrashTheReader) {
    std::string text = document_with(3);
    // The longest prefix ends in "[EO", so no cut holds a whole end marker and each one must give
    // an error.
    for (std::size_t cut = 0; cut < text.find("[EOF]") + 4; ++cut) {
        Read read = read_document(text.substr(0, cut));
        EXPECT_TRUE(is_error(read.status)) << cut;
        // Entries read before the cut may stay in the list, so only the upper bound is checked.
        EXPECT_LE(read.list.entries.size(), 3u);
    }
}

}  // namespace
}  // namespace grabtune
