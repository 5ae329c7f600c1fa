// The employer tax-form worksheets: Form 1040 Schedule H, Form 940EZ, Form 940 and
// Form 941. Each follows one edition of its form (named in its closing note) and
// leaves to the user what the journal cannot tell: deposits, the state credit and
// the yes-or-no questions.
#include "model/payroll/finstmnts.h"

#include "model/payroll/finstmntsinternal.h"

using modProbDomainFinancial::SameName;
using modProbDomainFinancial::ShortDateText;
using modValidation::IsBlank;
using vb::Currency;
using vb::Date;
using namespace modFinStmnts;
using namespace modFinStmnts::detail;

namespace {

// The notes open with a spacer row, so each call sets its block apart from whatever stands above
// it. The texts go into the description column and the amount column keeps Row's default single
// space. Long notes are broken by hand into short strings, one row for each.
QList<QStringList> Notes(const QStringList& lines) {
    QList<QStringList> rows{Spacer()};
    for (const QString& line : lines)
        rows << Row(line);
    return rows;
}

// The amount of every entry of a tax in one field (1 withheld, 2 liability); a blank
// or unreadable field adds nothing.
Currency EntryAmounts(const QList<QStringList>& entries, const QString& tax, int field) {
    // The sum starts at zero and takes each entry whose name matches as a whole, any case, so a
    // tax listed twice on one check counts twice. For an entry of FIT, 50.00 and 0, field 1 adds
    // 50.00 and field 2 adds nothing.
    Currency sum;
    for (const QStringList& entry : entries)
        if (SameName(entry.value(0), tax))
            sum += ListAmount(entry.value(field)).value_or(Currency());
    return sum;
}

// State unemployment texts of Tax Settings.
struct StateUnemployment {
    // The worksheets print state and reportingNumber as they are. taxName does more: it is the
    // entry name by which contributions are found in each check's tax list, so with a blank
    // taxName the contributions line stays at zero.
    QString state, reportingNumber, taxName;
};

// Gives a blank setting the same single space that Row uses for an amount column without a figure.
QString BlankAsSpace(const QString& text) {
    return IsBlank(text) ? QStringLiteral(" ") : text;
}

// Social Security, Medicare, FIT and EIC of the rows of a range, as the 941 counts them.
struct FederalTotals {
    // The amounts are kept at full precision while rows are added and are brought to the cent
    // afterwards by the callers. ssWages and ssTips share one wage base for each payee, while
    // compensation and medicare take a check's whole pay.
    Currency compensation, fit, ssWages, ssTips, medicare, eic;
    // Distinct payee names, compared without regard to case; the size of this list is the employee
    // count of the 941.
    QStringList employees;
};

} // namespace

// --- FUTA wages of the annual forms ------------------------------------------------------------

Currency clsFinStmnts::GetFUTAWagesOverBase(const TaxRateDictionary& rates, QString& payee, QString& start,
                                            QString& end) {
    // The range is split by year before anything is compared, because the base starts anew each
    // January. With a base of 7,000, a payee paid 9,000 in one year and 6,000 in the next has an
    // excess of 2,000; taken as one sum, 15,000 would give 8,000. A missing c_FUTABase figure
    // reads as 0, and then every positive payment counts as excess.
    const Currency base = Figure(rates, QStringLiteral("c_FUTABase"));
    Currency excess;
    // Each calendar year of the range against its own base.
    for (auto [from, to] : YearParts(start, end))
        for (const PayeeAmount& paid : GetTaxablePaymentsByPayee(QStringLiteral("FUTA"), payee, from, to))
            if (paid.amount > base)
                excess += paid.amount - base;
    return excess;
}

// The counterpart of GetFUTAWagesOverBase: the part of the wages that is taxed. Schedule H calls
// it for its whole range and GetQuarterlyFUTALiabilities for one quarter at a time, so both follow
// the same rule for the base.
Currency clsFinStmnts::GetFUTAWagesUpToBase(const TaxRateDictionary& rates, QString& payee, QString& start,
                                            QString& end) {
    return SumOf(GetTaxableWagesUpToBase(QStringLiteral("FUTA"), Figure(rates, QStringLiteral("c_FUTABase")), payee,
                                         start, end));
}

// Works out the four quarters of the calendar year in which start falls. The end of the
// worksheet's range plays no part, so a range that starts in July still gets all four quarters of
// that year. The caller picks the rate; both 940 worksheets pass the one with the state credit.
std::array<Currency, 4> clsFinStmnts::GetQuarterlyFUTALiabilities(const TaxRateDictionary& rates, QString& payee,
                                                                  const QString& start, Currency rate) {
    // The braces set all four amounts to zero, which is also what a start text that is no date
    // returns.
    std::array<Currency, 4> quarters{};
    const std::optional<Date> first = DayOf(start);
    if (!first)
        return quarters;
    const int year = vb::Year(*first);
    for (int q = 0; q < 4; ++q) {
        QString from = ShortDateText(vb::DateSerial(year, q * 3 + 1, 1));
        // Day 0 of a month is the last day of the month before it. For q = 0 this is month 4, day
        // 0, or March 31; for q = 3 it is month 13, day 0, which DateSerial carries over to
        // December 31.
        QString to = ShortDateText(vb::DateSerial(year, q * 3 + 4, 0));
        // GetFUTAWagesUpToBase takes its texts by non-const reference, so each quarter gets its
        // own copy and the caller's payee stays as it was for the next one.
        QString p = payee;
        // The wages go to the cent before the rate is applied, and the product is rounded once.
        // Wages of 7,000.00 at a rate of 0.008 give 56.00.
        quarters[q] = TaxLine(AsShown(GetFUTAWagesUpToBase(rates, p, from, to)), rate);
    }
    return quarters;
}

// --- Form 1040 Schedule H ----------------------------------------------------------------------------

void clsFinStmnts::BuildScheduleHWorksheet(QString& payee, QString& start, QString& end) {
    // Gathers all amounts in one pass over the journal, adds the FUTA wages from a separate
    // reading, rounds everything to the cent and then builds the rows. The figures and settings
    // are read once before the pass, so every check is measured by the same ones.
    const TaxRateDictionary rates = FederalFigures();
    const Currency rSS = Figure(rates, "c_SSRate");
    const Currency rM = Figure(rates, "c_MedicareRate");
    const Currency rF = Figure(rates, "c_FUTARateWithCredit");
    const StateUnemployment sui{TaxSetting("SUIState"), TaxSetting("SUIReportingNumber"),
                                TaxSetting("SUIWithholdingName")};
    // These live outside the try block so that the worksheet can still be written after a failure.
    // A step that was not reached leaves its amount at zero; futaWages is read last and so is the
    // first to stay that way.
    Currency ssWages, medicare, fit, eic, contributions, futaWages;
    try {
        ForEachJournalRow(payee, start, end, [&](dao::Recordset& row) {
            const QList<QStringList> entries = TaxEntries(row);
            // Gross pay less EIC, or nothing when either field holds no value. Such a row adds no
            // wages below, yet its FIT, EIC and contributions still count.
            const std::optional<Currency> payments = PaymentsOf(row);
            // Social Security wages are limited by a yearly base, so each check is measured on its
            // own by payee, date and id. Medicare has no such limit here and takes the whole
            // payment.
            if (payments && IsSubjectTo(entries, "Soc. Sec.")) {
                QString p = TextField(row, "Payee");
                QString d = ShortDateText(row.Get("Date").toDate());
                ssWages += GetSSTaxableAmount(rates, p, d, *payments, row.Get("id").toLong());
            }
            if (payments && IsSubjectTo(entries, "Medicare"))
                medicare += *payments;
            fit += EntryAmounts(entries, "FIT", 1);
            eic += MoneyOrZero(row, "eic_pay");
            // The employer's own contributions: the forms leave out what employees paid.
            if (!IsBlank(sui.taxName))
                contributions += EntryAmounts(entries, sui.taxName, 2);
        });
        // The base is each calendar year's, after the wages paid earlier that year.
        futaWages = GetFUTAWagesUpToBase(rates, payee, start, end);
    } catch (const std::exception& e) {
        LogFailure(QStringLiteral("BuildScheduleHWorksheet"), e);
    }
    // Every line to the cent as shown; the lines built from others use those cents, a
    // tax line its wage line times the rate rounded once, as the paper form does.
    ssWages = AsShown(ssWages);
    // Without this step the lines might not add up as printed: two amounts of 10.004 each show as
    // 10.00, but their unrounded sum would show as 20.01.
    medicare = AsShown(medicare);
    fit = AsShown(fit);
    eic = AsShown(eic);
    contributions = AsShown(contributions);
    futaWages = AsShown(futaWages);
    const Currency sst = TaxLine(ssWages, rSS);
    const Currency mt = TaxLine(medicare, rM);
    const Currency ft = TaxLine(futaWages, rF);
    // EIC paid out in advance is taken off the taxes owed. With taxes of 124.00 and 29.00, FIT of
    // 50.00 and EIC of 20.00 the net is 183.00. It goes below zero when EIC is the larger, and
    // nothing here stops it at zero.
    const Currency net = sst + mt + fit - eic;

    // From here on nothing is read from the journal; the rows use the rounded amounts above.
    // Yes/No marks a question the user answers by hand.
    Rows rows{Row("FORM 1040 SCHEDULE H"), Row(start + " TO " + end)};
    rows << Spacer() << Row("FICA AND FIT TAXES") << Spacer();
    rows << Row("Soc. Sec. wages.", Money(ssWages)) << Row("Soc. Sec. taxes.", Money(sst))
         << Row("Medicare wages.", Money(medicare)) << Row("Medicare taxes.", Money(mt))
         << Row("FIT withheld.", Money(fit)) << Row("Total Soc. Sec., Medicare, FIT taxes.", Money(sst + mt + fit))
         << Row("EIC payments.", Money(eic)) << Row("Net taxes.", Money(net))
         << Row("Total cash wages of $1,000 or more in any")
         << Row("     calendar quarter of this or last year?", "Yes/No");
    rows << Spacer() << Row("FEDERAL UNEMPLOYMENT TAX") << Spacer();
    rows << Row("All SUI paid to one state?", "Yes/No")
         << Row("All previous year SUI taxes paid by deadline?", "Yes/No")
         << Row("All FUTA wages subject to SUI tax?", "Yes/No") << Row("SUI state name?", sui.state)
         << Row("State reporting number.", sui.reportingNumber)
         << Row("Contributions paid to SUI fund.", Money(contributions))
         << Row("Wages subject to FUTA.", Money(futaWages)) << Row("FUTA tax.", Money(ft)) << Row("State SUI data.")
         << Row("      Compute separately...");
    rows << Spacer() << Row("TOTAL HOUSEHOLD EMPLOYMENT TAXES") << Spacer();
    // The net taxes are repeated from the first section so that the household total, net + ft, can
    // be followed on the lines just above it.
    rows << Row("Net taxes.", Money(net)) << Row("FUTA tax plus net taxes.", Money(net + ft))
         << Row("Required to file form 1040?", "Yes/No");
    rows << Spacer() << Row("ADDRESS AND SIGNATURE") << Spacer();
    rows << Row("Not required if filing") << Row("form 1040.");
    rows << Notes({"Note: See Schedule H", "Instructions for help."});
    rows << Notes({"Note: Rows follow the 2010", "edition of Schedule H; later", "editions number lines differently."});
    WriteRows(rows, true);
}

// --- Form 940EZ and Form 940 ----------------------------------------------------------------------------

void clsFinStmnts::BuildForm940EZWorksheet(QString& payee, QString& start, QString& end) {
    // One pass over the journal collects the payments and the state contributions; the excess over
    // the base and the quarters come from separate readings afterwards. The tax at the reduced
    // rate is then worked out from the rounded lines, in the order in which the form subtracts
    // them.
    const TaxRateDictionary rates = FederalFigures();
    const Currency rate = Figure(rates, "c_FUTARateWithCredit");
    const StateUnemployment sui{TaxSetting("SUIState"), TaxSetting("SUIReportingNumber"),
                                TaxSetting("SUIWithholdingName")};
    Currency payments, contributions, excess;
    std::array<Currency, 4> quarters{};
    try {
        ForEachJournalRow(payee, start, end, [&](dao::Recordset& row) {
            const QList<QStringList> entries = TaxEntries(row);
            // A check counts toward the total payments when its list holds a FUTA entry, whatever
            // the amounts in that entry are. One without a usable gross_pay or eic_pay value adds
            // zero.
            if (IsSubjectTo(entries, "FUTA"))
                payments += PaymentsOf(row).value_or(Currency());
            // As in Schedule H, field 2 of the entry is read, the employer's liability, and not
            // field 1, which holds what was withheld from the employee.
            if (!IsBlank(sui.taxName))
                contributions += EntryAmounts(entries, sui.taxName, 2);
        });
        excess = GetFUTAWagesOverBase(rates, payee, start, end);
        quarters = GetQuarterlyFUTALiabilities(rates, payee, start, rate);
    } catch (const std::exception& e) {
        LogFailure(QStringLiteral("BuildForm940EZWorksheet"), e);
    }
    payments = AsShown(payments);
    contributions = AsShown(contributions);
    excess = AsShown(excess);
    // Stays at zero, but is kept as an amount of its own because the form has a line for it and
    // subtracts it.
    const Currency exempt;
    // Payments of 9,000.00 with an excess of 2,000.00 leave 7,000.00 taxable, which at a rate of
    // 0.008 is a tax of 56.00.
    const Currency taxable = payments - exempt - excess;
    const Currency tax = TaxLine(taxable, rate);

    Rows rows{Row("FORM 940EZ"), Row(start + " TO " + end), Spacer()};
    rows << Row("Contributions to SUI fund.", Money(contributions))
         << Row("The state name where you pay UI contributions.", BlankAsSpace(sui.state))
         << Row("The state UI reporting number.", BlankAsSpace(sui.reportingNumber));
    rows << Spacer() << Row("TAXABLE WAGES AND FUTA TAX") << Spacer();
    rows << Row("Total payments for services.", Money(payments)) << Row("Exempt payments.", Money(exempt))
         << Row("Pay greater than 7K per employee.", Money(excess))
         << Row("Total of exempt and excess payments.", Money(exempt + excess))
         << Row("Total payments less exempt and excess payments.", Money(taxable))
         << Row("Taxable wages x " + rate.toPlainString() + ").", Money(tax)) << Row("Total deposits for the year.")
         << Row("     Compute separately...")
         << Row("FUTA tax less deposits for year (" + Money(tax) + " - deposits)...")
         << Row("Overpayment (deposits - " + Money(tax) + ")...");
    rows << Spacer() << Row("QUARTERLY TAX LIABILITY.") << Spacer();
    // The year's total adds the four rounded quarters. It is worked out apart from the tax line
    // above, which rounds the year's wages once, so the two can differ by a cent or so.
    rows << Row("First Quarter.", Money(quarters[0])) << Row("Second Quarter.", Money(quarters[1]))
         << Row("Third Quarter.", Money(quarters[2])) << Row("Fourth Quarter.", Money(quarters[3]))
         << Row("Total for year.", Money(quarters[0] + quarters[1] + quarters[2] + quarters[3]));
    // The year's tax decides, not the quarters: 99.99 gets the note and 100.00 does not.
    if (tax < Currency::fromUnits(100))
        rows << Notes({"Note: Quarterly", "liability may not be required."});
    rows << Notes({"Note: See Form 940EZ", "Instructions for", "help."});
    rows << Notes({"Note: Rows follow Form 940-EZ", "of 2005, its last edition; for", "later years file Form 940."});
    WriteRows(rows, true);
}

// Follows the same path as the 940EZ but reads no state settings, since the table for the state
// credit is left to the user. It shows the full tax and the largest credit as separate lines
// instead of one tax at the reduced rate.
void clsFinStmnts::BuildForm940Worksheet(QString& payee, QString& start, QString& end) {
    const TaxRateDictionary rates = FederalFigures();
    // Three rates with separate uses: rF for the full tax line, rC for the largest possible credit
    // and rW, the rate after the credit, for the quarters. For rates of 0.062, 0.054 and 0.008,
    // taxable wages of 7,000.00 give 434.00, 378.00 and 56.00.
    const Currency rF = Figure(rates, "c_FUTARate");
    const Currency rC = Figure(rates, "c_FUTAStateCredit");
    const Currency rW = Figure(rates, "c_FUTARateWithCredit");
    Currency payments, excess;
    std::array<Currency, 4> quarters{};
    try {
        ForEachJournalRow(payee, start, end, [&](dao::Recordset& row) {
            if (IsSubjectTo(TaxEntries(row), "FUTA"))
                payments += PaymentsOf(row).value_or(Currency());
        });
        excess = GetFUTAWagesOverBase(rates, payee, start, end);
        quarters = GetQuarterlyFUTALiabilities(rates, payee, start, rW);
    } catch (const std::exception& e) {
        LogFailure(QStringLiteral("BuildForm940Worksheet"), e);
    }
    // The excess and the payments are rounded before the subtraction, so the taxable line equals
    // the difference of the lines printed above it.
    payments = AsShown(payments);
    excess = AsShown(excess);
    const Currency exempt;
    const Currency taxable = payments - (exempt + excess);

    Rows rows{Row("FORM 940"), Row(start + " TO " + end)};
    rows << Spacer() << Row("COMPUTATION OF TAXABLE WAGES") << Spacer();
    rows << Row("Total payments.", Money(payments)) << Row("Total exempt payments.", Money(exempt))
         << Row("Payments greater than 7K per employee.", Money(excess))
         << Row("Total of exempt and excess payments.", Money(exempt + excess))
         << Row("Total payments less exempt and excess.", Money(taxable));
    rows << Spacer() << Row("TAX DUE OR REFUND") << Spacer();
    rows << Row("FUTA tax (taxable wages x " + rF.toPlainString() + ").", Money(TaxLine(taxable, rF)))
         << Row("Maximum credit (taxable wages x " + rC.toPlainString() + ").", Money(TaxLine(taxable, rC)))
         << Row("Computation of state credit.") << Row("Tip: Use statements for your") << Row("SUI taxes to complete")
         << Row("this table.") << Row("State credit totals (total of cols h and i).")
         << Row("Add totals of cols h and i.") << Spacer() << Row("Compute deposits, overpayments,")
         << Row("and balances separately.");
    rows << Spacer() << Row("QUARTERLY TAX LIABILITY") << Spacer();
    rows << Row("First Quarter.", Money(quarters[0])) << Row("Second Quarter.", Money(quarters[1]))
         << Row("Third Quarter.", Money(quarters[2])) << Row("Fourth Quarter.", Money(quarters[3]))
         << Row("Total for year.", Money(quarters[0] + quarters[1] + quarters[2] + quarters[3]));
    rows << Notes({"Note: Quarterly", "liability may not be", "required. See Form 940", "Instructions for", "help."});
    rows << Notes({"Note: Rows follow the 2005", "edition of Form 940; later", "editions number lines differently."});
    WriteRows(rows, true);
}

// --- Form 941 -------------------------------------------------------------------------------------------------

namespace {

// Tells whether a check counts for the 941's employee number and compensation. One matching entry
// is enough, and its amounts do not matter.
bool IsFederalRow(const QList<QStringList>& entries) {
    for (const QString tax : {"FIT", "Soc. Sec.", "Medicare", "FUTA"})
        if (IsSubjectTo(entries, tax))
            return true;
    return false;
}

} // namespace

// Reads the rows of a range into the 941's totals. A Social Security row splits its pay
// into wages and the payments named exactly Tip or Tips; each part is measured against
// the base after the ones before it.
static void AddForm941Row(clsFinStmnts& self, const TaxRateDictionary& rates, dao::Recordset& row, FederalTotals& t) {
    const QList<QStringList> entries = TaxEntries(row);
    const std::optional<Currency> payments = PaymentsOf(row);
    const QString payee = TextField(row, "Payee");
    if (IsFederalRow(entries)) {
        // Names that differ in case alone are one employee: Pat and PAT count once. A payee is
        // counted even when the check has no usable payment.
        if (!t.employees.contains(payee, Qt::CaseInsensitive))
            t.employees << payee;
        if (payments)
            t.compensation += *payments;
    }
    if (IsSubjectTo(entries, "Soc. Sec.")) {
        // The tips are collected before anything is measured, because the wage part is the payment
        // less all of them. A tip whose amount cannot be read is left out of both the list and the
        // sum, so it stays in the wages.
        QList<Currency> tips;
        Currency tipTotal;
        for (const QStringList& entry : SupplementalEntries(row))
            if (NameIn(entry.value(0), kTipNames))
                if (const std::optional<Currency> tip = ListAmount(entry.value(1))) {
                    tips << *tip;
                    tipTotal += *tip;
                }
        const qint64 id = row.Get("id").toLong();
        const QString date = ShortDateText(row.Get("Date").toDate());
        // How much of this check has been measured so far. It is handed on with each tip, so that
        // a tip is placed after the wages and after the tips before it. A payment of 1,000 with
        // tips of 80 and 20 measures 900 first, then 80 after 900, then 20 after 980. When the
        // base runs out within a check, the wages have used it first.
        Currency measured;
        if (payments) {
            QString p = payee, d = date;
            measured = *payments - tipTotal;
            t.ssWages += self.GetSSTaxableAmount(rates, p, d, measured, id);
        }
        for (const Currency& tip : tips) {
            // Fresh copies for each call, so that every part of the check is measured with the
            // same payee and date.
            QString p = payee, d = date;
            t.ssTips += self.GetSSTaxableAmount(rates, p, d, tip, id, measured);
            measured += tip;
        }
    }
    if (payments && IsSubjectTo(entries, "Medicare"))
        t.medicare += *payments;
    t.fit += EntryAmounts(entries, "FIT", 1);
    t.eic += MoneyOrZero(row, "eic_pay");
}

// The net liability of one range, which BuildForm941Worksheet asks for month by month. carried is
// zero or the negative amount left from the month before, so adding it lowers this month's result:
// 200.00 of taxes after a carried -50.00 gives 150.00. A negative result is returned as it is and
// the caller decides what to do with it; errors also go to the caller.
Currency clsFinStmnts::GetNetTaxLiability(const TaxRateDictionary& rates, QString& payee, QString& start, QString& end,
                                          const Currency& carried) {
    FederalTotals t;
    ForEachJournalRow(payee, start, end, [&](dao::Recordset& row) { AddForm941Row(*this, rates, row, t); });
    // The month's line as the quarter's lines add up: each amount to the cent first.
    const Currency rSS = Figure(rates, "c_SSRate");
    const Currency rM = Figure(rates, "c_MedicareRate");
    return TaxLine(AsShown(t.ssWages), rSS) + TaxLine(AsShown(t.ssTips), rSS) +
           TaxLine(AsShown(t.medicare), rM) + AsShown(t.fit) - AsShown(t.eic) + carried;
}

// Reads the whole range once for the form's lines, then reads it again month by month for the
// summary. Both readings go through AddForm941Row, so a change to how a check is counted reaches
// the quarter and the months together.
void clsFinStmnts::BuildForm941Worksheet(QString& payee, QString& start, QString& end) {
    const TaxRateDictionary rates = FederalFigures();
    const Currency rSS = Figure(rates, "c_SSRate");
    const Currency rM = Figure(rates, "c_MedicareRate");
    FederalTotals t;
    // Set when the main reading breaks off. The monthly readings are then skipped, though the
    // worksheet is still written with a total row of zero.
    bool failed = false;
    try {
        ForEachJournalRow(payee, start, end, [&](dao::Recordset& row) { AddForm941Row(*this, rates, row, t); });
    } catch (const std::exception& e) {
        LogFailure(QStringLiteral("BuildForm941Worksheet"), e);
        failed = true;
    }
    // Rounds the six totals in place through pointers. GetNetTaxLiability rounds its amounts in
    // the same way, so a month and the quarter follow one rule.
    for (Currency* amount : {&t.compensation, &t.fit, &t.ssWages, &t.ssTips, &t.medicare, &t.eic})
        *amount = AsShown(*amount);
    const Currency ssw = TaxLine(t.ssWages, rSS);
    const Currency sst = TaxLine(t.ssTips, rSS);
    const Currency med = TaxLine(t.medicare, rM);
    const Currency taxes = ssw + sst + med;
    const Currency net = t.fit + taxes - t.eic;

    Rows rows{Row("FORM 941"), Row(start + " TO " + end), Spacer()};
    // The adjustment lines are fixed at zero, which is why the adjusted FIT and the total less
    // adjustment repeat the figures above them. Anyone filling in a real adjustment must carry it
    // through the lines below by hand.
    rows << Row("Number of employees.", QString::number(t.employees.size()))
         << Row("Total compensation.", Money(t.compensation)) << Row("Total income tax withheld.", Money(t.fit))
         << Row("Withholding adjustment for previous quarter.", Money(Currency()))
         << Row("     Assumed $0.00", Money(Currency())) << Row("Adjusted total FIT withholding.", Money(t.fit))
         << Row("Taxable Soc. Sec. wages.", Money(t.ssWages))
         << Row("Taxable wages  x " + rSS.toPlainString() + ".", Money(ssw))
         << Row("Taxable Soc. Sec. tips.", Money(t.ssTips))
         << Row("Taxable tips x " + rSS.toPlainString() + ".", Money(sst))
         << Row("Taxable Medicare wages and tips.", Money(t.medicare))
         << Row("Taxable wages and tips x " + rM.toPlainString() + ".", Money(med))
         << Row("Total Soc. Sec. and Medicare taxes.", Money(taxes))
         << Row("Adjustment of Soc. Sec. and medicare taxes.", Money(Currency()))
         << Row("     Assumed $0.00", Money(Currency())) << Row("Total taxes less adjustment.", Money(taxes))
         << Row("Total taxes.", Money(t.fit + taxes)) << Row("EIC Payments to employees.", Money(t.eic))
         << Row("Total taxes less EIC payments.", Money(net)) << Row("Total deposits for quarter.")
         << Row("      Compute separately.") << Row("Balance due") << Row("      Compute separately.")
         << Row("Overpayment") << Row("      Compute separately.") << Row("Monthly summary.");

    // Whole months from the start date's month through the end date's month; a month's
    // negative liability is shown as nothing and carried into the next month.
    Currency carried, total;
    const std::optional<Date> first = DayOf(start);
    const std::optional<Date> last = DayOf(end);
    if (first && last && !failed) {
        // Year and month become one running number, so months compare correctly across a new year:
        // December 2009 is 24120 and January 2010 is 24121. An end before the start's month makes
        // the loop run zero times.
        const int lastMonth = vb::Year(*last) * 12 + vb::Month(*last);
        try {
            // Starting on day 1 keeps DateAdd on the first of each month. The months are whole
            // ones, so a range that begins or ends in mid-month has checks in the summary that the
            // lines above do not count.
            for (Date month = vb::DateSerial(vb::Year(*first), vb::Month(*first), 1);
                 vb::Year(month) * 12 + vb::Month(month) <= lastMonth; month = vb::DateAdd("m", 1, month)) {
                QString p = payee;
                QString from = ShortDateText(month);
                QString to = ShortDateText(vb::DateSerial(vb::Year(month), vb::Month(month) + 1, 0));
                Currency liability = GetNetTaxLiability(rates, p, from, to, carried);
                // Months of 100.00, -30.00 and 50.00 print as 100.00, 0.00 and 20.00, a total of
                // 120.00, which equals their net. The reset to zero in the other branch matters:
                // without it the -30.00 would be taken off again in every later month.
                if (liability < Currency()) {
                    carried = liability;
                    liability = Currency();
                } else {
                    carried = Currency();
                }
                rows << Row("     " + vb::FormatDate(month, "mmmm yyyy"), Money(liability));
                total += liability;
            }
        } catch (const std::exception& e) {
            LogFailure(QStringLiteral("GetNetTaxLiability"), e);
        }
    }
    rows << Row("Total for period", Money(total));

    // Something is left when the last month ended below zero. Months of 100.00 and -30.00 total
    // 100.00 against a net of 70.00, and this note reports the missing -30.00.
    if (carried != Currency())
        rows << Notes({"Note: There is a remaining", "adjustment of " + Money(carried) + " for", "next quarter."});
    const bool monthly = net < Currency::fromUnits(2500);
    // The two can part for a negative month left over at the end, for a range that does not cover
    // whole months, or for cents: Medicare wages of 100.10 in each of three months at 0.029 give
    // 2.90 three times, or 8.70, while the quarter's 300.30 gives 8.71.
    const bool differing = total != net;
    if (monthly)
        rows << Notes({"Note: Monthly summary", "may not be required."});
    if (differing)
        rows << Notes({"Note: Some totals", "may differ with negative net", "taxes in a previous month."});
    if (monthly || differing)
        rows << Notes({"Note: See Form 941", "Instructions for", "help."});
    rows << Notes({"Note: Rows follow Form 941", "(Rev. January 2004); later", "editions number lines differently."});
    WriteRows(rows, true);
}
