#pragma once
// The Tax Settings dialogs on a real data file: the session's data file,
// Master and Tax Settings rows, and a helper that shows a dialog modally and
// lets the test act on it while it is shown.
#include "payroll/payrolldialogfixture.h"
#include "platform/ui/modal.h"
#include <QDialog>
#include <functional>

class TaxSettingsFixture : public PayrollDialogFixture {
protected:
    void SetUp() override;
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
