#include <gtest/gtest.h>

#include "camera/validation.hpp"
#include "dcf_fixture.hpp"
#include "files/dcf.hpp"

namespace grabtune::dcf_test {
namespace {

// A comment the header cannot hold makes a DCF that does not load again, or
// loads another comment and loses the section that follows it; the save
// dialog and dcftool refuse such comments before saving.
TEST(DcfComment, OnlyCommentsThatLoadBackAreAccepted) {
    struct Case {
        std::string comment;
        bool loadable;
    } cases[] = {
        {"RS-170 camera, lab 2", true}, {std::string(79, 'c'), true}, {" leading blank", true},
        {"", false},                    {std::string(80, 'c'), false}, {"/ camera B", false},
        {"two\nlines", false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(dcf_comment_loadable(c.comment), c.loadable) << '"' << c.comment << '"';
        ScratchDirectory dir;
        ProductModel model = make_model();
        model.dcf_comment = c.comment;
        const std::string path = dir.path + "/cam.dcf";
        ASSERT_FALSE(is_error(save_dcf(model, path)));
        ProductModel again = make_model();
        const bool round_trip = !is_error(load_dcf(again, path, dcf_validation())) && again.dcf_comment == c.comment;
        EXPECT_EQ(round_trip, c.loadable) << '"' << c.comment << '"';
    }
}

}  // namespace
}  // namespace grabtune::dcf_test
