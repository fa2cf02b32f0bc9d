// A field's text is stored in its bound value or refused: never a silent 0.
// After a refusal the next character typed replaces the field's text.
#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "ui/choice_list.hpp"
#include "ui/field_types.hpp"
#include "ui/form.hpp"
#include "ui_script.hpp"

namespace grabtune::ui {
namespace {

struct StoreCase {
    const char* picture;
    bool real;          // bound to a double, else to a std::uint32_t
    const char* refused;
    const char* accepted;
    double stored;      // what `accepted` gives
};

std::ostream& operator<<(std::ostream& out, const StoreCase& c) {
    return out << '"' << c.picture << "\" " << (c.real ? "double" : "uint32") << " \"" << c.refused << '"';
}

class FieldStore : public ::testing::TestWithParam<StoreCase> {};

// The refused text keeps the form open (F10 does not accept) with the cursor
// in the field; the value typed next replaces it and is stored.
TEST_P(FieldStore, RefusesWhatTheBoundValueCannotHoldAndStoresTheNextValue) {
    const StoreCase& c = GetParam();
    std::uint32_t number = 7;
    double real = 7.5;
    std::string other;
    auto form = fm_def(2, 5, 6, 50, Attr::normal, Border::double_line);
    Item* field = c.real ? fld_def(*form, 1, 2, "Value: ", -1, c.picture, &real)
                         : fld_def(*form, 1, 2, "Value: ", -1, c.picture, &number);
    fld_def(*form, 2, 2, "Other: ", -1, "XXXX", &other);
    CellPosition in_field;
    ScreenScript script;
    script.type(c.refused).press(key::F10).look().press(key::ENTER);
    script.then([&] { in_field = screen_cursor_position(); });
    script.type(c.accepted).press(key::F10);
    EXPECT_EQ(fm_proc(0, *form), FM_ACCEPT);
    EXPECT_TRUE(script.finished());
    EXPECT_TRUE(script.shown(0, INVALID_VALUE_MESSAGE));
    EXPECT_EQ(in_field.row, 4);
    EXPECT_EQ(in_field.col, 6 + field->data_col);
    if (c.real) EXPECT_DOUBLE_EQ(real, c.stored);
    else EXPECT_EQ(number, static_cast<std::uint32_t>(c.stored));
}

INSTANTIATE_TEST_SUITE_P(Cases, FieldStore, ::testing::Values(
    StoreCase{"##########", false, "-5", "5", 5},
    StoreCase{"##########", false, "1.5", "15", 15},
    StoreCase{"XXXXXXXXXX", false, "12a", "0", 0},
    StoreCase{"XXXXXXXXXX", false, "1 2", " 12 ", 12},
    StoreCase{"9999999999", false, "4294967296", "4294967295", 4294967295.0},
    StoreCase{"9999999999", false, "9999999999", "300", 300},
    StoreCase{"XXXXXXXXXX", true, "abc", "-2.25", -2.25},
    StoreCase{"XXXXXXXXXX", true, "inf", "1e3", 1000},
    StoreCase{"######@##", true, "1.2.3", "4.7", 4.7}));

// Every key a picture refuses rings the bell, the first one typed as well
// as a later one; a key it takes does not.
TEST(FieldCheck, AKeyThePictureRefusesRingsTheBell) {
    int beeps = 0;
    Display previous = screen_set_display(Display{{}, [&beeps] { ++beeps; }});
    std::uint32_t count = 7;
    auto form = fm_def(2, 5, 6, 40, Attr::normal, Border::double_line);
    fld_def(*form, 1, 2, "Count: ", -1, "9999999999", &count);
    ScreenScript script;
    script.type(".").then([&] { EXPECT_EQ(beeps, 1); });
    script.type("0").then([&] { EXPECT_EQ(beeps, 1); });
    script.type(".0002").press(key::F10);
    EXPECT_EQ(fm_proc(0, *form), FM_ACCEPT);
    screen_set_display(std::move(previous));
    EXPECT_EQ(beeps, 2);
    EXPECT_EQ(count, 2u);
}

TEST(FieldCheck, TypingAfterARefusalReplacesTheText) {
    std::string text = "1FF", other;
    auto form = fm_def(2, 5, 6, 50, Attr::normal, Border::double_line);
    Item* field = fld_def(*form, 1, 2, "Limit: ", -1, "XXXXXXXX", &text);
    fld_def(*form, 2, 2, "Other: ", -1, "XXXX", &other);
    field->validation = [](Form&, Item& item) {
        if (fld_get(item).size() <= 3 && fld_get(item) <= "3FF") return 1;
        show_error("At most 3FF");
        return 0;
    };
    ScreenScript script;
    script.type("400").press(key::TAB).look().press(key::ENTER).type("3FF").look().press(key::F10);
    EXPECT_EQ(fm_proc(0, *form), FM_ACCEPT);
    EXPECT_TRUE(script.shown(0, "At most 3FF"));
    EXPECT_TRUE(script.shown(1, "Limit: 3FF     "));
    EXPECT_EQ(text, "3FF");
}

// A message stays until a key or button press, which goes no further;
// releasing a button does not end it.
TEST(FieldCheck, AMessageWaitsForAPressThatTheFormNeverSees) {
    std::string text = "1", other;
    auto form = fm_def(2, 5, 6, 50, Attr::normal, Border::double_line);
    Item* field = fld_def(*form, 1, 2, "Count: ", -1, "XXXX", &text);
    fld_def(*form, 2, 2, "Other: ", -1, "XXXX", &other);
    field->validation = [](Form&, Item& item) {
        if (fld_get(item) != "2") return 1;
        show_error("Not 2");
        return 0;
    };
    ScreenScript script;
    script.type("2").press(key::TAB).look();
    script.press(Event{mouse::LEFT_RELEASE, 4, 10}).press(Event{mouse::RIGHT_RELEASE, 4, 10}).look();
    script.type("x").look().type("5").press(key::F10);
    EXPECT_EQ(fm_proc(0, *form), FM_ACCEPT);
    EXPECT_TRUE(script.shown(0, "Not 2"));
    EXPECT_TRUE(script.shown(1, "Not 2"));
    EXPECT_FALSE(script.shown(2, "Not 2"));
    EXPECT_EQ(text, "5");  // the "x" that ended the message was never typed
}

// A field shown narrower than what it holds keeps the whole text and shows
// the part around the cursor.
TEST(FieldCheck, AFieldNarrowerThanItsTextHoldsItWholeAndScrolls) {
    std::string text, other;
    auto form = fm_def(2, 5, 6, 50, Attr::normal, Border::double_line);
    Item* field = fld_def(*form, 1, 2, "Trigger: ", -1, std::string(21, 'X'), &text);
    field->display_width = 8;
    fld_def(*form, 2, 2, "Other: ", -1, "XXXX", &other);
    ScreenScript script;
    script.type("ENCODER_PHASE_A_INPUT").look().press(key::F10);
    EXPECT_EQ(fm_proc(0, *form), FM_ACCEPT);
    EXPECT_TRUE(script.shown(0, "Trigger: _A_INPUT "));
    EXPECT_FALSE(script.shown(0, "ENCODER"));
    EXPECT_EQ(text, "ENCODER_PHASE_A_INPUT");
}

TEST(FieldCheck, ARefusedChoiceKeepsTheCursorAndAcceptsTheNextRow) {
    std::string camera;
    auto form = fm_def(2, 5, 8, 50, Attr::normal, Border::double_line);
    Item* field = fld_def(*form, 1, 2, "Camera type: ", -1, "XXXXXXXXXXXX", &camera);
    auto list = mf_def(3, 12);
    for (const char* row : {"area scan", "line scan", "frame scan"}) mf_rowins(*list, row);
    sf_clist(*field, list.get());
    int checks = 0;
    field->validation = [&checks](Form&, Item& item) {
        ++checks;
        if (fld_get(item) != "line scan") return 1;
        show_error("Characteristic not supported by digitizer");
        return 0;
    };
    ScreenScript script;
    script.press(key::F2).look().press(key::DOWN).press(key::ENTER).look().press(key::ENTER);
    script.press(key::F2).press(key::DOWN).press(key::ENTER).press(key::F10);
    EXPECT_EQ(fm_proc(0, *form), FM_ACCEPT);
    EXPECT_TRUE(script.shown(0, "│area scan   │"));
    EXPECT_TRUE(script.shown(0, "│frame scan  │"));
    EXPECT_TRUE(script.shown(1, "Characteristic not supported by digitizer"));
    EXPECT_EQ(camera, "frame scan");
    EXPECT_EQ(checks, 2);  // each chosen row at once; the accepted one not again on F10
}

}  // namespace
}  // namespace grabtune::ui
