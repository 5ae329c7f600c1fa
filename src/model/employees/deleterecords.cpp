/*
 * Decides whether a span of days is old enough to delete, words the messages around that decision,
 * and deletes the span's rows from three tables. CheckDeleteSpan gives a reason, which
 * SpanRefusalText turns into a warning; ConfirmDeleteText asks the last question. The delete does
 * not run the check itself, so a caller has to check and confirm first.
 */
#include "model/employees/deleterecords.h"

#include "core/datafile.h"
#include "core/errorlog.h"
#include "model/employees/assistantrecords.h"
#include "platform/dao/dao.h"
#include "platform/format.h"

namespace modArchive {

namespace {
// Positive when the second day is the later one; cutting off the times first makes it a count of
// calendar days.
long long DaysBetween(vb::Date from, vb::Date to) {
    return vb::DateDiff(QStringLiteral("d"), from.datePart(), to.datePart());
}
} // namespace

SpanRefusal CheckDeleteSpan(vb::Date start, vb::Date end, vb::Date today) {
    // The same day for start and end is refused too, since the difference must be at least 1.
    if (DaysBetween(start, end) <= 0)
        return SpanRefusal::Order;
    // With today as day 1000 the limit is day 635: a start on day 634 passes and one on day 635 is
    // refused.
    const vb::Date limit = today.datePart() - 365;
    if (DaysBetween(limit, start) >= 0)
        return SpanRefusal::Start;
    // The order test has put the end after the start, so this reason comes up when the start is
    // old enough and the end alone is too recent.
    if (DaysBetween(limit, end) >= 0)
        return SpanRefusal::End;
    return SpanRefusal::None;
}

QString SpanRefusalText(SpanRefusal refusal) {
    switch (refusal) {
    case SpanRefusal::Order:
        return QStringLiteral("Invalid time period selection.\r\n\r\nThe start time is after the end time.   \r\n\r\n"
                              "Select a time period more than one \r\nyear in the past and try again.\r\n\r\n");
    case SpanRefusal::Start:
        return QStringLiteral("Invalid start time selection.\r\n\r\nThe start time must be more than\r\none year in "
                              "the past.\r\n\r\nSelect a time span more than one year in the past\r\nand try "
                              "again.\r\n\r\n");
    case SpanRefusal::End:
        return QStringLiteral("Invalid time span selection.\r\n\r\nThe time span must end more than\r\none year in "
                              "the past.\r\n\r\nSelect a time span more than one year in the past\r\nand try "
                              "again.\r\n\r\n");
    case SpanRefusal::None:
        break;
    }
    return QString();
}

QString ConfirmDeleteText(vb::Date start, vb::Date end) {
    const QString m = QStringLiteral("m/d/yy");
    return QStringLiteral("Confirm delete.\r\n\r\nYou are about to permanently delete your   \r\nscheduling records "
                          "for the following\r\ntime period:\r\n\r\n") +
           vb::FormatDate(start, m) + QStringLiteral(" to ") + vb::FormatDate(end, m) +
           QStringLiteral("\r\n\r\nWarning! The delete cannot be\r\nundone.\r\n\r\nTo continue with the delete,\r\n"
                          "click OK.\r\n\r\n");
}

QString InvalidPeriodText() {
    return QStringLiteral("Invalid time period.\r\n\r\nThe start date is after the end\r\ndate.  \r\n\r\nSelect a "
                          "valid time period and try again.   \r\n\r\n");
}

bool DeleteOldRecords(vb::Date start, vb::Date end) {
    if (!modMain::gdbMain)
        return false;
    // The end moves to the next day as an exclusive bound, so rows of the last day that carry a
    // time go as well.
    const vb::Variant from(start.datePart()), to(end.datePart() + 1);
    try {
        dao::Database& db = *modMain::gdbMain;
        // The three deletes stand or fall together: an error in one leaves the block before the
        // commit. Committing inside the loop would break that.
        dao::Transaction transaction(db);
        // A table name cannot be bound as a parameter, so it is set into the text from this fixed
        // list; the dates are bound.
        for (const char* table : {"Routine Schedule", "Work Journal", "Payment Journal"})
            db.Execute(QStringLiteral("DELETE FROM [%1] WHERE [Date] >= ? AND [Date] < ?").arg(QLatin1String(table)),
                       {from, to});
        transaction.Commit();
    } catch (...) {
        modFileIO::LogCaught();
        return false;
    }
    // The session's recordsets may still hold deleted rows, so they are requeried, and only after
    // the commit has made the delete final.
    for (auto* rs : {&modMain::grcsRoutineSchedule, &modMain::grcsWorkJournal, &modMain::grcsPaymentJournal})
        modProbDomainEmployees::RequerySession(*rs);
    return true;
}

} // namespace modArchive
