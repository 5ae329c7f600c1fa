// The single-tax statements: Medicare, Social Security, FIT, FUTA and EIC from the
// federal figures; SIT, SDI and SUI from Tax Settings; and each user tax. Each one
// takes its amounts first and then writes its rows in one go, so a failing step
// still leaves a whole statement (with the missing amounts at zero).
#include "model/payroll/finstmnts.h"

#include "model/payroll/finstmntsinternal.h"
#include "platform/msgbox.h"

using modProbDomainFinancial::ParseAmount;
using modProbDomainFinancial::ReadListEntries;
using modProbDomainFinancial::SameName;
using modValidation::IsBlank;
using vb::Currency;
using namespace modFinStmnts;
using namespace modFinStmnts::detail;

namespace {

// A money figure of a definition slot: its amount, or the text as it is when it is no number.
QString SlotMoney(const QString& slot) {
    // Callers test for a blank slot first and print a word such as None in its place, so this
    // deals with slots that hold some text. Unreadable text is shown as it was entered instead of
    // being turned into zero.
    const std::optional<Currency> amount = ParseAmount(slot);
    return amount ? Money(*amount) : slot;
}
// A percent slot (7.25 for 7.25 percent) as a fraction; a blank or unreadable slot is 0.
double SlotRate(const QString& slot) {
    if (IsBlank(slot))
        return 0.0;
    const auto figure = modProbDomainFinancial::ParsePercentFigure(slot);  // "7.25%" is 7.25 here too
    // The figure is held to four decimals as a Currency before the division, so 7.25 becomes
    // 0.0725. The result is a fraction, ready both for Rate and for multiplying an amount.
    return figure ? Currency::fromDouble(*figure).toDouble() / 100.0 : 0.0;
}
// The wage base of a slot, when the slot holds one.
std::optional<Currency> SlotBase(const QString& slot) {
    // Callers test whether there is a base at all, not whether it is above zero. A slot that reads
    // as 0 is therefore a base of 0 that limits the wages, while a blank or unreadable slot means
    // no limit.
    if (IsBlank(slot))
        return std::nullopt;
    return ParseAmount(slot);
}

// A section heading between blank rows.
QList<QStringList> Section(const QString& heading) {
    return {Spacer(), Row(heading), Spacer()};
}
// The title, the period and the first section of a single-tax statement.
QList<QStringList> Head(const QString& title, const QString& period,
                        const QString& firstSection = QStringLiteral("TAX INFORMATION")) {
    // Every statement in these methods that shows amounts starts with these rows, so a change here
    // moves the top of all of them. The EIC statement passes its own section heading.
    return QList<QStringList>{Row(title), Row(period)} + Section(firstSection);
}

} // namespace

// --- Medicare and Social Security -------------------------------------------------------------

void clsFinStmnts::BuildMedicareStatement(QString& payee, QString& start, QString& end) {
    // The period text is put together before the amounts are read, so the heading shows the range
    // as the caller gave it.
    const QString period = start + " TO " + end;
    const TaxRateDictionary rates = FederalFigures();
    // The combined rate is just displayed. The liabilities below are worked out from the employer
    // and employee rates, each on its own.
    const Currency rate = Figure(rates, "c_MedicareRate");
    const Currency employerRate = Figure(rates, "c_MedicareEmployerRate");
    const Currency employeeRate = Figure(rates, "c_MedicareEmployeeRate");
    Currency total, medicare, withheld;
    try {
        total = GetTaxablePayments(QString(), payee, start, end);
        medicare = GetTaxablePayments("Medicare", payee, start, end);
        withheld = GetTaxWithholdings("Medicare", payee, start, end);
    } catch (const std::exception& e) {
        LogFailure(QStringLiteral("BuildMedicareStatement"), e);
    }
    Rows rows = Head("MEDICARE STATEMENT", period);
    rows << Row("Wage base limit: ", "None") << Row("Gross wages adjusted by exemptions: ", "No")
         << Row("Tax rate:", Rate(rate.toDouble())) << Row("Employer tax rate", Rate(employerRate.toDouble()))
         << Row("Employee tax rate", Rate(employeeRate.toDouble()));
    rows << Section("PAYMENTS") << Row("Total payments", Money(total))
         << Row("Medicare wages and tips", Money(medicare));
    // The withholdings are what the checks record, while the liabilities are the wages times a
    // rate: 1,000.00 at 0.0145 is 14.50. Since each check is rounded on its own, the recorded and
    // the computed figure need not agree to the cent.
    rows << Section("WITHHOLDINGS & LIABILITIES") << Row("Total withholdings", Money(withheld))
         << Row("Employer liability", Money(medicare * employerRate.toDouble()))
         << Row("Employee liability", Money(medicare * employeeRate.toDouble()));
    WriteRows(rows, true);
}

void clsFinStmnts::BuildSocialSecurityStatement(QString& payee, QString& start, QString& end) {
    const QString period = start + " TO " + end;
    const TaxRateDictionary rates = FederalFigures();
    // The yearly wage base, needed twice below: once for all payments and once for the tips among
    // them. Both calls must get the same base or the split into wages and tips would not add up.
    const Currency base = Figure(rates, "c_SSBase");
    const Currency rate = Figure(rates, "c_SSRate");
    const Currency employerRate = Figure(rates, "c_SSEmployerRate");
    const Currency employeeRate = Figure(rates, "c_SSEmployeeRate");
    Currency total, payments, tips, withheld;
    try {
        total = GetTaxablePayments("Soc. Sec.", payee, start, end);
        // Kept payee by payee and not just as a sum, because the tips below are capped by the
        // limited payments of the same payee.
        const PayeeAmounts wages = GetTaxableWagesUpToBase("Soc. Sec.", base, payee, start, end);
        payments = SumOf(wages);
        // Tips are part of each payee's limited payments, so they never exceed them.
        for (const PayeeAmount& t : GetSuppPaymentsUpToBase(kTipNames, "Soc. Sec.", base, payee, start, end)) {
            // Stays at zero when the payee has no limited payments, and then none of the tips
            // count.
            Currency limit;
            for (const PayeeAmount& w : wages)
                if (SameName(w.payee, t.payee))
                    limit = w.amount;
            // With limited payments of 1,000, tips of 1,200 count as 1,000 and tips of 300 count
            // in full. The cap keeps the wages line, which is payments less tips, from falling
            // below zero when the tips alone go past the base.
            tips += t.amount < limit ? t.amount : limit;
        }
        withheld = GetTaxWithholdings("Soc. Sec.", payee, start, end);
    } catch (const std::exception& e) {
        LogFailure(QStringLiteral("BuildSocialSecurityStatement"), e);
    }
    Rows rows = Head("SOCIAL SECURITY STATEMENT", period);
    rows << Row("Wage base limit: ", Money(base)) << Row("Gross wages adjusted by exemptions: ", "No")
         << Row("Tax rate:", Rate(rate.toDouble())) << Row("Employer tax rate", Rate(employerRate.toDouble()))
         << Row("Employee tax rate", Rate(employeeRate.toDouble()));
    // The total payments are those subject to the tax before the base is applied; the three lines
    // after it are within the base. Wages are not read separately but are what remains after the
    // tips.
    rows << Section("PAYMENTS") << Row("Total payments", Money(total))
         << Row("Total Social Security payments", Money(payments))
         << Row("     Total Social Security wages", Money(payments - tips))
         << Row("     Total Social Security tips", Money(tips));
    // Both liabilities rest on the limited payments, so pay above the base adds nothing to them.
    rows << Section("WITHHOLDINGS & LIABILITIES") << Row("Total withholdings", Money(withheld))
         << Row("Employee liability", Money(payments * employeeRate.toDouble()))
         << Row("Employer liability", Money(payments * employerRate.toDouble()));
    WriteRows(rows, true);
}

// --- FIT, FUTA and EIC -------------------------------------------------------------------------

void clsFinStmnts::BuildFITStatement(QString& payee, QString& start, QString& end) {
    // FIT has no single rate in the federal figures used here, so the statement shows just what
    // the journal holds. The employee liability is n/a for that reason, and the employer's is a
    // fixed zero.
    const QString period = start + " TO " + end;
    Currency taxable, withheld;
    try {
        taxable = GetTaxablePayments("FIT", payee, start, end);
        withheld = GetTaxWithholdings("FIT", payee, start, end);
    } catch (const std::exception& e) {
        LogFailure(QStringLiteral("BuildFITStatement"), e);
    }
    Rows rows = Head("FEDERAL INCOME TAX STATEMENT", period);
    rows << Row("Wage base limit: ", "None") << Row("Gross wages adjusted by exemptions: ", "Yes")
         << Row("Tax rate:", "Variable") << Row("Employer tax rate", Rate(0.0)) << Row("Employee tax rate", "Variable");
    rows << Section("PAYMENTS") << Row("Total taxable payments", Money(taxable));
    rows << Section("WITHHOLDINGS & LIABILITIES") << Row("Total withholdings", Money(withheld))
         << Row("Employee liability", "n/a") << Row("Employer liability", Money(Currency()));
    WriteRows(rows, true);
}

// Shows the employer's tax twice, at the full rate and at the rate after the state credit. Limited
// payments of 7,000.00 give 434.00 at 0.062 and 56.00 at 0.008. The employee's rate and liability
// are fixed at zero.
void clsFinStmnts::BuildFUTAStatement(QString& payee, QString& start, QString& end) {
    const QString period = start + " TO " + end;
    const TaxRateDictionary rates = FederalFigures();
    const Currency base = Figure(rates, "c_FUTABase");
    const Currency rate = Figure(rates, "c_FUTARate");
    const Currency credit = Figure(rates, "c_FUTAStateCredit");
    const Currency netRate = Figure(rates, "c_FUTARateWithCredit");
    Currency taxable, limited;
    try {
        // Both amounts are rounded as they are read, because the excess line is their difference
        // and has to match the two lines printed above it: 9,000.00 less 7,000.00 shows 2,000.00.
        taxable = AsShown(GetTaxablePayments("FUTA", payee, start, end));
        limited = AsShown(SumOf(GetTaxableWagesUpToBase("FUTA", base, payee, start, end)));
    } catch (const std::exception& e) {
        LogFailure(QStringLiteral("BuildFUTAStatement"), e);
    }
    Rows rows = Head("FUTA STATEMENT", period);
    rows << Row("Wage base limit: ", Money(base)) << Row("Tax rate:", Rate(rate.toDouble()))
         << Row("Employer tax rate", Rate(rate.toDouble())) << Row("Employee tax rate", Rate(0.0))
         << Row("Credit for SUI contributions.", Rate(credit.toDouble()))
         << Row("Employer rate with state credit.", Rate(netRate.toDouble()));
    rows << Section("PAYMENTS") << Row("Total taxable payments", Money(taxable))
         << Row("Payments within base limit", Money(limited))
         << Row("Payments in excess of base", Money(taxable - limited));
    rows << Section("LIABILITIES") << Row("Employer liability", Money(limited * rate.toDouble()))
         << Row("     With full state credit", Money(limited * netRate.toDouble()))
         << Row("Employee liability", Money(Currency()));
    WriteRows(rows, true);
}

void clsFinStmnts::BuildEICStatement(QString& payee, QString& start, QString& end) {
    const QString period = start + " TO " + end;
    const TaxRateDictionary rates = FederalFigures();
    Currency payments, paid;
    try {
        payments = GetSuppPayments({"EIC"}, "EIC", payee, start, end);
        paid = GetTaxablePayments("EIC", payee, start, end);
    } catch (const std::exception& e) {
        LogFailure(QStringLiteral("BuildEICStatement"), e);
    }
    Rows rows = Head("EIC STATEMENT", period, "CREDIT INFORMATION");
    // The three limits are for information and take no part in the amounts below. A figure that
    // the federal file lacks is shown as zero.
    rows << Row("Wage base limit", Money(Figure(rates, "c_EICWageLimit")))
         << Row("Married filing jointly", Money(Figure(rates, "c_EICWageLimitMarried")))
         << Row("Maximum annual payment", Money(Figure(rates, "c_EICLimit")));
    // The setting and the line ask opposite questions, so the answer is turned round: paying EIC
    // in full means that a payment is not limited to the taxes due. Without a settings row the
    // line is left out, since there is no choice to report.
    if (HasTaxSettingsRow()) {
        rows << Row("Limit each payment to taxes due", TaxSettingFlag("EICPayInFull") ? "No" : "Yes");
    }
    rows << Section("PAYMENTS") << Row("Total of payments subject to EIC", Money(payments))
         << Row("Total amount of EIC paid", Money(paid));
    WriteRows(rows, true);
}

// --- User taxes -----------------------------------------------------------------------------------

void clsFinStmnts::BuildUserTaxStatement(QString& taxName, QString& payee, QString& start, QString& end) {
    // Ends without writing any rows, unlike the state statements, which write a short one saying
    // that the tax is not configured.
    if (IsBlank(taxName) || !HasTaxSettingsRow())
        return;
    const QString period = ShortDateOrText(start) + " to " + ShortDateOrText(end);
    // A name no definition holds still stands for its own entries of the journal.
    TaxDefinition def;
    // The slots of a definition are, in order: name, flat amount, wage base, withholding rate,
    // employer rate, employee rate, and the married, single and household allowances. With no
    // matching group in the settings just the name is filled, so the statement shows journal
    // amounts with None for the rates.
    def[0] = taxName.trimmed();
    for (const QStringList& group : ReadListEntries(TaxSetting("OtherWithholdings"), '|', 9))
        if (group.value(0).compare(taxName, Qt::CaseInsensitive) == 0) {
            // All nine slots are copied, the name included, so from here on the tax carries the
            // spelling of its definition. A field missing from the group comes back as an empty
            // text. The first group with the name wins.
            for (int k = 0; k < 9; ++k)
                def[k] = group.value(k);
            break;
        }
    // One filled allowance is enough. The other two are then shown as not specified.
    const bool allowancesGiven = !IsBlank(def[6]) || !IsBlank(def[7]) || !IsBlank(def[8]);
    const std::optional<Currency> base = SlotBase(def[2]);

    Currency taxable, limited, adjusted, withheld;
    try {
        taxable = GetTaxablePayments(def[0], payee, start, end);
        // The amount that the liabilities are worked out on. It begins as all taxable payments,
        // which is right for a tax without a base, and is replaced below when there is one. With
        // 9,000 taxable, a base of 7,000 and no allowances, both limited and adjusted become
        // 7,000, and a rate of 2 percent gives a liability of 140.00.
        adjusted = taxable;
        if (base) {
            const PayeeAmounts perPayee = GetTaxableWagesUpToBase(def[0], *base, payee, start, end);
            limited = SumOf(perPayee);
            adjusted = allowancesGiven ? GetExemptionAdjustedBase(def, perPayee, payee) : limited;
        }
        withheld = GetTaxWithholdings(def[0], payee, start, end);
    } catch (const std::exception& e) {
        LogFailure(QStringLiteral("BuildUserTaxStatement"), e);
    }

    // Blank and unreadable slots look different on the statement: a blank one prints None, an
    // unreadable one a rate of zero.
    auto rateOrNone = [](const QString& slot) { return IsBlank(slot) ? QStringLiteral("None") : Rate(SlotRate(slot)); };
    auto exemption = [](const QString& slot) {
        return IsBlank(slot) ? QStringLiteral("Not specified!") : SlotMoney(slot);
    };
    // Holds adjusted by reference, so it must be called after the amounts are read, as the rows
    // below do.
    auto liability = [&](const QString& slot) {
        return IsBlank(slot) ? Money(Currency()) : Money(SlotRate(slot) * adjusted.toDouble());
    };
    Rows rows = Head(def[0].toUpper() + " STATEMENT", period);
    // Employee liability and employer liability appear twice on this statement, here as rates and
    // further down as amounts. The flat amount is shown for information; the liability lines use
    // the rates alone.
    rows << Row("Withhold flat amount", IsBlank(def[1]) ? QStringLiteral("No") : SlotMoney(def[1]))
         << Row("Wage base", IsBlank(def[2]) ? QStringLiteral("None") : SlotMoney(def[2]))
         << Row("Employee liability", rateOrNone(def[5])) << Row("Withholding rate", rateOrNone(def[3]))
         << Row("Employer liability", rateOrNone(def[4]));
    if (allowancesGiven)
        rows << Spacer() << Row("Exemption Allowance") << Row("     " + MarriedStatus, exemption(def[6]))
             << Row("     " + SingleStatus, exemption(def[7])) << Row("     " + HouseholdStatus, exemption(def[8]));
    rows << Section("PAYMENTS") << Row("Total taxable payments", Money(taxable));
    // Without a base, limited was not filled and is still zero, so an excess line would claim that
    // all taxable payments lie above a limit that does not exist.
    if (base)
        rows << Row("Payments limited by base", Money(limited))
             << Row("Payments in excess of base", Money(taxable - limited))
             << Row("Wage base adjusted by exemptions", Money(adjusted));
    rows << Section("WITHHOLDINGS AND LIABILITIES") << Row("Employee liability", liability(def[5]))
         << Row("Total withholdings", Money(withheld)) << Row("Employer liability", liability(def[4]));
    WriteRows(rows, true);
}

// --- SIT, SDI and SUI -------------------------------------------------------------------------------

void clsFinStmnts::BuildSITStatement(QString& payee, QString& start, QString& end) {
    BuildStateTaxStatement(QStringLiteral("SIT"), payee, start, end);
}
void clsFinStmnts::BuildSDIStatement(QString& payee, QString& start, QString& end) {
    BuildStateTaxStatement(QStringLiteral("SDI"), payee, start, end);
}
void clsFinStmnts::BuildSUIStatement(QString& payee, QString& start, QString& end) {
    BuildStateTaxStatement(QStringLiteral("SUI"), payee, start, end);
}

// The three state taxes share this body. The tax code serves as the name of the journal entries,
// as the start of the setting names and as part of the title. SIT takes its own branches because
// it has one rate, no wage base and no employer share.
void clsFinStmnts::BuildStateTaxStatement(const QString& tax, QString& payee, QString& start, QString& end) {
    const QString period = start + " TO " + end;
    // Checked before any setting is read. The user gets a message, and a short statement is still
    // written, so the output shows this tax and period and not an earlier result.
    if (!HasTaxSettingsRow()) {
        const QStringList lines = {"Unable to print " + tax + " statement.",
                                   QString(),
                                   "The " + tax + " statement cannot be displayed   ",
                                   QString(),
                                   "because the tax has not been",
                                   "configured.",
                                   QString(),
                                   "Use the Tax Settings dialog to configure",
                                   "the tax and try again."};
        vb::MsgBox(lines.join("\r\n") + "\r\n\r\n", vb::vbExclamation);
        WriteRows({Row(tax + " STATEMENT"), Row(period), Spacer(), Row("Tax not configured.")}, false);
        return;
    }
    const bool sit = tax == QLatin1String("SIT");
    const bool sui = tax == QLatin1String("SUI");
    QString state, reportingNumber, designatedName;
    // These three texts feed the FUTA Credit section, which belongs to SUI alone; for the other
    // taxes they stay empty and are not printed.
    if (sui) {
        state = TaxSetting("SUIState");
        designatedName = TaxSetting("SUIWithholdingName");
        reportingNumber = TaxSetting("SUIReportingNumber");
    }
    TaxDefinition def;
    def[0] = tax;
    bool useExemptions = true;
    if (sit) {
        // The one SIT rate fills both the withholding and the employee slot. Slot 2 stays blank,
        // which is what makes the wage base read as none further down.
        def[3] = TaxSetting("SITRate");
        def[4] = QStringLiteral("0");
        def[5] = TaxSetting("SITRate");
    } else {
        // The setting names are built from the tax code, so SDI reads SDIBase, SDIWithholding and
        // so on. Renaming a setting means keeping the same ending for both SDI and SUI.
        def[2] = TaxSetting(tax + "Base");
        def[3] = TaxSetting(tax + "Withholding");
        def[4] = TaxSetting(tax + "EmployerRate");
        def[5] = TaxSetting(tax + "EmployeeRate");
        useExemptions = TaxSettingFlag(tax + "UseExemptions");
    }
    // With exemptions switched off the slots stay blank even if the settings hold amounts, so
    // allowancesGiven turns false and the allowance rows disappear. SIT has no such switch and
    // reads its allowances each time.
    if (useExemptions) {
        def[6] = TaxSetting(tax + "Married");
        def[7] = TaxSetting(tax + "Single");
        def[8] = TaxSetting(tax + "Household");
    }
    const bool allowancesGiven = !IsBlank(def[6]) || !IsBlank(def[7]) || !IsBlank(def[8]);
    const std::optional<Currency> base = SlotBase(def[2]);

    Currency taxable, limited, adjusted, withheld;
    try {
        taxable = GetTaxablePayments(tax, payee, start, end);
        adjusted = taxable;
        // SIT applies the allowances to each payee's full taxable payments, as it has no base to
        // limit them first. SDI and SUI limit the wages first and then reduce what is left. If
        // neither branch applies, adjusted keeps the full taxable amount.
        if (sit) {
            if (allowancesGiven)
                adjusted = GetExemptionAdjustedBase(def, GetTaxablePaymentsByPayee(tax, payee, start, end), payee);
        } else if (base) {
            const PayeeAmounts perPayee = GetTaxableWagesUpToBase(tax, *base, payee, start, end);
            limited = SumOf(perPayee);
            adjusted = useExemptions ? GetExemptionAdjustedBase(def, perPayee, payee) : limited;
        }
        withheld = GetTaxWithholdings(tax, payee, start, end);
    } catch (const std::exception& e) {
        // The name is put together to match the public method that was called, such as
        // BuildSDIStatement, so the log tells the three taxes apart.
        LogFailure("Build" + tax + "Statement", e);
    }

    // A blank slot counts as a rate of zero here and prints a zero amount. A slot of 5 with an
    // adjusted base of 2,000.00 gives 0.05 times 2,000.00, or 100.00.
    auto liability = [&](const QString& slot) { return Money(SlotRate(slot) * adjusted.toDouble()); };
    Rows rows = Head(sit ? QStringLiteral("STATE INCOME TAX STATEMENT") : tax + " STATEMENT", period);
    rows << Row("Wage base limit: ", sit || IsBlank(def[2]) ? QStringLiteral("None") : SlotMoney(def[2]))
         << Row("Wage base reduced by exemptions: ", allowancesGiven ? "Yes" : "No");
    // SIT writes its employer rate as a plain zero, while the others show the rate from their
    // settings.
    if (sit)
        rows << Row("Tax rate:", Rate(SlotRate(def[3]))) << Row("Employer tax rate", Rate(0.0))
             << Row("Employee tax rate", Rate(SlotRate(def[5])));
    else
        rows << Row("Employee tax rate", Rate(SlotRate(def[5]))) << Row("Withholding rate:", Rate(SlotRate(def[3])))
             << Row("Employer tax rate", Rate(SlotRate(def[4])));
    if (allowancesGiven) {
        auto exemption = [](const QString& slot) {
            return IsBlank(slot) ? QStringLiteral("Not specified!") : SlotMoney(slot);
        };
        rows << Row("Exemption allowances") << Row("     Married", exemption(def[6]))
             << Row("     Single", exemption(def[7])) << Row("     Head of household", exemption(def[8]));
    }
    rows << Spacer();
    if (sui)
        rows << Row("FUTA Credit") << Spacer() << Row("Contributions paid to", state)
             << Row("State reporting number", reportingNumber) << Row("Designated SUI tax name", designatedName)
             << Spacer();
    rows << Row("PAYMENTS") << Spacer() << Row("Total taxable payments", Money(taxable));
    // SIT has one line here, since there is no base to split its payments by. For SDI and SUI the
    // lines appear when a base could be read; otherwise limited is still zero and the excess would
    // be misleading.
    if (sit)
        rows << Row("Wage base adjusted by exemptions", Money(adjusted));
    else if (base)
        rows << Row("Payments limited by base", Money(limited))
             << Row("Payments in excess of base", Money(taxable - limited))
             << Row("Wage base adjusted by exemptions", Money(adjusted));
    rows << Spacer();
    // The employer's SIT liability is a fixed zero. For SDI and SUI both liabilities use the same
    // adjusted base and differ by their rate slots, 5 for the employee and 4 for the employer.
    if (sit)
        rows << Row("WITHHOLDINGS & LIABILITIES") << Spacer() << Row("Total withholdings", Money(withheld))
             << Row("Employee liability", liability(def[5])) << Row("Employer liability", Money(Currency()));
    else
        rows << Row("WITHHOLDINGS AND LIABILITIES") << Spacer() << Row("Employee liability", liability(def[5]))
             << Row("Total withholdings", Money(withheld)) << Row("Employer liability", liability(def[4]));
    WriteRows(rows, true);
}
