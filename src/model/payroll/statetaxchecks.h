#pragma once
// The checks of the state tax entries before Tax Settings are saved: the first
// fault found, with the tab to bring forward and the box to focus, so that the
// dialog shows one message and nothing is saved.
#include <QString>
#include <optional>

namespace modTaxSettings {

// The entries as typed in the dialog's boxes.
struct StateTaxEntries {
    bool periodChosen = true;
    QString sitRate, sitSingle, sitMarried, sitHousehold;
    QString suiBase, suiWithholding, suiEmployerRate, suiState, suiReportingNumber, suiName;
    QString sdiBase, sdiWithholding, sdiEmployerRate;
};

enum class StateTaxRule {
    NoPayPeriod,           // "Payroll Period" selection message
    SITRateNotNumber,      // own message
    SITRateTooHigh,        // invalid value "SIT Withholding Rate"
    SITSingleAllowance,    // allowance message, "single filers"
    SITMarriedAllowance,   // "married filers"
    SITHouseholdAllowance, // "head of household filers"
    SUIRateMissing,        // own message "Invalid SUI configuration."
    SUIWithholdingInvalid, // invalid value "SUI Withholding Rate"
    SUIEmployerInvalid,    // invalid value "SUI Employer Liability Rate"
    SUIStateInvalid,       // own message "Invalid state abbreviation."
    SUIReportingNumber,    // the bar-or-quote check's own message (none for a long text)
    SUINameInvalid,        // own message "Invalid SUI name."
    SDIRatesInvalid,       // own message "Invalid SDI configuration."
    SDIWithholdingInvalid, // invalid value "SDI Withholding Rate"
    SDIEmployerInvalid,    // invalid value "SDI Liability Rate"
    SUIBaseInvalid,        // invalid value "SUI Wage Base"
    SDIBaseInvalid,        // invalid value "SDI Wage Base"
};

struct StateTaxFault {
    StateTaxRule rule;
    int tab;     // the tab position to bring forward (1 to 4); 0 for none
    QString box; // the control to focus, as "qvtxt(7)" or "lst(0)"
};

// The first fault of the entries, checked in the fixed order; none when all pass.
std::optional<StateTaxFault> CheckStateTaxes(const StateTaxEntries& entries);

// The program's own message of a rule; "" for the rules that use a standard box.
QString StateTaxFaultText(StateTaxRule rule);
// The field or item name of a standard box; "" for the others.
QString StateTaxFaultField(StateTaxRule rule);

// A rate as the checks read it: a number from 0 to below 100 (compared as money, so
// 99.9999 passes and 100 does not); a figure too large for money is none.
bool IsRateBelowHundred(const QString& text);
// A wage base: an amount of 0 or more, read as the engine reads it.
bool IsWageBase(const QString& text);
bool IsNumberText(const QString& text);

} // namespace modTaxSettings
