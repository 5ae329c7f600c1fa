#pragma once
// The per-user settings store: an INI file through QSettings, application
// "Quorvane", section "Settings" unless a section is given. Tests point it at
// a temporary file with SetSettingsFile (or the QUORV_SETTINGS_FILE variable).
#include <QList>
#include <QPair>
#include <QString>

namespace vb {

inline const QString kAppName = QStringLiteral("Quorvane");
inline const QString kSettingsSection = QStringLiteral("Settings");

QString GetSetting(const QString& key, const QString& defaultValue = QString());
void SaveSetting(const QString& key, const QString& value);
void DeleteSetting(const QString& key);
QString GetSetting(const QString& appName, const QString& section, const QString& key,
                   const QString& defaultValue = QString());
void SaveSetting(const QString& appName, const QString& section, const QString& key, const QString& value);
void DeleteSetting(const QString& appName, const QString& section, const QString& key = QString());
QList<QPair<QString, QString>> GetAllSettings(const QString& appName = kAppName,
                                              const QString& section = kSettingsSection);

// Where the store lives; "" returns to the default location. Returns the
// file set before (or "").
QString SetSettingsFile(const QString& path);
QString SettingsFile();

} // namespace vb
