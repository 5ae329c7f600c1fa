/*
 * Carries the tax settings between the first row of a recordset and a TaxSettingsRecord, which
 * holds them as variants keyed by lower-case field name. LoadTaxSettings fills the record, and its
 * accessors give texts, flags and the pay calendar rule from it. On the way back RowValues
 * converts each value to the kind its column takes and adds the derived columns, then
 * SaveTaxSettings writes the result in one transaction. BoundFields drives both directions, so a
 * field missing from it is neither loaded nor saved by the loops.
 */
#include "model/payroll/taxsettingsrecord.h"

#include "core/validation.h"
#include "platform/dao/damaged.h"
#include "core/errorlog.h"
#include "platform/vberror.h"
#include <exception>

namespace modTaxSettings {

namespace {

// Membership here does two things: the field joins BoundFields and its value is converted to an
// integer on saving. The date list below works the same way.
const QStringList kIntegers{"PayrollPeriod",
                            "PayrollWeeklyDay",
                            "PayrollBiweeklyDay",
                            "PayrollSemimonthlyOrdinal1",
                            "PayrollSemimonthlyOrdinal2",
                            "PayrollSemimonthlyOrdinalDay",
                            "PayrollMonthlyOrdinal",
                            "PayrollMonthlyDay"};
const QStringList kDates{"PayrollSemiannualDate1", "PayrollSemiannualDate2", "PayrollAnnuallyDate"};
// Unlike the integers and dates, these are not appended to BoundFields as a list; a new flag must
// also be named there.
const QStringList kBooleans{"SUIUseExemptions", "SDIUseExemptions"};

bool In(const QStringList& list, const QString& field) {
    return list.contains(field, Qt::CaseInsensitive);
}

// The field as its column takes it; throws VBError 13 naming the field otherwise.
vb::Variant Converted(const QString& field, const vb::Variant& v) {
    // Missing values are settled before any conversion: a flag is stored as False, every other
    // field as Null.
    if (v.isNull() || v.isEmpty())
        return IsBooleanField(field) ? vb::Variant(false) : vb::Variant::null();
    try {
        if (IsIntegerField(field))
            return vb::Variant(v.toInteger());
        if (IsDateField(field))
            return vb::Variant(v.toDate());
        if (IsBooleanField(field))
            return vb::Variant(v.toBool());
        // Rates, wage bases and allowances stay text and lose only their outer blanks.
        return vb::Variant(v.toString().trimmed());
    } catch (const vb::VBError&) {
        throw vb::VBError(vb::errTypeMismatch, QStringLiteral("The value of %1 is invalid.").arg(field));
    }
}

} // namespace

const QStringList& BoundFields() {
    // Built once, on the first call, from the lists above, and shared by all later calls.
    static const QStringList fields = [] {
        QStringList f = kIntegers;
        f << kDates;
        f << QStringList{"SITRate",          "SITSingle",      "SITMarried",         "SITHousehold",
                         "SUIBase",          "SUIWithholding", "SUIEmployerRate",    "SUIEmployeeRate",
                         "SUIUseExemptions", "SUIState",       "SUIReportingNumber", "SUIWithholdingName",
                         "SDIBase",          "SDIWithholding", "SDIEmployerRate",    "SDIEmployeeRate",
                         "SDIUseExemptions"};
        return f;
    }();
    return fields;
}

bool IsIntegerField(const QString& field) {
    return In(kIntegers, field);
}
bool IsDateField(const QString& field) {
    return In(kDates, field);
}
bool IsBooleanField(const QString& field) {
    return In(kBooleans, field);
}

// A field that was never set reads as Null, the same as one stored as Null.
vb::Variant TaxSettingsRecord::Value(const QString& field) const {
    return m_values.value(field.toLower(), vb::Variant::null());
}

void TaxSettingsRecord::SetValue(const QString& field, const vb::Variant& value) {
    m_values[field.toLower()] = value;
}

QString TaxSettingsRecord::Text(const QString& field) const {
    const vb::Variant v = Value(field);
    return v.isNull() ? QString() : v.toDisplayString();
}

bool TaxSettingsRecord::Flag(const QString& field) const {
    try {
        const vb::Variant v = Value(field);
        // Null and Empty count as False before toBool is tried; a value that cannot be converted
        // is logged and also counts as False.
        return !v.isNull() && !v.isEmpty() && v.toBool();
    } catch (const vb::VBError& caught) {
        modFileIO::LogCaught(caught);
        return false;
    }
}

modPayDates::CalendarRule TaxSettingsRecord::CalendarRule(int year) const {
    // Starts from the defaults for the year, and a slot is overwritten only after its value has
    // been converted. A Null, Empty or unreadable PayrollPeriod therefore leaves the default
    // period, and the other fields are still applied.
    modPayDates::CalendarRule rule = modPayDates::DefaultRule(year);
    auto code = [&](const char* field, int& slot) {
        try {
            const vb::Variant v = Value(field);
            if (!v.isNull() && !v.isEmpty())
                slot = v.toInteger();
        } catch (const vb::VBError& caught) {
            modFileIO::LogCaught(caught);
        }
    };
    auto date = [&](const char* field, vb::Date& slot) {
        try {
            const vb::Variant v = Value(field);
            if (!v.isNull() && !v.isEmpty())
                slot = v.toDate();
        } catch (const vb::VBError& caught) {
            modFileIO::LogCaught(caught);
        }
    };
    code("PayrollPeriod", rule.period);
    code("PayrollWeeklyDay", rule.weeklyDay);
    code("PayrollBiweeklyDay", rule.biweeklyDay);
    code("PayrollSemimonthlyOrdinal1", rule.semimonthlyOrdinal1);
    code("PayrollSemimonthlyOrdinal2", rule.semimonthlyOrdinal2);
    code("PayrollSemimonthlyOrdinalDay", rule.semimonthlyDay);
    code("PayrollMonthlyOrdinal", rule.monthlyOrdinal);
    code("PayrollMonthlyDay", rule.monthlyDay);
    date("PayrollSemiannualDate1", rule.semiannual1);
    date("PayrollSemiannualDate2", rule.semiannual2);
    date("PayrollAnnuallyDate", rule.annual);
    return rule;
}

bool LoadTaxSettings(dao::Recordset& rs, TaxSettingsRecord& record) {
    // Cleared first, so that no value or Damaged entry of an earlier load survives, even when the
    // table is empty and the result is false.
    record = TaxSettingsRecord();
    if (rs.RecordCount() <= 0)
        return false;
    rs.MoveFirst();
    for (const QString& field : BoundFields()) {
        record.SetValue(field, rs.Get(field));
        if (dao::IsDamaged(rs, field))
            record.Damaged << field;
    }
    // These two are not bound fields. They are held as plain strings, with Null read as "".
    const vb::Variant pay = rs.Get("PayDates"), other = rs.Get("OtherWithholdings");
    record.PayDates = pay.isNull() ? QString() : pay.toString();
    record.OtherWithholdings = other.isNull() ? QString() : other.toString();
    return true;
}

QMap<QString, vb::Variant> RowValues(const TaxSettingsRecord& record) {
    QMap<QString, vb::Variant> row;
    // Converted may throw here, in which case the caller gets no row at all.
    for (const QString& field : BoundFields())
        if (!record.Damaged.contains(field, Qt::CaseInsensitive))
            row[field] = Converted(field, record.Value(field));
    // The employee rate is the rate withheld.
    row["SUIEmployeeRate"] = row["SUIWithholding"];
    row["SDIEmployeeRate"] = row["SDIWithholding"];
    for (const char* tax : {"SUI", "SDI"}) {
        // A flag left as stored (it could not be read) leaves its copies as stored too.
        if (!row.contains(QString(tax) + "UseExemptions"))
            continue;
        // The SIT allowances are copied under the tax's own name when its flag is set, else
        // blanked. With SUIUseExemptions True, a SITMarried of "4000" gives SUIMarried "4000";
        // with False it gives "".
        const bool use = row[QString(tax) + "UseExemptions"].toBool();
        for (const char* status : {"Single", "Married", "Household"}) {
            const vb::Variant sit = row[QString("SIT") + status];
            row[QString(tax) + status] =
                use ? vb::Variant(sit.isNull() ? QString() : sit.toString()) : vb::Variant(QString());
        }
    }
    row["PayDates"] = record.PayDates;
    row["OtherWithholdings"] = record.OtherWithholdings;
    return row;
}

QString SaveTaxSettings(dao::Database& db, dao::Recordset& rs, const TaxSettingsRecord& record) {
    QMap<QString, vb::Variant> row;
    // Conversion comes before the transaction, so a value that does not fit returns its message
    // with nothing written.
    try {
        row = RowValues(record);
    } catch (const std::exception& e) {
        modFileIO::LogCaught();
        return QString::fromUtf8(e.what());
    }
    try {
        dao::Transaction trans(db);
        try {
            // An empty table first gets a starter row, and the requery makes it available to the
            // edit below. EICReduce is set only here, since the row values do not contain it.
            if (rs.RecordCount() <= 0) {
                rs.AddNew();
                rs.Set("PayrollPeriod", int16_t(1));
                rs.Set("PayrollBiweeklyDay", int16_t(5));
                rs.Set("EICReduce", true);
                rs.Update();
                rs.Requery();
            }
            rs.MoveFirst();
            rs.Edit();
            for (auto it = row.cbegin(); it != row.cend(); ++it)
                rs.Set(it.key(), it.value());
            rs.Update();
        } catch (...) {
            // A pending AddNew or Edit is dropped while the transaction object still exists; the
            // rethrow then skips Commit and lets the outer handler return the message.
            if (rs.EditMode() != 0)
                rs.CancelUpdate();
            throw;
        }
        trans.Commit();
    } catch (const std::exception& e) {
        // A failure of this requery is only logged, so the caller still receives the error that
        // stopped the save.
        try {
            rs.Requery();
        } catch (...) {
            modFileIO::LogCaught();
        }
        return QString::fromUtf8(e.what());
    }
    // Rereads the table after the commit and makes the first row current, the one LoadTaxSettings
    // reads.
    rs.Requery();
    if (rs.RecordCount() > 0)
        rs.MoveFirst();
    return QString();
}

} // namespace modTaxSettings
