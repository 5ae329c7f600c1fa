#pragma once
// Where mail for a user of the program goes: the inbox folder of the memos and
// the email address on file. The schedule and payroll pages read them below
// the assistants' records and the mail code, so they are core services.
#include <QString>

namespace modUserMail {

// The inbox folder of a user, relative to the data folder: "My Inbox" for the
// Master user (the name "Master" in any case), else
// "Employee Documents/<name> Inbox". Empty for a name that could leave its
// folder (a path character, "." or "..").
QString InboxFolder(const QString& userName);

// The Master's `email` when the name is the Master's name (case ignored), else the
// `email` of the `Assistants` row of that name; "" when there is no such row.
QString GetEmailForName(const QString& name);

} // namespace modUserMail
