// A left click on a label moves the focus to the control the label names, the
// one its access key reaches, in the label's own window: a module window shown
// inside the main window is its own, and the main window's bars (whose buttons
// carry tab indexes of their own) are never reached. When that control is
// hidden or disabled the focus stays where it was.
#include "keyswalk.h"
#include "widgetname.h"

#include "controls/qvcmd3.h"
#include "controls/qvcontrol.h"
#include "controls/qvlabel3.h"
#include "controls/qvlist3.h"
#include "controls/tabkeys.h"
#include "keyboard.h"
#include "payroll/manager/frmmdipaymentmanager.h"
#include "schedule/frmmdischedule.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QTest>

namespace {

using namespace registrywalk;
using shelltest::WidgetName;

void ClickLabel(QvLabel3* label) {
    QLabel* inner = label->InnerLabel();
    QTest::mouseClick(inner, Qt::LeftButton, {}, inner->rect().center());
    QApplication::processEvents();
}

// A label the window names no control for, followed in the tab order by another
// label or a frame (a heading over a caption): its click moves nothing, though
// its access key would pass over to the control after them.
bool BeforeALabel(QWidget* window, const QvLabel3* label) {
    if (label->Buddy())
        return false;
    for (QWidget* w : modControls::WindowControls(window))
        if (const auto t = modControls::ControlTabIndex(w); t && *t == label->TabIndex() + 1)
            return IsLabelOrFrame(w);
    return false;
}

// The Master's managers in the main window, a label of each clicked.
class ManagerLabels : public SessionWalk {
protected:
    QString Form() const override { return "frmMDISchedule"; }
    QString User() const override { return "Master"; }
};

TEST_F(ManagerLabels, FoldersFocusesTheFolderListAndTheSpaceAfterItStaysInTheWindow) {
    auto* schedule = qobject_cast<modSchedule::frmMDISchedule*>(OpenAsUser());
    ASSERT_NE(schedule, nullptr);
    QTest::mouseClick(schedule->qvcmd.at(3), Qt::LeftButton, {}, schedule->qvcmd.at(3)->rect().center());
    QApplication::processEvents();
    ASSERT_EQ(schedule->ShownPane(), 3);
    QvLabel3* folders = schedule->qvlbl.at(401);
    ASSERT_EQ(folders->Caption(), "&Folders:");
    ClickLabel(folders);
    EXPECT_TRUE(Within(schedule->qvlst, QApplication::focusWidget())) << WidgetName(QApplication::focusWidget());
    // The Space that follows reaches the list, not a button of the main window's bar.
    QTest::keyClick(shelltest::KeyTarget(), Qt::Key_Space);
    QApplication::processEvents();
    EXPECT_EQ(main->frmCur(), schedule);
    EXPECT_TRUE(Within(schedule->qvlst, QApplication::focusWidget())) << WidgetName(QApplication::focusWidget());

    // The documents' count label names the document list below it.
    ClickLabel(schedule->qvlbl.at(400));
    EXPECT_TRUE(Within(schedule->qvlv.at(400), QApplication::focusWidget())) << WidgetName(QApplication::focusWidget());
}

TEST_F(ManagerLabels, AssistantOfThePayrollManagerFocusesItsChooser) {
    ASSERT_NE(OpenAsUser(), nullptr);
    auto* payroll = qobject_cast<modPaymentManager::frmMDIPaymentManager*>(ShowModule(2));
    ASSERT_NE(payroll, nullptr);
    // Each "Assistant:" of the panes that show one, with the chooser after it.
    int clicked = 0;
    for (int pane = 0; pane < payroll->PaneCount(); ++pane) {
        QTest::mouseClick(payroll->qvcmd.at(pane), Qt::LeftButton, {}, payroll->qvcmd.at(pane)->rect().center());
        QApplication::processEvents();
        for (const auto& [index, label] : payroll->qvlbl) {
            if (!label->isVisible() || QString(label->Caption()).remove('&') != "Assistant:")
                continue;
            QWidget* chooser = NamedControl(payroll, label);
            ASSERT_NE(chooser, nullptr) << index;
            payroll->qvcmd.at(pane)->setFocus(Qt::OtherFocusReason);
            ClickLabel(label);
            ++clicked;
            EXPECT_TRUE(Within(chooser, QApplication::focusWidget()))
                << "qvlbl(" << index << ") focused " << WidgetName(QApplication::focusWidget()) << ", not "
                << WidgetName(chooser);
        }
    }
    EXPECT_GE(clicked, 2);
}

// Every registered window as the user has it, in each state it shows: each label clicked.
class LabelClicks : public SessionWalk {};

TEST_P(LabelClicks, AClickOnALabelFocusesTheControlItNamesInItsWindowOrNothing) {
    QWidget* window = OpenAsUser();
    if (!window)
        GTEST_SKIP() << "the window did not open";
    int clicked = 0;
    for (const State& state : States(window)) {
        state.show();
        QList<QPointer<QvLabel3>> labels;
        for (QWidget* w : modControls::WindowControls(window))
            if (auto* l = qobject_cast<QvLabel3*>(w); l && l->isVisible() && l->Enabled() &&
                                                       !l->InnerLabel()->rect().isEmpty())
                labels << l;
        for (const QPointer<QvLabel3>& label : labels) {
            if (!label || !label->isVisible())
                continue;  // an earlier click changed what the window shows
            QWidget* named = NamedControl(window, label);
            const bool reachable = named && named->isVisible() && named->isEnabled() &&
                                   modControls::FocusTaker(named)->isEnabled() && !BeforeALabel(window, label);
            // The focus starts on a control of the window other than the one named.
            QWidget* start = nullptr;
            for (QWidget* stop : modControls::TabStops(window))
                if (!start && !Within(named, stop))
                    start = modControls::FocusTaker(stop);
            if (!start)
                continue;
            if (QApplication::activeWindow() != window->window())
                Activate(window->window());
            start->setFocus(Qt::OtherFocusReason);
            QApplication::processEvents();
            QWidget* before = QApplication::focusWidget();
            // A window may answer a label's click with a dialog or a question of its own: not this walk's matter.
            dropModalHandlers();
            int dialogs = 0;
            onModal([&dialogs](QDialog*) {
                ++dialogs;
                return int(QDialog::Rejected);
            });
            const size_t boxes = msgBoxes.size();
            msgBoxes.answer({vb::vbNo, vb::vbNo});
            ClickLabel(label);
            msgBoxes.answers.clear();
            dropModalHandlers();
            if (dialogs > 0 || msgBoxes.size() != boxes || !label) {
                state.show();
                continue;
            }
            ++clicked;
            QWidget* focus = QApplication::focusWidget();
            const std::string what = state.name + ": \"" + label->Caption().toStdString() + "\" (" +
                                     label->objectName().toStdString() + ") clicked, the focus went to " +
                                     WidgetName(focus);
            if (reachable)
                EXPECT_TRUE(Within(named, focus)) << what << ", not to " << WidgetName(named);
            else
                EXPECT_EQ(focus, before) << what << ", where it was on " << WidgetName(before) << " ("
                                         << (!named ? "it names none"
                                             : BeforeALabel(window, label) ? "a label or frame follows it"
                                                                           : WidgetName(named) + " is hidden or disabled")
                                         << ")";
        }
    }
    dropModalHandlers();
    RecordProperty("Clicked", clicked);
    if (clicked == 0)
        GTEST_SKIP() << "no label to click";
}

INSTANTIATE_TEST_SUITE_P(Session, LabelClicks, ::testing::ValuesIn(SessionForms()), ParamName);

} // namespace
