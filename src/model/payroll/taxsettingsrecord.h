#pragma once
// The one Tax Settings row as the Tax Settings dialog loads and saves it: the
// payroll calendar, the pay date list, the state taxes and the user taxes.
// EICReduce and EICPayInFull belong to the federal tax editor and are neither
// read nor written here.
#include "model/payroll/paydates.h"
#include "platform/dao/dao.h"
#include "platform/variant.h"
#include <QMap>
#include <QString>
#include <QStringList>

namespace modTaxSettings {

// The fields bound to the dialog's controls by Tag, in the row's order.
const QStringList& BoundFields();
// Integer, date and Boolean fields among them; the rest are texts.
bool IsIntegerField(const QString& field);
bool IsDateField(const QString& field);
bool IsBooleanField(const QString& field);

struct TaxSettingsRecord {
    // The bound fields by name (any case); a field not set reads as Null.
    vb::Variant Value(const QString& field) const;
    void SetValue(const QString& field, const vb::Variant& value);
    // The field's text, "" for Null.
    QString Text(const QString& field) const;
    bool Flag(const QString& field) const;

    // The bound fields whose stored value is not of the column's type (a word
    // in a number, yes/no or date column): their Value reads as the data layer
    // reads it (0, No, the word), which the dialog must not show as chosen.
    QStringList Damaged;

    QString PayDates;          // the pay date list as stored
    QString OtherWithholdings; // the withholding definition list

    // The calendar rule of the stored codes; a missing or unusable code keeps the
    // rule's default for the year.
    modPayDates::CalendarRule CalendarRule(int year) const;

private:
    QMap<QString, vb::Variant> m_values; // keyed by the lower-case name
};

// Reads the first row; false when there is none (the record then stays empty).
bool LoadTaxSettings(dao::Recordset& rs, TaxSettingsRecord& record);

// The values the row receives (none for a field in Damaged, which stays as
// stored): the employee rates repeat the withholding rates,
// the SUI and SDI allowances copy the SIT allowances when their flag is set and
// are empty otherwise, texts are trimmed. Throws VBError 13 naming the field when
// a value cannot be converted to its column's type.
QMap<QString, vb::Variant> RowValues(const TaxSettingsRecord& record);

// Writes the whole row in one edit and update inside a transaction; a missing row
// is first made with the first-run values. Returns "" when written, else the reason
// (nothing is then changed). The recordset is requeried and stands on the row.
QString SaveTaxSettings(dao::Database& db, dao::Recordset& rs, const TaxSettingsRecord& record);

} // namespace modTaxSettings
