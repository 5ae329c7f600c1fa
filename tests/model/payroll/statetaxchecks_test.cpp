// The checks of the state tax entries: the first fault, its tab and its box.
#include "model/payroll/statetaxchecks.h"

#include <gtest/gtest.h>

using namespace modTaxSettings;
using R = StateTaxRule;

namespace {

StateTaxEntries Blank() {
    return StateTaxEntries{};
}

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
             e.periodChosen = false;
             e.sitRate = "x";
         },
         R::NoPayPeriod, 1, "lst(0)"},
        {"SIT rate without allowances", [](StateTaxEntries& e) { e.sitRate = "7.25"; }, R::SITSingleAllowance, 0,
         "qvtxt(21)"},
        {"SIT rate with zero allowances",
         [](StateTaxEntries& e) {
             e.sitRate = "7.25";
             e.sitSingle = e.sitMarried = e.sitHousehold = "0";
         },
         std::nullopt},
        {"SIT rate 100",
         [](StateTaxEntries& e) {
             e.sitRate = "100";
             e.sitSingle = e.sitMarried = e.sitHousehold = "0";
         },
         R::SITRateTooHigh, 2, "qvtxt(7)"},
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
             e.sitRate = "5";
             e.sitSingle = " 10 ";
             e.sitHousehold = "3";
         },
         R::SITMarriedAllowance, 0, "qvtxt(5)"},
        {"SUI base without employer rate",
         [](StateTaxEntries& e) {
             e.suiBase = "7000";
             e.suiWithholding = "1";
         },
         R::SUIRateMissing, 3, "qvtxt(1)"},
        {"SUI base with rate 100",
         [](StateTaxEntries& e) {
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
             e.suiEmployerRate = "2.7";
             e.suiState = "C";
             e.suiName = "SUI";
         },
         R::SUIStateInvalid, 3, "qvtxt(4)"},
        {"SUI state with a quote",
         [](StateTaxEntries& e) {
             e.suiEmployerRate = "2.7";
             e.suiState = "C\"";
             e.suiName = "SUI";
         },
         R::SUIStateInvalid, 3, "qvtxt(4)"},
        {"SUI blank name",
         [](StateTaxEntries& e) {
             e.suiEmployerRate = "2.7";
             e.suiState = "CA";
         },
         R::SUINameInvalid, 3, "qvtxt(23)"},
        {"SUI reporting number with a quote",
         [](StateTaxEntries& e) {
             e.suiEmployerRate = "2.7";
             e.suiState = "CA";
             e.suiName = "SUI";
             e.suiReportingNumber = "12\"3";
         },
         R::SUIReportingNumber, 3, "qvtxt(22)"},
        {"SUI complete",
         [](StateTaxEntries& e) {
             e.suiEmployerRate = "2.7";
             e.suiState = "CA";
             e.suiName = "SUI";
         },
         std::nullopt},
        {"SDI base, blank withholding",
         [](StateTaxEntries& e) {
             e.sdiBase = "50000";
             e.sdiEmployerRate = "1";
         },
         R::SDIRatesInvalid, 4, "qvtxt(12)"},
        {"SDI withholding alone", [](StateTaxEntries& e) { e.sdiWithholding = "0.9"; }, std::nullopt},
        {"SDI withholding 100", [](StateTaxEntries& e) { e.sdiWithholding = "100"; }, R::SDIWithholdingInvalid, 4,
         "qvtxt(12)"},
        {"SDI employer 100.5", [](StateTaxEntries& e) { e.sdiEmployerRate = "100.5"; }, R::SDIEmployerInvalid, 4,
         "qvtxt(13)"},
    };
    for (const Case& c : cases) {
        StateTaxEntries e = Blank();
        c.fill(e);
        const auto fault = CheckStateTaxes(e);
        ASSERT_EQ(fault.has_value(), c.rule.has_value()) << c.what;
        if (!fault)
            continue;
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
    EXPECT_TRUE(StateTaxFaultText(R::SITRateTooHigh).isEmpty());
}
