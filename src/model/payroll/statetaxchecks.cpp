/*
 * Tests the state tax entries one after another and puts the outcome into words for the dialog.
 * CheckStateTaxes works on the raw texts, goes through the pay period, SIT, SUI and SDI in that
 * order, and returns at the first fault with its rule, tab and box. The amount and rate tests
 * beneath it lean on the payroll amount parser and the percent reader. A caller then passes the
 * rule to StateTaxFaultText and StateTaxFaultField, which divide the rules between them: each rule
 * gets a text from one and "" from the other.
 */
#include "model/payroll/statetaxchecks.h"

#include "core/validation.h"
#include "model/payroll/financial.h"
#include "platform/vbnumtext.h"

namespace modTaxSettings {

namespace {

bool Blank(const QString& s) {
    return modValidation::IsBlank(s);
}

StateTaxFault Fault(StateTaxRule rule, int tab, const QString& box) {
    return StateTaxFault{rule, tab, box};
}

// The length must stay below kMaxEntryLength, so a text of exactly that length is refused.
// Blankness is not judged here; the caller that needs a name tests for it separately.
bool StorableName(const QString& s) {
    return s.size() < modValidation::kMaxEntryLength && modValidation::HasNoBarOrQuote(s);
}

} // namespace

bool IsNumberText(const QString& text) {
    return modProbDomainFinancial::ParseAmount(text).has_value();
}

// A rate box holds a percentage: "150%" is 150 percent, as the tax engine reads it.
// A figure too large for a money value ("1e20") is no rate either, never an overflow.
bool IsRateBelowHundred(const QString& text) {
    const auto plain = modValidation::ReadPercentFigureText(text);
    // A blank text is no rate, so callers for which the rate is optional test Blank first.
    if (!plain || plain->isEmpty())
        return false;
    const auto figure = vb::Currency::parse(*plain);
    // The lower limit is included and the upper is not: "0" passes, "100" fails. The figure is
    // tested first because it must not be dereferenced when the parse failed.
    return figure && *figure >= vb::Currency() && *figure < vb::Currency::fromUnits(100);
}

// Zero is a valid base, a negative amount is not.
bool IsWageBase(const QString& text) {
    const auto amount = modProbDomainFinancial::ParseAmount(text);
    return amount && *amount >= vb::Currency();
}

std::optional<StateTaxFault> CheckStateTaxes(const StateTaxEntries& e) {
    using R = StateTaxRule;
    if (!e.periodChosen)
        return Fault(R::NoPayPeriod, 1, "lst(0)");

    // One filled SIT box makes all four required. With only sitSingle given as "2000", the blank
    // rate is reported first, on tab 2.
    if (!Blank(e.sitSingle) || !Blank(e.sitMarried) || !Blank(e.sitHousehold) || !Blank(e.sitRate)) {
        if (!IsNumberText(e.sitRate))
            return Fault(R::SITRateNotNumber, 2, "qvtxt(7)");
        if (!IsRateBelowHundred(e.sitRate))
            return Fault(R::SITRateTooHigh, 2, "qvtxt(7)");
        // As the tax engine reads them when it computes a check: "1,5" is no amount,
        // and a blank allowance is none either.
        auto allowance = [](const QString& s) { return IsNumberText(s); };
        if (!allowance(e.sitSingle))
            return Fault(R::SITSingleAllowance, 2, "qvtxt(21)");
        if (!allowance(e.sitMarried))
            return Fault(R::SITMarriedAllowance, 2, "qvtxt(5)");
        if (!allowance(e.sitHousehold))
            return Fault(R::SITHouseholdAllowance, 2, "qvtxt(6)");
    }

    // A base needs both SUI rates to be filled in. A base of "7000" with withholding "0" and a
    // blank employer rate gives SUIRateMissing; "0" in both passes, since a zero is not blank.
    if (!Blank(e.suiBase)) {
        if (!IsWageBase(e.suiBase))
            return Fault(R::SUIBaseInvalid, 3, "qvtxt(0)");
        if (Blank(e.suiWithholding) || Blank(e.suiEmployerRate))
            return Fault(R::SUIRateMissing, 3, "qvtxt(1)");
    }
    // Every rate given is checked, with or without a base: the engine charges it either way.
    if (!Blank(e.suiWithholding) && !IsRateBelowHundred(e.suiWithholding))
        return Fault(R::SUIWithholdingInvalid, 3, "qvtxt(1)");
    if (!Blank(e.suiEmployerRate) && !IsRateBelowHundred(e.suiEmployerRate))
        return Fault(R::SUIEmployerInvalid, 3, "qvtxt(2)");

    // State, reporting number and name matter only once a rate is given. A base leads here too,
    // because it has already required both rates. The reporting number may stay blank, the name
    // may not.
    if (!Blank(e.suiWithholding) || !Blank(e.suiEmployerRate)) {
        if (e.suiState.size() != 2 || !modValidation::HasNoBarOrQuote(e.suiState))
            return Fault(R::SUIStateInvalid, 3, "qvtxt(4)");
        if (!StorableName(e.suiReportingNumber))
            return Fault(R::SUIReportingNumber, 3, "qvtxt(22)");
        if (Blank(e.suiName) || !StorableName(e.suiName))
            return Fault(R::SUINameInvalid, 3, "qvtxt(23)");
    }

    if (!Blank(e.sdiBase) && !IsWageBase(e.sdiBase))
        return Fault(R::SDIBaseInvalid, 4, "qvtxt(11)");
    // With a base, both rates must be numbers; the focus goes to the withholding box whichever of
    // the two failed. The range is left to the next two checks, which also cover rates given
    // without a base: "120" passes here and fails there.
    if (!Blank(e.sdiBase) && (!IsNumberText(e.sdiWithholding) || !IsNumberText(e.sdiEmployerRate)))
        return Fault(R::SDIRatesInvalid, 4, "qvtxt(12)");
    if (!Blank(e.sdiWithholding) && !IsRateBelowHundred(e.sdiWithholding))
        return Fault(R::SDIWithholdingInvalid, 4, "qvtxt(12)");
    if (!Blank(e.sdiEmployerRate) && !IsRateBelowHundred(e.sdiEmployerRate))
        return Fault(R::SDIEmployerInvalid, 4, "qvtxt(13)");
    return std::nullopt;
}

// A rule added to StateTaxRule needs a case either here or in StateTaxFaultField. Otherwise both
// fall to their default and the fault has neither a message nor a field name.
QString StateTaxFaultText(StateTaxRule rule) {
    const QString nl = QStringLiteral("\r\n");
    switch (rule) {
    case StateTaxRule::SITRateNotNumber:
        return "Invalid state income tax withholding" + nl + "rate." + nl + nl +
               "The withholding rate for state income taxes   " + nl + "is invalid." + nl + nl +
               "Select a valid state income tax withholding  " + nl + "rate and try again." + nl + nl;
    case StateTaxRule::SUIRateMissing:
        return "Invalid SUI configuration." + nl + nl + "The wage base is specified without an employer   " + nl +
               "liability or withholding rate." + nl + nl + "Specify an employer liability or withholding  " + nl +
               "rate and try again." + nl + nl;
    case StateTaxRule::SUIStateInvalid:
        return "Invalid state abbreviation." + nl + nl + "The two letter postal abbreviation" + nl +
               "for the state receiving the unemployement" + nl + "tax is invalid." + nl + nl +
               "Type the two letter postal abbreviation" + nl + "and try again." + nl + nl;
    case StateTaxRule::SUINameInvalid:
        return "Invalid SUI name." + nl + nl + "The name of the tax being used to pay state   " + nl +
               "unemployment insurance is missing or invalid." + nl + nl + "Type the name of the tax being used" + nl +
               "to pay state unemployment insurance" + nl + "and try again." + nl + nl +
               "Note: If you are using the generic SUI tax, " + nl + "simply type SUI in the field." + nl + nl;
    case StateTaxRule::SDIRatesInvalid:
        return "Invalid SDI configuration." + nl + nl + "The wage base is specified with an invalid   " + nl +
               "employer liability or withholding rate." + nl + nl + "Specify an employer liability or withholding   " +
               nl + "rate and try again." + nl + nl;
    default:
        return QString();
    }
}

QString StateTaxFaultField(StateTaxRule rule) {
    switch (rule) {
    case StateTaxRule::NoPayPeriod:
        return "Payroll Period";
    case StateTaxRule::SITRateTooHigh:
        return "SIT Withholding Rate";
    case StateTaxRule::SITSingleAllowance:
        return "single filers";
    case StateTaxRule::SITMarriedAllowance:
        return "married filers";
    case StateTaxRule::SITHouseholdAllowance:
        return "head of household filers";
    case StateTaxRule::SUIWithholdingInvalid:
        return "SUI Withholding Rate";
    case StateTaxRule::SUIEmployerInvalid:
        return "SUI Employer Liability Rate";
    case StateTaxRule::SUIReportingNumber:
        return "State Reporting Number";
    case StateTaxRule::SUIBaseInvalid:
        return "SUI Wage Base";
    case StateTaxRule::SDIBaseInvalid:
        return "SDI Wage Base";
    case StateTaxRule::SDIWithholdingInvalid:
        return "SDI Withholding Rate";
    case StateTaxRule::SDIEmployerInvalid:
        return "SDI Liability Rate";
    // Reached by the five rules whose whole message comes from StateTaxFaultText.
    default:
        return QString();
    }
}

} // namespace modTaxSettings
