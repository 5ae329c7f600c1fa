// Every list of rows of every registered dialog with an OK button, reached by
// Tab from the stop before it: the row its control reads as chosen is the row
// drawn highlighted. Where the dialog opens with no row of the list selected,
// or a Ctrl+click has taken the selection off its row (a report list's; a list
// box keeps its row), the list outlines a row it has not chosen: Enter and
// Space in the list and a click on OK each answer as they do once the outline
// is gone too, as with nothing selected, not on the row outlined.
#include "dialoganswers.h"
#include "rowlists.h"
#include "widgetname.h"

#include "controls/qvcontrol.h"
#include "schedule/frmassistantselector.h"

#include <QTest>

using namespace registrywalk;

namespace {

struct Press {
    const char* name;
    std::function<void(QDialog*, QAbstractItemView*)> press;
};
const Press kPresses[] = {
    {"Enter", [](QDialog*, QAbstractItemView* view) { QTest::keyClick(view, Qt::Key_Return); }},
    {"Space", [](QDialog*, QAbstractItemView* view) { QTest::keyClick(view, Qt::Key_Space); }},
    {"OK", [](QDialog* dialog, QAbstractItemView*) {
         QWidget* ok = ButtonCaptioned(dialog, "&OK");
         ASSERT_NE(ok, nullptr);
         QTest::mouseClick(ok, Qt::LeftButton, {}, ok->rect().center());
     }},
};

class NothingSelected : public DialogAnswers {
protected:
    // The registry opens Select Assistant for a worksheet, its first assistant
    // chosen; for the day instructions of a day two assistants are planned on it
    // opens with nobody chosen.
    void Prepare(QDialog* dialog) override {
        if (auto* selector = qobject_cast<frmAssistantSelector*>(dialog)) {
            selector->InitForMode("Instructions", kToday.toString("M/d/yyyy"));
            ASSERT_EQ(selector->listChange->ListCount(), 2);
        }
    }

    // The list of rows by its place among the dialog's views.
    static QAbstractItemView* View(QDialog* dialog, int place) {
        return dialog->findChildren<QAbstractItemView*>().value(place);
    }

    // The Tab stop before the list: a control shown and enabled that takes the
    // focus by Tab, outside the list's own control.
    static QWidget* StopBefore(QDialog* dialog, QAbstractItemView* view) {
        QWidget* control = modControls::OwningControl(view, dialog);
        for (QWidget* w = view->previousInFocusChain(); w && w != view; w = w->previousInFocusChain())
            if (w->window() == dialog && w->isVisible() && w->isEnabled() && (w->focusPolicy() & Qt::TabFocus) &&
                !w->focusProxy() && !(control && (w == control || control->isAncestorOf(w))))
                return w;
        return nullptr;
    }

    // The focus on the stop before the list, then Tab into the list.
    static void TabToList(QDialog* dialog, QAbstractItemView* view) {
        QWidget* before = StopBefore(dialog, view);
        ASSERT_NE(before, nullptr) << "no Tab stop before " << shelltest::WidgetName(view);
        before->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        // The window may order its stops otherwise than the focus chain does.
        for (int i = 0; i < 40 && QApplication::focusWidget() != view; ++i) {
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
            QApplication::processEvents();
        }
        ASSERT_EQ(QApplication::focusWidget(), view) << "Tab from " << shelltest::WidgetName(before) << " went to "
                                                     << shelltest::WidgetName(QApplication::focusWidget());
    }
};

TEST_P(NothingSelected, ARowOutlinedAloneIsNotChosen) {
    // The lists of the dialog as it opens with rows, each with whether a row of it shows selected.
    struct List {
        int place;
        std::string name;
        bool selected;
    };
    QList<List> lists;
    bool ok = false;
    const std::optional<Answer> opened = Run([&](QDialog* dialog) {
        ok = ButtonCaptioned(dialog, "&OK") != nullptr;
        const QList<QAbstractItemView*> views = dialog->findChildren<QAbstractItemView*>();
        for (QAbstractItemView* view : RowLists(dialog)) {
            const ListRows rows{modControls::OwningControl(view, dialog), view};
            if (view->isEnabled() && rows.Count() > 0)
                lists << List{int(views.indexOf(view)), shelltest::WidgetName(rows.control ? rows.control : view),
                              !rows.Highlighted().isEmpty()};
        }
    });
    if (!opened)
        GTEST_SKIP() << "not a dialog";
    if (!ok)
        GTEST_SKIP() << "no OK button";
    if (lists.isEmpty())
        GTEST_SKIP() << "no list with rows";
    // The list reached by Tab; one that opens with a row selected then has it
    // taken off by a Ctrl+click on it, which leaves it outlined (a list box keeps
    // it: its row shows chosen).
    const auto reach = [this](QDialog* dialog, const List& list) -> QAbstractItemView* {
        QAbstractItemView* view = View(dialog, list.place);
        EXPECT_NE(view, nullptr) << list.name;
        if (!view)
            return nullptr;
        TabToList(dialog, view);
        const ListRows rows{modControls::OwningControl(view, dialog), view};
        if (list.selected && !rows.Highlighted().isEmpty()) {
            QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::ControlModifier,
                              rows.Point(rows.Highlighted().first()));
            QApplication::processEvents();
        }
        return view;
    };
    QStringList walked, kept;
    for (const List& list : lists) {
        for (const Press& press : kPresses) {
            const std::string what =
                list.name + (list.selected ? " (its row taken off)" : "") + ", " + press.name;
            bool outlinedOnly = false;
            const std::optional<Answer> outlined = Run([&](QDialog* dialog) {
                QAbstractItemView* view = reach(dialog, list);
                if (!view || HasFatalFailure())
                    return;
                const ListRows rows{modControls::OwningControl(view, dialog), view};
                const QList<int> highlighted = rows.Highlighted();
                const int current = rows.Current();
                EXPECT_EQ(highlighted, current >= 0 ? QList<int>{current} : QList<int>{})
                    << what << ": the row drawn highlighted is not the row read as chosen, " << current;
                outlinedOnly = highlighted.isEmpty() && view->currentIndex().isValid();
                if (outlinedOnly)
                    press.press(dialog, view);
            });
            if (!outlinedOnly) {
                kept << QString::fromStdString(list.name);
                break; // a row shows selected (a check list's current row): the one chosen
            }
            const std::optional<Answer> none = Run([&](QDialog* dialog) {
                QAbstractItemView* view = reach(dialog, list);
                if (!view || HasFatalFailure())
                    return;
                view->selectionModel()->clearCurrentIndex();
                QApplication::processEvents();
                ASSERT_EQ(QApplication::focusWidget(), view) << what;
                press.press(dialog, view);
            });
            ASSERT_TRUE(outlined && none) << what;
            EXPECT_EQ(*outlined, *none) << what << " with a row outlined alone: " << outlined->describe()
                                        << "; with no row outlined: " << none->describe();
            if (press.name == kPresses[0].name)
                walked << QString::fromStdString(list.name);
        }
    }
    RecordProperty("Walked", walked.join(", ").toStdString());
    RecordProperty("ShowSelected", kept.join(", ").toStdString());
}

INSTANTIATE_TEST_SUITE_P(Session, NothingSelected, ::testing::ValuesIn(RegisteredNames()), ParamName);

} // namespace
