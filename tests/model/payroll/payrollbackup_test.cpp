// The payroll backup page on a real data file, stored by replacing or after
// the previous pages, a failing write that keeps the old file, and the
// dialog's state line.
#include "vbtest.h"
#include "documents/docfixture.h"
#include "model/payroll/payrollbackup.h"
#include "model/payroll/timesheetfixture.h"

using namespace modPayrollBackup;

namespace {

// Journal rows are inserted with fixed amounts, the page is built as a string and compared whole,
// and storing is tested apart from that with short texts of its own. The clock is pinned because
// the page prints the moment it was made.
class PayrollBackup : public TimeSheetFixture {
protected:
    void SetUp() override {
        TimeSheetFixture::SetUp();
        vb::SetClockForTests(QDateTime(QDate(2026, 1, 16), QTime(10, 5)));
    }
    // The date text must parse, as the result is dereferenced. The pay period is derived from it,
    // ending on that date and starting six days earlier: 1/15/2026 gives 1/9/2026-1/15/2026. The
    // amounts are the same in all rows, so the tests can share one expected run of cells.
    void AddRow(const QString& date, const QString& payee, int checkNumber, const QString& supp, const QString& wh,
                bool isVoid) {
        db->Execute("INSERT INTO [Payment Journal] ([Date], Payee, check_number, start_period, end_period, "
                    "gross_regular, gross_overtime, gross_pay, gross_pay_ytd, net_pay, net_pay_ytd, "
                    "supplemental_pay_data, withholding_liability_data, eic_pay, Paid, Void) "
                    "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, 1, ?)",
                    {*vb::ParseDate(date), payee, checkNumber, vb::DateValue(date) - 6, vb::DateValue(date),
                     Cents(90000), Cents(12550), Cents(100000), Cents(200000), Cents(81234), Cents(162468), supp, wh,
                     Cents(0), isVoid});
    }
    // The print date is passed in as vb::Now(), which here is the pinned 1/16/2026 10:05 AM.
    QString Page(int y1, int m1, int d1, int y2, int m2, int d2) {
        return BuildPayrollBackupPage(*db, vb::DateSerial(y1, m1, d1), vb::DateSerial(y2, m2, d2), vb::Now());
    }
};

const QString kHead = "<html><head><title>Payroll Backup</title><style>P,TD{font:normal normal normal xx-small "
                      "verdana;}</style></head><body>";
// Fifteen columns; an expected row below has to supply as many cells in this order.
const QString kHeadings = "<table border=1><tr><td>Date</td><td>Check No.</td><td>Amount</td><td>Payee</td><td>Pay "
                          "Period</td><td>Gross Regular</td><td>Gross Overtime</td><td>Gross Current</td><td>Gross "
                          "YTD</td><td>Net</td><td>Net YTD</td><td>Supp. Pay</td><td>Withholdings</td><td>EIC</td>"
                          "<td>Void</td></tr>";
// FUTA has 0 in the second field and 4 in the third, so a text that took the wrong field would
// show $4.00 instead of $0.00.
const QString kWithholdings = "FIT|25.5|0|Soc. Sec.|31|31|Medicare|7.25|7.25|FUTA|0|4|";

} // namespace

// The four rows sit on both sides of both period ends. The check of 6:45 PM on the last day must
// still be listed, so the end date has to cover the whole day.
TEST_F(PayrollBackup, PageListsThePeriodsChecksNewestFirstByteForByte) {
    AddRow("12/31/2025", "Ann", 5, "", kWithholdings, false);  // before the period
    AddRow("1/1/2026", "", 6, "", "", true);                   // void, no payee, no lists
    AddRow("1/15/2026 6:45 PM", "Ann <A&B>", 7, "Tips'20''Bonus'50''", kWithholdings, false);
    AddRow("1/16/2026", "Ann", 8, "", "", false);              // after the period

    // The six cells from Gross Regular to Net YTD. The first two are expected without a dollar
    // sign, the other four with one.
    const QString amounts = "<td>900.00</td><td>125.50</td><td>$1,000.00</td><td>$2,000.00</td><td>$812.34</td>"
                            "<td>$1,624.68</td>";
    // The net pay, $812.34, also fills the Amount column. Empty payee and list texts become a
    // nonbreaking space, and a void check stays on the page with Yes in its last cell.
    const QString expected =
        kHead + "<p>Quorvane Payroll 1/1/26-1/15/26 Backup<br>Print date:  1/16/2026 10:05:00 AM</p>" + kHeadings +
        "<tr><td>1/15/2026 6:45:00 PM</td><td>7</td><td>$812.34</td><td>Ann &lt;A&amp;B&gt;</td>"
        "<td>1/9/2026-1/15/2026</td>" + amounts +
        "<td>Tips $20.00, Bonus $50.00</td><td>FIT $25.50, Soc. Sec. $31.00, Medicare $7.25, FUTA $0.00</td>"
        "<td>$0.00</td><td>No</td></tr>"
        "<tr><td>1/1/2026</td><td>6</td><td>$812.34</td><td>&nbsp;</td><td>12/26/2025-1/1/2026</td>" + amounts +
        "<td>&nbsp;</td><td>&nbsp;</td><td>$0.00</td><td>Yes</td></tr>"
        "</table></body></html>";
    // Compared as std::string so that a mismatch is printed as readable text.
    EXPECT_EQ(Page(2026, 1, 1, 2026, 1, 15).toStdString(), expected.toStdString());

    // One day; a period without checks keeps its heading and table head.
    EXPECT_TRUE(Page(2026, 1, 16, 2026, 1, 16).contains("<td>8</td>"));
    EXPECT_EQ(Page(2026, 2, 1, 2026, 2, 28), kHead +
                                                 "<p>Quorvane Payroll 2/1/26-2/28/26 Backup<br>Print date:  1/16/2026 "
                                                 "10:05:00 AM</p>" +
                                                 kHeadings + "</table></body></html>");
}

TEST_F(PayrollBackup, ListTextsNameEachAmountAndDropTheThirdField) {
    // The second entry carries a withholding list as its third field, which must not show up in
    // the text.
    EXPECT_EQ(SupplementalPayText("Tips'20''Bonus'50'FIT|||'"), "Tips $20.00, Bonus $50.00");
    EXPECT_EQ(WithholdingsText(kWithholdings), "FIT $25.50, Soc. Sec. $31.00, Medicare $7.25, FUTA $0.00");
    EXPECT_EQ(SupplementalPayText(""), "");
    EXPECT_EQ(WithholdingsText("SIT|1.5|0"), "SIT $1.50"); // the last entry without its separator
    // The closing bar leaves an empty third field, so this still counts as an entry of three;
    // without the bar, as in the next case, there are only two fields and nothing is listed.
    EXPECT_EQ(WithholdingsText("SIT|1.5|"), "SIT $1.50");
    EXPECT_EQ(WithholdingsText("SIT|1.5"), "");             // too short for an entry
    // An amount that is no number raises an error; it is not shown as zero.
    EXPECT_THROW(WithholdingsText("SIT|abc|0|"), vb::VBError);
}

TEST_F(PayrollBackup, AppendAddsThePageAndReplaceKeepsItAlone) {
    const QString path = BackupFilePath();
    ASSERT_EQ(StorePayrollBackup("<p>one é</p>", true), ""); // created when missing
    ASSERT_EQ(StorePayrollBackup("<p>two</p>", true), "");
    // The accented letter must be stored as the single byte E9, not as the two bytes of UTF-8, so
    // the comparison is made on raw bytes.
    EXPECT_EQ(quorvtest::ReadBytes(path), QByteArray("<p>one \xe9</p><p>two</p>"));
    ASSERT_EQ(StorePayrollBackup("<p>three</p>", false), "");
    EXPECT_EQ(quorvtest::ReadBytes(path), QByteArray("<p>three</p>"));
    // Results come back as the returned text, empty for success, without a message box.
    EXPECT_TRUE(msgBoxes.empty());
}

// A folder the user may not write in: the old backup stays byte for byte and
// the reason comes back. Runs unprivileged, since the tests may run as root.
TEST_F(PayrollBackup, AFailingWriteKeepsThePreviousBackup) {
    const QString path = BackupFilePath();
    // Written while the folder still allows it, so there is an old backup to lose.
    ASSERT_EQ(StorePayrollBackup("<p>old</p>", false), "");
    const QString folder = dataFolder() + "/Financial";
    // Mode 0555 takes away the right to create, rename or remove entries in the folder, while
    // files in it can still be found and read.
    ASSERT_EQ(::chmod(QFile::encodeName(folder).constData(), 0555), 0);
    // Both modes are tried, because replacing and appending must each leave the old bytes in
    // place.
    for (const bool append : {true, false}) {
        // The callback reports through a number: 0 when the expected message came back, 1 for any
        // other result.
        const int code = RunUnprivileged(dataFolder(), folder, [&] {
            return StorePayrollBackup("<p>new</p>", append) == "The backup file could not be written." ? 0 : 1;
        });
        if (code == kCannotTest)
            GTEST_SKIP() << "no unprivileged user to test with";
        EXPECT_EQ(code, 0) << append;
        EXPECT_EQ(quorvtest::ReadBytes(path), QByteArray("<p>old</p>"));
    }
    ::chmod(QFile::encodeName(folder).constData(), 0755);
}

TEST_F(PayrollBackup, StateLineRoundTripsAndADamagedOneIsToGo) {
    // The members stand in the order in which the line lists them: focus position, period index,
    // start, end, append.
    BackupState state{8, 6, vb::DateSerial(2026, 1, 1), vb::DateSerial(2026, 1, 15), true};
    const QString line = BackupStateLine(state);
    EXPECT_EQ(line, "8|6|1/1/2026|1/15/2026|True|");
    // The closing bar makes split return a sixth, empty part, which the reader has to accept.
    const BackupStateRead read = ReadBackupState(line.split('|'));
    ASSERT_EQ(read.kind, BackupStateRead::Restored);
    EXPECT_EQ(read.state.focusPosition, 8);
    EXPECT_EQ(read.state.periodIndex, 6);
    EXPECT_EQ(read.state.start, vb::DateSerial(2026, 1, 1));
    EXPECT_EQ(read.state.end, vb::DateSerial(2026, 1, 15));
    EXPECT_TRUE(read.state.append);
    EXPECT_FALSE(ReadBackupState(QString("3|8|2/1/2026|2/28/2026|False|").split('|')).state.append);

    // These lists stop before a fifth part and count as no state stored, even where the first
    // parts could be read.
    for (const QStringList& nothing : {QStringList{"", "-1"}, QStringList{"-1", ""}, QStringList{},
                                       QStringList{"8", "6", "1/1/2026", ""}})
        EXPECT_EQ(ReadBackupState(nothing).kind, BackupStateRead::NoState) << nothing.join('|').toStdString();
    // All five fields are present here but one cannot be read. An empty end date is damage in a
    // full line, and the append flag takes True or False, not Yes.
    for (const QString& damaged : {"x|6|1/1/2026|1/15/2026|True|", "8|six|1/1/2026|1/15/2026|True|",
                                   "8|6|someday|1/15/2026|True|", "8|6|1/1/2026||True|", "8|6|1/1/2026|1/15/2026|Yes|"})
        EXPECT_EQ(ReadBackupState(damaged.split('|')).kind, BackupStateRead::Damaged) << damaged.toStdString();
}
