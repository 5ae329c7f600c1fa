// Select Routine on a real data file: the choosers per mode, the category
// filter, OK's refusal, New, Esc, Enter and the close box.
#include "routines/frmgetroutine.h"

#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "core/ui/listhelpers.h"
#include "core/validation.h"
#include "model/schedule/scheduledb.h"
#include "vbtest.h"

#include <QPushButton>
#include <QTest>

namespace {
// Reads the rows from index 0 to ListCount() - 1 in list order. An empty chooser gives an empty
// QStringList, which equals the {} of the "Other" case below.
QStringList Items(const QvCboList3& list) {
    QStringList out;
    for (int i = 0; i < list.ListCount(); ++i)
        out << list.List(i);
    return out;
}
} // namespace

class GetRoutineTest : public ScheduleDb {
protected:
    void SetUp() override {
        ScheduleDb::SetUp();
        AddCategory("Bath");
        AddCategory("Meals");
        // "Empty" gets no routine on purpose, so choosing it leaves nothing for OK to accept. Tub
        // below carries two categories, "Bath|Meals|", and so must turn up under either one.
        AddCategory("Empty");
        AddRoutine("Shower", "Wash", "Bath|");
        AddRoutine("Breakfast", "Eat", "Meals|");
        AddRoutine("Tub", "Soak", "Bath|Meals|");
    }
    // Plays act against the modal dialog and hands back what GetRoutine answered. The handler is
    // installed first because GetRoutine does not return until the dialog is done. The cast is
    // unchecked, so act must meet no dialog but frmGetRoutine.
    modRoutines::RoutineChoice Run(const QString& mode, const std::optional<QString>& category,
                                   const std::function<void(frmGetRoutine&)>& act) {
        onModal([act](QDialog* d) {
            act(*static_cast<frmGetRoutine*>(d));
            // Returned in every run, even those that end in "OK" or "New", so the response the
            // tests compare is not taken from this value.
            return QDialog::Rejected;
        });
        return modRoutines::GetRoutine(mode, category, nullptr);
    }
};

// The category handed in is left out of the category chooser, whatever its case: "bath" removes
// "Bath". It does not narrow the routines, which still number three.
TEST_F(GetRoutineTest, ChoosersPerMode) {
    struct Case {
        const char* mode;
        std::optional<QString> category;
        QStringList routines;
        QStringList categories;
        bool newShown;
    } cases[] = {
        {"Select", QString("bath"), {"Breakfast", "Shower", "Tub"}, {"Master List", "Empty", "Meals"}, false},
        {"select", std::nullopt, {"Breakfast", "Shower", "Tub"}, {"Master List", "Bath", "Empty", "Meals"}, false},
        {"Worksheet", std::nullopt, {"Breakfast", "Shower", "Tub"}, {"Master List", "Bath", "Empty", "Meals"}, true},
        {"Other", QString("Bath"), {}, {}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.mode);
        frmGetRoutine d;
        d.InitForm(c.mode, c.category);
        EXPECT_EQ(Items(*d.cbo[0]), c.routines);
        EXPECT_EQ(Items(*d.cbo[1]), c.categories);
        // A filled chooser starts on its first row, an empty one on -1.
        EXPECT_EQ(d.cbo[1]->ListIndex(), c.categories.isEmpty() ? -1 : 0);
        EXPECT_EQ(d.Choice(), c.routines.isEmpty() ? "" : c.routines.first());
        // The form is not shown here, so isVisible() would be false for the button in each mode.
        // isVisibleTo() tells whether it would appear along with the form.
        EXPECT_EQ(d.qvcmd->isVisibleTo(&d), c.newShown);
    }
}

TEST_F(GetRoutineTest, CategoryNarrowsTheRoutinesAndAnEmptyOneIsRefused) {
    // Meals is the category handed in and so is missing from the chooser, which leaves Bath and
    // Empty to switch between.
    const auto choice = Run("Select", QString("Meals"), [](frmGetRoutine& d) {
        EXPECT_EQ(d.Response, "");
        modUI::SelectListItemByText(*d.cbo[1], "Bath");
        EXPECT_EQ(Items(*d.cbo[0]), QStringList({"Shower", "Tub"}));
        modUI::SelectListItemByText(*d.cbo[1], "Empty");
        EXPECT_EQ(d.cbo[0]->ListCount(), 0);
        d.cmd[0]->click();
        EXPECT_TRUE(d.isVisible());
        modUI::SelectListItemByText(*d.cbo[1], "Bath");
        // Row 1 of Shower, Tub is Tub. Return then has to act as OK for the dialog to end with
        // that routine.
        d.cbo[0]->setListIndex(1);
        QTest::keyClick(&d, Qt::Key_Return);
    });
    // One box in all: the OK on the empty category adds it, the Return on Tub adds none.
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].prompt, modValidation::InvalidSelectionText("Routine"));
    EXPECT_EQ(choice.response, "OK");
    EXPECT_EQ(choice.routine, "Tub");
}

TEST_F(GetRoutineTest, NewEscapeCloseBoxHelpAndAnUnknownMode) {
    // "New" answers whatever is chosen; Enter does not press OK in this mode.
    auto choice = Run("Worksheet", std::nullopt, [](frmGetRoutine& d) {
        QTest::keyClick(&d, Qt::Key_Return);
        EXPECT_TRUE(d.isVisible());
        d.qvcmd->ButtonClick();
    });
    EXPECT_EQ(choice.response, "New");

    choice = Run("Select", std::nullopt, [](frmGetRoutine& d) { QTest::keyClick(&d, Qt::Key_Escape); });
    EXPECT_EQ(choice.response, "Cancel");
    choice = Run("Select", std::nullopt, [](frmGetRoutine& d) { d.close(); });
    EXPECT_EQ(choice.response, "Cancel");

    // Nothing to choose in an unknown mode: OK can only refuse.
    choice = Run("Pick", std::nullopt, [](frmGetRoutine& d) {
        d.cmd[2]->click();
        d.cmd[0]->click();
        EXPECT_TRUE(d.isVisible());
        d.cmd[1]->click();
    });
    EXPECT_EQ(choice.response, "Cancel");
    EXPECT_EQ(choice.routine, "");
    // The boxes of all four runs add up here, so the one counted is from the OK in the unknown
    // mode. New, Esc and the close box raised none.
    EXPECT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(helpCalls.topics(), QStringList({"Quorv.chm|UsingOtherSelectRoutines.htm"}));
}
