// The control a module window names in its state file is its own control that
// last had the focus, even when a click on the main window's left bar took the
// focus before the file was written; shown again, the window gives that
// control the focus back.
#include "sessionwalk.h"

#include "controls/qvcmd3.h"
#include "controls/qvcontrol.h"
#include "core/appoptions.h"
#include "shell/managerwindow.h"

#include <QAbstractItemView>
#include <QFile>
#include <QTest>

using namespace registrywalk;

namespace {

// The list clicked into: on its pane (-1 for a window without panes), and the
// state file's field that names the window's active control.
struct ListOfWindow {
    int pane;
    const char* list;
    int field;
};

const std::map<QString, ListOfWindow> kLists = {
    {"frmMDISchedule", {3, "qvlv(400)", 1}},
    {"frmMDIEmployees", {3, "qvlv(400)", 1}},
    {"frmMDIAssistantChecklist", {-1, "qvlstchk", 0}},
    {"frmMDIAssistantTimeSheet", {-1, "qvlv(300)", 0}},
};

class ActiveControl : public SessionWalk {
protected:
    void SessionOpened() override {
        SessionWalk::SessionOpened();
        modMain::gAppOptions.SetProperty("RecallDialogState", "True");
    }
    QStringList StateFields(const QString& stateFile) const {
        QFile file(dataFolder() + "/" + stateFile);
        if (!file.open(QIODevice::ReadOnly))
            return {};
        return QString::fromLatin1(file.readAll()).split('|');
    }
    static bool HasFocus(QWidget* control) {
        QWidget* focus = QApplication::focusWidget();
        return focus && (focus == control || control->isAncestorOf(focus));
    }
};

TEST_P(ActiveControl, ALeftBarClickKeepsTheListThatHadTheFocus) {
    const ListOfWindow& c = kLists.at(Form());
    const int index = ModuleIndex();
    ASSERT_GE(index, 0);
    const int other = index == 0 ? 1 : 0;
    auto* window = qobject_cast<modShell::QvManagerWindow*>(ShowModule(index));
    ASSERT_NE(window, nullptr);
    if (c.pane >= 0) {
        QTest::mouseClick(window->qvcmd.at(c.pane), Qt::LeftButton);
        QApplication::processEvents();
    }
    auto* list = window->findChild<QWidget*>(c.list);
    ASSERT_TRUE(list && list->isVisible()) << c.list;
    const std::optional<int> tab = modControls::ControlTabIndex(list);
    ASSERT_TRUE(tab && *tab != 0) << "a TabIndex of 0 names no control";
    QWidget* viewport = list->findChild<QAbstractItemView*>()->viewport();
    QTest::mouseClick(viewport, Qt::LeftButton, {}, QPoint(4, viewport->height() - 4));
    QApplication::processEvents();
    ASSERT_TRUE(HasFocus(list));

    // The left-bar button takes the focus as it is pressed; the window closes on its release.
    const QString stateFile = window->StateFileName();
    QFile::remove(dataFolder() + "/" + stateFile);
    QvCmd3* button = main->qvcmd.at(other);
    QTest::mousePress(button, Qt::LeftButton, {}, button->rect().center());
    QApplication::processEvents();
    ASSERT_FALSE(window->isAncestorOf(QApplication::focusWidget()));
    QTest::mouseRelease(button, Qt::LeftButton, {}, button->rect().center());
    QApplication::processEvents();
    ASSERT_NE(main->frmCur(), window) << "the window stayed";
    const QStringList fields = StateFields(stateFile);
    ASSERT_GT(fields.size(), c.field) << stateFile.toStdString();
    EXPECT_EQ(fields[c.field], QString::number(*tab));

    window = qobject_cast<modShell::QvManagerWindow*>(ShowModule(index));
    ASSERT_NE(window, nullptr);
    list = window->findChild<QWidget*>(c.list);
    ASSERT_NE(list, nullptr);
    QWidget* focus = QApplication::focusWidget();
    EXPECT_TRUE(HasFocus(list)) << "the focus is on " << (focus ? focus->objectName().toStdString() : "nothing");
}

std::vector<QString> Windows() {
    return {"frmMDISchedule", "frmMDIEmployees", "frmMDIAssistantChecklist" + kAs + "Ann", "frmMDIAssistantTimeSheet" + kAs + "Ann"};
}

INSTANTIATE_TEST_SUITE_P(Session, ActiveControl, ::testing::ValuesIn(Windows()), ParamName);

} // namespace
