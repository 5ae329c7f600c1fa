// Every documents pane of every registered window in a running session, in the
// state that shows it: a text searched for, then Clear clicked, lists every
// document again, empties the search box and leaves the focus in it, so the
// letters typed next go into the box rather than acting as access keys. Esc in
// the box does what its window says: it clears the search (as Clear does, the
// focus staying), or first asks to close the window and clears only when the
// window stays, or only asks, the search staying as it was.
#include "sessionwalk.h"

#include "controls/qvchoice.h"
#include "controls/qvcmd3.h"
#include "controls/tabkeys.h"
#include "documents/fileio.h"
#include "documents/html.h"
#include "core/textfiles.h"
#include "documents/ui/documentspane.h"
#include "widgetname.h"

#include <QDir>
#include <QPointer>
#include <QTest>
#include <map>

namespace {

using namespace registrywalk;
using shelltest::WidgetName;

// The folders the panes list, each with two documents that a word of one finds.
const QStringList kDocumentFolders = {"Employee Documents", "Financial", "Recruitment", "Routines", "Schedule",
                                      "My Inbox"};

const QString kCloseWindow = "Confirm close window.";

// What Esc in a window's search box does.
enum class EscRule {
    Clears,          // clears the search, asks nothing
    AsksThenClears,  // asks to close the window; answered No, clears the search
    Asks,            // asks to close the window, as anywhere in it; the search stays
};

// Every window with a documents search, by what its Esc there does.
const std::map<QString, EscRule> kSearchEscape = {
    {"frmMDISchedule", EscRule::Clears},
    {"frmMDIPaymentManager", EscRule::Clears},
    {"frmInbox", EscRule::Clears},
    {"frmMDIRoutineManager", EscRule::AsksThenClears},
    {"frmMDIAssistantDocuments", EscRule::AsksThenClears},
    {"frmMDIEmployees", EscRule::Asks},
    {"frmMDIRecruit", EscRule::Asks},
};

bool Usable(const QWidget* w) { return w && w->isVisible() && w->isEnabled(); }

// A documents search as the user meets it: the option that lists all, the one
// that searches by text, the text, the button that clears and the list.
struct Search {
    QvOpt3* all = nullptr;
    QvOpt3* byText = nullptr;
    QvText3* findText = nullptr;
    QvCmd3* clear = nullptr;
    QvLV3* list = nullptr;
};

// The window's searches: its shared documents panes, and the Message Inbox's own.
QList<Search> Searches(QWidget* window) {
    QList<Search> found;
    for (QvDocumentsPane* pane : window->findChildren<QvDocumentsPane*>()) {
        const DocumentsPaneControls& c = pane->Controls();
        found.append({c.all, c.byText, c.findText, c.clear, c.list});
    }
    if (window->objectName() == "frmMDIAssistantDocuments")
        found.append({window->findChild<QvOpt3*>("qvopt(400)"), window->findChild<QvOpt3*>("qvopt(402)"),
                      window->findChild<QvText3*>("qvtxt(400)"), window->findChild<QvCmd3*>("qvcmd(404)"),
                      window->findChild<QvLV3*>("qvlv(400)")});
    return found;
}

// A click where the user clicks the control: on the part at its middle.
void Click(QWidget* control) {
    const QPoint middle = control->rect().center();
    QWidget* hit = control->childAt(middle);
    QWidget* target = hit ? hit : control;
    QTest::mouseClick(target, Qt::LeftButton, {}, target->mapFrom(control, middle));
    QApplication::processEvents();
}

void Type(const QString& text) {
    QTest::keyClicks(QApplication::focusWidget(), text);
    QApplication::processEvents();
}

void Press(Qt::Key key) {
    QTest::keyClick(QApplication::focusWidget(), key);
    QApplication::processEvents();
}

// The window's rule; a search not in the table fails the walk.
EscRule RuleOf(const QString& form) {
    const auto rule = kSearchEscape.find(form);
    if (rule == kSearchEscape.end()) {
        ADD_FAILURE() << form.toStdString() << " has a documents search the walk does not know";
        return EscRule::Clears;
    }
    return rule->second;
}

class SearchCleared : public SessionWalk {
protected:
    void SessionOpened() override {
        QStringList folders = kDocumentFolders;
        // An assistant's Message Inbox lists her own inbox folder.
        if (User() != "Master")
            folders << "Employee Documents/" + User() + " Inbox";
        for (const QString& folder : folders) {
            const QString path = dataFolder() + "/" + folder;
            ASSERT_TRUE(QDir().mkpath(path));
            for (const auto& [name, body] : {std::pair{"Baths", "<p>Ann bathes</p>"}, std::pair{"Meals", "<p>Lunch</p>"}})
                ASSERT_TRUE(modFileIO::WriteTextFile(modFileIO::GetHtmlDoctype() + "<html><head>" +
                                                         modFileIO::GetDocumentMetaTags("ms", "Ann", "3/1/2024") +
                                                         "</head><body>" + body + "</body></html>",
                                                     path + "/" + name + ".htm"));
        }
        SessionWalk::SessionOpened();
    }
};

TEST_P(SearchCleared, ClearListsAllAndLeavesTheFocusInTheSearchBox) {
    int panes = 0;
    const bool shown = WithFormShown([&](QWidget* window) {
        ForEachState(window, [&](const QString& state) {
            for (QvDocumentsPane* pane : window->findChildren<QvDocumentsPane*>()) {
                const DocumentsPaneControls& c = pane->Controls();
                if (!Usable(c.all) || !c.byText || !c.findText || !c.clear || !c.list)
                    continue;
                ++panes;
                SCOPED_TRACE(state.toStdString() + ", " + WidgetName(c.findText));
                dropModalHandlers();
                onModal([](QDialog*) { return int(QDialog::Rejected); });
                Click(c.all);
                const QStringList all = Rows(c.list);
                Click(c.byText);
                ASSERT_TRUE(Usable(c.findText) && Usable(c.clear));
                Click(c.findText);
                Type("bathes");
                Press(Qt::Key_Return);
                const QStringList found = Rows(c.list);
                EXPECT_LT(found.size(), all.size());

                Click(c.clear);
                QWidget* box = modControls::FocusTaker(c.findText);
                EXPECT_EQ(Rows(c.list), all);
                EXPECT_EQ(c.findText->Text(), "");
                EXPECT_EQ(QApplication::focusWidget(), box) << "the focus is on "
                                                            << WidgetName(QApplication::focusWidget());
                Type("lunch");
                EXPECT_EQ(c.findText->Text(), "lunch");

                // Esc, the window's question answered No: the box emptied as Clear
                // empties it, or the text left as typed; the focus stays, and Enter then searches.
                const EscRule rule = RuleOf(Form());
                msgBoxes.clear();
                msgBoxes.answers = {vb::vbNo};
                Press(Qt::Key_Escape);
                msgBoxes.answers.clear();
                EXPECT_EQ(msgBoxes.shown(kCloseWindow), rule != EscRule::Clears) << msgBoxes.prompts().join(" | ").toStdString();
                EXPECT_EQ(c.findText->Text(), rule == EscRule::Asks ? "lunch" : "");
                EXPECT_EQ(Rows(c.list), all);
                EXPECT_EQ(QApplication::focusWidget(), box);
                if (rule == EscRule::Asks)
                    Click(c.clear);
                Type("bathes");
                Press(Qt::Key_Return);
                EXPECT_EQ(Rows(c.list), found);
                Click(c.all);
            }
        });
    });
    dropModalHandlers();
    if (!shown || panes == 0)
        GTEST_SKIP() << "no documents pane shown";
    RecordProperty("Panes", panes);
}

// Esc in the search box of every window with a documents search, a text
// searched for: what the window says, with No to its close question, then the
// next search; where it asks, Yes then closes the window.
TEST_P(SearchCleared, EscInTheSearchBoxDoesWhatItsWindowSays) {
    int searches = 0;
    const bool shown = WithFormShown([&](QWidget* window) {
        auto* module = qobject_cast<modShell::QvModuleWindow*>(window);
        const auto kept = [&] { return window->isVisible() && (!module || main->frmCur() == module); };
        for (const State& state : States(window)) {
            state.show();
            for (const Search& s : Searches(window)) {
                if (!Usable(s.all) || !s.byText || !s.findText || !s.list)
                    continue;
                ++searches;
                SCOPED_TRACE(state.name + ", " + WidgetName(s.findText));
                const EscRule rule = RuleOf(Form());
                const bool asks = rule != EscRule::Clears, clears = rule != EscRule::Asks;
                dropModalHandlers();
                onModal([](QDialog*) { return int(QDialog::Rejected); });
                Click(s.all);
                const QStringList all = Rows(s.list);
                Click(s.byText);
                ASSERT_TRUE(Usable(s.findText));
                Click(s.findText);
                QWidget* box = modControls::FocusTaker(s.findText);
                Type("bathes");
                Press(Qt::Key_Return);
                const QStringList found = Rows(s.list);
                ASSERT_LT(found.size(), all.size());

                msgBoxes.clear();
                msgBoxes.answers = {vb::vbNo};
                Press(Qt::Key_Escape);
                msgBoxes.answers.clear();
                EXPECT_EQ(msgBoxes.size(), asks ? 1u : 0u) << msgBoxes.prompts().join(" | ").toStdString();
                EXPECT_EQ(msgBoxes.shown(kCloseWindow), asks);
                EXPECT_TRUE(kept()) << "Esc closed the window";
                EXPECT_EQ(s.findText->Text(), clears ? "" : "bathes");
                EXPECT_EQ(Rows(s.list), clears ? all : found);
                EXPECT_EQ(QApplication::focusWidget(), box) << "the focus is on "
                                                            << WidgetName(QApplication::focusWidget());
                // The next search, from the box as Esc left it.
                msgBoxes.clear();
                if (clears)
                    Type("bathes");
                Press(Qt::Key_Return);
                EXPECT_EQ(Rows(s.list), found);
                EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join(" | ").toStdString();
                if (!asks) {
                    Click(s.all);
                    continue;
                }
                // Yes closes the window.
                const QPointer<QWidget> guard(window);
                msgBoxes.answers = {vb::vbYes};
                Press(Qt::Key_Escape);
                msgBoxes.answers.clear();
                EXPECT_TRUE(msgBoxes.shown(kCloseWindow));
                EXPECT_TRUE(!guard || !kept()) << "Yes left the window open";
                return;
            }
        }
    });
    dropModalHandlers();
    msgBoxes.answers.clear();
    // An assistant's window is walked in her session alone.
    if (kSearchEscape.count(Form()) && (shown || !kNotShownInTheSession.count(Form())))
        EXPECT_GT(searches, 0) << "the walk met no documents search in the window";
    else if (!shown || searches == 0)
        GTEST_SKIP() << "no documents search shown";
    RecordProperty("Searches", searches);
}

INSTANTIATE_TEST_SUITE_P(Session, SearchCleared, ::testing::ValuesIn(SessionForms()), ParamName);

} // namespace
