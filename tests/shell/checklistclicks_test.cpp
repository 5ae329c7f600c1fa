// Every check-box list of every registered window, the Master's and an
// assistant's, as the user has it, in each state the window shows: a real
// click on any item, on its check box and on its text, while another item is
// current, makes that item current with one Click.
#include "keyswalk.h"

#include "controls/qvlist3.h"
#include "textclick.h"

#include <QApplication>

namespace {

using namespace registrywalk;

class CheckListClicks : public SessionWalk {};

TEST_P(CheckListClicks, AClickOnAnItemsBoxOrTextMakesItCurrentWithOneClick) {
    QWidget* window = OpenAsUser();
    if (!window)
        GTEST_SKIP() << "the window did not open";
    int clicked = 0;
    ForEachState(window, [&](const QString& state) {
        for (QvListCheck3* list : window->findChildren<QvListCheck3*>()) {
            if (!list->isVisible() || !list->isEnabled() || list->ListCount() < 2)
                continue;
            for (int i = 0; i < list->ListCount(); ++i) {
                for (const bool onBox : {true, false}) {
                    if (!list->isVisible() || !list->isEnabled() || i >= list->ListCount())
                        break;  // what an earlier click did changed the window
                    // Another item current first.
                    const int other = i == 0 ? 1 : 0;
                    dropModalHandlers();
                    onModal([](QDialog*) { return int(QDialog::Rejected); });
                    list->setListIndex(other);
                    QApplication::processEvents();
                    if (list->ListIndex() != other || i >= list->ListCount())
                        continue;
                    const QString item = list->List(i);
                    int clicks = 0;
                    const QMetaObject::Connection counting =
                        QObject::connect(list, &QvControl::Click, list, [&] { ++clicks; });
                    dropModalHandlers();
                    // A question or a dialog the window asks on the way is answered No or Cancel.
                    onModal([](QDialog*) { return int(QDialog::Rejected); });
                    msgBoxes.answer({vb::vbNo, vb::vbNo, vb::vbNo});
                    quorvtest::ClickListItem(list, i, onBox);
                    QApplication::processEvents();
                    QObject::disconnect(counting);
                    msgBoxes.answers.clear();
                    ++clicked;
                    const std::string what = (state + ": " + list->objectName() + ", a click on the " +
                                              (onBox ? "box" : "text") + " of \"" + item + "\"")
                                                 .toStdString();
                    EXPECT_EQ(list->ListIndex(), i) << what;
                    EXPECT_EQ(clicks, 1) << what;
                }
            }
        }
    });
    dropModalHandlers();
    RecordProperty("Clicked", clicked);
    if (clicked == 0)
        GTEST_SKIP() << "no check-box list of two items or more shown";
}

INSTANTIATE_TEST_SUITE_P(Registered, CheckListClicks, ::testing::ValuesIn(RegisteredNames()),
                         [](const ::testing::TestParamInfo<QString>& info) { return info.param.toStdString(); });
INSTANTIATE_TEST_SUITE_P(AssistantSession, CheckListClicks, ::testing::ValuesIn(AssistantRuns()),
                         [](const ::testing::TestParamInfo<QString>& info) {
                             return QString(info.param).replace(kAs, "_").toStdString();
                         });

} // namespace
