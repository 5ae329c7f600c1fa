/*
 * Turns presets into pay periods, lists the filed checks, decides which commands a check allows,
 * and posts or voids a payment. Posting and voiding each do their reads and writes inside one
 * transaction and commit once, after both the Payment Journal and the Work Journal are updated; a
 * path that ends earlier keeps nothing. Both then requery the session's open journals, whatever
 * the outcome. The other lookups log a failure and return a cautious answer, except
 * CheckListLines, which lets its errors reach the caller.
 */
#include "model/payroll/paychecks.h"

#include <algorithm>

#include "core/datafile.h"
#include "core/dataschema.h"
#include "core/validation.h"
#include "core/errorlog.h"
#include "model/payroll/financial.h"
#include "model/payroll/transaction.h"
#include "platform/dao/damaged.h"
#include "platform/dao/dao.h"
#include "platform/format.h"
#include "platform/variant.h"

namespace modProbDomainFinancial {

namespace {

bool Is(const QString& a, const char* b) {
    return a.compare(QLatin1String(b), Qt::CaseInsensitive) == 0;
}

// The one format for the days compared as text: PeriodOfPreset recognizes "nothing unpaid before
// today" by comparing the earliest day with today's text, so both must be written alike.
QString MdYyyy(vb::Date d) {
    return vb::FormatDate(d, QStringLiteral("m/d/yyyy"));
}

// The rows come in no set order, so both callers scan them all. The recordset is forward-only and
// serves one pass; the name is matched without regard to case.
dao::RecordsetPtr UnpaidEntries(const QString& assistant) {
    return modMain::gdbMain->OpenRecordset(
        "SELECT [TimeInDate] FROM [Work Journal] WHERE [name] = ? COLLATE NOCASE AND " +
            modDataSchema::kUnpaidCondition,
        dao::dbOpenForwardOnly, {assistant});
}

// Posting and voiding write through SQL on the database, so the open journal recordsets have to be
// read again to show the result. Each has its own try: a failure on the first does not keep the
// second from being refreshed, and one that is absent or closed is skipped.
void RequeryJournals() {
    for (dao::RecordsetPtr* rs : {&modMain::grcsWorkJournal, &modMain::grcsPaymentJournal})
        try {
            if (*rs && (*rs)->IsOpen())
                (*rs)->Requery();
        } catch (const std::exception& caught) {
            modFileIO::LogCaught(caught);
        }
}

// IsCheckRefusalError recognizes this refusal and NotVoidable by their whole text, so each wording
// is built in one place only.
QString NotPayable() {
    return modValidation::MessageLines(
        {"Check not payable.", "", "The check being displayed has already   ", "been paid.", ""});
}
QString NotVoidable() {
    return modValidation::MessageLines({"Check not voidable.", "", "The check being displayed has not",
                                        "been paid and is therefore not voidable.   ", ""});
}
} // namespace

// Starts from today and moves back at each strictly earlier entry. With today the 15th and entries
// on the 10th, the 4th and the 20th, the answer is the 4th.
QString GetEarliestUnpaidDate(const QString& assistant, vb::Date today) {
    try {
        const dao::RecordsetPtr rs = UnpaidEntries(assistant);
        QString current = MdYyyy(today);
        vb::Date currentDay = today.datePart();
        for (; !rs->IsEOF(); rs->MoveNext()) {
            const vb::Variant v = rs->Get(QStringLiteral("TimeInDate"));
            if (v.isNull())
                continue;
            // The time of day is dropped, so an entry made earlier today does not count as lying
            // before today.
            const vb::Date day = vb::CDate(v).datePart();
            if (day.serial() < currentDay.serial()) {
                currentDay = day;
                current = MdYyyy(day);
            }
        }
        return current;
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
        return QString();
    }
}

QString GetLatestUnpaidDate(const QString& assistant, const QString& inceptionDate) {
    try {
        const std::optional<vb::Date> inception = vb::ParseDate(inceptionDate);
        // An inception date that cannot be parsed gives an empty text without asking the database.
        if (!inception)
            return QString();
        const dao::RecordsetPtr rs = UnpaidEntries(assistant);
        // With no later entry the caller's own text is returned as it was given, not rewritten as
        // m/d/yyyy.
        QString current = inceptionDate;
        vb::Date currentDay = inception->datePart();
        for (; !rs->IsEOF(); rs->MoveNext()) {
            const vb::Variant v = rs->Get(QStringLiteral("TimeInDate"));
            if (v.isNull())
                continue;
            const vb::Date day = vb::CDate(v).datePart();
            if (day.serial() > currentDay.serial()) {
                currentDay = day;
                current = MdYyyy(day);
            }
        }
        return current;
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
        return QString();
    }
}

// The end is settled before the start, because two presets fall back on the end for their start. A
// preset that matches no branch returns both texts missing.
PresetPeriod PeriodOfPreset(const QString& preset, const QString& assistant, const modUI::PayCalendar& calendar,
                            const QDateTime& now, const QString& inceptionDate) {
    const vb::Date nowDate = vb::Date::fromQDateTime(now);
    const QString today = MdYyyy(nowDate);
    auto orToday = [&today](const QString& text) { return modValidation::IsBlank(text) ? today : text; };
    // A callback that is not set and one that throws both count as a blank answer, so each branch
    // needs only its fallback for blanks.
    auto ask = [](const std::function<QString()>& f) {
        try {
            return f ? f() : QString();
        } catch (const std::exception& caught) {
            modFileIO::LogCaught(caught);
            return QString();
        }
    };
    // Turns a blank into a missing text; a blank string would otherwise count as a value for the
    // picker.
    auto given = [](const QString& text) { return modValidation::IsBlank(text) ? std::nullopt : std::optional(text); };
    PresetPeriod p;
    if (Is(preset, "Last Pay Period")) {
        // The end falls back on today and the start on the end, so a calendar with no answers
        // gives today for both.
        p.end = orToday(ask(calendar.lastEnd));
        const QString start = ask(calendar.lastStart);
        p.start = modValidation::IsBlank(start) ? *p.end : start;
    } else if (Is(preset, "This Pay Period")) {
        p.end =
            orToday(ask([&] { return calendar.thisEnd ? calendar.thisEnd(vb::FormatDateTime(nowDate)) : QString(); }));
        // There is no fallback for the start here: a blank answer leaves the start missing, while
        // the end still becomes today.
        p.start = given(ask(calendar.thisStart));
    } else if (Is(preset, "All To Pay Date") || Is(preset, "All Unpaid")) {
        // With unpaid entries on the 4th and the 10th and today the 15th, "All Unpaid" runs from
        // the 4th to the 10th. With no unpaid entries the latest date is the inception date, and
        // the start below takes the same value.
        p.end = Is(preset, "All Unpaid") ? orToday(GetLatestUnpaidDate(assistant, inceptionDate))
                                         : orToday(ask(calendar.lastEnd));
        const QString earliest = GetEarliestUnpaidDate(assistant, nowDate);
        // Today's text means that no unpaid entry lies before today, so the period shrinks to its
        // end day. A failed lookup returns an empty text, which differs from today and leaves the
        // start missing.
        p.start = earliest.compare(today, Qt::CaseInsensitive) == 0 ? p.end : given(earliest);
    } else if (Is(preset, "None")) {
        p.start = p.end = vb::FormatDateTime(nowDate);
    }
    return p;
}

// CheckListLines puts its lines together itself, because it can leave the amount empty; a change
// of order or separators must be made in both places.
QString CheckListLine(const QString& checkNumber, const QString& date, vb::Currency netPay, const QString& payee) {
    return checkNumber + QLatin1Char(' ') + date + QLatin1Char(' ') + vb::FormatCurrency(netPay) + QLatin1Char(' ') +
           payee;
}

// Each row adds one id and one line, so the id at a position belongs to the line at the same
// position. Ids from an earlier call are dropped first.
QStringList CheckListLines(std::vector<int32_t>* ids) {
    QStringList lines;
    if (ids)
        ids->clear();
    // The ids are read only when asked for: years of checks are listed.
    const dao::RecordsetPtr rs = modMain::gdbMain->OpenRecordset(
        QStringLiteral("SELECT [check_number], [Date], [net_pay], [Payee]") + (ids ? QStringLiteral(", [id]") : QString()) +
            QStringLiteral(" FROM [Payment Journal] ORDER BY [Date] DESC, [id] DESC"),
        dao::dbOpenForwardOnly);
    lines.reserve(rs->RecordCount());
    // The columns by their place in the query: years of checks are listed.
    enum { kNumber, kDate, kNet, kPayee, kId };
    for (; !rs->IsEOF(); rs->MoveNext()) {
        // The id column is last in the query and present only when ids were asked for, so kId must
        // not be read otherwise and the other positions hold in both cases.
        if (ids)
            ids->push_back(vb::CLng(rs->Fields(kId).Value()));
        // A damaged row (a Null field, a stored date that is no date, an amount
        // or a number that is a word) is listed with that field empty, never as $0.00.
        // The row's damaged values are looked up once: nearly every row has none.
        const QStringList damaged = dao::DamagedColumns(*rs);
        const vb::Variant date = rs->Fields(kDate).Value();
        const vb::Variant net =
            damaged.contains(QLatin1String("net_pay")) ? vb::Variant::null() : rs->Fields(kNet).Value();
        const QString number =
            damaged.contains(QLatin1String("check_number")) ? QString() : vb::TextOf(rs->Fields(kNumber).Value());
        // Only a value that really is a date is formatted; a Null or a word fails the type test
        // and leaves the day empty.
        const QString day = date.varType() == vb::vbDate ? ShortDateText(date.toDate()) : QString();
        const QString amount = net.isNull() || net.isEmpty() ? QString() : vb::FormatCurrency(vb::CCur(net));
        const QString payee = vb::TextOf(rs->Fields(kPayee).Value());
        QString line;
        // The 3 is for the blanks between the four parts. They are written even around an empty
        // part, so a line without an amount has two blanks between day and payee.
        line.reserve(number.size() + day.size() + amount.size() + payee.size() + 3);
        line.append(number).append(QLatin1Char(' ')).append(day).append(QLatin1Char(' ')).append(amount);
        line.append(QLatin1Char(' ')).append(payee);
        lines.append(std::move(line));
    }
    return lines;
}

// The order of the tests decides the message. A check that is both paid and void is refused for
// Pay as already paid, and an unpaid one is refused for Void before its void mark is looked at.
std::optional<QString> CheckCommandRefusal(CheckCommand command, const CheckState& state) {
    switch (command) {
    case CheckCommand::Pay:
        if (state.paid)
            return NotPayable();
        if (state.isVoid)
            return modValidation::MessageLines({"Unable to pay check.", "", "The check has been voided.   ", ""});
        // Zero is refused as well as a negative amount.
        if (state.grossPay <= vb::Currency())
            return modValidation::MessageLines({"Unable to pay check.", "", "The amount must be greater than",
                                                vb::FormatCurrency(vb::Currency()) + ".", "",
                                                "Adjust the payment amount", "and try again.", ""});
        return std::nullopt;
    case CheckCommand::Void:
        if (!state.paid)
            return NotVoidable();
        if (state.isVoid)
            return modValidation::MessageLines({"Unable to void check.", "", "The check being displayed has already   ",
                                                "been voided.", "", "Note: You may write another check",
                                                "to pay items.", ""});
        return std::nullopt;
    case CheckCommand::AddSupplementalPay:
        if (state.paid)
            return modValidation::MessageLines(
                {"Check paid.", "", "You cannot add a supplemental wage   ", "payment to a paid check.", ""});
        if (state.payeeBlank)
            return modValidation::MessageLines(
                {"Check blank.", "", "You cannot add a supplemental wage   ", "payment to a blank check.", ""});
        return std::nullopt;
    case CheckCommand::OpenStub:
        return std::nullopt;
    }
    return std::nullopt;
}

// Every other refusal text counts as a warning.
bool IsCheckRefusalError(const QString& message) {
    return message == NotPayable() || message == NotVoidable();
}

// A value of 12.5 fails the whole-number test and 3000000000 the upper bound. The range is tested
// before the cast, because converting a double outside the range of int32_t is undefined.
std::optional<int32_t> CheckNumberOf(const QString& text) {
    const std::optional<double> n = ParseNumber(text);
    if (!n || *n != std::floor(*n) || *n < -2147483648.0 || *n > 2147483647.0)
        return std::nullopt;
    return int32_t(*n);
}

bool IsCheckNumberFree(int32_t number) {
    try {
        const dao::RecordsetPtr rs = modMain::gdbMain->OpenRecordset(
            QStringLiteral("SELECT Count(*) AS [Tot] FROM [Payment Journal] WHERE [check_number] = ?"),
            dao::dbOpenForwardOnly, {number});
        const vb::Variant tot = rs->Get(QStringLiteral("Tot"));
        return tot.isNull() || vb::CLng(tot) == 0;
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
        // A failed lookup is answered as "in use", which keeps PostPayment from posting under a
        // number that could not be checked.
        return false;
    }
}

// The outcome stays NotPosted unless a later branch replaces it. The year, the time sheet and the
// year's checks are compared in that order, and the first difference decides the outcome; only
// when all of them still hold is anything written.
PostOutcome PostPayment(clsTransaction& transaction) {
    PostOutcome outcome = PostOutcome::NotPosted;
    try {
        const std::optional<int32_t> number = CheckNumberOf(transaction.CheckNumberText());
        // The two dates serve only as a test that both period texts can be read; they are not
        // passed on to ExecutePayment.
        const std::optional<vb::Date> start = vb::ParseDate(transaction.PeriodStart().trimmed());
        const std::optional<vb::Date> end = vb::ParseDate(transaction.PeriodEnd().trimmed());
        if (number && start && end && modMain::gdbMain) {
            dao::Database& db = *modMain::gdbMain;
            // The write lock is held from here: nobody changes the time sheet between
            // the check below and the marks.
            dao::Transaction writes(db);
            // Its year to date is read again here too: a check another copy of the program
            // posted meanwhile changes the wage bases left to this one.
            if (vb::Year(vb::Today()) != transaction.TaxYear()) {
                // A check computed on December 31 and paid on January 1 ends here.
                outcome = PostOutcome::YearChanged;
            } else if (transaction.HoursFromTimeSheet() &&
                       transaction.ReadUnpaidEntries() != transaction.ComputedEntries()) {
                // Reached only when the hours came from the time sheet; for other hours the
                // comparison is skipped.
                outcome = PostOutcome::TimeSheetChanged;
            } else if (const std::vector<int32_t> now = transaction.ReadYearToDateChecks();
                       now != transaction.YearToDateChecks()) {
                // Only checks gone from the year (voided) is said as such; a check added
                // (posted), alone or with others voided, is said as posted.
                const std::vector<int32_t>& then = transaction.YearToDateChecks();
                // Any id that was not there before counts as added. From checks 4 and 7, finding 4
                // and 9 gives YearToDateChanged because of the 9, while finding only 4 gives
                // YearToDateVoided.
                const bool added = std::any_of(now.begin(), now.end(), [&then](int32_t id) {
                    return std::find(then.begin(), then.end(), id) == then.end();
                });
                outcome = added ? PostOutcome::YearToDateChanged : PostOutcome::YearToDateVoided;
            } else {
                int32_t id = 0;
                vb::Date postedOn;
                // The number is looked up inside the transaction, so another writer cannot take it
                // before the row is written. ExecutePayment runs only if the number is free, and
                // supplies the id and the posting day that the marks below need.
                if (IsCheckNumberFree(*number) && transaction.ExecutePayment(&id, &postedOn)) {
                    // The PaymentId written here is what VoidPayment later uses to find exactly
                    // these entries.
                    for (const TimeSheetHours& entry : transaction.ComputedEntries())
                        db.Execute(QStringLiteral("UPDATE [Work Journal] SET [PaymentDate] = ?, [PaidFor] = ?, "
                                                  "[PaymentId] = ? WHERE [ID] = ?"),
                                   {postedOn, true, id, entry.id});
                    // The outcome is set after the commit, so a commit that throws is not reported
                    // as Posted.
                    writes.Commit();
                    outcome = PostOutcome::Posted;
                }
            }
        }
    } catch (const std::exception& e) {
        outcome = PostOutcome::NotPosted;
        modFileIO::LogError(QStringLiteral("Unable to post the payment of check %1: %2")
                                .arg(transaction.CheckNumberText(), QString::fromUtf8(e.what())));
    }
    // Done after a refusal too, since another copy of the program may have changed the rows.
    RequeryJournals();
    return outcome;
}

// Whether the row is already void is not looked at here; that refusal belongs to
// CheckCommandRefusal. If several rows carry the number, the one with the highest id is voided.
bool VoidPayment(int32_t checkNumber) {
    bool voided = false;
    try {
        dao::Database& db = *modMain::gdbMain;
        dao::Transaction writes(db);
        const dao::RecordsetPtr row = db.OpenRecordset(
            QStringLiteral("SELECT [id], [Date], [Payee], [start_period], [end_period] FROM [Payment Journal] "
                           "WHERE [check_number] = ? ORDER BY [id] DESC"),
            dao::dbOpenForwardOnly, {checkNumber});
        // Without a matching row nothing is written and the result stays false.
        if (!row->IsEOF()) {
            const int32_t id = vb::CLng(row->Get(QStringLiteral("id")));
            const vb::Variant postedOn = row->Get(QStringLiteral("Date"));
            const vb::Variant start = row->Get(QStringLiteral("start_period"));
            const vb::Variant end = row->Get(QStringLiteral("end_period"));
            const QString payee = vb::TextOf(row->Get(QStringLiteral("Payee")));
            // The values needed below are copied out first, so the reader can be closed before the
            // updates start.
            row->Close();
            // The entries this check marked.
            db.Execute(QStringLiteral("UPDATE [Work Journal] SET [PaidFor] = ?, [PaymentId] = NULL WHERE [PaymentId] = ?"),
                       {false, id});
            // Runs only when the row has all three dates, as the match depends on them. The
            // entries released just above now have no PaymentId either, but their PaidFor is
            // already false, so the PaidFor test passes over them. The time range stops before the
            // day after the end: for a period from the 1st to the 14th, an entry at 17:30 on the
            // 14th is included and one at midnight on the 15th is not.
            if (!postedOn.isNull() && !start.isNull() && !end.isNull())
                // Entries paid before checks were recorded on them: the payee's entries of
                // its period paid on its day that no other valid check of that day covers.
                db.Execute(
                    QStringLiteral("UPDATE [Work Journal] SET [PaidFor] = ? WHERE [PaymentId] IS NULL "
                                   "AND [name] = ? COLLATE NOCASE "
                                   "AND COALESCE([PaidFor], 0) <> 0 AND [PaymentDate] = ? "
                                   "AND [TimeInDate] >= ? AND [TimeInDate] < ? "
                                   "AND NOT EXISTS (SELECT 1 FROM [Payment Journal] AS p WHERE p.[id] <> ? "
                                   "AND COALESCE(p.[Void], 0) = 0 AND p.[Payee] = [Work Journal].[name] COLLATE NOCASE "
                                   "AND p.[Date] = [Work Journal].[PaymentDate] "
                                   "AND [Work Journal].[TimeInDate] >= p.[start_period] "
                                   "AND [Work Journal].[TimeInDate] < date(p.[end_period], '+1 day'))"),
                    {false, payee, postedOn, vb::CDate(start).datePart(), vb::CDate(end).datePart() + 1, id});
            // The row is marked and not deleted, so it stays in the check list and keeps its
            // number in use.
            db.Execute(QStringLiteral("UPDATE [Payment Journal] SET [Void] = ? WHERE [id] = ?"), {true, id});
            writes.Commit();
            voided = true;
        }
    } catch (const std::exception& e) {
        modFileIO::LogError(
            QStringLiteral("Unable to void check %1: %2").arg(checkNumber).arg(QString::fromUtf8(e.what())));
    }
    RequeryJournals();
    return voided;
}

// The promise that nothing was changed rests on PostPayment committing only once, after its last
// write.
QString PayFailedMessage() {
    return modValidation::MessageLines({"Unable to pay check.", "", "The payment could not be posted.   ",
                                        "Nothing was changed in your records.", ""});
}

QString TimeSheetChangedMessage() {
    return modValidation::MessageLines({"Unable to pay check.", "", "The assistant's time sheet changed after the check   ",
                                        "was computed. The check has been computed again.", "",
                                        "Review the check and try again.", ""});
}

// Posted and NotPosted give no text, as neither calls for computing the check again;
// PayFailedMessage has the wording for a failed posting.
std::optional<QString> ComputedAgainMessage(PostOutcome outcome) {
    switch (outcome) {
    case PostOutcome::TimeSheetChanged:
        return TimeSheetChangedMessage();
    case PostOutcome::YearToDateChanged:
        return modValidation::MessageLines(
            {"Unable to pay check.", "",
             "Another check of this assistant was posted after this one was computed. The check has been computed again.",
             "", "Review the check and try again."});
    case PostOutcome::YearToDateVoided:
        return modValidation::MessageLines(
            {"Unable to pay check.", "",
             "Another check of this assistant was voided after this one was computed. The check has been computed again.",
             "", "Review the check and try again."});
    case PostOutcome::YearChanged:
        return modValidation::MessageLines(
            {"Unable to pay check.", "",
             "The year changed after this check was computed. The check has been computed again.", "",
             "Review the check and try again."});
    case PostOutcome::Posted:
    case PostOutcome::NotPosted:
        break;
    }
    return std::nullopt;
}

// As with paying, the text holds only while VoidPayment keeps all its updates under a single
// commit.
QString VoidFailedMessage() {
    return modValidation::MessageLines(
        {"Unable to void check.", "", "The check could not be voided.   ", "Nothing was changed in your records.", ""});
}

} // namespace modProbDomainFinancial
