/*
 * Works out which withholdings can be offered and which of them take a filing status, reading the
 * session's employer and tax settings recordsets. Both questions share the same parsing of the
 * user-defined taxes, and the lookup in a payee's list first asks whether a status applies. A
 * failed read is logged and reported through the optional read flag, since the returned value
 * alone looks like an ordinary answer.
 */
#include "model/payroll/withholdingchoices.h"
#include "core/datafile.h"
#include "core/unreadtext.h"
#include "core/validation.h"
#include "core/errorlog.h"
#include "model/payroll/financial.h"
#include "platform/dao/dao.h"
#include "platform/vberror.h"
#include <exception>

namespace modProbDomainFinancial {

namespace {

// The first row of a session recordset, or nothing when it has none.
bool AtFirstRow(const dao::RecordsetPtr& rs) {
    if (!rs || (rs->IsBOF() && rs->IsEOF()))
        return false;
    // Moves the shared session recordset itself, so code that holds a position in it must not
    // expect to find it unchanged.
    rs->MoveFirst();
    return true;
}

QString FieldText(const dao::RecordsetPtr& rs, const char* name) {
    const vb::Variant v = rs->Get(name);
    return v.isNull() ? QString() : v.toDisplayString();
}

bool AnyFilled(const dao::RecordsetPtr& rs, std::initializer_list<const char*> names) {
    for (const char* n : names)
        if (!modValidation::IsBlank(FieldText(rs, n)))
            return true;
    return false;
}

// The user-defined tax definitions: nine fields each; an incomplete tail is ignored.
QList<QStringList> UserTaxDefinitions() {
    if (!AtFirstRow(modMain::grcsTaxSettings))
        return {};
    const QStringList pieces = FieldText(modMain::grcsTaxSettings, "OtherWithholdings").split('|');
    QList<QStringList> defs;
    // The bound requires all nine fields: 20 pieces give definitions at 0 and 9, and the two left
    // over are dropped. Empty text splits into one piece and gives none.
    for (int k = 0; k + 8 <= pieces.size() - 1; k += 9)
        defs.append(pieces.mid(k, 9));
    return defs;
}

} // namespace

QString WithholdingsUnreadText() {
    return modValidation::UnableToReadText(QStringLiteral("withholdings"),
                                           {"The withholdings could not be read   ", "from your records."});
}

QStringList WithholdingChoices(bool* read) {
    if (read)
        *read = true;
    QStringList names;
    try {
        // The country decides only the built-in taxes; user-defined ones are added below for any
        // employer.
        if (AtFirstRow(modMain::grcsMaster) &&
            SameName(FieldText(modMain::grcsMaster, "country"), QStringLiteral("United States"))) {
            names << "Medicare" << "Soc. Sec." << "FIT" << "FUTA" << "EIC";
            const auto& ts = modMain::grcsTaxSettings;
            if (AtFirstRow(ts)) {
                // One filled field is enough to offer the tax, a looser test than the one
                // NeedsFilingStatus makes for SIT.
                if (AnyFilled(ts, {"SITRate", "SITMarried", "SITSingle", "SITHousehold"}))
                    names << "SIT";
                if (AnyFilled(ts, {"SDIBase", "SDIWithholding", "SDIEmployerRate", "SDIEmployeeRate"}))
                    names << "SDI";
                if (AnyFilled(ts, {"SUIBase", "SUIWithholding", "SUIEmployerRate", "SUIEmployeeRate"}))
                    names << "SUI";
            }
        }
        for (const QStringList& def : UserTaxDefinitions())
            names << def[0];
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
        if (read)
            *read = false;
        // Names gathered before the failure are discarded, so a partial list is not taken for the
        // full one.
        return {};
    }
    return names;
}

bool NeedsFilingStatus(const QString& name, bool* read) {
    if (read)
        *read = true;
    auto is = [&](const char* n) { return name.compare(QLatin1String(n), Qt::CaseInsensitive) == 0; };
    try {
        // Built-in names are settled before the definitions are searched, so a user-defined tax
        // with the same name does not change the answer.
        if (is("EIC") || is("FIT"))
            return true;
        if (is("Soc. Sec.") || is("FUTA") || is("Medicare"))
            return false;
        if (is("SIT")) {
            const auto& ts = modMain::grcsTaxSettings;
            // Needs the rate and at least one status field: with SITRate alone, SIT is offered but
            // takes no filing status.
            return AtFirstRow(ts) && !modValidation::IsBlank(FieldText(ts, "SITRate")) &&
                   AnyFilled(ts, {"SITMarried", "SITSingle", "SITHousehold"});
        }
        if (is("SDI") || is("SUI"))
            return false;
        for (const QStringList& def : UserTaxDefinitions())
            if (def[0].compare(name, Qt::CaseInsensitive) == 0 &&
                (!modValidation::IsBlank(def[6]) || !modValidation::IsBlank(def[7]) ||
                 !modValidation::IsBlank(def[8])))
                return true;
    } catch (const std::exception& caught) {
        // Not "none required": whether it takes one is not known.
        modFileIO::LogCaught(caught);
        if (read)
            *read = false;
    }
    return false;
}

std::pair<QString, QString> GetFilingStatusAndAllowances(const QString& withholdings, const QString& name,
                                                         bool* read) {
    // An empty pair also comes back when the read failed; only the flag tells the two apart.
    if (!NeedsFilingStatus(name, read))
        return {};
    const QStringList pieces = withholdings.split('|');
    // Entries are triples of name, status and allowances. In "FIT|Single|2|SIT|Married|1", SIT
    // matches at 3 and gives "Married" and "1". The first match wins, and an incomplete last entry
    // is skipped.
    for (int k = 0; k + 2 <= pieces.size() - 1; k += 3)
        if (pieces[k].compare(name, Qt::CaseInsensitive) == 0)
            return {pieces[k + 1], pieces[k + 2]};
    return {};
}

} // namespace modProbDomainFinancial
