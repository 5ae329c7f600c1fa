// Select Assistant on a real data file: who each mode lists, the automatic
// choices, and the answers of OK, Cancel, Esc and the close box.
#include "schedule/frmassistantselector.h"

#include "controls/qvcmd3.h"
#include "controls/qvlabel3.h"
#include "controls/qvlist3.h"
#include "core/sessionuser.h"
#include "core/ui/session.h"
#include "core/validation.h"
#include "model/schedule/scheduledb.h"
#include "schedule/scheduleforms.h"
#include "vbtest.h"
#include "sessionguard.h"

#include <QPushButton>
#include <QTest>

namespace {
// The tests compare this prompt whole, so the three spaces before the line break count. It is
// expected only when the Assistants table has no rows at all; with rows but nothing to choose, OK
// gives the invalid-selection text instead.
const QString kNoAssistants = "Invalid selection.\r\n\r\nYou have not added any assistants to the program   \r\n"
                              "to be selected.\r\n\r\n";

// Reads the list by index, so a comparison with the result checks the order of the entries as well
// as their names.
QStringList Items(const QvList3& list) {
    QStringList out;
    for (int i = 0; i < list.ListCount(); ++i)
        out << list.List(i);
    return out;
}
} // namespace

class AssistantSelectorTest : public ScheduleDb {
protected:
    // The clock stands at noon on 3/10/26, so the plans of 3/11 and later used below lie ahead of
    // it. A test that needs another user sets gstrCurrentUser after this has run.
    void SetUp() override {
        ScheduleDb::SetUp();
        modMain::gstrCurrentUser = "Master";
        SetClock("3/10/26", 12, 0, 0);
    }
    // The dialog and service tables are global and the last test installs forms into them, so they
    // are reset here before the next test starts.
    void TearDown() override {
        modProbDomainScheduleRoutines::ResetScheduleDialogs();
        modMain::ResetServices();
        ScheduleDb::TearDown();
    }
    static void AddAssistant(const QString& name, bool active = true) {
        quorvtest::SessionDb().Execute("INSERT INTO [Assistants] ([name], [active]) VALUES (?, ?)", {name, active});
    }
    // Shows the dialog through the callers' path; the handler acts on it.
    modSchedule::AssistantSelection Select(const QString& mode, const std::function<void(frmAssistantSelector&)>& act,
                                           const QString& attn = QString()) {
        // The handler returns Rejected even for tests that expect "OK": the answer comes from what
        // the buttons set on the dialog, not from this code. The cast is unchecked, so no other
        // kind of dialog may open through Select.
        onModal([act](QDialog* d) {
            act(*static_cast<frmAssistantSelector*>(d));
            return QDialog::Rejected;
        });
        return modSchedule::SelectAssistant(mode, attn, nullptr);
    }
};

TEST_F(AssistantSelectorTest, EachModeListsItsCandidatesAndChoosesAloneWhenOnlyOneIsLeft) {
    AddAssistant("Bob");
    AddAssistant("ann");
    AddAssistant("Zed", false);
    // Bob is named again as "bob", and his 9:00 stands before Cy's 8:00. The expected list is Bob,
    // Cy: names differing only in case count once, and the order is not by time.
    AddPlan("3/11/26", G("9:00 AM", "Bath", "Bob") + G("8:00 AM", "Walk", "Cy") + G("10:00 AM", "Bath", "bob"));
    AddPlan("3/12/26", G("9:00 AM", "Bath", "Cy"));
    // Fill In leaves out the current user. With Bob as the user and Zed inactive only ann remains,
    // which is why that case expects an automatic choice.
    modMain::gstrCurrentUser = "Bob";
    // The modes are written in mixed case on purpose, as "checklist" and "WORKSHEET" must still be
    // recognised. An unknown mode such as "Other" gets an empty list and a caption ending in a
    // space.
    struct Case {
        const char* mode;
        const char* attn;
        const char* caption;
        QStringList items;
        int selected;
        bool autoSelect;
        // With no choice made in Instructions, Assistant still holds the attn text: 3/11/26 has
        // two candidates and expects the date back, while 3/12/26 has Cy alone and expects "Cy",
        // though no row is selected.
        const char* assistant;
    } cases[] = {
        {"Search", "", "Search for: ", {"ann", "Bob"}, 0, false, "ann"},
        {"checklist", "", "Simulate Log In As:", {"ann", "Bob"}, 0, false, "ann"},
        {"WORKSHEET", "", "Select Assistant:", {"ann", "Bob"}, 0, false, "ann"},
        {"Fill In", "", "Fill In For:", {"ann"}, 0, true, "ann"},
        {"Instructions", "3/11/26", "Select Assistant:", {"Bob", "Cy"}, -1, false, "3/11/26"},
        {"Instructions", "3/12/26", "Select Assistant:", {"Cy"}, -1, true, "Cy"},
        {"Instructions", "3/13/26", "Select Assistant:", {}, -1, false, "3/13/26"},
        {"Other", "x", "Select Assistant: ", {}, -1, false, "x"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.mode) + " " + c.attn);
        frmAssistantSelector d;
        // The dialog is never shown here; InitForMode alone must fill the list and, for a single
        // candidate, already set the answer.
        d.InitForMode(c.mode, c.attn);
        EXPECT_EQ(d.qvlbl[0]->Caption(), c.caption);
        EXPECT_EQ(Items(*d.listChange), c.items);
        EXPECT_EQ(d.listChange->ListIndex(), c.selected);
        EXPECT_EQ(d.AutoSelect, c.autoSelect);
        EXPECT_EQ(d.Assistant, c.assistant);
        EXPECT_EQ(d.Response, c.autoSelect ? "OK" : "");
    }
}

TEST_F(AssistantSelectorTest, OneActiveAssistantIsChosenWithoutTheDialogExceptForFillIn) {
    AddAssistant("Ann");
    AddAssistant("Zed", false);
    for (const char* mode : {"Search", "Checklist", "Worksheet"}) {
        const auto s = modSchedule::SelectAssistant(mode, "", nullptr);
        EXPECT_TRUE(s.autoSelect) << mode;
        EXPECT_EQ(s.response, "OK");
        EXPECT_EQ(s.assistant, "Ann");
        // The count is 0 although Ann was chosen, so a caller cannot take it for the number of
        // candidates on this path.
        EXPECT_EQ(s.listCount, 0);
    }
    EXPECT_TRUE(modalDialogs.isEmpty());

    // The only active assistant filling in finds nobody to fill in for.
    modMain::gstrCurrentUser = "ann";
    // The user is "ann" and the row says "Ann", so the current user is left out whatever the case.
    const auto s = Select("Fill In", [](frmAssistantSelector& d) {
        EXPECT_EQ(d.listChange->ListCount(), 0);
        d.cmdOK->click();
        EXPECT_TRUE(d.isVisible());
        // The refused OK leaves the dialog open, so Cancel is what ends it.
        d.cmdCancel->click();
    });
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].prompt, modValidation::InvalidSelectionText("Assistant"));
    EXPECT_FALSE(s.autoSelect);
    EXPECT_EQ(s.response, "Cancel");
}

TEST_F(AssistantSelectorTest, OkCancelEscapeAndTheCloseBox) {
    AddAssistant("Ann");
    AddAssistant("Bob");
    // OK takes the selected entry.
    auto s = Select("Search", [](frmAssistantSelector& d) {
        EXPECT_EQ(d.Response, "");
        // Search opens on Ann at index 0; moving to Bob tells the selected entry apart from the
        // default.
        d.listChange->setListIndex(1);
        d.cmdOK->click();
    });
    EXPECT_EQ(s.response, "OK");
    EXPECT_EQ(s.assistant, "Bob");

    // Cancel empties the assistant whatever was selected.
    s = Select("Checklist", [](frmAssistantSelector& d) { d.cmdCancel->click(); });
    EXPECT_EQ(s.response, "Cancel");
    // Ann was preselected when Cancel was clicked, so the empty name shows that it is cleared.
    EXPECT_EQ(s.assistant, "");

    // The close box answers "Cancel" with no assistant.
    s = Select("Worksheet", [](frmAssistantSelector& d) { d.close(); });
    EXPECT_EQ(s.response, "Cancel");
    EXPECT_EQ(s.assistant, "");

    // Esc opens the help page and leaves the dialog open; Enter chooses.
    s = Select("Worksheet", [this](frmAssistantSelector& d) {
        d.listChange->setListIndex(1);
        QTest::keyClick(&d, Qt::Key_Escape);
        EXPECT_TRUE(d.isVisible());
        EXPECT_EQ(helpCalls.topics(), QStringList({"Quorv.chm|UsingOtherSelectAssistant.htm"}));
        QTest::keyClick(d.listChange->InnerList(), Qt::Key_Return);
    });
    EXPECT_EQ(s.response, "OK");
    EXPECT_EQ(s.assistant, "Bob");
    // Nothing clears the boxes in this test, so this covers all four runs.
    EXPECT_TRUE(msgBoxes.empty());
}

TEST_F(AssistantSelectorTest, RefusalsKeepTheDialogOpenOrCancel) {
    // Nobody on file: OK explains and cancels.
    auto s = Select("Search", [](frmAssistantSelector& d) { d.cmdOK->click(); });
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].prompt, kNoAssistants);
    EXPECT_EQ(msgBoxes[0].buttons, vb::vbOKOnly | vb::vbExclamation);
    EXPECT_EQ(s.response, "Cancel");

    // Two scheduled, nothing selected: the invalid-selection warning, still open.
    AddAssistant("Ann");
    AddAssistant("Bob", false);
    AddPlan("3/11/26", G("9:00 AM", "Bath", "Ann") + G("9:00 AM", "Bath", "Bob"));
    // Boxes add up over a test; without this the count below would include the earlier refusal.
    msgBoxes.clear();
    s = Select(
        "Instructions",
        [](frmAssistantSelector& d) {
            // Instructions opens at index -1, so the first OK is refused and only the second, with
            // Bob at index 1, is accepted.
            d.cmdOK->click();
            EXPECT_TRUE(d.isVisible());
            EXPECT_EQ(d.Response, "");
            d.listChange->setListIndex(1);
            d.cmdOK->click();
        },
        "3/11/26");
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].prompt, modValidation::InvalidSelectionText("Assistant"));
    EXPECT_EQ(s.response, "OK");
    EXPECT_EQ(s.assistant, "Bob"); // the inactive assistant is listed when scheduled

    // Assistants exist but none is active: an empty list and a warning in Search.
    quorvtest::SessionDb().Execute("UPDATE [Assistants] SET [active] = 0");
    msgBoxes.clear();
    s = Select("Search", [](frmAssistantSelector& d) {
        d.cmdOK->click();
        EXPECT_TRUE(d.isVisible());
        d.close();
    });
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].prompt, modValidation::InvalidSelectionText("Assistant"));
    EXPECT_EQ(s.response, "Cancel");
}

TEST_F(AssistantSelectorTest, InstalledForTheDayInstructionsAndEmulating) {
    // From here the dialog is reached through the installed services, as the program calls it, not
    // through SelectAssistant directly.
    modSchedule::InstallForms();
    AddAssistant("Ann");
    AddAssistant("Bob");
    AddPlan("3/11/26", G("9:00 AM", "Bath", "Ann") + G("9:30 AM", "Walk", "Bob"));
    onModal([](QDialog* d) {
        auto* s = static_cast<frmAssistantSelector*>(d);
        // The caller passes only the date; the installed function supplies the mode.
        EXPECT_EQ(s->Mode, "Instructions");
        s->listChange->setListIndex(0);
        s->cmdOK->click();
        return QDialog::Accepted;
    });
    const modMain::AssistantChoice day =
        modProbDomainScheduleRoutines::ScheduleDialogs().selectInstructionsAssistant("3/11/26", nullptr);
    EXPECT_EQ(day.response, "OK");
    EXPECT_EQ(day.assistant, "Ann");

    onModal([](QDialog* d) {
        auto* s = static_cast<frmAssistantSelector*>(d);
        // This caption belongs to the Checklist mode, so it shows which mode the service asked
        // for.
        EXPECT_EQ(s->qvlbl[0]->Caption(), "Simulate Log In As:");
        s->listChange->setListIndex(1);
        s->cmdOK->click();
        return QDialog::Accepted;
    });
    const modMain::AssistantChoice emulate = modMain::Services().selectAssistant();
    EXPECT_EQ(emulate.response, "OK");
    EXPECT_EQ(emulate.assistant, "Bob");
    EXPECT_FALSE(emulate.autoSelect);
    // Both calls opened the dialog, since two candidates leave nothing to choose automatically.
    EXPECT_EQ(modalDialogs, QStringList({"frmAssistantSelector", "frmAssistantSelector"}));
}
