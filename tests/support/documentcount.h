#pragma once
// A documents list and the count above it, checked through the Delete key as a
// person deletes: the count always names the rows listed.
#include "testsupport.h"

class QvLV3;
class QvLabel3;

namespace quorvtest {

// "<n> Doc&uments:", as a listing writes the count.
QString DocumentCount(int rows);

// The list (shown, holding at least three rows, its count written) loses its
// last row and then its first to the Delete key: a No keeps the row and the
// count, each Yes takes the row and one from the count. Each answered box is
// the delete's question; the list and the count name the same documents after
// every key.
void ExpectTheDeleteKeyKeepsTheCount(QvLV3* list, QvLabel3* count, ScriptedMsgBox& msgBoxes);

} // namespace quorvtest
