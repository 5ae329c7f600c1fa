#include "payrollinvariants.h"

#include "core/globals.h"
#include "model/payroll/timesheetlist.h"
#include "platform/currency.h"
#include "platform/dao/dao.h"
#include "platform/variant.h"

#include <QMap>
#include <cmath>

namespace quorvtest::payroll {

namespace {

struct Check {
    int32_t id = 0;
    int number = 0;
    QString payee;
    bool valid = false;
    QString date, start, end;  // "yyyy-MM-dd"
    int64_t hundredths = 0;    // regular and overtime hours of its earnings
};

struct Entry {
    int32_t id = 0;
    QString name;
    QString day;  // of TimeInDate, "yyyy-MM-dd"
    QString paymentDay;
    bool paid = false;
    std::optional<int32_t> paymentId;
    int64_t hundredths = 0;
};

int64_t Hundredths(const vb::Variant& v) {
    return v.isNull() || v.isEmpty() ? 0 : std::llround(v.toCurrency().toDouble() * 100.0);
}

QString Day(const vb::Variant& v) {
    return v.isNull() || v.isEmpty() ? QString() : v.toDate().toQDateTime().date().toString(Qt::ISODate);
}

// The hours of the Regular and Overtime lines of an earnings list (five fields a line).
int64_t EarningsHundredths(const QString& earnings) {
    const QStringList f = earnings.split(QLatin1Char('|'));
    int64_t total = 0;
    for (qsizetype i = 0; i + 1 < f.size(); i += 5)
        if (f[i] == QLatin1String("Regular") || f[i] == QLatin1String("Overtime"))
            total += std::llround(QString(f[i + 1]).remove(QLatin1Char(',')).toDouble() * 100.0);
    return total;
}

bool Yes(const vb::Variant& v) { return !v.isNull() && !v.isEmpty() && vb::CBool(v); }

QString Hours(int64_t hundredths) { return QString::number(double(hundredths) / 100.0, 'f', 2); }

} // namespace

QStringList TimeSheetPaymentFaults(const QSet<int>& timeSheetChecks) {
    QStringList faults;
    dao::Database& db = *modMain::gdbMain;

    QMap<int32_t, Check> checks;
    for (auto rs = db.OpenRecordset("SELECT * FROM [Payment Journal]", dao::dbOpenForwardOnly); !rs->IsEOF();
         rs->MoveNext()) {
        Check c;
        c.id = vb::CLng(rs->Get("id"));
        c.number = vb::CLng(rs->Get("check_number"));
        c.payee = vb::TextOf(rs->Get("Payee")).toLower();
        c.valid = !Yes(rs->Get("Void"));
        c.date = Day(rs->Get("Date"));
        c.start = Day(rs->Get("start_period"));
        c.end = Day(rs->Get("end_period"));
        c.hundredths = EarningsHundredths(vb::TextOf(rs->Get("Earnings")));
        checks.insert(c.id, c);
    }

    QList<Entry> entries;
    for (auto rs = db.OpenRecordset("SELECT * FROM [Work Journal] ORDER BY [ID]", dao::dbOpenForwardOnly);
         !rs->IsEOF(); rs->MoveNext()) {
        Entry e;
        e.id = vb::CLng(rs->Get("ID"));
        e.name = vb::TextOf(rs->Get("name")).toLower();
        e.day = Day(rs->Get("TimeInDate"));
        e.paymentDay = Day(rs->Get("PaymentDate"));
        e.paid = Yes(rs->Get("PaidFor"));
        const vb::Variant id = rs->Get("PaymentId");
        if (!id.isNull() && !id.isEmpty())
            e.paymentId = vb::CLng(id);
        e.hundredths = Hundredths(rs->Get("RegHours")) + Hundredths(rs->Get("OTHours"));
        entries << e;
    }

    QMap<QString, QSet<int32_t>> listed;  // the IDs each assistant's unpaid list shows
    QMap<int32_t, int64_t> paidByCheck;   // hours of the entries each check paid
    QMap<QString, int64_t> sheetHours, unpaidHours;
    for (const Entry& e : entries) {
        const QString what = QStringLiteral("entry %1 (%2, %3)").arg(e.id).arg(e.name, e.day);
        sheetHours[e.name] += e.hundredths;
        if (!e.paid) {
            if (e.paymentId)
                faults << what + QStringLiteral(": unpaid but recorded as paid by check id %1").arg(*e.paymentId);
            if (!listed.contains(e.name)) {
                QSet<int32_t> ids;
                if (const auto sheet = modProbDomainFinancial::ReadUnpaidTimeSheet(e.name))
                    for (const auto& row : sheet->rows)
                        if (const auto id = modProbDomainFinancial::TimeSheetEntryId(row.key))
                            ids.insert(*id);
                listed.insert(e.name, ids);
            }
            if (!listed[e.name].contains(e.id))
                faults << what + QStringLiteral(": unpaid but not listed");
            unpaidHours[e.name] += e.hundredths;
            continue;
        }
        std::optional<int32_t> payer;
        if (e.paymentId) {
            const auto it = checks.constFind(*e.paymentId);
            if (it == checks.constEnd())
                faults << what + QStringLiteral(": paid by check id %1, which does not exist").arg(*e.paymentId);
            else if (!it->valid)
                faults << what + QStringLiteral(": paid by void check %1").arg(it->number);
            else if (it->payee != e.name)
                faults << what + QStringLiteral(": paid by check %1 of %2").arg(it->number).arg(it->payee);
            else
                payer = *e.paymentId;
        } else {
            QList<int32_t> candidates;
            for (const Check& c : checks)
                if (c.valid && c.payee == e.name && c.date == e.paymentDay && e.day >= c.start && e.day <= c.end)
                    candidates << c.id;
            if (candidates.size() != 1)
                faults << what + QStringLiteral(": paid, no check recorded, %1 valid checks may have paid it")
                                     .arg(candidates.size());
            else
                payer = candidates.first();
        }
        if (payer)
            paidByCheck[*payer] += e.hundredths;
    }

    QMap<QString, int64_t> checkHours;
    for (const Check& c : checks) {
        const bool fromSheet = timeSheetChecks.contains(c.number);
        if (!fromSheet || !c.valid) {
            if (paidByCheck.contains(c.id) && c.valid)
                faults << QStringLiteral("check %1: paid entries, but its hours were not from the time sheet").arg(c.number);
            continue;
        }
        checkHours[c.payee] += c.hundredths;
        if (paidByCheck.value(c.id) != c.hundredths)
            faults << QStringLiteral("check %1: pays %2 hours, its entries have %3")
                          .arg(c.number)
                          .arg(Hours(c.hundredths), Hours(paidByCheck.value(c.id)));
    }
    for (auto it = sheetHours.constBegin(); it != sheetHours.constEnd(); ++it) {
        const int64_t accounted = checkHours.value(it.key()) + unpaidHours.value(it.key());
        if (accounted != it.value())
            faults << QStringLiteral("%1: checks from the time sheet pay %2 hours and %3 are unpaid, of %4")
                          .arg(it.key(), Hours(checkHours.value(it.key())), Hours(unpaidHours.value(it.key())),
                               Hours(it.value()));
    }
    return faults;
}

} // namespace quorvtest::payroll
