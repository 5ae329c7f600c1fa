#pragma once
// The Payroll Manager on a real data file in a temporary data folder: two
// assistants, unpaid visits, the shipped federal tax template and a fixed clock.
#include <QApplication>
#include <QTest>
#include "controls/qvchoice.h"
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvdt3.h"
#include "controls/qvlabel3.h"
#include "controls/qvlist3.h"
#include "controls/qvlv3.h"
#include "controls/qvtext3.h"
#include "core/appoptions.h"
#include "core/datafile.h"
#include "core/programrun.h"
#include "core/sessionuser.h"
#include "model/payroll/payrolltestfixture.h"
#include "payroll/manager/frmmdipaymentmanager.h"
#include "payroll/paycheck/aopaycheck.h"
#include "platform/variant.h"
#include "platform/vbdate.h"

#include <QDir>
#include <memory>

class PaymentManagerFixture : public PayrollDataFixture {
protected:
    void SetUp() override {
        PayrollDataFixture::SetUp();
        InstallTemplate();
        modMain::gdbMain = db;
        modMain::grcsWorkJournal = workJournal;
        modMain::grcsPaymentJournal = paymentJournal;
        modMain::grcsMaster = master;
        modMain::grcsTaxSettings = taxSettings;
        modMain::grcsAssistants = assistants;
        modMain::gstrInceptionDate = "1/1/24";
        modMain::gstrToday = "1/17/24";
        modMain::gstrCurrentUser = "Master";
        modMain::gAppOptions.Init("RecallDialogState`True`");
        vb::SetClockForTests(QDateTime(QDate(2024, 1, 17), QTime(10, 0)));
        QDir(dataFolder()).mkpath("Financial");
        AddAssistant("Ann", Cents(1250), Cents(1875), kFederalList);
        AddAssistant("Bob", Cents(1500), Cents(2250), kFederalList);
        AddVisit("Ann", "1/8/24 9:00", 4, 0);
        AddVisit("Ann", "1/10/24 9:00", 4, 1);
        AddVisit("Ann", "1/16/24 9:00", 3, 0);
    }
    void TearDown() override {
        window.reset();
        PayrollDataFixture::TearDown();
    }
    modPaymentManager::frmMDIPaymentManager* Open(QSize size = QSize(1000, 700)) {
        window = std::make_unique<modPaymentManager::frmMDIPaymentManager>();
        window->resize(size);
        window->Form_Resize();
        window->RestoreState();
        return window.get();
    }
    // The window shown and active as the user has it, on the pane its button shows
    // (clicked); null when the window did not become active.
    modPaymentManager::frmMDIPaymentManager* OpenActiveOnPane(int paneButton) {
        modPaymentManager::frmMDIPaymentManager* w = Open();
        w->show();
        w->activateWindow();
        if (!QTest::qWaitForWindowActive(w))
            return nullptr;
        QTest::mouseClick(w->qvcmd[paneButton], Qt::LeftButton);
        QApplication::processEvents();
        return w;
    }
    // The window restyled at a font size, as the main window's font buttons do, and laid out again.
    static void Restyle(modPaymentManager::frmMDIPaymentManager* w, float size) {
        modMain::gsngFontSize = size;
        w->StyleWithHotKeys();
        w->UpdateFont();
        w->Form_Resize();
        QApplication::processEvents();
    }
    QString StatePath() const { return dataFolder() + "/QuorvDovrick.tmp"; }
    static QString Chosen(const QvCboList3* list) {
        return list->ListIndex() >= 0 ? list->List(list->ListIndex()) : QString();
    }
    static QString Text(const QvDT3* dt) { return vb::TextOf(dt->Value()); }

    std::unique_ptr<modPaymentManager::frmMDIPaymentManager> window;
};
