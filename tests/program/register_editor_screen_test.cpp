// The register editor in the terminal: values in range, protected fields,
// label choice lists, the field editor, a long list, and the menu entry.
// Marks are seen through the computation, which asks before it overwrites a
// register edited by hand.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "register_screen_fixture.hpp"

namespace grabtune::harness {
namespace {

const std::string kPlainMessage = "<F1> - Help                                <F10> - Accept   <ESC> - Cancel";
const std::string kChoiceMessage = "<F1> - Help   <F2> - Choice list           <F10> - Accept   <ESC> - Cancel";
const std::string kFieldsMessage = "<F1> - Help   <F2> - Edit register         <F10> - Accept   <ESC> - Cancel";
const std::string kProtectedMessage =
    "The value has been modified cause of protected field. Press enter to continue";
const std::string kAltered = "Some registers may have been manually edited.";

class RegisterEditor : public RegisterScreens {
protected:
    void SetUp() override { start(product_text({}, regtest_registers())); }

    // Accepts the list, then checks whether the computation asks about hand
    // edits, and leaves its question with ESC (which asks for each and, with
    // the first per-register question left too, stops).
    ::testing::AssertionResult accept_and_check_marked(bool marked) {
        term->send_key(Key::F10);
        if (auto gone = term->wait_for_text_gone("HW register Editor"); !gone) return gone;
        compute();
        if (!marked) return term->wait_for_text("Register values computed.");
        return term->wait_for_text(kAltered);
    }
};

TEST_F(RegisterEditor, ShowsEveryRowWithWidthValueLabelAndMarker) {
    open_editor();
    EXPECT_TRUE(term->region_matches(kListTop + 1, kListLeft, {"    Register name       Width   Value"}));
    EXPECT_TRUE(term->region_matches(register_screen_row(0), kListLeft,
                                     {"    WIDTH3               <3>         5H                       "}));
    EXPECT_TRUE(term->region_matches(register_screen_row(1), kListLeft,
                                     {"    MODE                 <8>        15H  ↔                    "}));
    EXPECT_TRUE(term->region_matches(register_screen_row(2), kListLeft,
                                     {"    SPEED                <2>         0H  off                  "}));
    EXPECT_EQ(term->find("HW register Editor")->row, 1);
    EXPECT_EQ(term->row(24), kPlainMessage);
    term->send_key(Key::Down);
    EXPECT_TRUE(term->wait_for_text_at(24, kFieldsMessage));
    term->send_key(Key::Down);
    EXPECT_TRUE(term->wait_for_text_at(24, kChoiceMessage));
    term->send_key(Key::F1);
    EXPECT_TRUE(term->wait_for_text("SPEED help text."));
}

TEST_F(RegisterEditor, ThreeBitRegisterRefusesEightAndTakesSeven) {
    open_editor();
    term->send_text("8");
    term->send_key(Key::Down);
    ASSERT_TRUE(term->wait_for_text("Invalid hexadecimal number"));
    term->send_key(Key::Enter);
    ASSERT_TRUE(term->wait_for_text_gone("Invalid hexadecimal number"));
    EXPECT_EQ(term->cursor().row, register_screen_row(0));  // still in the field
    term->send_key(Key::Backspace);
    term->send_text("7");
    term->send_key(Key::Down);
    ASSERT_TRUE(term->wait_for_text_at(24, kFieldsMessage));
    EXPECT_TRUE(value_shows(0, "7H"));
    EXPECT_TRUE(accept_and_check_marked(true));
}

// After a refusal the next character typed starts the value afresh.
TEST_F(RegisterEditor, AValueTypedAfterARefusalReplacesTheRefusedOne) {
    open_editor();
    term->send_text("10");
    term->send_key(Key::Down);
    ASSERT_TRUE(term->wait_for_text("Invalid hexadecimal number"));
    term->send_key(Key::Enter);
    ASSERT_TRUE(term->wait_for_text_gone("Invalid hexadecimal number"));
    term->send_text("6");
    term->send_key(Key::Down);
    ASSERT_TRUE(term->wait_for_text_at(24, kFieldsMessage));
    EXPECT_TRUE(value_shows(0, "6H"));
}

TEST_F(RegisterEditor, TypingTheValueARegisterHoldsLeavesItUnmarked) {
    open_editor();
    term->send_text("5");
    term->send_key(Key::Down);
    term->send_text("15");
    term->send_key(Key::Down);
    ASSERT_TRUE(term->wait_for_text_at(24, kChoiceMessage));
    EXPECT_FALSE(term->contains(kProtectedMessage));
    EXPECT_TRUE(accept_and_check_marked(false));
}

TEST_F(RegisterEditor, ProtectedFieldBitsArePutBackWithTheMessage) {
    open_editor();
    term->send_key(Key::Down);
    term->send_text("3A");
    term->send_key(Key::Down);
    ASSERT_TRUE(term->wait_for_text_at(24, kProtectedMessage));
    EXPECT_TRUE(value_shows(1, "35H"));
    term->send_key(Key::Enter);
    // The message line is given back and the cursor goes on to SPEED.
    ASSERT_TRUE(term->wait_for_text_at(24, kChoiceMessage));
    EXPECT_EQ(term->cursor().row, register_screen_row(2));
    EXPECT_TRUE(accept_and_check_marked(true));
    // The accepted value is what the computation sees as edited by hand.
    term->send_text("n");
    term->send_key(Key::Enter);
    ASSERT_TRUE(term->wait_for_text("MODE , has been manually edited."));
}

TEST_F(RegisterEditor, ProtectedBitsOfALoadedValueStayWithoutMarkOrMessage) {
    // The DCF gives MODE a protected LOW field of 9; the field itself still
    // holds the 5 of the product file.
    write_computed_dcf("loaded.dcf", "MODE 0x29");
    load_dcf("loaded.dcf");
    open_editor();
    ASSERT_TRUE(value_shows(1, "29H"));
    term->send_key(Key::Down, 2);
    ASSERT_TRUE(term->wait_for_text_at(24, kChoiceMessage));
    EXPECT_FALSE(term->contains(kProtectedMessage));
    EXPECT_TRUE(value_shows(1, "29H"));
    // Typed protected bits go back to the loaded ones.
    term->send_key(Key::Up);
    term->send_text("4F");
    term->send_key(Key::Down);
    ASSERT_TRUE(term->wait_for_text_at(24, kProtectedMessage));
    EXPECT_TRUE(value_shows(1, "49H"));
    term->send_key(Key::Enter);
    // The field editor shows the same protected bits.
    term->send_key(Key::Up);
    term->send_key(Key::F2);
    ASSERT_TRUE(term->wait_for_text("Field Editor"));
    EXPECT_TRUE(term->wait_until([&] { return term->text_at(12, 44, 9) == "       9H"; }));
    EXPECT_TRUE(term->wait_until([&] { return term->text_at(13, 44, 9) == "       4H"; }));
}

TEST_F(RegisterEditor, ALoadedValueLeftAsItIsIsNotMarked) {
    write_computed_dcf("loaded.dcf", "MODE 0x29");
    load_dcf("loaded.dcf");
    open_editor();
    term->send_key(Key::Down);
    term->send_key(Key::F2);  // the field editor decomposes the row, protected bits and all
    ASSERT_TRUE(term->wait_for_text("Field Editor"));
    term->send_key(Key::F10);
    ASSERT_TRUE(term->wait_for_text_gone("Field Editor"));
    term->send_key(Key::Down);
    ASSERT_TRUE(term->wait_for_text_at(24, kChoiceMessage));
    EXPECT_FALSE(term->contains(kProtectedMessage));
    EXPECT_TRUE(accept_and_check_marked(false));
    ASSERT_TRUE(term->wait_for_text("Register values computed."));
    term->send_key(Key::Enter);
    save_dcf("saved.dcf");
    EXPECT_NE(show_dcf("saved.dcf").find("\nMODE 0x25 not_modified\n"), std::string::npos);
}

TEST_F(RegisterEditor, ChoiceListOfLabelsSetsValueAndLabel) {
    open_editor();
    term->send_key(Key::Down, 2);
    ASSERT_TRUE(term->wait_for_text_at(24, kChoiceMessage));
    term->send_key(Key::F2);
    ASSERT_TRUE(term->wait_for_text("       3H  full"));
    EXPECT_TRUE(term->contains("       0H  off"));
    EXPECT_TRUE(term->contains("       1H  slow"));
    EXPECT_TRUE(term->contains("       2H  fast"));
    term->send_key(Key::Down, 2);
    term->send_key(Key::Enter);
    ASSERT_TRUE(term->wait_for_text_gone("       3H  full"));
    EXPECT_TRUE(value_shows(2, "2H"));
    EXPECT_TRUE(term->wait_until(
        [&] { return term->text_at(register_screen_row(2), kLabelCol, 21) == "fast                 "; }));
    EXPECT_EQ(term->cursor().row, register_screen_row(2));  // the row stays current
    // Typing a value shows its label once the row is left.
    term->send_text("1");
    term->send_key(Key::Up);
    ASSERT_TRUE(term->wait_until([&] { return term->text_at(register_screen_row(2), kLabelCol, 4) == "slow"; }));
    EXPECT_TRUE(accept_and_check_marked(true));
}

TEST_F(RegisterEditor, FieldEditorChangedAcceptedThenChangedAndCancelled) {
    open_editor();
    term->send_key(Key::Down);
    term->send_key(Key::F2);
    ASSERT_TRUE(term->wait_for_text("Field Editor"));
    ASSERT_TRUE(term->wait_until_stable());
    // Window at row 8, column 14: interior from row 9, column 15.
    EXPECT_TRUE(term->region_matches(10, 15, {"  MODE"}));
    EXPECT_TRUE(term->region_matches(12, 15, {"    LOW                 <4>         5H"}));
    EXPECT_TRUE(term->region_matches(13, 15, {"    HIGH                <4>         1H"}));
    EXPECT_EQ(term->cursor().row, 13);  // the protected LOW field cannot be edited
    term->send_text("7");
    term->send_key(Key::F10);
    ASSERT_TRUE(term->wait_for_text_gone("Field Editor"));
    EXPECT_TRUE(value_shows(1, "75H"));
    EXPECT_EQ(term->cursor().row, register_screen_row(1));

    term->send_key(Key::F2);
    ASSERT_TRUE(term->wait_for_text("Field Editor"));
    ASSERT_TRUE(term->wait_until([&] { return term->text_at(13, 44, 9) == "       7H"; }));
    term->send_text("9");
    term->send_key(Key::Esc);
    ASSERT_TRUE(term->wait_for_text("Do you want to quit this form and cancel any changes [y/n] ?"));
    term->send_text("y");
    ASSERT_TRUE(term->wait_for_text_gone("Field Editor"));
    EXPECT_TRUE(value_shows(1, "75H"));
}

TEST_F(RegisterEditor, CancelledListKeepsValuesButMarksFromTheFieldEditor) {
    open_editor();
    term->send_key(Key::Down);
    term->send_key(Key::F2);
    ASSERT_TRUE(term->wait_for_text("Field Editor"));
    term->send_text("7");
    term->send_key(Key::Up);  // leaving the field row marks the register
    term->send_key(Key::F10);
    ASSERT_TRUE(term->wait_for_text_gone("Field Editor"));
    ASSERT_TRUE(value_shows(1, "75H"));
    term->send_key(Key::Esc);
    ASSERT_TRUE(term->wait_for_text("Do you want to quit this form and cancel any changes [y/n] ?"));
    term->send_text("y");
    ASSERT_TRUE(term->wait_for_text_gone("HW register Editor"));
    EXPECT_TRUE(term->wait_for_text_at(24, "<F1> - Help"));

    open_editor();
    EXPECT_TRUE(value_shows(1, "15H"));
    term->send_key(Key::Esc);
    term->send_text("y");
    ASSERT_TRUE(term->wait_for_text_gone("HW register Editor"));
    compute();
    EXPECT_TRUE(term->wait_for_text(kAltered));
}

TEST_F(RegisterEditor, MouseDoubleClickOpensAndRightButtonAccepts) {
    open_editor();
    ASSERT_TRUE(term->double_click(Button::Left, register_screen_row(1), kValueCol + 4));
    ASSERT_TRUE(term->wait_for_text("Field Editor"));
    term->send_text("3");
    ASSERT_TRUE(term->click(Button::Right, 13, 44));
    ASSERT_TRUE(term->wait_for_text_gone("Field Editor"));
    EXPECT_TRUE(value_shows(1, "35H"));
    ASSERT_TRUE(term->double_click(Button::Left, register_screen_row(2), kValueCol + 4));
    ASSERT_TRUE(term->wait_for_text("       3H  full"));
    term->send_key(Key::Esc);
    ASSERT_TRUE(term->wait_for_text_gone("       3H  full"));
    ASSERT_TRUE(term->click(Button::Right, 5, 5));
    ASSERT_TRUE(term->wait_for_text_gone("HW register Editor"));
    compute();
    EXPECT_TRUE(term->wait_for_text(kAltered));
}

// 200 registers R0 .. R199 of 8 bits.
std::string long_product() {
    ProductLines registers;
    for (int i = 0; i < 200; ++i) {
        ProductLines reg = single_register("R" + std::to_string(i), "0 8 unsigned no_flag_overflow");
        registers.insert(registers.end(), reg.begin(), reg.end());
    }
    return product_text({}, registers);
}

class LongRegisterList : public RegisterScreens {
protected:
    void SetUp() override { start(long_product()); }
};

TEST_F(LongRegisterList, ScrollsToTheLastRegister) {
    open_editor();
    term->send_key(Key::PageDown, 40);
    // The last register's row 401 shows at the window's last interior row,
    // which puts the first shown row of the 416-row area at 388.
    ASSERT_TRUE(term->wait_for_text_at(15, "    R199"));
    EXPECT_EQ(term->cursor(), (Position{15, kValueCol}));
    EXPECT_FALSE(term->contains("R0 "));
    term->send_text("AB");
    term->send_key(Key::Up);
    EXPECT_TRUE(value_shows(199, "ABH", 388));
    EXPECT_TRUE(term->wait_until([&] { return term->cursor().row == 13; }));  // R198, no scrolling
}

// The shipped KESTREL-M, whose PLL_CTRL (register 16) ends in two protected
// fields, LOCKED and RESERVED, past the last one the cursor can reach.
class ShippedRegisters : public RegisterScreens {
protected:
    void SetUp() override { start(file_contents(GRABTUNE_DATA_DIR "/kestrel_m.inf")); }
};

// The field editor's interior starts at screen row 9, column 15: field i on
// virtual row i + 3, its value at column 44.
TEST_F(ShippedRegisters, PllCtrlsProtectedFieldsComeIntoView) {
    constexpr int kEditorTop = 9, kEditorBar = 76, kFieldValueCol = 44, kVcrMode = 5, kFirstShown = 3;
    struct Way {
        const char* name;
        std::function<void()> keys;
    };
    const Way ways[] = {
        {"Down at the last editable field", [&] { term->send_key(Key::Down, kVcrMode + 2); }},
        {"End", [&] { term->send_key(Key::End); }},
        {"Page Down", [&] { term->send_key(Key::PageDown); }},
        {"the scroll bar", [&] { term->click(Button::Left, kEditorTop + 6, kEditorBar); }},
    };
    open_editor();
    term->send_key(Key::Down, 16);
    ASSERT_TRUE(term->wait_for_text("PLL_CTRL"));
    for (const Way& way : ways) {
        SCOPED_TRACE(way.name);
        term->send_key(Key::F2);
        ASSERT_TRUE(term->wait_for_text("Field Editor"));
        ASSERT_TRUE(term->wait_until_stable());
        EXPECT_FALSE(term->contains("LOCKED"));
        way.keys();
        ASSERT_TRUE(term->wait_for_text("RESERVED"));
        EXPECT_TRUE(term->contains("LOCKED"));
        // The cursor stays on VCR_MODE, the last field it can reach.
        const int vcr_mode_row = kEditorTop + kVcrMode + 3 - kFirstShown;
        EXPECT_TRUE(term->wait_until([&] { return term->cursor() == Position{vcr_mode_row, kFieldValueCol}; }))
            << term->dump();
        EXPECT_EQ(term->find("VCR_MODE")->row, vcr_mode_row);
        term->send_key(Key::Esc);
        ASSERT_TRUE(term->wait_for_text("Do you want to quit this form"));
        term->send_text("y");
        ASSERT_TRUE(term->wait_for_text_gone("Field Editor"));
    }
}

class WithoutHwregSwitch : public RegisterScreens {
protected:
    void SetUp() override { start(product_text({}, regtest_registers()), false); }
};

TEST_F(WithoutHwregSwitch, TheEditorCannotBeChosen) {
    term->send_text("h");
    ASSERT_TRUE(term->wait_until_stable());
    EXPECT_FALSE(term->contains("HW register Editor"));
    // The computation is there all the same.
    compute();
    EXPECT_TRUE(term->wait_for_text("Register values computed."));
}

}  // namespace
}  // namespace grabtune::harness
