/*
 * Checks the font sizes chosen from the locale and the saved setting, and that registry reads fail
 * with the text Err, which also stands in for the owner when the account gives no name.
 */
#include "core/sessionuser.h"
#include "core/systemqueries.h"
#include "platform/settings.h"
#include "platform/system.h"
#include "testsupport.h"
#include <gtest/gtest.h>

namespace {

class FontSettings : public quorvtest::Fixture {};

} // namespace

TEST_F(FontSettings, LocaleChoosesTheSizesAndOnlyExactLargeSelectsTheLargeOne) {
    struct Case {
        const char* locale;
        const char* setting; // nullptr: absent
        float current, normal, large;
    };
    // zh_HK takes the smaller sizes, unlike the other Chinese locales, so the language alone does
    // not decide. The settings large and Large with a trailing space both count as normal.
    const Case cases[] = {
        {"ja_JP", nullptr, 9, 9, 10},      {"ja_JP.UTF-8", "Large", 10, 9, 10}, {"zh_TW", "Normal", 9, 9, 10},
        {"ko_KR", nullptr, 9, 9, 10},      {"zh_CN", nullptr, 9, 9, 10},        {"zh_HK", nullptr, 7, 7, 8.5f},
        {"en_US", nullptr, 7, 7, 8.5f},    {"en_US", "Normal", 7, 7, 8.5f},     {"en_US", "large", 7, 7, 8.5f},
        {"en_US", "Large", 8.5f, 7, 8.5f}, {"de_DE", "Large ", 7, 7, 8.5f},     {"", nullptr, 7, 7, 8.5f},
    };
    for (const Case& c : cases) {
        // A saved setting outlasts its row, so it must go first or a null row would see the one
        // before.
        vb::DeleteSetting("FontSize");
        if (c.setting)
            vb::SaveSetting("FontSize", c.setting);
        modLocale::InitFontSettings(c.locale);
        EXPECT_FLOAT_EQ(modMain::gsngFontSize, c.current) << c.locale << " " << (c.setting ? c.setting : "-");
        EXPECT_FLOAT_EQ(modMain::gsngNormalFontSize, c.normal) << c.locale;
        EXPECT_FLOAT_EQ(modMain::gsngLargeFontSize, c.large) << c.locale;
    }
}

TEST(SystemQueries, RegistryReadsFailAndTheOwnerComesFromTheAccount) {
    EXPECT_EQ(modRegistry::GetRegistryValue(modRegistry::HKEY_CLASSES_ROOT, ".htm", ""), "Err");
    // Starting from x shows that a failed read overwrites the value.
    QString value = "x";
    EXPECT_NE(modRegistry::QueryRegistryValue(0, "RegisteredOwner", value), 0);
    EXPECT_EQ(value, "Err");
    const QString account = vb::RegisteredOwner();
    EXPECT_EQ(modMain::GetRegisteredOwner(), account.isEmpty() ? QString("Err") : account);
}
