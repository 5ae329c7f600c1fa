// The managers' pane buttons in a real Master session, at the main window's
// first size: the pane chosen by a click is the one pressed, and every other
// pane button is drawn released, as flat as its neighbours.
#include "controls/qvcmd3.h"
#include "controls/qvcontrol.h"
#include "core/programrun.h"
#include "core/startup.h"
#include "platform/settings.h"
#include "program/sessionhooks.h"
#include "mastersession.h"
#include "sessionguard.h"
#include "shell/frmmdimain.h"
#include "shell/managerwindow.h"
#include "shell/shellservices.h"
#include "testsupport.h"

#include <QApplication>
#include <QImage>
#include <QTest>

using namespace modMain;

namespace {

class PaneButtons : public shelltest::MasterSession {
protected:
    static void Click(QWidget* button) {
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        QApplication::processEvents();
    }
    // The manager of the left bar's button, shown by a click on it.
    modShell::QvManagerWindow* ShowManager(int module) {
        Click(main->qvcmd.at(module));
        return qobject_cast<modShell::QvManagerWindow*>(main->frmCur());
    }
    // The points of the button's outer edge that show something else than its
    // back colour: a released flat button draws neither a face nor a frame there.
    static int DrawnEdgePoints(QvCmd3* button) {
        const QImage image = button->grab().toImage();
        const QRgb back = modControls::VbColorToQColor(button->BackColor()).rgb();
        int drawn = 0;
        for (int x = 0; x < image.width(); ++x)
            for (int y : {0, image.height() - 1})
                drawn += image.pixel(x, y) != back;
        for (int y = 0; y < image.height(); ++y)
            for (int x : {0, image.width() - 1})
                drawn += image.pixel(x, y) != back;
        return drawn;
    }

};

} // namespace

// The Employee Manager's "E&valuations" has no picture of its own, its
// neighbours have; after each pane is chosen in turn, and Evaluations again
// before another, only the chosen button reads pressed and the others are all
// drawn released.
TEST_F(PaneButtons, OnlyTheChosenEmployeeManagerPaneButtonIsPressed) {
    EXPECT_EQ(main->size(), QSize(modControls::TwipsToPixelsX(10785), modControls::TwipsToPixelsY(6900)));
    modShell::QvManagerWindow* manager = ShowManager(3);
    ASSERT_NE(manager, nullptr);
    ASSERT_EQ(manager->objectName(), "frmMDIEmployees");
    ASSERT_EQ(manager->PaneCount(), 5);
    for (int chosen : {0, 1, 2, 3, 4, 2, 0}) {
        SCOPED_TRACE("chosen " + std::to_string(chosen));
        Click(manager->qvcmd.at(chosen));
        // The pointer leaves the bar, as the user's goes on to the pane.
        QTest::mouseMove(manager, manager->rect().center());
        QApplication::processEvents();
        for (int pane = 0; pane < 5; ++pane) {
            QvCmd3* button = manager->qvcmd.at(pane);
            EXPECT_EQ(button->Value(), pane == chosen) << button->Caption().toStdString();
            EXPECT_EQ(button->Pressed(), 0) << button->Caption().toStdString();
            if (pane != chosen)
                EXPECT_EQ(DrawnEdgePoints(button), 0) << button->Caption().toStdString() << " drawn pressed";
        }
    }
}
