#pragma once
// The Tax Settings dialog and the Tax Editor, installed in the shell.

namespace modTaxSettingsForms {
// Registers the Tax Settings dialog and the Tax Editor with the shell.
void InstallForms();
} // namespace modTaxSettingsForms
