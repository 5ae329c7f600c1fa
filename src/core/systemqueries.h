#pragma once
// What start-up learns about the computer: the font sizes from the user's
// locale, the registered owner, and registry values (which this platform does
// not have: every read gives the failure value "Err").
#include <QString>

namespace modLocale {

// The locale identifier of a locale name ("ja_JP" -> 1041, "en_US" -> 1033); 0 when unknown.
int LocaleIdentifier(const QString& localeName);
// Sets the normal, large and current font sizes from the user's locale and the
// setting "FontSize" (only the exact text "Large" picks the large size).
void InitFontSettings();
void InitFontSettings(const QString& localeName);

} // namespace modLocale

namespace modRegistry {

enum RegistryRoot : long {
    HKEY_CLASSES_ROOT = 0x80000000L,
    HKEY_CURRENT_USER = 0x80000001L,
    HKEY_LOCAL_MACHINE = 0x80000002L,
    HKEY_USERS = 0x80000003L,
};

inline const QString kRegistryFailure = QStringLiteral("Err");

// The value as text, or "Err" when it cannot be read (always, here).
QString GetRegistryValue(long rootKey, const QString& subKey, const QString& valueName);
// Fills the value ("Err" here) and returns the platform's result code (2: not found).
long QueryRegistryValue(long key, const QString& valueName, QString& value);

} // namespace modRegistry

namespace modMain {

// The account's full name from the system, untrimmed; else the registry's
// owner, trimmed, which here is always "Err".
QString GetRegisteredOwner();

} // namespace modMain
