// The checks of the state tax entries: the first fault, its tab and its box.
#include "model/payroll/statetaxchecks.h"

#include <gtest/gtest.h>

using namespace modTaxSettings;
using R = StateTaxRule;

namespace {

// An entry set with its default values. The first case passes it unchanged, so the defaults must
// hold no fault, and a pay period must count as chosen in them.
StateTaxEntries Blank() {
    return StateTaxEntries{};
}

// One row: fill edits a blank entry set, and rule is the fault expected first, or empty when the
// entries must pass. The tab and box are compared only when a fault is expected, so passing rows
// leave them at their defaults. The text in what labels a failure.
struct Case {
    const char* what;
    std::function<void(StateTaxEntries&)> fill;
    std::optional<R> rule;
    int tab = 0;
    const char* box = "";
};

} // namespace

TEST(StateTaxChecks, FirstFaultInOrder) {
    const Case cases[] = {
        {"new row passes", [](StateTaxEntries&) {}, std::nullopt},
        {"no period",
         [](StateTaxEntries& e) {
             // Two faults at once: the rate is no number either, but the missing pay period has to
             // be the one reported.
             e.periodChosen = false;
             e.sitRate = "x";
         },
         R::NoPayPeriod, 1, "lst(0)"},
        {"SIT rate without allowances", [](StateTaxEntries& e) { e.sitRate = "7.25"; }, R::SITSingleAllowance, 2,
         "qvtxt(21)"},
        {"SIT rate with zero allowances",
         [](StateTaxEntries& e) {
             // A typed "0" counts as an allowance given. The row above has the same rate with its
             // allowances left blank and is refused.
             e.sitRate = "7.25";
             e.sitSingle = e.sitMarried = e.sitHousehold = "0";
         },
         std::nullopt},
        {"SIT rate 100",
         [](StateTaxEntries& e) {
             // The upper limit itself is refused: 100 fails, while 99.9999 further down passes.
             e.sitRate = "100";
             e.sitSingle = e.sitMarried = e.sitHousehold = "0";
         },
         R::SITRateTooHigh, 2, "qvtxt(7)"},
        {"SIT rate 150% is no hundredth",
         [](StateTaxEntries& e) {
             // The percent sign must not divide by a hundred. Read as 1.5 this would pass; read as
             // 150 it is too high.
             e.sitRate = "150%";
             e.sitSingle = e.sitMarried = e.sitHousehold = "0";
         },
         R::SITRateTooHigh, 2, "qvtxt(7)"},
        {"SIT rate 7.25% as typed",
         [](StateTaxEntries& e) {
             // The counterpart to 150%: a trailing percent sign is accepted when the number before
             // it is in range.
             e.sitRate = "7.25%";
             e.sitSingle = e.sitMarried = e.sitHousehold = "0";
         },
         std::nullopt},
        {"SIT rate 99.9999",
         [](StateTaxEntries& e) {
             e.sitRate = "99.9999";
             e.sitSingle = e.sitMarried = e.sitHousehold = "0";
         },
         std::nullopt},
        {"married allowance without rate", [](StateTaxEntries& e) { e.sitMarried = "40"; }, R::SITRateNotNumber, 2,
         "qvtxt(7)"},
        {"married after single",
         [](StateTaxEntries& e) {
             // The spaces around 10 are tolerated, so the single allowance passes and the blank
             // married one is the first fault. The household value is filled to leave just one
             // gap.
             e.sitRate = "5";
             e.sitSingle = " 10 ";
             e.sitHousehold = "3";
         },
         R::SITMarriedAllowance, 2, "qvtxt(5)"},
        {"SUI base without employer rate",
         [](StateTaxEntries& e) {
             // A wage base calls for an employer rate as well as withholding. The fault for the
             // blank employer rate points at qvtxt(1), the same box as the withholding faults.
             e.suiBase = "7000";
             e.suiWithholding = "1";
         },
         R::SUIRateMissing, 3, "qvtxt(1)"},
        {"SUI base with rate 100",
         [](StateTaxEntries& e) {
             // The base and the employer rate are both good here, so the withholding limit is what
             // fails: 100 is already too much.
             e.suiBase = "7000";
             e.suiWithholding = "100";
             e.suiEmployerRate = "2";
         },
         R::SUIWithholdingInvalid, 3, "qvtxt(1)"},
        {"SUI employer rate 1,000",
         [](StateTaxEntries& e) {
             e.suiBase = "7000";
             e.suiWithholding = "1";
             e.suiEmployerRate = "1,000";
         },
         R::SUIEmployerInvalid, 3, "qvtxt(2)"},
        {"SUI employer rate, one-letter state",
         [](StateTaxEntries& e) {
             // The rate, and no wage base, is enough to bring in the state and name checks. The
             // name is filled so that the state is the only fault.
             e.suiEmployerRate = "2.7";
             e.suiState = "C";
             e.suiName = "SUI";
         },
         R::SUIStateInvalid, 3, "qvtxt(4)"},
        {"SUI state with a quote",
         [](StateTaxEntries& e) {
             // Two characters long, so a test of length alone would let it through; the quote is
             // what gets it refused.
             e.suiEmployerRate = "2.7";
             e.suiState = "C\"";
             e.suiName = "SUI";
         },
         R::SUIStateInvalid, 3, "qvtxt(4)"},
        {"SUI blank name",
         [](StateTaxEntries& e) {
             // The name is left at its blank default with a good state before it, so the check
             // runs on as far as the name.
             e.suiEmployerRate = "2.7";
             e.suiState = "CA";
         },
         R::SUINameInvalid, 3, "qvtxt(23)"},
        {"SUI reporting number with a quote",
         [](StateTaxEntries& e) {
             // Everything ahead of the reporting number is valid, which lets the quote inside it
             // be the first fault.
             e.suiEmployerRate = "2.7";
             e.suiState = "CA";
             e.suiName = "SUI";
             e.suiReportingNumber = "12\"3";
         },
         R::SUIReportingNumber, 3, "qvtxt(22)"},
        {"SUI complete",
         [](StateTaxEntries& e) {
             // The smallest set that passes with an employer rate: state and name are needed,
             // while wage base, withholding and reporting number may stay as they are in a new
             // row.
             e.suiEmployerRate = "2.7";
             e.suiState = "CA";
             e.suiName = "SUI";
         },
         std::nullopt},
        {"SDI base, blank withholding",
         [](StateTaxEntries& e) {
             // With a base given, a blank withholding is refused even though the employer rate is
             // filled. Without a base, the next row shows withholding alone passing.
             e.sdiBase = "50000";
             e.sdiEmployerRate = "1";
         },
         R::SDIRatesInvalid, 4, "qvtxt(12)"},
        {"SDI withholding alone", [](StateTaxEntries& e) { e.sdiWithholding = "0.9"; }, std::nullopt},
        {"SDI withholding 100", [](StateTaxEntries& e) { e.sdiWithholding = "100"; }, R::SDIWithholdingInvalid, 4,
         "qvtxt(12)"},
        {"SDI employer 100.5", [](StateTaxEntries& e) { e.sdiEmployerRate = "100.5"; }, R::SDIEmployerInvalid, 4,
         "qvtxt(13)"},
        // Allowances are read as the engine reads them when it computes a check.
        {"SIT single allowance 1,5",
         [](StateTaxEntries& e) {
             // A comma has to group thousands. "1,5" is refused rather than read as 15 or 1.5,
             // while "1,000" is accepted two rows below.
             e.sitRate = "5";
             e.sitSingle = "1,5";
             e.sitMarried = e.sitHousehold = "0";
         },
         R::SITSingleAllowance, 2, "qvtxt(21)"},
        {"SIT married allowance 20,",
         [](StateTaxEntries& e) {
             // A trailing comma groups nothing, so "20," is refused although its digits are plain.
             e.sitRate = "5";
             e.sitSingle = e.sitHousehold = "0";
             e.sitMarried = "20,";
         },
         R::SITMarriedAllowance, 2, "qvtxt(5)"},
        {"SIT allowances 1,000 and $2.50",
         [](StateTaxEntries& e) {
             // A grouping comma and a leading dollar sign are both accepted in allowances.
             e.sitRate = "5";
             e.sitSingle = "1,000";
             e.sitMarried = "$2.50";
             e.sitHousehold = "0";
         },
         std::nullopt},
        {"SUI base 7000,",
         [](StateTaxEntries& e) {
             e.suiBase = "7000,";
             e.suiWithholding = e.suiEmployerRate = "1";
         },
         R::SUIBaseInvalid, 3, "qvtxt(0)"},
        {"SUI base below zero",
         [](StateTaxEntries& e) {
             // Negative money is refused as an invalid base. The rates are filled so that the
             // missing-rate fault can't be the one found.
             e.suiBase = "-1";
             e.suiWithholding = e.suiEmployerRate = "1";
         },
         R::SUIBaseInvalid, 3, "qvtxt(0)"},
        {"SUI base too large for money",
         [](StateTaxEntries& e) {
             // This is a readable number, so a numeric test alone would accept it; it is refused
             // for not fitting a money amount.
             e.suiBase = "1e20";
             e.suiWithholding = e.suiEmployerRate = "1";
         },
         R::SUIBaseInvalid, 3, "qvtxt(0)"},
        {"SUI employer rate 150 without a base",
         [](StateTaxEntries& e) {
             // The rate's range is checked even with no base to apply it to. State and name are
             // good, so nothing else can be at fault.
             e.suiEmployerRate = "150";
             e.suiState = "CA";
             e.suiName = "SUI";
         },
         R::SUIEmployerInvalid, 3, "qvtxt(2)"},
        {"SUI withholding 1e20 without a base", [](StateTaxEntries& e) { e.suiWithholding = "1e20"; },
         R::SUIWithholdingInvalid, 3, "qvtxt(1)"},
        {"SUI employer rate of twenty nines percent",
         [](StateTaxEntries& e) { e.suiEmployerRate = "99999999999999999999%"; }, R::SUIEmployerInvalid, 3,
         "qvtxt(2)"},
        {"SUI withholding below zero", [](StateTaxEntries& e) { e.suiWithholding = "-0.5"; },
         R::SUIWithholdingInvalid, 3, "qvtxt(1)"},
        {"SUI base 7,000 and rates as typed",
         [](StateTaxEntries& e) {
             // Surrounding spaces, a grouping comma and a percent sign are all accepted together,
             // and a withholding of "0" is a given rate rather than a blank one.
             e.suiBase = " 7,000 ";
             e.suiWithholding = "0";
             e.suiEmployerRate = "2.7%";
             e.suiState = "CA";
             e.suiName = "SUI";
         },
         std::nullopt},
        {"SDI base 50000,",
         [](StateTaxEntries& e) {
             // The same trailing-comma rule as for the SUI base, with both SDI rates filled so
             // that the base is the sole fault.
             e.sdiBase = "50000,";
             e.sdiWithholding = e.sdiEmployerRate = "1";
         },
         R::SDIBaseInvalid, 4, "qvtxt(11)"},
        {"SDI employer 1e20", [](StateTaxEntries& e) { e.sdiEmployerRate = "1e20"; }, R::SDIEmployerInvalid, 4,
         "qvtxt(13)"},
    };
    for (const Case& c : cases) {
        // Each row starts from a new blank set, so no value carries over from the row before.
        StateTaxEntries e = Blank();
        c.fill(e);
        const auto fault = CheckStateTaxes(e);
        // An ASSERT, because the comparisons below dereference both optionals and need them filled
        // together. A mismatch ends the whole test, and later rows don't run.
        ASSERT_EQ(fault.has_value(), c.rule.has_value()) << c.what;
        if (!fault)
            continue;
        // Compared as integers so that a failure prints readable numbers for the two rules.
        EXPECT_EQ(int(fault->rule), int(*c.rule)) << c.what;
        EXPECT_EQ(fault->tab, c.tab) << c.what;
        EXPECT_EQ(fault->box, c.box) << c.what;
    }
}

TEST(StateTaxChecks, OwnMessagesAndFieldNames) {
    EXPECT_TRUE(StateTaxFaultText(R::SUIRateMissing).startsWith("Invalid SUI configuration.\r\n\r\n"));
    EXPECT_TRUE(StateTaxFaultText(R::SUINameInvalid).endsWith("simply type SUI in the field.\r\n\r\n"));
    EXPECT_TRUE(StateTaxFaultText(R::SDIRatesInvalid).startsWith("Invalid SDI configuration."));
    EXPECT_TRUE(
        StateTaxFaultText(R::SITRateNotNumber).startsWith("Invalid state income tax withholding\r\nrate.\r\n\r\n"));
    EXPECT_EQ(StateTaxFaultField(R::SITRateTooHigh), "SIT Withholding Rate");
    EXPECT_EQ(StateTaxFaultField(R::SDIEmployerInvalid), "SDI Liability Rate");
    // This rule has no text of its own, only the field name checked above, so a caller must be
    // ready for an empty message.
    EXPECT_TRUE(StateTaxFaultText(R::SITRateTooHigh).isEmpty());
    EXPECT_EQ(StateTaxFaultField(R::SUIBaseInvalid), "SUI Wage Base");
    EXPECT_EQ(StateTaxFaultField(R::SDIBaseInvalid), "SDI Wage Base");
}
