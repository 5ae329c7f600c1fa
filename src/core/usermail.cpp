/*
 * Finds where a user's memos and mail go: a folder path relative to the data folder, and an
 * address looked up in the Master table first and in Assistants second.
 */
#include "core/usermail.h"

#include "core/datafile.h"
#include "core/errorlog.h"
#include "platform/dao/dao.h"
#include "platform/variant.h"

#include <optional>

namespace modUserMail {

QString InboxFolder(const QString& userName) {
    if (userName.compare(QLatin1String("Master"), Qt::CaseInsensitive) == 0)
        return "My Inbox";
    // An empty name is refused here too; it would otherwise give "Employee Documents/ Inbox".
    if (userName.contains('/') || userName.contains('\\') || userName.contains(QChar(0)) || userName == "." ||
        userName == ".." || userName.isEmpty())
        return QString();
    return "Employee Documents/" + userName + " Inbox";
}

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

QString GetEmailForName(const QString& name) {
    try {
        // A matching Master row ends the search even when its email is empty; value_or covers only
        // a name found in neither table.
        if (const auto master = EmailOf(QStringLiteral("Master"), name))
            return *master;
        return EmailOf(QStringLiteral("Assistants"), name).value_or(QString());
    } catch (...) {
        // A failed query is logged and reads as no address.
        modFileIO::LogCaught();
        return QString();
    }
}

} // namespace modUserMail
