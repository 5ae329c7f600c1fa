// Every report list of every registered window in a running session, module
// windows inside the main window and the assistant's windows in her session,
// in each state the window shows: a click on the row already selected, the
// double-click time waited out, opens no editor on the row's name. Its rows
// stand for files and records, renamed by the window's own commands, never on
// the list alone. An empty list is given a row to click.
#include "sessionwalk.h"

#include "controls/qvlv3.h"
#include "widgetname.h"

#include <QLineEdit>
#include <QPointer>
#include <QTest>

namespace {

using namespace registrywalk;
using shelltest::WidgetName;

class RowRename : public SessionWalk {};

TEST_P(RowRename, AClickOnTheSelectedRowOpensNoEditor) {
    int clicked = 0;
    const bool shown = WithFormShown([&](QWidget* window) {
        ForEachState(window, [&](const QString& state) {
            for (QvLV3* control : window->findChildren<QvLV3*>()) {
                QPointer<QvLV3> lv(control);
                QTreeWidget* view = lv->InnerView();
                if (!lv->isVisible() || !lv->isEnabled() || view->viewport()->size().isEmpty())
                    continue;
                const std::string where = state.toStdString() + ": " + WidgetName(lv);
                // A question or a dialog the row's click asks is answered No or Cancel.
                dropModalHandlers();
                onModal([](QDialog*) { return int(QDialog::Rejected); });
                msgBoxes.answer({vb::vbNo, vb::vbNo, vb::vbNo});
                if (lv->ListItemsCount() == 0)
                    lv->AddEntry("Row");
                if (lv->ListIndex() < 1)
                    lv->setListIndex(1);
                QTreeWidgetItem* row = lv->SelectedItem();
                view->scrollToItem(row);
                QApplication::processEvents();
                QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualItemRect(row).center());
                QTest::qWait(QApplication::doubleClickInterval() + 100);
                msgBoxes.answers.clear();
                if (!lv || !lv->isVisible())
                    continue;  // the click changed the window
                ++clicked;
                EXPECT_TRUE(view->viewport()->findChildren<QLineEdit*>().isEmpty()) << where << " opened an editor";
            }
        });
    });
    dropModalHandlers();
    if (!shown || clicked == 0)
        GTEST_SKIP() << "no report list shown";
    RecordProperty("Clicked", clicked);
}

INSTANTIATE_TEST_SUITE_P(Session, RowRename, ::testing::ValuesIn(SessionForms()), ParamName);

} // namespace
