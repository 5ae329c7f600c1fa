#include "core/ui/validationmsg.h"
#include "core/validation.h"
#include "platform/msgbox.h"
#include <QLineEdit>
#include <QVBoxLayout>
#include <gtest/gtest.h>

namespace {

// Stands in for the report list view: only its class name matters here.
class qvLV3 : public QWidget {
    Q_OBJECT
};

class ValidationMsg : public ::testing::Test {
protected:
    void SetUp() override {
        saved = vb::SetMsgBoxHandler([this](const vb::MsgBoxCall& call) {
            calls.append(call);
            return int(vb::vbOK);
        });
        auto* layout = new QVBoxLayout(&window);
        other = new QLineEdit(&window);
        field = new QLineEdit(&window);
        layout->addWidget(other);
        layout->addWidget(field);
        window.show();
        window.activateWindow();
        other->setFocus();
    }
    void TearDown() override { vb::SetMsgBoxHandler(saved); }

    vb::MsgBoxHandler saved;
    QList<vb::MsgBoxCall> calls;
    QWidget window;
    QLineEdit* other = nullptr;
    QLineEdit* field = nullptr;
};

} // namespace

TEST_F(ValidationMsg, ShowsAWarningUnderTheProgramTitleAndFocusesTheControl) {
    EXPECT_FALSE(modValidation::ShowMissingValueMsg(&window, "User Name", field));
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].prompt, modValidation::MissingValueText("User Name"));
    EXPECT_EQ(calls[0].buttons, vb::vbExclamation | vb::vbOKOnly);
    EXPECT_EQ(calls[0].title, "Quorvane");
    EXPECT_TRUE(field->hasFocus());

    EXPECT_TRUE(modValidation::ShowBarOrQuoteMsg(&window, "User Name", field));
    EXPECT_TRUE(modValidation::ShowValueInUseMsg(&window, "Category Name"));
    EXPECT_FALSE(modValidation::ShowInvalidValueMsg(&window, "Rate"));
    EXPECT_FALSE(modValidation::ShowInvalidNameCharsMsg(&window, "Name"));
    EXPECT_FALSE(modValidation::ShowInvalidSelectionMsg(&window, "assistant"));
    EXPECT_EQ(calls.size(), 6);
    EXPECT_EQ(calls.last().prompt, modValidation::InvalidSelectionText("assistant"));
}

TEST_F(ValidationMsg, StaysSilentForAHiddenWindowOrControl) {
    field->hide();
    EXPECT_FALSE(modValidation::ShowBarOrQuoteMsg(&window, "User Name", field));
    EXPECT_FALSE(modValidation::ShowInvalidSelectionMsg(&window, "routine", field));
    window.hide();
    EXPECT_FALSE(modValidation::ShowValueInUseMsg(&window, "Name"));
    EXPECT_FALSE(modValidation::ShowMissingValueMsg(&window, "Name"));
    EXPECT_TRUE(calls.isEmpty());
}

TEST_F(ValidationMsg, AHiddenReportListStillGetsTheSelectionMessageButNoFocus) {
    auto* list = new qvLV3;
    list->setParent(&window);
    list->setFocusPolicy(Qt::StrongFocus);
    list->hide();
    EXPECT_FALSE(modValidation::ShowInvalidSelectionMsg(&window, "transaction", list));
    ASSERT_EQ(calls.size(), 1);
    EXPECT_FALSE(list->hasFocus());
    // Other helpers keep the visibility rule for it.
    EXPECT_FALSE(modValidation::ShowInvalidValueMsg(&window, "transaction", list));
    EXPECT_EQ(calls.size(), 1);
}

TEST_F(ValidationMsg, ValidateNoBarOrQuote) {
    bool show = true;
    EXPECT_TRUE(modValidation::ValidateNoBarOrQuote("Morning walk", show, &window, "Routine Name", field));
    EXPECT_TRUE(calls.isEmpty());

    EXPECT_FALSE(modValidation::ValidateNoBarOrQuote("Walk|Run", show, &window, "Routine Name", field));
    ASSERT_EQ(calls.size(), 1);
    EXPECT_EQ(calls[0].prompt, modValidation::NoBarOrQuoteText("Routine Name"));
    EXPECT_TRUE(field->hasFocus());

    // Too long: refused, and the user is told why.
    EXPECT_FALSE(modValidation::ValidateNoBarOrQuote(QString(256, 'x'), show, &window, "Routine Name", field));
    ASSERT_EQ(calls.size(), 2);
    EXPECT_TRUE(calls[1].prompt.contains("too long"));
    EXPECT_TRUE(modValidation::ValidateNoBarOrQuote(QString(255, 'x'), show, &window, "Routine Name", field));

    // No message when not asked for, or with the window hidden.
    bool quiet = false;
    EXPECT_FALSE(modValidation::ValidateNoBarOrQuote("a\"b", quiet, &window, "Routine Name", field));
    window.hide();
    EXPECT_FALSE(modValidation::ValidateNoBarOrQuote("a\"b", show, &window, "Routine Name", field));
    EXPECT_EQ(calls.size(), 2);
}

TEST_F(ValidationMsg, ADisabledControlIsNotFocused) {
    field->setEnabled(false);
    modValidation::ShowMissingValueMsg(&window, "Name", field);
    EXPECT_EQ(calls.size(), 1);
    EXPECT_FALSE(field->hasFocus());
}

#include "validationmsg_test.moc"
