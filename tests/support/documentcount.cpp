#include "documentcount.h"

#include "controls/qvlabel3.h"
#include "controls/qvlv3.h"

#include <QTest>
#include <QTreeWidgetItem>

namespace quorvtest {

QString DocumentCount(int rows) {
    return QString::number(rows) + QStringLiteral(" Doc&uments:");
}

void ExpectTheDeleteKeyKeepsTheCount(QvLV3* list, QvLabel3* count, ScriptedMsgBox& msgBoxes) {
    const int rows = list->ListItemsCount();
    ASSERT_GE(rows, 3);
    ASSERT_EQ(count->Caption(), DocumentCount(rows));
    struct Step {
        bool last;
        int answer;
        int rowsAfter;
    } steps[] = {{true, vb::vbNo, rows}, {true, vb::vbYes, rows - 1}, {false, vb::vbYes, rows - 2}};
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << (step.last ? "last row, " : "first row, ")
                                        << (step.answer == vb::vbYes ? "Yes" : "No"));
        msgBoxes.clear();
        msgBoxes.answer(step.answer);
        list->setListIndex(int16_t(step.last ? list->ListItemsCount() : 1));
        const QString key = QvLV3::ItemKey(list->SelectedItem());
        list->InnerView()->setFocus();
        QTest::keyClick(list->InnerView(), Qt::Key_Delete);
        ASSERT_EQ(msgBoxes.size(), 1u) << msgBoxes.prompts().join("\n").toStdString();
        EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Confirm delete")) << msgBoxes[0].prompt.toStdString();
        EXPECT_EQ(list->ListItemsCount(), step.rowsAfter);
        EXPECT_EQ(list->ItemByKey(key) == nullptr, step.answer == vb::vbYes);
        EXPECT_EQ(count->Caption(), DocumentCount(list->ListItemsCount()));
    }
}

} // namespace quorvtest
