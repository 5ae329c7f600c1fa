/*
 * Saves settings with the short and the four-argument calls and reads them back, checking what
 * survives the ini file, how keys match and how sections stay apart. The tests on the fixture
 * share the file that settingsFile() names. The last test runs without the fixture and checks how
 * the path is chosen.
 */
#include "platform/settings.h"
#include "support/testsupport.h"

using namespace vb;

class SettingsTest : public quorvtest::Fixture {};

TEST_F(SettingsTest, RoundTripsValuesThroughTheIniFile) {
    // Text that an ini file could alter: commas, quotes, outer blanks, accented letters. Key5 is
    // stored empty and must come back empty, not as "default", so a stored blank differs from a
    // missing key.
    const QStringList values = {"C:/Program Files/browser --new-window",
                                "a, b, c",
                                "quote \" and = and ; here",
                                "  leading and trailing  ",
                                "Zoë 5½",
                                "",
                                "0"};
    for (int i = 0; i < values.size(); ++i)
        SaveSetting(QString("Key%1").arg(i), values[i]);
    for (int i = 0; i < values.size(); ++i)
        EXPECT_EQ(GetSetting(QString("Key%1").arg(i), "default"), values[i]) << "Key" << i;
    // It went to the temporary file, in the program's section.
    const QString ini = quorvtest::ReadFile(settingsFile());
    EXPECT_TRUE(ini.contains("[Settings]"));
    EXPECT_TRUE(ini.contains("Key0="));
}

TEST_F(SettingsTest, MissingKeysGiveTheDefaultAndKeysIgnoreCase) {
    EXPECT_EQ(GetSetting("Browser", "none"), "none");
    SaveSetting("Browser", "/usr/bin/firefox");
    EXPECT_EQ(GetSetting("browser"), "/usr/bin/firefox");
    SaveSetting("BROWSER", "/usr/bin/chromium");
    EXPECT_EQ(GetSetting("Browser"), "/usr/bin/chromium");
    // Both spellings wrote to one entry, so the second save replaced the first instead of adding a
    // key.
    EXPECT_EQ(GetAllSettings().size(), 1);
    DeleteSetting("bRoWsEr");
    EXPECT_EQ(GetSetting("Browser", "gone"), "gone");
}

TEST_F(SettingsTest, SectionsAndProgramsAreKeptApart) {
    SaveSetting("FontSize", "8");
    SaveSetting(kAppName, "Window", "FontSize", "12");
    SaveSetting("Other", "Settings", "FontSize", "14");
    EXPECT_EQ(GetSetting("FontSize"), "8");
    EXPECT_EQ(GetSetting(kAppName, "Window", "FontSize"), "12");
    EXPECT_EQ(GetSetting("Other", "Settings", "FontSize"), "14");

    SaveSetting("Tips", "1");
    const auto all = GetAllSettings();
    // The FontSize entries of "Window" and "Other" are not counted. The size is asserted because
    // the next lines index the list.
    ASSERT_EQ(all.size(), 2);
    EXPECT_EQ(all[0], qMakePair(QString("FontSize"), QString("8")));
    EXPECT_EQ(all[1], qMakePair(QString("Tips"), QString("1")));

    DeleteSetting(kAppName, "Window"); // the whole section
    EXPECT_EQ(GetSetting(kAppName, "Window", "FontSize", "none"), "none");
    DeleteSetting(QString()); // never wipes the section
    EXPECT_EQ(GetSetting("FontSize"), "8");
}

TEST_F(SettingsTest, AHandWrittenListReadsBackAsItsText) {
    // Written without SaveSetting, so reading cannot rely on the form that SaveSetting gives a
    // value.
    quorvtest::WriteFile(settingsFile(), "[Settings]\nLinks=one, two\n");
    EXPECT_EQ(GetSetting("Links"), "one, two");
}

TEST(SettingsFileTest, DefaultsToTheUsersConfigurationFolder) {
    // Clears the path set by the program so that the environment decides. The old path is kept
    // because no fixture puts it back.
    const QString before = SetSettingsFile(QString());
    qunsetenv("QUORV_SETTINGS_FILE");
    EXPECT_TRUE(SettingsFile().endsWith("/Quorvane/Quorvane.ini")) << SettingsFile().toStdString();
    qputenv("QUORV_SETTINGS_FILE", "/tmp/elsewhere.ini");
    EXPECT_EQ(SettingsFile(), "/tmp/elsewhere.ini");
    qunsetenv("QUORV_SETTINGS_FILE");
    SetSettingsFile(before);
}
