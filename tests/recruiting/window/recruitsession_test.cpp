// The Recruitment Manager in a real Master session, reached by F6 and closed by
// Esc and Yes, through the keys and clicks a user gives: what its state file
// keeps of the job documents' check marks.
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvlist3.h"
#include "core/appoptions.h"
#include "core/ui/listhelpers.h"
#include "platform/msgbox.h"
#include "recruiting/sheetcontrols.h"
#include "recruiting/window/frminterview.h"
#include "recruiting/window/frmmdirecruit.h"
#include "shell/keyboard.h"
#include "shell/mastersession.h"
#include "showninterviewer.h"
#include "textclick.h"

#include <QApplication>
#include <QFile>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QTreeWidget>

using modRecruiting::frmMDIRecruit;

namespace {

class RecruitSession : public shelltest::MasterSession {
protected:
    void SetUp() override {
        MasterSession::SetUp();
        if (HasFatalFailure())
            return;
        modMain::gAppOptions.SetProperty("RecallDialogState", "True");
    }

    // A key pressed and released where the keyboard sends each.
    static void Press(Qt::Key key, Qt::KeyboardModifiers modifiers = Qt::NoModifier) {
        QWidget* target = shelltest::KeyTarget();
        ASSERT_NE(target, nullptr);
        QTest::keyPress(target, key, modifiers);
        shelltest::ReleaseKey(key, modifiers);
        QApplication::processEvents();
    }
    static void Click(QWidget* button) {
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        QApplication::processEvents();
    }
    frmMDIRecruit* Shown() const {
        auto* w = qobject_cast<frmMDIRecruit*>(main->frmCur());
        return w && w->isVisible() ? w : nullptr;
    }
    int ShownModule() const { return main->frmCur() && main->frmCur()->isVisible() ? main->frmCur()->ModuleIndex() : -1; }
    // F6, from whatever has the keys: the Recruitment Manager.
    frmMDIRecruit* OpenByF6() {
        Press(Qt::Key_F6);
        EXPECT_TRUE(QTest::qWaitFor([this] { return Shown() != nullptr; }, 5000)) << "F6 showed no Recruitment Manager";
        return Shown();
    }
    // Esc, and the close question answered Yes (true) or No.
    void Escape(bool yes) {
        QPointer<frmMDIRecruit> window = Shown();
        ASSERT_NE(window, nullptr);
        const size_t boxes = msgBoxes.size();
        msgBoxes.answer(yes ? vb::vbYes : vb::vbNo);
        Press(Qt::Key_Escape);
        ASSERT_EQ(msgBoxes.size(), boxes + 1);
        EXPECT_TRUE(msgBoxes.last().prompt.startsWith("Confirm close window."));
        if (yes)
            EXPECT_TRUE(QTest::qWaitFor([&] { return !window; }, 5000)) << "Esc and Yes left the window";
        else
            EXPECT_EQ(Shown(), window.data()) << "Esc and No closed the window";
    }
    QStringList StateFile() const {
        QFile file(dataFolder() + "/QuorvRecruitMgr.tmp");
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(file.readAll()).split('|');
    }
    static QList<int> Ticked(QvListCheck3* list) {
        QList<int> ticked;
        for (int i = 0; i < list->ListCount(); ++i)
            if (list->Selected(i))
                ticked << i;
        return ticked;
    }
    static QString Joined(const QList<int>& positions) {
        QString text;
        for (int p : positions)
            text += QString::number(p) + "'";
        return text;
    }
};

// Both modes ticked, the window closed on the Documents tab after either mode,
// opened again: whichever mode is shown first, each shows its own marks, and
// every closing writes them back unchanged, also one that shows neither mode.
TEST_F(RecruitSession, TheJobDocumentsMarksComeBackInEitherModeWhicheverModeTheWindowClosedIn) {
    frmMDIRecruit* w = OpenByF6();
    ASSERT_NE(w, nullptr);
    QvListCheck3* list = w->qvlstchk.at(500);
    Click(w->qvcmd.at(5));
    const int applications = list->ListCount();
    Click(w->qvcmd.at(4));
    const int descriptions = list->ListCount();
    ASSERT_GE(applications, 4);
    ASSERT_GE(descriptions, 4);
    Escape(true);

    const struct {
        int closedIn, shownFirst;
        QList<int> descriptions, applications;
    } cases[] = {
        {1, 1, {1, 2}, {0, applications - 1}},
        {1, 0, {0, descriptions - 1}, {2, 3}},
        {0, 1, {3}, {1, applications - 2}},
        {0, 0, {1, descriptions - 2}, {0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE("closed in mode " + std::to_string(c.closedIn) + ", mode " + std::to_string(c.shownFirst) +
                     " shown first");
        const QList<int> marks[2] = {c.descriptions, c.applications};
        w = OpenByF6();
        ASSERT_NE(w, nullptr);
        list = w->qvlstchk.at(500);
        // The marks ticked by clicks on their boxes, the closing mode's last.
        for (const int mode : {1 - c.closedIn, c.closedIn}) {
            Click(w->qvcmd.at(4 + mode));
            Click(w->qvcmd.at(512)); // "&None"
            ASSERT_TRUE(Ticked(list).isEmpty());
            for (int i : marks[mode])
                quorvtest::ClickListItem(list, i, true);
            ASSERT_EQ(Ticked(list), marks[mode]);
        }
        Click(w->qvcmd.at(3)); // "&Docs"
        Escape(true);
        const QStringList written = StateFile();
        ASSERT_EQ(written.size(), 29);
        EXPECT_EQ(written[0], "3");
        EXPECT_EQ(written[6], QString::number(c.closedIn));
        EXPECT_EQ(written[7], Joined(c.descriptions));
        EXPECT_EQ(written[8], Joined(c.applications));

        // Opened and closed again without a look at either mode: Esc and No
        // first, then Yes. Nothing of the marks changes.
        w = OpenByF6();
        ASSERT_NE(w, nullptr);
        Escape(false);
        Escape(true);
        EXPECT_EQ(StateFile().mid(6, 3), written.mid(6, 3));

        // Each mode shows its marks, the one the window did not close in too.
        w = OpenByF6();
        ASSERT_NE(w, nullptr);
        list = w->qvlstchk.at(500);
        for (const int mode : {c.shownFirst, 1 - c.shownFirst}) {
            Click(w->qvcmd.at(4 + mode));
            ASSERT_EQ(w->JobDocumentMode, mode);
            EXPECT_EQ(Ticked(list), marks[mode]) << "mode " << mode;
        }
        Click(w->qvcmd.at(3));
        Escape(true);
        const QStringList again = StateFile();
        ASSERT_EQ(again.size(), 29);
        EXPECT_EQ(again[7], written[7]);
        EXPECT_EQ(again[8], written[8]);
    }
}

} // namespace
