// Every registered dialog, shown over a module window of a running session:
// where it has a default button, Enter pressed in any of its controls that does
// not take Enter itself (a button, a box of several lines) answers as a click
// on the default button does. A registered dialog that the table neither names
// nor states as without a default button fails.
#include "captions.h"
#include "dialoganswers.h"

#include "controls/qvcmd3.h"
#include "controls/qvcontrol.h"
#include "routines/frmgetroutine.h"

#include <QAbstractButton>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>
#include <QTextEdit>
#include <algorithm>
#include <memory>

using namespace registrywalk;

namespace {

struct DefaultButton {
    const char* form;
    const char* caption; // the default button's; null where the dialog has none
    const char* none = nullptr; // why it has none
    // What the opener does before the dialog shows, where the registry's own
    // opening gives the dialog no default button.
    std::function<void(QWidget*)> prepare = nullptr;
};

const std::vector<DefaultButton>& Dialogs() {
    static const std::vector<DefaultButton> dialogs = {
        {"frmAbout", "&OK"},
        {"frmAllowances", "&OK"},
        {"frmArchive", "&OK"},
        {"frmAssistantSelector", "&OK"},
        {"frmCategory", "&OK"},
        {"frmEmergency", "&OK"},
        {"frmGetAssistantAndTime", "&OK"},
        {"frmGetRoutine", "&OK", nullptr, [](QWidget* d) { static_cast<frmGetRoutine*>(d)->InitForm("Select"); }},
        {"frmRoutineJournalEntryDetails", "&OK"},
        {"frmScheduleForDay", "&OK"},
        {"frmTimeSheetEntry", "&OK"},
        {"frmTimeSheetEntryDetails", "&OK"},
        {"frmTimeSpan", "&OK"},
        {"frmTip", "&Done"},
        {"frmTransDetails", "&Done"},
        {"frmWithholding", "&OK"},
        // Without a default button.
        {"frmAssistantInformationEditor", nullptr, "no button is its default; Cancel answers Esc"},
        {"frmBackupPayroll", nullptr, "Done is its cancel button only"},
        {"frmContactEditor", nullptr, "no button answers Enter; Cancel answers Esc"},
        {"frmEvaluation", nullptr, "Enter gives the written evaluation's box the focus"},
        {"frmFederalTaxes", nullptr, "Enter moves to the next field"},
        {"frmFillIn", nullptr, "no button is its default; Cancel answers Esc"},
        {"frmGetFilePath", nullptr, "neither button is its default: only Enter in the file name box means something"},
        {"frmGetHours", nullptr, "Enter is handled by the boxes; neither button is default or cancel"},
        {"frmInbox", nullptr, "Enter opens from the list and searches from the search text"},
        {"frmInterview", nullptr, "no button is its default; Esc presses Help"},
        {"frmNessaryImport", nullptr, "its one button, Close, is not its default"},
        {"frmRoutineEditor", nullptr, "Enter in the name box runs OK, in the routine list Add"},
        {"frmRoutineJournalEntryEdit", nullptr, "Enter does not press OK; Cancel answers Esc"},
        {"frmSelectMasterPasscode", nullptr, "Enter in either box runs OK itself"},
        {"frmSelectSupplementalWage", nullptr, "its name and amount boxes take Enter themselves (the next box, OK only "
                                               "with an amount)"},
        {"frmSelector", nullptr, "OK is not its default: Enter acts in the lists"},
        {"frmTaxSettings", nullptr, "no button is its default; Cancel answers Esc"},
        {"frmTrainingTopic", nullptr, "no button is its default; Cancel answers Esc"},
        {"frmUserInfo", nullptr, "no button is its default"},
        {"frmWriteMemo", nullptr, "no button is its default; Cancel answers Esc"},
    };
    return dialogs;
}

const DefaultButton* Entry(const QString& form) {
    for (const DefaultButton& d : Dialogs())
        if (form == d.form)
            return &d;
    return nullptr;
}

// A control that takes Enter itself: a button, a box of several lines.
bool TakesEnter(QWidget* control) {
    const QString type = modControls::ControlTypeName(control);
    return qobject_cast<QAbstractButton*>(control) || type == "qvCmd3" || type == "qvTextMultiline3" ||
           qobject_cast<QPlainTextEdit*>(control) || qobject_cast<QTextEdit*>(control);
}

class DefaultButtons : public DialogAnswers {
protected:
    void Prepare(QDialog* dialog) override {
        if (const DefaultButton* entry = Entry(Form()); entry && entry->prepare)
            entry->prepare(dialog);
    }

    // The widgets of the dialog that take the focus by Tab (a control's inner box
    // or list included), by their place among its children; none inside a control
    // that takes Enter itself.
    static QList<QWidget*> Focusable(QDialog* dialog) {
        QList<QWidget*> widgets;
        for (QWidget* w : dialog->findChildren<QWidget*>()) {
            if (w->window() != dialog || !w->isVisible() || !w->isEnabled() || !(w->focusPolicy() & Qt::TabFocus) ||
                w->focusProxy())
                continue;
            bool takesEnter = false;
            for (QWidget* up = w; up && up != dialog; up = up->parentWidget())
                takesEnter = takesEnter || TakesEnter(up);
            if (!takesEnter)
                widgets << w;
        }
        return widgets;
    }
    // Whether the form opens as a dialog over the module window: a failure
    // where it opens no window at all, since then nobody can tell.
    bool IsDialog() {
        if (ModuleIndex() >= 0 || Form() == "frmMDIMain")
            return false;
        if (!main->frmCur())
            ShowModule(0);
        std::unique_ptr<QWidget> made(modShell::RegisteredForm(Form())(main->frmCur()));
        dropModalHandlers();
        EXPECT_NE(made, nullptr) << "the window did not open";
        return made && qobject_cast<QDialog*>(made.get()) && !dynamic_cast<modShell::QvModuleWindow*>(made.get());
    }
    static QList<QWidget*> Children(QDialog* dialog) { return dialog->findChildren<QWidget*>(); }
    QList<int> FocusableControls(QDialog* dialog) {
        QList<int> places;
        const QList<QWidget*> children = Children(dialog);
        for (QWidget* w : Focusable(dialog))
            places << int(children.indexOf(w));
        return places;
    }
};

TEST_P(DefaultButtons, EnterInAnyControlAnswersAsTheDefaultButton) {
    const DefaultButton* entry = Entry(Form());
    if (!entry) {
        if (IsDialog())
            FAIL() << "a registered dialog that the table neither names nor states as without a default button";
        return;
    }
    if (!entry->caption)
        return; // none: stated with its reason
    const QString caption = entry->caption;
    QList<int> places;
    QString names;
    const std::optional<Answer> clicked = Run([&](QDialog* dialog) {
        places = FocusableControls(dialog);
        QWidget* button = ButtonCaptioned(dialog, caption);
        ASSERT_NE(button, nullptr) << "no button " << caption.toStdString();
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    });
    ASSERT_TRUE(clicked) << "the dialog did not open";
    if (places.isEmpty())
        GTEST_SKIP() << "only buttons take the focus: each takes Enter itself";
    for (int place : places) {
        std::string name;
        const std::optional<Answer> entered = Run([&](QDialog* dialog) {
            QWidget* control = Children(dialog).value(place);
            ASSERT_NE(control, nullptr);
            name = (control->parentWidget()->objectName() + "/" + control->objectName() + " " +
                    control->metaObject()->className())
                       .toStdString();
            control->setFocus(Qt::TabFocusReason);
            QApplication::processEvents();
            QWidget* focus = QApplication::focusWidget();
            ASSERT_TRUE(focus && (focus == control || control->isAncestorOf(focus))) << name << " takes no focus";
            QTest::keyClick(focus, Qt::Key_Return);
        });
        ASSERT_TRUE(entered);
        EXPECT_EQ(*entered, *clicked) << "Enter in " << name << ": " << entered->describe() << "; the "
                                      << caption.toStdString() << " button: " << clicked->describe();
    }
}

// Enter and keypad Enter on a focused platform button press it as Space does,
// also where the dialog keeps its buttons from being its default (Cancel of
// the Employee Editor and of User Settings): the dialog answers alike.
TEST_P(DefaultButtons, EnterOnAFocusedButtonPressesItAsSpaceDoes) {
    if (!Entry(Form()))
        return;  // not a dialog: the table names every one
    QList<int> buttons;
    const std::optional<Answer> opened = Run([&](QDialog* dialog) {
        const QList<QWidget*> children = Children(dialog);
        for (QPushButton* b : dialog->findChildren<QPushButton*>())
            if (b->window() == dialog && b->isVisible() && b->isEnabled() && (b->focusPolicy() & Qt::TabFocus))
                buttons << int(children.indexOf(b));
    });
    ASSERT_TRUE(opened) << "the dialog did not open";
    if (buttons.isEmpty())
        GTEST_SKIP() << "no platform button";
    for (int place : buttons) {
        std::string name;
        bool hidden = false;  // shown on another page than the dialog opened on now
        // The button focused as Tab focuses it, then the key; a dialog it opens is cancelled.
        const auto pressWith = [&](Qt::Key key, Qt::KeyboardModifiers modifiers) {
            return Run([&](QDialog* dialog) {
                auto* button = qobject_cast<QAbstractButton*>(Children(dialog).value(place));
                ASSERT_NE(button, nullptr);
                name = button->objectName().toStdString() + " \"" + button->text().toStdString() + "\"";
                hidden = hidden || !button->isVisible() || !button->isEnabled();
                if (hidden)
                    return;
                button->setFocus(Qt::TabFocusReason);
                QApplication::processEvents();
                ASSERT_EQ(QApplication::focusWidget(), button)
                    << name << " takes no focus; it stays on "
                    << (QApplication::focusWidget() ? QApplication::focusWidget()->objectName().toStdString() : "none");
                for (int i = 0; i < 3; ++i)
                    onModal([](QDialog*) { return int(QDialog::Rejected); });
                QTest::keyClick(button, key, modifiers);
            });
        };
        const std::optional<Answer> space = pressWith(Qt::Key_Space, {});
        ASSERT_TRUE(space);
        for (const auto& [key, modifiers, keyName] :
             {std::tuple{Qt::Key_Return, Qt::KeyboardModifiers(), "Enter"},
              std::tuple{Qt::Key_Enter, Qt::KeyboardModifiers(Qt::KeypadModifier), "keypad Enter"}}) {
            const std::optional<Answer> entered = pressWith(key, modifiers);
            ASSERT_TRUE(entered);
            if (hidden)
                break;
            EXPECT_EQ(*entered, *space) << keyName << " on " << name << ": " << entered->describe()
                                        << "; Space: " << space->describe();
        }
    }
}

// Each row names a registered window, once.
TEST(DefaultButtonTable, NamesRegisteredWindowsOnce) {
    const std::vector<QString> registered = RegisteredNames();
    QStringList named;
    for (const DefaultButton& d : Dialogs()) {
        EXPECT_NE(std::find(registered.begin(), registered.end(), QString(d.form)), registered.end()) << d.form;
        EXPECT_FALSE(named.contains(d.form)) << d.form;
        EXPECT_TRUE(d.caption || d.none) << d.form << ": a row without a default button says why";
        named << d.form;
    }
}

INSTANTIATE_TEST_SUITE_P(Session, DefaultButtons, ::testing::ValuesIn(RegisteredNames()), ParamName);

} // namespace
