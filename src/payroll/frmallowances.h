#pragma once
// Tax Preferences Editor: asks the filing status and the number of allowances
// of one withholding. Starts at "Single" and "0"; the caller reads Response,
// FilingStatus and Allowances. Also the widget side of the withholding choices.
#include <QDialog>
#include <QString>
#include <map>

class QPushButton;
class QvCboList3;
class QvCmd3;
class QvLabel3;
class QvListCheck3;
class QvText3;
class clsLocIndepHotKeys;

class frmAllowances : public QDialog {
    Q_OBJECT
public:
    explicit frmAllowances(QWidget* parent = nullptr);

    QString Response;     // "OK", or "Cancel" (also the close box); empty before either
    QString FilingStatus; // "Not Filing", "Married", "Single" or "Head of Household"
    QString Allowances;   // "0" to "30"

    std::map<int, QvCboList3*> qvcbol;
    std::map<int, QvLabel3*> qvlbl;
    std::map<int, QPushButton*> cmd;

protected:
    void closeEvent(QCloseEvent* event) override;
    void reject() override;

private:
    void OK();
    clsLocIndepHotKeys* m_hotKeys = nullptr;
};

namespace modProbDomainFinancial {
// Trims the box's text; a text that is no number gets a warning naming the filers
// ("married filers"...), the focus and False.
bool ValidateAllowance(QvText3* box, const QString& filers);
} // namespace modProbDomainFinancial
