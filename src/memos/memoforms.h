#pragma once
// The memo module's public header: its windows and the send-memo flow,
// installed in the shell.
class QWidget;

namespace modProbDomainMail {

// Shows the Memo Editor over the calling window; after a sent memo tells the
// user it was placed and, when a copy was kept, lists the sender's documents
// again (the calling window's, else the main window's active inbox).
void SendMemo(QWidget* caller);

} // namespace modProbDomainMail

namespace modMemos {

// Registers the memo windows and installs SendMemo as the shell's entry.
void InstallForms();

} // namespace modMemos
