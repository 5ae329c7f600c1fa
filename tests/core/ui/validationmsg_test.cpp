/*
 * Checks the helpers that tell the user about a bad value: the text and title of the message, the
 * helper's result and where the focus goes. The fixture records each message box in a list, so a
 * test counts the entries and reads their prompts. A message needs a visible window and, with one
 * exception for the report list, a visible control if one is passed.
 */
#include "core/ui/validationmsg.h"
#include "controls/qvlv3.h"
#include "core/validation.h"
#include "platform/msgbox.h"
#include "testsupport.h"
#include <QLineEdit>
#include <QVBoxLayout>

namespace {

// The focus starts on other, so a helper that moves it to field can be told from one that leaves
// it. Both edits are children of window, which deletes them.
class ValidationMsg : public quorvtest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        auto* layout = new QVBoxLayout(&window);
        other = new QLineEdit(&window);
        field = new QLineEdit(&window);
        layout->addWidget(other);
        layout->addWidget(field);
        window.show();
        window.activateWindow();
        other->setFocus();
    }
    // A reference to the base fixture's list and not a copy, so it shows new messages as they are
    // recorded.
    const quorvtest::ScriptedMsgBox& calls = msgBoxes;
    QWidget window;
    QLineEdit* other = nullptr;
    QLineEdit* field = nullptr;
};

} // namespace

TEST_F(ValidationMsg, ShowsAWarningUnderTheProgramTitleAndFocusesTheControl) {
    EXPECT_FALSE(modValidation::ShowMissingValueMsg(&window, "User Name", field));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].prompt, modValidation::MissingValueText("User Name"));
    EXPECT_EQ(calls[0].buttons, vb::vbExclamation | vb::vbOKOnly);
    EXPECT_EQ(calls[0].title, "Quorvane");
    // Asks the window for its own focus child, which Qt keeps even if the desktop has not made the
    // window active.
    EXPECT_TRUE(window.focusWidget() == field);

    EXPECT_TRUE(modValidation::ShowBarOrQuoteMsg(&window, "User Name", field));
    // This helper and the one above return true when the message was shown; for a hidden window or
    // control they return false. The other helpers return false in both cases.
    EXPECT_TRUE(modValidation::ShowValueInUseMsg(&window, "Category Name"));
    EXPECT_FALSE(modValidation::ShowInvalidValueMsg(&window, "Rate"));
    EXPECT_FALSE(modValidation::ShowInvalidNameCharsMsg(&window, "Name"));
    EXPECT_FALSE(modValidation::ShowInvalidSelectionMsg(&window, "assistant"));
    EXPECT_EQ(calls.size(), 6u);
    EXPECT_EQ(calls.last().prompt, modValidation::InvalidSelectionText("assistant"));
}

TEST_F(ValidationMsg, StaysSilentForAHiddenWindowOrControl) {
    field->hide();
    EXPECT_FALSE(modValidation::ShowBarOrQuoteMsg(&window, "User Name", field));
    // A plain edit gets no exception here, unlike the hidden report list in the next test.
    EXPECT_FALSE(modValidation::ShowInvalidSelectionMsg(&window, "routine", field));
    window.hide();
    EXPECT_FALSE(modValidation::ShowValueInUseMsg(&window, "Name"));
    EXPECT_FALSE(modValidation::ShowMissingValueMsg(&window, "Name"));
    EXPECT_TRUE(calls.empty());
}

// The program's own report list: hidden, it still gets the selection message;
// shown or hidden, the focus stays where it was.
TEST_F(ValidationMsg, AHiddenReportListStillGetsTheSelectionMessageButNoFocus) {
    auto* list = new QvLV3(&window);
    window.layout()->addWidget(list);
    list->hide();
    EXPECT_FALSE(modValidation::ShowInvalidSelectionMsg(&window, "transaction", list));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].prompt, modValidation::InvalidSelectionText("transaction"));
    // Still the edit that SetUp focused; the list is passed as the control but does not take the
    // focus.
    EXPECT_EQ(window.focusWidget(), other);
    list->show();
    EXPECT_FALSE(modValidation::ShowInvalidSelectionMsg(&window, "transaction", list));
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_EQ(window.focusWidget(), other);
    list->hide();
    // Other helpers keep the visibility rule for it.
    EXPECT_FALSE(modValidation::ShowInvalidValueMsg(&window, "transaction", list));
    EXPECT_EQ(calls.size(), 2u);
}

TEST_F(ValidationMsg, ValidateNoBarOrQuote) {
    bool show = true;
    EXPECT_TRUE(modValidation::ValidateNoBarOrQuote("Morning walk", show, &window, "Routine Name", field));
    EXPECT_TRUE(calls.empty());

    EXPECT_FALSE(modValidation::ValidateNoBarOrQuote("Walk|Run", show, &window, "Routine Name", field));
    ASSERT_EQ(calls.size(), 1u);
    EXPECT_EQ(calls[0].prompt, modValidation::NoBarOrQuoteText("Routine Name"));
    EXPECT_TRUE(window.focusWidget() == field);

    // Too long: refused, and the user is told why.
    EXPECT_FALSE(modValidation::ValidateNoBarOrQuote(QString(256, 'x'), show, &window, "Routine Name", field));
    ASSERT_EQ(calls.size(), 2u);
    EXPECT_TRUE(calls[1].prompt.contains("too long"));
    // 255 characters is the longest text accepted, one less than the text refused above.
    EXPECT_TRUE(modValidation::ValidateNoBarOrQuote(QString(255, 'x'), show, &window, "Routine Name", field));

    // No message when not asked for, or with the window hidden.
    EXPECT_FALSE(modValidation::ValidateNoBarOrQuote("a\"b", false, &window, "Routine Name", field));
    window.hide();
    EXPECT_FALSE(modValidation::ValidateNoBarOrQuote("a\"b", show, &window, "Routine Name", field));
    // The two refusals above added no message: the result depends on the text alone, the message
    // also on the flag and the window.
    EXPECT_EQ(calls.size(), 2u);
}

// Disabled differs from hidden: the message still appears, and only the move of the focus is left
// out.
TEST_F(ValidationMsg, ADisabledControlIsNotFocused) {
    field->setEnabled(false);
    modValidation::ShowMissingValueMsg(&window, "Name", field);
    EXPECT_EQ(calls.size(), 1u);
    EXPECT_FALSE(window.focusWidget() == field);
}

