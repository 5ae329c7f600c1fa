// Every registered window builds its buttons as their kind: a platform command
// button where the window's control table names a command button, the
// program's own button (qvCmd3) where it names that. Then through real key
// presses in each state the window shows: a letter that no other visible,
// enabled control of the window carries presses a platform button (its Click
// runs, once) and only focuses a program button; a letter several controls
// carry moves the focus among them and presses nothing.
#include "keyswalk.h"

#include "controls/qvcontrol.h"
#include "presses.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QMenuBar>
#include <QPlainTextEdit>
#include <QTabBar>
#include <QTest>
#include <QTextEdit>

namespace {

using namespace registrywalk;

enum class Kind { Platform, Program };

const char* KindName(Kind kind) { return kind == Kind::Platform ? "CommandButton" : "qvCmd3"; }

// A window's button by its object name; "qvcmd(*)" stands for every button of
// the window named qvcmd or qvcmd(n).
struct Button {
    const char* form;
    const char* name;
    Kind kind;
};

constexpr Kind P = Kind::Platform;
constexpr Kind Q = Kind::Program;

const std::vector<Button>& Buttons() {
    static const std::vector<Button> buttons = {
        {"frmAbout", "cmdOK", P}, {"frmAbout", "qvcmd(0)", Q},
        {"frmAllowances", "cmd(0)", P}, {"frmAllowances", "cmd(1)", P},
        {"frmArchive", "cmd(0)", P}, {"frmArchive", "cmd(1)", P}, {"frmArchive", "cmd(2)", P},
        {"frmAssistantInformationEditor", "cmd(0)", P}, {"frmAssistantInformationEditor", "cmd(1)", P},
        {"frmAssistantInformationEditor", "cmd(2)", P}, {"frmAssistantInformationEditor", "cmd(3)", P},
        {"frmAssistantInformationEditor", "cmd(4)", P},
        {"frmAssistantSelector", "cmdOK", P}, {"frmAssistantSelector", "cmdCancel", P},
        {"frmAssistantSelector", "cmdHelp", P},
        {"frmBackupPayroll", "cmd(0)", P}, {"frmBackupPayroll", "cmd(1)", P}, {"frmBackupPayroll", "qvcmd(0)", Q},
        {"frmBackupPayroll", "qvcmd(1)", Q}, {"frmBackupPayroll", "qvcmd(2)", Q},
        {"frmCategory", "cmd(0)", P}, {"frmCategory", "cmd(1)", P},
        {"frmContactEditor", "cmd(0)", P}, {"frmContactEditor", "cmd(1)", P}, {"frmContactEditor", "cmd(2)", P},
        {"frmContactEditor", "cmd(3)", P}, {"frmContactEditor", "cmd(4)", P},
        {"frmEmergency", "cmd(0)", P}, {"frmEmergency", "cmd(1)", P},
        {"frmEvaluation", "cmd(0)", P}, {"frmEvaluation", "cmd(1)", P}, {"frmEvaluation", "qvcmd(0)", Q},
        {"frmEvaluation", "qvcmd(1)", Q}, {"frmEvaluation", "qvcmd(2)", Q}, {"frmEvaluation", "qvcmd(3)", Q},
        {"frmEvaluation", "qvcmd(4)", Q},
        {"frmFederalTaxes", "cmd(0)", P}, {"frmFederalTaxes", "cmd(1)", P}, {"frmFederalTaxes", "cmd(2)", P},
        {"frmFederalTaxes", "qvcmd(0)", Q}, {"frmFederalTaxes", "qvcmd(1)", Q},
        {"frmFillIn", "cmd(0)", P}, {"frmFillIn", "cmd(1)", P}, {"frmFillIn", "cmd(2)", P},
        {"frmGetAssistantAndTime", "cmd(0)", P}, {"frmGetAssistantAndTime", "cmd(1)", P},
        {"frmGetFilePath", "cmd(0)", P}, {"frmGetFilePath", "cmd(1)", P},
        {"frmGetHours", "cmd(0)", P}, {"frmGetHours", "cmd(1)", P},
        {"frmGetRoutine", "cmd(0)", P}, {"frmGetRoutine", "cmd(1)", P}, {"frmGetRoutine", "cmd(2)", P},
        {"frmGetRoutine", "qvcmd", Q},
        {"frmInbox", "cmd(0)", P}, {"frmInbox", "cmd(1)", P}, {"frmInbox", "qvcmd(*)", Q},
        {"frmInterview", "cmd(0)", P}, {"frmInterview", "cmd(1)", P}, {"frmInterview", "cmd(2)", P},
        {"frmLogin", "cmd(0)", Q}, {"frmLogin", "cmd(1)", Q}, {"frmLogin", "cmd(2)", Q},
        {"frmNessaryImport", "cmd(0)", P}, {"frmNessaryImport", "cmd(1)", P}, {"frmNessaryImport", "qvcmd(*)", Q},
        {"frmRoutineEditor", "cmd(0)", P}, {"frmRoutineEditor", "cmd(1)", P}, {"frmRoutineEditor", "cmd(2)", P},
        {"frmRoutineEditor", "qvcmd(0)", Q}, {"frmRoutineEditor", "qvcmd(1)", Q}, {"frmRoutineEditor", "qvcmd(2)", Q},
        {"frmRoutineJournalEntryDetails", "cmd", P},
        {"frmRoutineJournalEntryEdit", "cmd(0)", P}, {"frmRoutineJournalEntryEdit", "cmd(1)", P},
        {"frmRoutineJournalEntryEdit", "cmd(2)", P}, {"frmRoutineJournalEntryEdit", "qvcmd", Q},
        {"frmScheduleForDay", "cmd", P},
        {"frmSelectMasterPasscode", "cmd(0)", Q}, {"frmSelectMasterPasscode", "cmd(1)", Q},
        {"frmSelectSupplementalWage", "cmd(0)", P}, {"frmSelectSupplementalWage", "cmd(1)", P},
        {"frmSelectSupplementalWage", "cmd(2)", P},
        {"frmSelector", "cmd(5)", P}, {"frmSelector", "cmd(6)", P}, {"frmSelector", "cmd(8)", P},
        {"frmSelector", "cmd(9)", P}, {"frmSelector", "qvcmd(*)", Q},
        {"frmTaxSettings", "cmd(0)", P}, {"frmTaxSettings", "cmd(1)", P}, {"frmTaxSettings", "cmd(2)", P},
        {"frmTaxSettings", "qvcmd(*)", Q},
        {"frmTimeSheetEntry", "cmd(0)", P}, {"frmTimeSheetEntry", "cmd(1)", P}, {"frmTimeSheetEntry", "cmd(2)", P},
        {"frmTimeSheetEntry", "qvcmd", Q},
        {"frmTimeSheetEntryDetails", "cmd", P},
        {"frmTimeSpan", "cmd(0)", P}, {"frmTimeSpan", "cmd(1)", P}, {"frmTimeSpan", "cmd(2)", P},
        {"frmTimeSpan", "qvcmd(0)", Q}, {"frmTimeSpan", "qvcmd(1)", Q}, {"frmTimeSpan", "qvcmd(2)", Q},
        {"frmTip", "cmdOK", P}, {"frmTip", "qvcmd(0)", Q}, {"frmTip", "qvcmd(1)", Q},
        {"frmTrainingTopic", "cmd(0)", P}, {"frmTrainingTopic", "cmd(1)", P}, {"frmTrainingTopic", "cmd(2)", P},
        {"frmTransDetails", "cmd(0)", P}, {"frmTransDetails", "cmd(1)", P},
        {"frmUserInfo", "cmd(0)", P}, {"frmUserInfo", "cmd(1)", P}, {"frmUserInfo", "cmd(2)", P},
        {"frmUserInfo", "cmd(3)", P}, {"frmUserInfo", "qvcmd(*)", Q},
        {"frmWithholding", "cmd(0)", P}, {"frmWithholding", "cmd(1)", P}, {"frmWithholding", "cmd(2)", P},
        {"frmWithholding", "qvcmd(1000)", Q}, {"frmWithholding", "qvcmd(1001)", Q}, {"frmWithholding", "qvcmd(1002)", Q},
        {"frmWithholding", "qvcmd(1003)", Q}, {"frmWithholding", "qvcmd(1004)", Q},
        {"frmWriteMemo", "cmd(0)", P}, {"frmWriteMemo", "cmd(1)", P}, {"frmWriteMemo", "cmd(2)", P},
        {"frmWriteMemo", "qvcmd", Q},
        // The main window and the module windows: the program's buttons only (the
        // worksheet grid's "..." button is a part of that control, not of the window).
        {"frmMDIMain", "qvcmd(*)", Q},
        {"frmMDISchedule", "qvcmd(*)", Q},
        {"frmMDIRoutineManager", "qvcmd(*)", Q},
        {"frmMDIPaymentManager", "qvcmd(*)", Q},
        {"frmMDIEmployees", "qvcmd(*)", Q},
        {"frmMDIRecruit", "qvcmd(*)", Q},
        {"frmMDIAssistantChecklist", "qvcmd(*)", Q},
        {"frmMDIAssistantSchedule", "qvcmd(*)", Q},
        {"frmMDIAssistantTimeSheet", "qvcmd(*)", Q},
        {"frmMDIAssistantContact", "qvcmd(*)", Q},
        {"frmMDIAssistantDocuments", "qvcmd(*)", Q},
    };
    return buttons;
}

// Windows no control table describes, and why.
const std::map<QString, QString> kWithoutTable = {
    {"frmHelp", "the platform's help viewer: its Back, Forward and Home are its own"},
};
// The module window's close box belongs to its frame, not to its controls.
const QString kCloseBox = "cmdCloseBox";

bool IsButton(const QWidget* w) {
    const QString type = modControls::ControlTypeName(w);
    return type == "qvCmd3" || type == "CommandButton";
}

bool Matches(const Button& row, const QString& name) {
    const QString pattern = row.name;
    if (pattern == "qvcmd(*)")
        return name == "qvcmd" || name.startsWith("qvcmd(");
    return name == pattern;
}

// The row naming the window's button: an exact name before a pattern.
const Button* RowOf(const QString& form, const QString& name) {
    const Button* found = nullptr;
    for (const Button& row : Buttons())
        if (form == row.form && Matches(row, name) && (!found || QString(row.name) == name))
            found = &row;
    return found;
}

// The buttons of the window: every program button and platform push button
// that is one of its controls (none inside another control).
QList<QWidget*> ButtonsOf(QWidget* window) {
    QList<QWidget*> buttons;
    for (QWidget* w : modControls::WindowControls(window))
        if (IsButton(w) && w->objectName() != kCloseBox)
            buttons << w;
    return buttons;
}

bool Usable(const QWidget* w) { return w->isVisible() && w->isEnabled(); }

// The controls of the window, visible and enabled, that carry the letter (a
// tab strip once per tab); a letter the window's menu bar carries is the menu's.
int Carriers(QWidget* window, QChar letter) {
    for (QMenuBar* bar : window->window()->findChildren<QMenuBar*>())
        if (bar->isVisible())
            for (QAction* item : bar->actions())
                if (item->isVisible() && item->isEnabled() && AccessLetter(item->text()) == letter)
                    return -1;
    int carriers = 0;
    for (QWidget* w : modControls::WindowControls(window)) {
        if (!Usable(w))
            continue;
        if (auto* bar = qobject_cast<QTabBar*>(w)) {
            for (int i = 0; i < bar->count(); ++i)
                carriers += bar->isTabEnabled(i) && bar->isTabVisible(i) && AccessLetter(bar->tabText(i)) == letter;
            continue;
        }
        carriers += AccessLetter(CaptionOf(w)) == letter;
    }
    return carriers;
}

// Counts the Click of every button of the window.
class Clicks : public QObject {
public:
    explicit Clicks(const QList<QWidget*>& buttons) {
        for (QWidget* b : buttons) {
            if (auto* c = qobject_cast<QvControl*>(b))
                connect(c, &QvControl::Click, this, [this, b] { ++count[b]; });
            else if (auto* a = qobject_cast<QAbstractButton*>(b))
                connect(a, &QAbstractButton::clicked, this, [this, b] { ++count[b]; });
        }
    }
    QStringList Pressed() const {
        QStringList pressed;
        for (const auto& [b, n] : count)
            pressed << b->objectName() + " x" + QString::number(n);
        return pressed;
    }
    std::map<const QWidget*, int> count;
};

bool TakesTyping(const QWidget* w) {
    return qobject_cast<const QLineEdit*>(w) || qobject_cast<const QTextEdit*>(w) ||
           qobject_cast<const QPlainTextEdit*>(w);
}

// The focus put on a box of the window, where a letter typed would land, else
// on another control that takes it; never on or in `except`. The widget focused.
QWidget* FocusAway(QWidget* window, const QWidget* except) {
    QList<QWidget*> stops;
    for (QWidget* w : window->findChildren<QWidget*>())
        if (Usable(w) && (w->focusPolicy() & Qt::TabFocus) && w->window() == window->window() && !Within(except, w))
            stops << w;
    std::stable_partition(stops.begin(), stops.end(), TakesTyping);
    for (QWidget* s : stops) {
        s->setFocus(Qt::TabFocusReason);
        QApplication::processEvents();
        if (QApplication::focusWidget() == s)
            return s;
    }
    return nullptr;
}


// Alt and the letter; a platform button pressed by its key shows itself pressed
// first, so its press is waited for.
void PressAlt(QChar letter) {
    QWidget* focus = QApplication::focusWidget();
    QTest::keyClick(focus, letter.toLower().toLatin1(), Qt::AltModifier);
    EXPECT_TRUE(quorvtest::PressesEnded()) << "a button pressed by Alt+" << letter.toLatin1() << " stays down";
}

class CommandButtons : public SessionWalk {
protected:
    QString Where(const QString& state, const QWidget* b) const {
        return Form() + ", " + state + ": " + b->objectName() + " \"" + CaptionOf(b) + "\"";
    }
    // A platform button of the state with a letter of its own, pressed afresh later.
    struct OwnLetter {
        QString state, name;
    };
};

// Each button of each state is the kind its row names, and every row the window
// builds; a program button's own letter only focuses it, a shared letter presses
// nothing. The platform buttons with letters of their own are pressed afresh.
TEST_P(CommandButtons, EachButtonIsItsKindAndItsLetterActsAsItsKindDoes) {
    if (kWithoutTable.count(Form()))
        GTEST_SKIP() << kWithoutTable.at(Form()).toStdString();
    QWidget* window = OpenAsUser();
    ASSERT_NE(window, nullptr) << "the window did not open";
    QSet<QString> built;
    QList<OwnLetter> owned;
    ForEachState(window, [&](const QString& state) {
        const QList<QWidget*> buttons = ButtonsOf(window);
        for (QWidget* b : buttons) {
            const Button* row = RowOf(Form(), b->objectName());
            const QString kind = modControls::ControlTypeName(b);
            if (!row) {
                ADD_FAILURE() << Where(state, b).toStdString() << ": a " << kind.toStdString()
                              << " the table does not name";
                continue;
            }
            built << row->name;
            if (kind != KindName(row->kind)) {
                ADD_FAILURE() << Where(state, b).toStdString() << " is a " << kind.toStdString() << ", not a "
                              << KindName(row->kind);
                continue;
            }
        }
        for (QWidget* b : buttons) {
            const Button* row = RowOf(Form(), b->objectName());
            const auto letter = AccessLetter(CaptionOf(b));
            if (!row || modControls::ControlTypeName(b) != KindName(row->kind) || !letter || !Usable(b) ||
                !window->isVisible())
                continue;
            const int carriers = Carriers(window, *letter);
            if (carriers < 0)
                continue;  // the menu's letter
            if (carriers == 1 && row->kind == Kind::Platform) {
                owned << OwnLetter{state, b->objectName()};
                continue;
            }
            QWidget* start = FocusAway(window, b);
            if (!start)
                continue;
            const QList<QWidget*> now = ButtonsOf(window);
            Clicks clicks(now);
            dropModalHandlers();
            onModal([](QDialog*) { return int(QDialog::Rejected); });
            PressAlt(*letter);
            const std::string what = (Where(state, b) + ", Alt+" + *letter + " from " + start->objectName()).toStdString();
            EXPECT_EQ(clicks.Pressed(), QStringList()) << what << " pressed a button";
            if (carriers == 1)
                EXPECT_TRUE(Within(b, QApplication::focusWidget())) << what << " did not focus it";
        }
    });
    dropModalHandlers();
    for (const Button& row : Buttons())
        if (Form() == row.form && QString(row.name) != "qvcmd(*)")
            EXPECT_TRUE(built.contains(row.name)) << row.name << " is not built";

    // Each platform button's own letter, in the window opened afresh: it presses that button once.
    for (const OwnLetter& o : owned) {
        QWidget* w = OpenAsUser();
        ASSERT_NE(w, nullptr) << o.name.toStdString() << ": the window did not open again";
        for (const State& state : States(w))
            if (QString::fromStdString(state.name) == o.state)
                state.show();
        QWidget* b = w->findChild<QWidget*>(o.name);
        ASSERT_NE(b, nullptr) << o.name.toStdString();
        std::string what = Where(o.state, b).toStdString();
        if (!Usable(b))
            continue;
        QWidget* start = FocusAway(w, b);
        if (!start) {
            b->setFocus(Qt::TabFocusReason);  // the one control that takes the focus
            QApplication::processEvents();
        }
        what += ", Alt+" + std::string(1, AccessLetter(CaptionOf(b))->toLatin1()) + " from " +
                (start ? start->objectName() : QString("the button itself")).toStdString();
        const QList<QWidget*> buttons = ButtonsOf(w);
        Clicks clicks(buttons);
        dropModalHandlers();
        for (int i = 0; i < 3; ++i)
            onModal([](QDialog*) { return int(QDialog::Rejected); });
        PressAlt(*AccessLetter(CaptionOf(b)));
        EXPECT_EQ(clicks.Pressed(), QStringList(o.name + " x1")) << what;
        dropModalHandlers();
    }
    RecordProperty("Pressed", int(owned.size()));
}

// Each row names a registered window and a button once; every registered window
// has rows or says why it has none.
TEST(CommandButtonTable, NamesRegisteredWindowsAndEachButtonOnce) {
    const std::vector<QString> registered = RegisteredNames();
    QSet<QString> rows, forms;
    for (const Button& row : Buttons()) {
        EXPECT_NE(std::find(registered.begin(), registered.end(), QString(row.form)), registered.end()) << row.form;
        const QString key = QString(row.form) + "/" + row.name;
        EXPECT_FALSE(rows.contains(key)) << key.toStdString();
        rows << key;
        forms << row.form;
    }
    for (const QString& form : registered)
        EXPECT_TRUE(forms.contains(form) || kWithoutTable.count(form)) << form.toStdString() << " has no rows";
}

// The assistant's windows in Ann's session; the others as the Master has them.
std::vector<QString> Walked() {
    std::vector<QString> walked;
    for (const QString& form : SessionForms())
        if (!kAssistantWindows.contains(form) || form == "frmWriteMemo")
            walked.push_back(form);
    return walked;
}

INSTANTIATE_TEST_SUITE_P(Session, CommandButtons, ::testing::ValuesIn(Walked()), ParamName);

} // namespace
