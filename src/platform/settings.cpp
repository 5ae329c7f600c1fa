#include "platform/settings.h"
#include <QSettings>
#include <QStandardPaths>
#include <memory>

namespace vb {

namespace {
QString& explicitFile() {
    static QString path;
    return path;
}

std::unique_ptr<QSettings> openStore() {
    return std::make_unique<QSettings>(SettingsFile(), QSettings::IniFormat);
}

// The program's own sections sit at the top of the file; another program's
// under its name.
QString groupOf(const QString& appName, const QString& section) {
    if (appName.isEmpty() || appName == kAppName)
        return section;
    return appName + '/' + section;
}

// Keys compare without case, as they did in the store the program was written
// for: "Browser" and "browser" are one setting.
QString existingKey(QSettings& store, const QString& key) {
    const QStringList keys = store.childKeys();
    for (const QString& k : keys) {
        if (k.compare(key, Qt::CaseInsensitive) == 0)
            return k;
    }
    return QString();
}

QString asText(const QVariant& value) {
    // A value typed into the file by hand with commas reads back as a list.
    if (value.typeId() == QMetaType::QStringList)
        return value.toStringList().join(QStringLiteral(", "));
    return value.toString();
}
} // namespace

QString GetSetting(const QString& appName, const QString& section, const QString& key, const QString& defaultValue) {
    auto store = openStore();
    store->beginGroup(groupOf(appName, section));
    const QString found = existingKey(*store, key);
    if (found.isEmpty())
        return defaultValue;
    return asText(store->value(found));
}

void SaveSetting(const QString& appName, const QString& section, const QString& key, const QString& value) {
    auto store = openStore();
    store->beginGroup(groupOf(appName, section));
    const QString found = existingKey(*store, key);
    if (!found.isEmpty() && found != key)
        store->remove(found);
    store->setValue(key, value);
    store->endGroup();
    store->sync();
}

void DeleteSetting(const QString& appName, const QString& section, const QString& key) {
    auto store = openStore();
    store->beginGroup(groupOf(appName, section));
    if (key.isEmpty()) {
        store->remove(QString()); // the whole section
    } else {
        const QString found = existingKey(*store, key);
        if (!found.isEmpty())
            store->remove(found);
    }
    store->endGroup();
    store->sync();
}

QString GetSetting(const QString& key, const QString& defaultValue) {
    return GetSetting(kAppName, kSettingsSection, key, defaultValue);
}

void SaveSetting(const QString& key, const QString& value) {
    SaveSetting(kAppName, kSettingsSection, key, value);
}

void DeleteSetting(const QString& key) {
    // An empty key here would wipe the whole section; that is never meant.
    if (!key.isEmpty())
        DeleteSetting(kAppName, kSettingsSection, key);
}

QList<QPair<QString, QString>> GetAllSettings(const QString& appName, const QString& section) {
    auto store = openStore();
    store->beginGroup(groupOf(appName, section));
    QList<QPair<QString, QString>> all;
    const QStringList keys = store->childKeys();
    for (const QString& key : keys)
        all.append({key, asText(store->value(key))});
    return all;
}

QString SetSettingsFile(const QString& path) {
    return std::exchange(explicitFile(), path);
}

QString SettingsFile() {
    if (!explicitFile().isEmpty())
        return explicitFile();
    const QString fromEnvironment = qEnvironmentVariable("QUORV_SETTINGS_FILE");
    if (!fromEnvironment.isEmpty())
        return fromEnvironment;
    return QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) + QStringLiteral("/Quorvane/") +
           kAppName + QStringLiteral(".ini");
}

} // namespace vb
