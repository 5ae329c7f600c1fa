#pragma once
// The session's side of the data file: opening it with the session
// recordsets, upgrading older files by adding missing columns, closing it and
// compacting it at the end of the program.
#include "platform/dao/dao.h"
#include <cstdint>

namespace modMain {

// Opens the data file into gwsMain and gdbMain and the fourteen session
// recordsets, upgrades an older file, deletes two stray training rows and
// ensures the data sub-folders. A failure shows the error's description and
// stops: later recordsets keep their previous values. Returns false then, so
// that the session start can end the program in order.
bool OpenDataStore();

// What the upgrade adding message_count stores in each row: its user's inbox
// count, as the mail code (model/memos, above this library) counts it. The mail
// code sets it when the program starts; unset, the rows get 0.
void SetInboxCounter(int16_t (*counter)(const QString& userName));

// Adds a column that an older data file lacks. True when the column was there
// (nothing done); false when it was added: the recordset is then replaced by a
// new dynaset on the table, every row got defaultValue (for message_count the
// row user's inbox count, the last of which defaultValue holds afterwards) and
// the upgrade notices were shown. Errors go to the caller.
bool AddFieldIfMissing(dao::RecordsetPtr& recordset, const QString& table, const QString& column, int16_t type,
                       int16_t size, bool allowZeroLength, vb::Variant& defaultValue, int16_t position);

// Scans the columns whose damaged values the managers' loads ask about (the
// dates of visits, plans and checks, the hours and paid marks of visits, the paid
// and void marks of checks), so that those loads find the answers kept
// (dao::AnyDamaged) rather than scan while the user waits. Run once the session's
// first window shows; a scan that cannot read its table is logged and left to the
// load that asks, which says so.
void ScanForDamageAhead();

// Closes the session recordsets and the data file; errors are passed over.
void CloseDataStore();

// Compacts the closed data file through "temp.dat", unless another process
// holds it. Failures are logged, never shown; the data file is replaced only by
// a complete, checked copy.
void CompactDataFile();

// The session sub-folders of the data folder, in the order they are ensured.
inline const QStringList kDataSubFolders = {"Employee Documents", "Schedule", "Financial",
                                            "My Inbox",           "Routines", "Recruitment"};

} // namespace modMain
