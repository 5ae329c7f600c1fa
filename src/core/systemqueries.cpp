/*
 * Turns the user's locale and the "FontSize" setting into the shared font sizes of modMain, and
 * looks up the computer's registered owner. The locale name is first reduced to a number, which
 * then picks the set of sizes. The owner comes from the system when it gives one; otherwise two
 * registry reads are tried, which here end in the failure text.
 */
#include "core/systemqueries.h"
#include "core/sessionuser.h"
#include "core/validation.h"
#include "platform/settings.h"
#include "platform/system.h"

namespace modLocale {

int LocaleIdentifier(const QString& localeName) {
    // Only the identifiers the program tells apart; the name may carry an
    // encoding or modifier ("ja_JP.UTF-8", "zh_TW@radical").
    QString name = localeName.section(QLatin1Char('.'), 0, 0).section(QLatin1Char('@'), 0, 0);
    // Both separators are accepted: "ja-JP.UTF-8" is cut to "ja-JP", becomes "ja_JP" and gives
    // 1041. The comparisons below are exact in case; a bare "zh" matches none and gives 0.
    name.replace(QLatin1Char('-'), QLatin1Char('_'));
    if (name == QLatin1String("zh_TW"))
        return 1028;
    if (name == QLatin1String("ja_JP") || name == QLatin1String("ja"))
        return 1041;
    if (name == QLatin1String("ko_KR") || name == QLatin1String("ko"))
        return 1042;
    if (name == QLatin1String("zh_CN"))
        return 2052;
    if (name == QLatin1String("en_US"))
        return 1033;
    return 0;
}

void InitFontSettings(const QString& localeName) {
    switch (LocaleIdentifier(localeName)) {
    case 1028:
    case 1041:
    case 1042:
    case 2052:
        modMain::gsngFontSize = 9.0f;
        modMain::gsngLargeFontSize = 10.0f;
        modMain::gsngNormalFontSize = 9.0f;
        break;
    default:
        modMain::gsngFontSize = 7.0f;
        modMain::gsngLargeFontSize = 8.5f;
        modMain::gsngNormalFontSize = 7.0f;
        break;
    }
    // Has to follow the switch, which sets the large size copied here: for en_US the current size
    // goes from 7 to 8.5, while the normal size stays 7.
    if (vb::GetSetting(QStringLiteral("FontSize"), QStringLiteral("Normal")) == QLatin1String("Large"))
        modMain::gsngFontSize = modMain::gsngLargeFontSize;
}

void InitFontSettings() {
    InitFontSettings(vb::UserLocaleName());
}

} // namespace modLocale

namespace modRegistry {

long QueryRegistryValue(long /*key*/, const QString& /*valueName*/, QString& value) {
    value = kRegistryFailure;
    return 2;
}

QString GetRegistryValue(long rootKey, const QString& /*subKey*/, const QString& valueName) {
    QString value;
    QueryRegistryValue(rootKey, valueName, value);
    return value;
}

} // namespace modRegistry

namespace modMain {

QString GetRegisteredOwner() {
    const QString owner = vb::RegisteredOwner();
    if (!owner.isEmpty())
        return owner;
    QString value = modRegistry::GetRegistryValue(modRegistry::HKEY_LOCAL_MACHINE,
                                                  QStringLiteral("Software/Microsoft/Windows/CurrentVersion"),
                                                  QStringLiteral("RegisteredOwner"));
    modValidation::TrimWhiteSpace(value);
    // The failure text counts as no answer, like a blank one, and leads to the second key. The
    // second result is returned untested, so a caller can receive "Err".
    if (modValidation::IsBlank(value) || value.compare(modRegistry::kRegistryFailure, Qt::CaseInsensitive) == 0) {
        value = modRegistry::GetRegistryValue(modRegistry::HKEY_LOCAL_MACHINE,
                                              QStringLiteral("Software/Microsoft/Windows NT/CurrentVersion"),
                                              QStringLiteral("RegisteredOwner"));
        modValidation::TrimWhiteSpace(value);
    }
    return value;
}

} // namespace modMain
