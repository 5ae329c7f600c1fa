// Every documents pane of every registered window in a running session, in the
// state that shows it: a text searched for, then Clear clicked, lists every
// document again, empties the search box and leaves the focus in it, so the
// letters typed next go into the box rather than acting as access keys. Esc in
// the box clears it too and keeps the focus there, and Enter then searches.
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
#include <QTest>

namespace {

using namespace registrywalk;
using shelltest::WidgetName;

// The folders the panes list, each with two documents that a word of one finds.
const QStringList kDocumentFolders = {"Employee Documents", "Financial", "Recruitment", "Routines", "Schedule",
                                      "My Inbox"};

bool Usable(const QWidget* w) { return w && w->isVisible() && w->isEnabled(); }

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

class SearchCleared : public SessionWalk {
protected:
    void SessionOpened() override {
        for (const QString& folder : kDocumentFolders) {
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

                // Esc empties the box as Clear does, the focus staying; Enter then searches.
                Press(Qt::Key_Escape);
                EXPECT_EQ(c.findText->Text(), "");
                EXPECT_EQ(Rows(c.list), all);
                EXPECT_EQ(QApplication::focusWidget(), box);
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

INSTANTIATE_TEST_SUITE_P(Session, SearchCleared, ::testing::ValuesIn(SessionForms()), ParamName);

} // namespace
