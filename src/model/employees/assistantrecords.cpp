#include "model/employees/assistantrecords.h"

#include "core/globals.h"
#include "platform/dao/dao.h"
#include "platform/variant.h"

#include <optional>

namespace modProbDomainEmployees {

namespace {
// The email of the first row of the table with that name, or nothing when there is none.
std::optional<QString> EmailOf(const QString& table, const QString& name) {
    if (!modMain::gdbMain)
        return std::nullopt;
    const dao::RecordsetPtr rs = modMain::gdbMain->OpenRecordset(
        QStringLiteral("SELECT [email] FROM [%1] WHERE [name] = ? COLLATE NOCASE").arg(table), dao::dbOpenForwardOnly,
        {name});
    if (rs->IsEOF())
        return std::nullopt;
    return vb::TextOf(rs->Get(QStringLiteral("email")));
}
} // namespace

QStringList AssistantNames(const QString& filter) {
    QString where;
    if (filter.compare(QLatin1String("Active"), Qt::CaseInsensitive) == 0)
        where = QStringLiteral("WHERE [Active]<>0 ");
    else if (filter.compare(QLatin1String("Inactive"), Qt::CaseInsensitive) == 0)
        where = QStringLiteral("WHERE [Active]=0 ");
    else if (filter.compare(QLatin1String("All"), Qt::CaseInsensitive) != 0)
        return {};
    QStringList names;
    if (!modMain::gdbMain)
        return names;
    const dao::RecordsetPtr rs = modMain::gdbMain->OpenRecordset(
        QStringLiteral("SELECT [name] FROM [Assistants] ") + where + QStringLiteral("ORDER BY [name] COLLATE NOCASE ASC"),
        dao::dbOpenForwardOnly);
    for (; !rs->IsEOF(); rs->MoveNext())
        names << vb::TextOf(rs->Get(QStringLiteral("name")));
    return names;
}

QString GetEmailForName(const QString& name) {
    if (const auto master = EmailOf(QStringLiteral("Master"), name))
        return *master;
    return EmailOf(QStringLiteral("Assistants"), name).value_or(QString());
}

} // namespace modProbDomainEmployees
