#pragma once
// The assistant module's public header: its windows and dialogs.
#include <QString>

class QWidget;

namespace modAssistant {

// Registers the module's windows with the shell's form registry, installs the
// Time Sheet Editor as the log-off's time sheet entry and the Editor and Viewer
// as the time sheet commands' way to open an entry.
void InstallForms();

// The time sheet entry dialogs by the callers' protocol: InitForm with the
// entry number as text, modal over the main window, the main window repainted,
// Response read. mode "Edit" or "View" ("View" answers "").
QString ShowTimeSheetEntryDialog(QWidget* owner, const QString& mode, const QString& entryId);

} // namespace modAssistant
