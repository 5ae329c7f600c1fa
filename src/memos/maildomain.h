#pragma once
// The users' inbox folders and the count of documents in them, behind the
// new-mail notice.
#include <QString>
#include <cstdint>

namespace modProbDomainMail {

// The inbox folder of a user, relative to the data folder: "My Inbox" for the
// Master user (the name "Master" in any case), else
// "Employee Documents/<name> Inbox". Empty for a name that could leave its
// folder (a path character, "." or "..").
QString InboxFolder(const QString& userName);

// Makes sure the user's inbox folder exists and returns the number of files
// directly in it, fixed document names not counted (0 when unreadable).
int16_t CountInboxDocuments(const QString& userName);

} // namespace modProbDomainMail
