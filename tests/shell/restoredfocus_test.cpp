// Every registered dialog whose state file keeps the control that had the
// focus: each kind of control it remembers, reached by Tab, the dialog closed
// by Esc and opened again: the focus is back on that control, a date picker or
// a check box (whose own outer part takes no focus) as much as a list or a
// button. The module windows that keep theirs are walked in modulefocus_test.cpp.
#include "keyswalk.h"
#include "widgetname.h"

#include "controls/qvcontrol.h"
#include "controls/tabkeys.h"

#include <QApplication>
#include <QTest>

namespace {

using namespace registrywalk;
using shelltest::WidgetName;

struct KeptFocus {
    QString form;
    // The kinds of control the dialog does not remember, and why.
    QStringList forgotten;
    const char* why = nullptr;
};

const std::vector<KeptFocus>& Dialogs() {
    static const std::vector<KeptFocus> dialogs = {
        {"frmBackupPayroll", {"CommandButton"}, "Done and Help are not among the controls it remembers"},
    };
    return dialogs;
}

std::vector<QString> Names() {
    std::vector<QString> names;
    for (const KeptFocus& d : Dialogs())
        names.push_back(d.form);
    return names;
}

class RestoredFocus : public SessionWalk {
protected:
    const KeptFocus& Kept() const {
        for (const KeptFocus& d : Dialogs())
            if (d.form == Form())
                return d;
        throw std::logic_error("no such dialog");
    }
    // The dialog's Tab stop of that place, or null.
    static QWidget* Stop(QWidget* dialog, int place) { return modControls::TabStops(dialog).value(place); }
};

TEST_P(RestoredFocus, TheControlThatHadTheFocusHasItWhenTheDialogOpensAgain) {
    // The first Tab stop of each kind of control the dialog remembers.
    QList<int> places;
    QStringList kinds;
    ASSERT_TRUE(WithFormShown([&](QWidget* dialog) {
        const QList<QWidget*> stops = modControls::TabStops(dialog);
        for (int i = 0; i < int(stops.size()); ++i)
            if (const QString kind = modControls::ControlTypeName(stops[i]);
                !kinds.contains(kind) && !Kept().forgotten.contains(kind)) {
                kinds << kind;
                places << i;
            }
    }));
    ASSERT_GE(places.size(), 2);
    for (int k = 0; k < int(places.size()); ++k) {
        SCOPED_TRACE(kinds[k].toStdString());
        std::string had;
        ASSERT_TRUE(WithFormShown([&](QWidget* dialog) {
            QWidget* control = Stop(dialog, places[k]);
            ASSERT_NE(control, nullptr);
            had = WidgetName(control);
            // Reached by Tab from the dialog's first control.
            modControls::FocusTaker(Stop(dialog, 0))->setFocus(Qt::TabFocusReason);
            for (int i = 0; i < places[k]; ++i) {
                QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
                QApplication::processEvents();
            }
            ASSERT_TRUE(Within(control, QApplication::focusWidget()))
                << "Tab reached " << WidgetName(QApplication::focusWidget()) << ", not " << had;
            QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
            QApplication::processEvents();
            EXPECT_FALSE(dialog->isVisible()) << "Esc left the dialog open";
        }));
        ASSERT_TRUE(WithFormShown([&](QWidget* dialog) {
            QWidget* control = Stop(dialog, places[k]);
            EXPECT_TRUE(QTest::qWaitFor([&] { return control && Within(control, QApplication::focusWidget()); }, 5000))
                << "the focus is on " << WidgetName(QApplication::focusWidget()) << ", not on " << had;
            EXPECT_EQ(WidgetName(control), had);
        }));
    }
}

INSTANTIATE_TEST_SUITE_P(Session, RestoredFocus, ::testing::ValuesIn(Names()), ParamName);

} // namespace
