#pragma once
// The job-board import dialog, registered with the shell.
namespace modNessaryForms {

// Registers frmNessaryImport (shown as for search results, its larger mode).
void InstallForms();

} // namespace modNessaryForms
