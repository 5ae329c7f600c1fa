// The Payroll Manager's tax tool bar clicked as the user clicks it: the
// calculator starts, a linked reference opens in the program its kind needs,
// and a reference not linked says "Target missing."; the next button works
// after that message.
#include "documents/taxreferences.h"
#include "paymentmanagerfixture.h"
#include "platform/settings.h"

#include <QFile>
#include <QTest>

namespace {

class TaxToolBar : public PaymentManagerFixture {
protected:
    void Click(int index) {
        QvCmd3* button = window->qvcmd.at(index);
        ASSERT_TRUE(button->isVisible()) << index;
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
    }
};

TEST_F(TaxToolBar, EachButtonReachesItsOwnReference) {
    const QString calculator = scratchPath("calculator");
    ASSERT_TRUE(quorvtest::WriteFile(calculator, "#!/bin/sh\n"));
    QFile::setPermissions(calculator, QFile::permissions(calculator) | QFileDevice::ExeOwner);
    const QString reader = scratchPath("reader");
    vb::SaveSetting("PathToCalc", calculator);
    vb::SaveSetting("PathToAcrobat", reader);
    vb::SaveSetting("Browser", "");
    // References 1 (a page) and 3 (a PDF) are linked; 2 and 4 are not.
    const QString page = scratchPath("one.htm"), pdf = scratchPath("three.pdf");
    vb::SaveSetting(modFileIO::TaxReferenceKey(1), page);
    vb::SaveSetting(modFileIO::TaxReferenceKey(3), pdf);
    Open();
    window->show();
    window->qvcmd_click(1);  // the Check Stubs pane, where the bar stands

    Click(1000);
    ASSERT_EQ(shellCalls.size(), 1u);
    EXPECT_EQ(shellCalls[0].kind, vb::ShellCall::Start);
    EXPECT_EQ(shellCalls[0].program, calculator);

    Click(1001);
    ASSERT_EQ(shellCalls.size(), 2u);
    EXPECT_EQ(shellCalls[1].kind, vb::ShellCall::Open);
    EXPECT_EQ(shellCalls[1].program, page);

    Click(1002);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Target missing.")) << msgBoxes[0].prompt.toStdString();
    EXPECT_EQ(shellCalls.size(), 2u);

    Click(1003);
    ASSERT_EQ(shellCalls.size(), 3u);
    EXPECT_EQ(shellCalls[2].program, reader);
    EXPECT_EQ(shellCalls[2].arguments, QStringList{pdf});

    Click(1004);
    EXPECT_EQ(msgBoxes.size(), 2u);
    EXPECT_EQ(shellCalls.size(), 3u);
}

} // namespace
