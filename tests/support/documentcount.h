#pragma once
// A documents list and what it shows and writes: the count above it, checked
// through the Delete key as a person deletes (the count always names the rows
// listed), and the index pages its browse buttons write.
#include "testsupport.h"

class QvLV3;
class QvLabel3;
class QWidget;

namespace quorvtest {

// Documents of the kind `code` (e.g. "ml"), each named "<name>.htm" in the
// folder, with the meta block a listing reads; false where one was not written.
bool WriteDocuments(const QString& folder, const QString& code, const QStringList& names);

// "<n> Doc&uments:", as a listing writes the count.
QString DocumentCount(int rows);

// The list (shown, holding at least three rows, its count written) loses its
// last row and then its first to the Delete key: a No keeps the row and the
// count, each Yes takes the row and one from the count. Each answered box is
// the delete's question; the list and the count name the same documents after
// every key.
void ExpectTheDeleteKeyKeepsTheCount(QvLV3* list, QvLabel3* count, ScriptedMsgBox& msgBoxes);

// The index page from "<body class=...>" to its end: the heading, the table of
// the documents as the list lists them, each row's number followed by
// `numberEnd` before "</td>" and linking the document's file address in
// `folder` (ending in "/"), and the date line.
QString IndexPageBody(QvLV3* list, const QString& folder, const QString& pageClass, const QString& heading,
                      const QString& numberEnd);

// Each browse button, clicked, writes "doc-index.htm" and "default.htm" into
// `folder` character for character as given (the old pages removed first).
void ExpectBrowsePages(const QList<QWidget*>& buttons, const QString& folder, const QString& index,
                       const QString& frames);

} // namespace quorvtest
