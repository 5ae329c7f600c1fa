#pragma once
// The Tax Settings dialogs on a real data file: the session's data file,
// Master and Tax Settings rows, and a helper that shows a dialog modally and
// lets the test act on it while it is shown.
#include "core/appoptions.h"
#include "core/datafile.h"
#include "payroll/payrolldialogfixture.h"
#include "platform/ui/modal.h"
#include <QDialog>
#include <functional>

class TaxSettingsFixture : public PayrollDialogFixture {
protected:
    void SetUp() override {
        PayrollDialogFixture::SetUp();
        modMain::gdbMain = db;
        modMain::gAppOptions.Init("RecallDialogState`True`");
        // The row as the first run leaves it.
        db->Execute("DELETE FROM [Tax Settings]");
        db->Execute("INSERT INTO [Tax Settings] (PayrollPeriod, PayrollBiweeklyDay, EICReduce) VALUES (1, 5, 1)");
        Requery();
        vb::SetClockForTests(QDateTime(QDate(2026, 5, 10), QTime(9, 0)));
    }
    // Shows the dialog; act runs while it is shown; a dialog still open is then rejected.
    void Run(QDialog& dlg, std::function<void()> act) {
        onModal([act](QDialog*) {
            act();
            return QDialog::Rejected;
        });
        vb::ShowModal(&dlg);
    }
    vb::Variant Stored(const QString& field) { return db->Scalar("SELECT [" + field + "] FROM [Tax Settings]"); }
    void SetCountry(const QString& country) {
        db->Execute("UPDATE [Master] SET country = ?", {country});
        Requery();
    }
};
