// User Settings keeps one size on every tab and at both font sizes, and the
// first run's wizard shows before the desktop has named the programs.
#include "core/appoptions.h"
#include "core/datastore.h"
#include "controls/qvcontrol.h"
#include "controls/qvtext3.h"
#include "core/programrun.h"
#include "core/sessionuser.h"
#include "core/ui/locindephotkeys.h"
#include "core/ui/styleform.h"
#include "platform/dao/dao.h"
#include "shell/frmuserinfo.h"
#include "testsupport.h"
#include <QApplication>
#include <QSignalSpy>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTimer>

using namespace modMain;

namespace {

class UserInfoSize : public quorvtest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        gbFirstRun = false;
        const QString file = dataFolder() + "/Quorv.dat";
        ASSERT_TRUE(QFile::copy(programFolder() + "/usrtempl.dll", file));
        QFile::setPermissions(file, QFile::permissions(file) | QFileDevice::WriteOwner);
        auto db = dao::Workspace::Default()->OpenDatabase(file);
        db->Execute("INSERT INTO Master (name, first_name, last_name, Login, Password, country) "
                    "VALUES (?, ?, ?, ?, ?, ?)",
                    {"Boss", "Jo", "Smith", "boss", "Secret1", "United States"});
        db->Close();
        ASSERT_TRUE(OpenDataStore());
        gAppOptions.Init("RecallDialogState`False`");
    }
    void TearDown() override {
        CloseDataStore();
        Fixture::TearDown();
    }
};

} // namespace

TEST_F(UserInfoSize, EveryTabHasTheSameSizeAtBothFontSizes) {
    for (float size : {gsngNormalFontSize, gsngLargeFontSize}) {
        gsngFontSize = size;
        for (int first : {6, 1}) { // opened on a short tab and on the tallest
            frmUserInfo d;
            d.SelectTab(first);
            d.show();
            QApplication::processEvents();
            const QSize opened = d.size();
            for (int tab = 1; tab <= 6; ++tab) {
                d.SelectTab(tab);
                QApplication::processEvents();
                EXPECT_EQ(d.size(), opened) << "font " << size << ", tab " << tab << " after " << first;
            }
            EXPECT_LE(opened.height() + 32, 768);
            EXPECT_LE(opened.width(), 1024);
        }
    }
}

// Restyled to the other font size as the main window restyles every loaded
// window (the styler, then the window's UpdateFont by name), the dialog and its
// controls take the sizes they have when it opens at that size, all inside it,
// and every box shows one whole line of its font.
TEST_F(UserInfoSize, RestylingToTheOtherFontSizeFitsAsOpeningAtIt) {
    gsngFontSize = gsngNormalFontSize;
    frmUserInfo d;
    d.SelectTab(1);
    d.show();
    QApplication::processEvents();
    auto* hotKeys = d.findChild<clsLocIndepHotKeys*>(QString(), Qt::FindDirectChildrenOnly);
    ASSERT_NE(hotKeys, nullptr);
    for (float size : {gsngLargeFontSize, gsngNormalFontSize, gsngLargeFontSize}) {
        SCOPED_TRACE(size);
        gsngFontSize = size;
        modUI::StyleForm(&d, hotKeys);
        ASSERT_TRUE(QMetaObject::invokeMethod(&d, "UpdateFont"));
        QApplication::processEvents();
        frmUserInfo fresh;
        fresh.SelectTab(1);
        fresh.show();
        QApplication::processEvents();
        // The dialog as high and wide as the fresh one, its command buttons too.
        EXPECT_EQ(d.size(), fresh.size()) << d.width() << " x " << d.height() << ", fresh " << fresh.width() << " x "
                                          << fresh.height();
        for (int i = 0; i < 4; ++i)
            EXPECT_EQ(d.cmd[i]->height(), fresh.cmd[i]->height()) << "cmd(" << i << ")";
        // The program's controls as the fresh dialog's, and all of them inside the dialog.
        const QList<QvControl*> controls = d.findChildren<QvControl*>(), freshControls = fresh.findChildren<QvControl*>();
        ASSERT_EQ(controls.size(), freshControls.size());
        for (int i = 0; i < controls.size(); ++i) {
            if (!controls[i]->isVisibleTo(&d))
                continue;
            EXPECT_EQ(controls[i]->size(), freshControls[i]->size()) << controls[i]->objectName().toStdString();
            EXPECT_TRUE(d.rect().contains(QRect(controls[i]->mapTo(&d, QPoint(0, 0)), controls[i]->size())))
                << controls[i]->objectName().toStdString();
        }
        EXPECT_EQ(d.findChild<QTabBar*>()->font().pointSizeF(), size);
        const QList<QvText3*> boxes = d.findChildren<QvText3*>(), freshBoxes = fresh.findChildren<QvText3*>();
        ASSERT_EQ(boxes.size(), freshBoxes.size());
        for (int i = 0; i < boxes.size(); ++i) {
            EXPECT_EQ(boxes[i]->height(), freshBoxes[i]->height()) << boxes[i]->objectName().toStdString();
            if (boxes[i]->isVisibleTo(&d)) {
                EXPECT_GE(boxes[i]->height() - boxes[i]->InnerBox()->y(),
                          boxes[i]->InnerBox()->minimumSizeHint().height())
                    << boxes[i]->objectName().toStdString();
            }
        }
    }
}

TEST_F(UserInfoSize, FirstRunWizardShowsBeforeTheSlowDesktopAnswers) {
    struct Environment {
        QByteArray path = qgetenv("PATH"), dirs = qgetenv("XDG_DATA_DIRS");
        ~Environment() {
            qputenv("PATH", path);
            qputenv("XDG_DATA_DIRS", dirs);
        }
    } restore;
    // A desktop that takes its time to answer, as a real one may: it answers
    // nothing until the test lets it (or half a minute has passed). Every
    // question it is asked and every answer it gives is noted.
    const QString bin = scratchPath("bin");
    const QString asked = scratchPath("asked.txt");
    const QString answered = scratchPath("answered.txt");
    const QString go = scratchPath("go");
    const QString slow = bin + "/xdg-mime";
    ASSERT_TRUE(quorvtest::WriteFile(slow, "#!/bin/sh\necho \"$3\" >> '" + asked +
                                               "'\ni=0\nwhile [ ! -e '" + go +
                                               "' ] && [ $i -lt 600 ]; do /bin/sleep 0.05; i=$((i+1)); done\n"
                                               "echo \"$3\" >> '" + answered + "'\nexit 1\n"));
    QFile::setPermissions(slow, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_TRUE(quorvtest::WriteFile(bin + "/gedit", "#!/bin/sh\n"));
    QFile::setPermissions(bin + "/gedit", QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    qputenv("PATH", bin.toLocal8Bit());
    qputenv("XDG_DATA_DIRS", scratchPath("none").toLocal8Bit());
    gbFirstRun = true;
    frmUserInfo d;
    d.show();
    QApplication::processEvents();
    // The wizard is up and usable before the desktop has given any answer.
    EXPECT_FALSE(QFile::exists(answered)) << "the wizard showed only after the desktop answered";
    EXPECT_EQ(d.windowTitle(), "First Run Wizard");
    EXPECT_TRUE(d.isVisible());
    EXPECT_TRUE(d.DetectingPrograms());
    EXPECT_EQ(d.qvtxt[3]->Text(), ""); // not known yet
    EXPECT_EQ(QApplication::overrideCursor(), nullptr); // the wizard is usable meanwhile
    QSignalSpy detected(&d, &frmUserInfo::ProgramsDetected);
    ASSERT_TRUE(quorvtest::WriteFile(go, ""));
    ASSERT_TRUE(detected.wait(20000));
    EXPECT_FALSE(d.DetectingPrograms());
    EXPECT_EQ(d.qvtxt[3]->Text(), bin + "/gedit");
    EXPECT_EQ(d.qvtxt[0]->Text(), bin + "/gedit"); // no HTML editor: the text editor
    // Each kind of file is asked about once, the text editor's shared with the HTML editor's.
    QFile file(asked);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    QStringList questions = QString::fromUtf8(file.readAll()).split('\n', Qt::SkipEmptyParts);
    questions.sort();
    EXPECT_EQ(questions, QStringList({"application/pdf", "text/html", "text/plain", "x-scheme-handler/http"}));
}
