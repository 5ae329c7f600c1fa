#include "model/payroll/financial.h"

#include "core/datafile.h"
#include "core/folders.h"
#include "core/validation.h"
#include "core/errorlog.h"
#include "model/payroll/paydates.h"
#include "model/payroll/taxsettingsrecord.h"
#include "platform/format.h"
#include "platform/msgbox.h"
#include "platform/vbmath.h"
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <algorithm>

namespace modProbDomainFinancial {

using vb::Currency;
using vb::Date;
using vb::Variant;

QString FederalTaxFilePath() { return modMain::gstrDataPath + "/" + kFederalTaxFileName; }
QString FederalTaxTemplatePath() { return modMain::gstrProgramPath + "/" + kFederalTaxTemplateName; }

int PeriodsPerYear(const QString& payrollPeriod) {
    static const QList<std::pair<QString, int>> periods = {
        {"Weekly", 52},       {"Biweekly", 26}, {"Semimonthly", 24}, {"Monthly", 12},
        {"Quarterly", 4},     {"Semiannually", 2}, {"Annually", 1},  {"Daily", 260},
    };
    for (const auto& [name, count] : periods)
        if (payrollPeriod.compare(name, Qt::CaseInsensitive) == 0)
            return count;
    return 0;
}

float AnnualToPeriodAmount(float annualAmount, const QString& payrollPeriod, int16_t decimals) {
    const int periods = PeriodsPerYear(payrollPeriod);
    if (periods == 0)
        return 0.0f;
    const float perPeriod = annualAmount / static_cast<float>(periods);
    return static_cast<float>(vb::Round(static_cast<double>(perPeriod), decimals));
}

namespace {

// The tax files are 8-bit text.
QString ReadLatin1File(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromLatin1(file.readAll());
}

bool WriteLatin1FileAtomically(const QString& path, const QString& text) {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return false;
    const QByteArray bytes = text.toLatin1();
    if (file.write(bytes) != bytes.size()) {
        file.cancelWriting();
        return false;
    }
    return file.commit();
}

// A damaged or unreadable file is kept for the user instead of being thrown away:
// copied, or moved when it cannot be read. False when it could not be kept, so
// the caller leaves it where it is.
bool KeepDamagedFileAside(const QString& path, bool move) {
    const QFileInfo info(path);
    if (!info.exists() || (info.isFile() && info.size() == 0))
        return true;
    const QString aside = modMain::gstrDataPath + "/" + kDamagedFederalTaxFileName;
    QFile::remove(aside);
    if (!move && QFile::copy(path, aside))
        return true;
    return QFile::rename(path, aside);
}

bool IsUnreadable(const QString& path) {
    QFile file(path);
    return file.exists() && !file.open(QIODevice::ReadOnly);
}

} // namespace

QString RevertFederalTaxFile() {
    const QString templateText = ReadLatin1File(FederalTaxTemplatePath());
    const QString target = FederalTaxFilePath();
    const QString crlf = "\r\n";
    const QString why = IsUnreadable(target) ? "The Federal tax file could not be read." + crlf + "It is kept as \"" +
                                                   kDamagedFederalTaxFileName + "\" in the data folder." + crlf + crlf
                                             : QString();
    if (templateText.trimmed().isEmpty()) {
        // Nothing to revert to: never leave an empty figures file behind.
        KeepDamagedFileAside(target, true);
        vb::MsgBox("Invalid Federal Taxes." + crlf + crlf + why +
                       "The Federal tax year preloaded in this copy   \r\n"
                       "of the program is missing.\r\n\r\n"
                       "Enter the figures in the Federal Taxes dialog.\r\n\r\n",
                   vb::vbExclamation);
        return QString();
    }
    vb::MsgBox("Invalid Federal Taxes." + crlf + crlf + why +
                   "The program is reverting to the Federal tax   \r\n"
                   "year preloaded in this copy of\r\n"
                   "the program.\r\n\r\n",
               vb::vbExclamation);
    if (!KeepDamagedFileAside(target, false) || !WriteLatin1FileAtomically(target, templateText)) {
        vb::MsgBox("The file operation was unsuccessful.   \r\n\r\n"
                   "The Federal tax file could not be written.\r\n\r\n",
                   vb::vbInformation);
    }
    return templateText;
}

// --- Amount texts --------------------------------------------------------------

bool SameName(const QString& a, const QString& b) { return a.trimmed().compare(b.trimmed(), Qt::CaseInsensitive) == 0; }

namespace {

std::optional<double> toDouble(const std::optional<QString>& plain) {
    if (!plain || plain->isEmpty())
        return std::nullopt;
    bool ok = false;
    const double value = plain->toDouble(&ok);
    if (!ok)
        return std::nullopt;
    return value;
}

} // namespace

std::optional<Currency> ParseAmount(const QString& text) {
    const auto plain = modValidation::ReadNumberText(text);
    if (!plain || plain->isEmpty())
        return std::nullopt;
    return Currency::parse(*plain);
}

std::optional<double> ParseNumber(const QString& text) { return toDouble(modValidation::ReadNumberText(text)); }

std::optional<double> ParsePercentFigure(const QString& text) {
    return toDouble(modValidation::ReadPercentFigureText(text));
}

Currency ReadAmount(const QString& text) {
    const auto amount = ParseAmount(text);
    if (!amount)
        throw vb::VBError(vb::errTypeMismatch, "Type mismatch");
    return *amount;
}

QString AmountText(Currency amount) { return amount.toPlainString(); }

QString SingleText(float value) { return Currency::fromDouble(static_cast<double>(value)).toPlainString(); }

QList<QStringList> ReadListEntries(const QString& list, QChar separator, int fieldsPerEntry) {
    QList<QStringList> entries;
    if (list.isEmpty() || fieldsPerEntry <= 0)
        return entries;
    const QStringList pieces = list.split(separator);
    for (qsizetype k = 0; (k + 1) * fieldsPerEntry - 1 <= pieces.size() - 1; ++k)
        entries.append(pieces.mid(k * fieldsPerEntry, fieldsPerEntry));
    return entries;
}

// --- Payroll calendar ------------------------------------------------------------

// Four digits: the text is read back as a date, and a two-digit year reads
// through the 1930-2029 window.
QString StoredDateText(Date d) { return vb::FormatDate(d, "m/d/yyyy"); }
QString ShortDateText(Date d) { return vb::FormatDateTime(d, vb::vbShortDate); }

QString GetLastQuarterStart() {
    const Date today = vb::Today();
    const int quarter = (vb::Month(today) - 1) / 3;  // 0..3
    if (quarter == 0)
        return ShortDateText(vb::DateSerial(vb::Year(today) - 1, 10, 1));
    return ShortDateText(vb::DateSerial(vb::Year(today), (quarter - 1) * 3 + 1, 1));
}

QString GetLastQuarterEnd() {
    const Date today = vb::Today();
    const int quarter = (vb::Month(today) - 1) / 3;
    // Day 0 of a quarter's first month is the last day of the quarter before it.
    return ShortDateText(vb::DateSerial(vb::Year(today), quarter * 3 + 1, 0));
}

QString GetThisQuarterStart() {
    const Date today = vb::Today();
    const int quarter = (vb::Month(today) - 1) / 3;
    return ShortDateText(vb::DateSerial(vb::Year(today), quarter * 3 + 1, 1));
}

QString GetThisQuarterEnd() {
    const Date today = vb::Today();
    const int quarter = (vb::Month(today) - 1) / 3;
    return ShortDateText(vb::DateSerial(vb::Year(today), quarter * 3 + 4, 0));
}

namespace {

// A pay date of a list: the "m/d/yyyy" a list is saved in is read at once, any
// other text as ParseDate reads it; none for a text that is no date.
std::optional<Date> ReadPayDate(const QString& text) {
    const QString t = text.trimmed();
    const QStringList parts = t.split(QLatin1Char('/'));
    if (parts.size() == 3 && parts[0].size() <= 2 && parts[1].size() <= 2 && parts[2].size() == 4) {
        bool okMonth = false, okDay = false, okYear = false;
        const int month = parts[0].toInt(&okMonth), day = parts[1].toInt(&okDay), year = parts[2].toInt(&okYear);
        if (okMonth && okDay && okYear && year >= 100 && QDate::isValid(year, month, day))
            return Date::fromQDate(QDate(year, month, day));
    }
    const auto d = vb::ParseDate(t);
    return d ? std::optional<Date>(d->datePart()) : std::nullopt;
}

// The pay dates of the list in calendar order; a trailing empty piece is not a date.
// Older files stored a year's semiannual dates in the pickers' order, which may be the
// later one first: they are read in order. A list with a piece that is no date is
// left as it is, for the lookup to refuse.
QStringList PayDatePieces(const QString& list) {
    QStringList pieces = list.split('|');
    while (!pieces.isEmpty() && modValidation::IsBlank(pieces.last()))
        pieces.removeLast();
    QList<std::pair<Date, QString>> dated;
    for (const QString& piece : pieces) {
        const auto d = ReadPayDate(piece);
        if (!d)
            return pieces;
        dated.append({*d, piece});
    }
    std::stable_sort(dated.begin(), dated.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    QStringList ordered;
    for (const auto& entry : dated)
        ordered << entry.second;
    return ordered;
}

// Index of the first pay date on or after the reference day, or -1 when every
// pay date lies before it. Throws when a pay date is no date.
int KeyIndex(const QStringList& payDates, Date referenceDay) {
    const Date day = referenceDay.datePart();
    for (int i = 0; i < payDates.size(); ++i) {
        const auto read = ReadPayDate(payDates[i]);
        const Date payDate = read ? *read : vb::DateValue(payDates[i].trimmed()).datePart();  // throws as it must
        if (payDate - day >= 0)
            return i;
    }
    return -1;
}

Variant ReadPayDates() {
    const auto& rs = modMain::grcsTaxSettings;
    if (!rs)
        throw vb::VBError(vb::errObjectNotSet, "Object variable not set");
    if (rs->IsBOF() && rs->IsEOF())
        throw vb::VBError(vb::errNoCurrentRecord, "No current record.");
    rs->MoveFirst();
    return rs->Get("PayDates");
}

} // namespace

namespace {

// The previous period's bound for today: the pay date k - back (k the key index),
// yesterday when the list is blank, nothing when there is no such pay date.
// Turns failures into no answer.
std::optional<QString> PreviousPayDate(const Variant& payDates, Date today, int back, bool* listFree) {
    try {
        *listFree = false;
        if (payDates.isNull())
            return std::nullopt;
        const QString list = payDates.toDisplayString();
        if (modValidation::IsBlank(list)) {
            *listFree = true;
            return StoredDateText(today.datePart() - 1);
        }
        const QStringList dates = PayDatePieces(list);
        const int k = KeyIndex(dates, today);
        if (k >= back)
            return dates[k - back];
    } catch (const vb::VBError& caught) {
        modFileIO::LogCaught(caught);
    }
    return std::nullopt;
}

} // namespace

QString LastPayPeriodEndFor(const Variant& payDates, Date today) {
    bool listFree = false;
    return PreviousPayDate(payDates, today, 1, &listFree).value_or(QString());
}

QString LastPayPeriodStartFor(const Variant& payDates, Date today) {
    bool listFree = false;
    const auto before = PreviousPayDate(payDates, today, 2, &listFree);
    if (!before || listFree)
        return before.value_or(QString());
    const auto day = vb::ParseDate(before->trimmed());
    return day ? ShortDateText(day->datePart() + 1) : QString();
}

QString ThisPayPeriodStartFor(const Variant& payDates, Date today) {
    try {
        const QString lastEnd = LastPayPeriodEndFor(payDates, today);
        if (modValidation::IsBlank(lastEnd))
            return QString();
        return ShortDateText(vb::DateValue(lastEnd).datePart() + 1);
    } catch (const vb::VBError& caught) {
        modFileIO::LogCaught(caught);
    }
    return QString();
}

QString ThisPayPeriodEndFor(const Variant& payDates, Date today, const QString& referenceDate) {
    if (payDates.isNull())
        return QString();
    const QString list = payDates.toDisplayString();
    if (modValidation::IsBlank(list))
        return StoredDateText(today.datePart());
    const Date reference = vb::DateValue(referenceDate).datePart();
    const QStringList dates = PayDatePieces(list);
    const int k = KeyIndex(dates, reference);
    if (k >= 1)
        return dates[k];
    return QString();
}

namespace {

// The pay date list that answers for the day: the stored one while it has an entry
// on or after the day and `back` entries before that one; otherwise the list the
// stored calendar gives for the years around the day, computed here and not stored.
// A blank stored list (daily pay) keeps its meaning.
Variant PayDatesFor(Date day, int back) {
    const auto& rs = modMain::grcsTaxSettings;
    const Variant stored = ReadPayDates();
    if (!stored.isNull()) {
        const QString list = stored.toDisplayString();
        if (modValidation::IsBlank(list))
            return stored;
        try {
            if (KeyIndex(PayDatePieces(list), day) >= back)
                return stored;
        } catch (const vb::VBError& caught) {
            modFileIO::LogCaught(caught);
        }
    }
    modTaxSettings::TaxSettingsRecord record;
    modTaxSettings::LoadTaxSettings(*rs, record);
    const int year = vb::Year(day);
    return Variant(modPayDates::JoinPayDates(modPayDates::PayDateList(record.CalendarRule(year), year)));
}

} // namespace

QString GetLastPayPeriodStart() {
    try {
        return LastPayPeriodStartFor(PayDatesFor(vb::Today(), 2), vb::Today());
    } catch (const vb::VBError& caught) {
        modFileIO::LogCaught(caught);
        return QString();
    }
}

QString GetLastPayPeriodEnd() {
    try {
        return LastPayPeriodEndFor(PayDatesFor(vb::Today(), 1), vb::Today());
    } catch (const vb::VBError& caught) {
        modFileIO::LogCaught(caught);
        return QString();
    }
}

QString GetThisPayPeriodStart() {
    try {
        return ThisPayPeriodStartFor(PayDatesFor(vb::Today(), 1), vb::Today());
    } catch (const vb::VBError& caught) {
        modFileIO::LogCaught(caught);
        return QString();
    }
}

QString GetThisPayPeriodEnd(const QString& referenceDate) {
    // A failure goes to the caller, whose own handling decides.
    const Date reference = vb::DateValue(referenceDate).datePart();
    return ThisPayPeriodEndFor(PayDatesFor(reference, 1), vb::Today(), referenceDate);
}

} // namespace modProbDomainFinancial
