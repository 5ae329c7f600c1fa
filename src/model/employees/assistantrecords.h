#pragma once
// Window-free reads and writes of the assistants' records that every module uses:
// the name lists, counts and look-ups, the withholding list of a row, the texts of
// the Personal & Payroll panel, and the status changes and deletion of a row.
// Names reach SQL only as bound parameters; a name compares without case.

#include <QString>
#include <QStringList>
#include <array>
#include <memory>
#include <optional>

namespace dao {
class Recordset;
}

namespace modProbDomainEmployees {

// Reads a session recordset (grcsAssistants, grcsTraining, ...) again after its
// table was written; a failed read leaves it as it was, the write stands.
void RequerySession(std::shared_ptr<dao::Recordset>& rs);

// The `name` of every `Assistants` row in name order, for the filter "Active",
// "Inactive" or "All" (any case); any other filter gives none. When the data
// file refuses them, the names read so far and *read (when given) false.
QStringList AssistantNames(const QString& filter, bool* read = nullptr);
// "Unable to read assistant list.": the names could not be read.
QString AssistantsUnreadText();

// Assistants whose `active` is set; 0 when the table cannot be read.
int CountActiveAssistants();
// True when an active assistant has this name; false and *read (when given) false
// when the table cannot be read.
bool IsActiveAssistantName(const QString& name, bool* read = nullptr);
// Filing status [0] and allowances [1] of one tax in the assistant's withholding list;
// both empty when the tax takes none, or the row or tax is missing. Nothing when
// the row cannot be read.
std::optional<std::array<QString, 2>> GetAssistantWithholding(const QString& tax, const QString& name);
// Rows whose field equals the value without case. Only "name", "login" and
// "password" may be asked; any other field counts 0.
int CountAssistantsWithValue(const QString& field, const QString& value);

// The first n for which no row is named "MyAttendant" followed by n.
int FirstFreeAttendantNumber();
// A proposed passcode: eight random lower-case letters followed by n.
QString DefaultPasscode(int n);

// ---- The withholding list: "name|status|allowances|" entries one after the other ----
// Appends one entry; a tax without preferences gets empty status and allowances.
QString AddWithholding(const QString& list, const QString& name, const QString& status, const QString& allowances);
// Drops every entry of the name (case ignored); "" when none is left.
QString RemoveWithholding(const QString& list, const QString& name);
// The tax names of the list in order.
QStringList WithholdingNames(const QString& list);
// The details text of one tax: "Filing Status:  x" and "Exemptions:  y" lines, or
// "None required."; EIC shows no exemptions line.
QString WithholdingDetailsText(const QString& tax, const QString& status, const QString& allowances);

// ---- The Personal & Payroll panel ----
struct PanelTexts {
    QString legalName, address, identification, pay, notes;
    QString withholdings; // the row's withholding list, to tick the Taxes items
};
// The panel of an assistant for a viewer ("Master" or an assistant's name). Passcode,
// identification numbers, dates and pay show only to the Master or the assistant.
// Nothing when no row has the name, or when the row cannot be read (then *read,
// when given, is false).
std::optional<PanelTexts> AssistantPanelTexts(const QString& name, const QString& viewer, bool showNotesAndRaise,
                                              bool* read = nullptr);
// "Unable to read assistant.": the record of the assistant could not be read.
QString AssistantUnreadText(const QString& name);

// ---- Status changes and deletion ----
// The notes with a dated line added: after an empty line when there are notes.
QString AppendNoteLine(const QString& notes, const QString& line);
// Deactivates (active False, release date today, "Deactivated m/d/yy" in the notes,
// and the assistant off the schedule from now on) or reactivates (active True, release
// date today, "Reactivated m/d/yy"); all in one transaction. False, with nothing
// changed, when there is no such row or a write fails.
bool SetAssistantActive(const QString& name, bool active);
// Deletes the row and takes the assistant off the schedule from now on, in one
// transaction. False, with nothing changed, when a write fails.
bool DeleteAssistant(const QString& name);

// The questions asked before deactivating, reactivating and deleting an assistant.
QString DeactivateQuestion(const QString& name);
QString ReactivateQuestion(const QString& name);
QString DeleteQuestion(const QString& name);

} // namespace modProbDomainEmployees
