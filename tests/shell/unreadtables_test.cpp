// Every window the program registers, on a session's data file, with each
// table of the file renamed away in turn: opening the window, and each of its
// reading actions (choosing an assistant, a day, a contact, a statement type, a
// paid check, an evaluation factor, a category, a routine, a worksheet or a
// journal entry, and the dialogs a command fills with one entry of the file),
// either says "Unable to read" once and shows no data in place of what could
// not be read (no short list, no list, card or check shown before), or, when
// the window does not read that table, says nothing and shows what it shows
// with every table there. Neither writes to the file, and the same opening or
// action reads again once the table is back. The windows an assistant sees run
// in her session as well as in the Master's. Two tests a window, so that ctest
// spreads the windows over the cores.
#include "registryreaders.h"

namespace {

using namespace registrywalk;

class UnreadTables : public ReadingWalk {};

// A table the opening reads says so once, and every list shows what it shows
// with the table there or nothing; a table it does not read changes nothing.
TEST_P(UnreadTables, OpeningWithEachTableAwaySaysUnableToReadOnceOrShowsWhatItShows) {
    const QString aside = "Aside For The Test";
    // The first opening may file what a first visit files; the second shows
    // what every later one does.
    Open();
    msgBoxes.clear();
    const QStringList opened = Lists(Open().get());
    ASSERT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join("\n").toStdString();
    ASSERT_EQ(Differing(Lists(Open().get()), opened), "") << "two openings with every table there show the same";
    QStringList said;
    for (const QString& table : tables) {
        SCOPED_TRACE(("open with " + table + " away").toStdString());
        msgBoxes.clear();
        const qint64 before = Changes();
        Rename(table, aside);
        const QStringList shown = Lists(Open().get());
        EXPECT_EQ(Changes(), before);
        Rename(aside, table);
        EXPECT_LE(Unread(), 1) << msgBoxes.prompts().join("\n").toStdString();
        EXPECT_EQ(Others(), "");
        if (Unread() == 0) {
            EXPECT_EQ(Differing(shown, opened), "");
            continue;
        }
        said << table;
        if (shown != QStringList{kNotOpened}) {
            ASSERT_EQ(shown.size(), opened.size());
        }
        for (int i = 0; i < shown.size() && shown.size() == opened.size(); ++i)
            EXPECT_TRUE(shown[i] == opened[i] || IsEmptyList(shown[i]) || shown[i].startsWith(kGrid))
                << "expected " << opened[i].toStdString() << "\n   shown " << shown[i].toStdString();
        // Back: the next opening reads it, and says nothing.
        msgBoxes.clear();
        EXPECT_EQ(Differing(Lists(Open().get()), opened), "");
        EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join("\n").toStdString();
    }
    // Which tables the opening reads (said when away), for the test report.
    RecordProperty("SaidAtOpen", said.join(", ").toStdString());
}

TEST_P(UnreadTables, EachTableAwaySaysUnableToReadOnceOrChangesNothing) {
    const QString aside = "Aside For The Test";
    const QList<Reader> readers = ReadersOf(Form(), User());
    if (readers.isEmpty())
        GTEST_SKIP() << "no reading action";
    std::unique_ptr<QWidget> window = Open();
    if (auto* manager = qobject_cast<modShell::QvManagerWindow*>(window.get()))
        manager->resize(1000, 700);
    for (const Reader& reader : readers) {
        SCOPED_TRACE(reader.name.toStdString());
        msgBoxes.clear();
        reader.other(window.get());
        const QStringList other = reader.shown(window.get());
        reader.act(window.get());
        const QStringList expected = reader.shown(window.get());
        ASSERT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join("\n").toStdString();
        ASSERT_FALSE(expected.isEmpty());
        ASSERT_NE(other, expected) << "the other choice must show something else";
        for (const QString& table : tables) {
            SCOPED_TRACE((table + " away").toStdString());
            reader.other(window.get());
            msgBoxes.clear();
            const qint64 before = Changes();
            Rename(table, aside);
            reader.act(window.get());
            const QStringList shown = reader.shown(window.get());
            EXPECT_EQ(Changes(), before);
            Rename(aside, table);
            EXPECT_LE(Unread(), 1) << msgBoxes.prompts().join("\n").toStdString();
            EXPECT_EQ(Others(), "");
            if (Unread() == 0) {
                EXPECT_EQ(shown.join("\n"), expected.join("\n"));
            } else if (reader.parts && !shown.isEmpty()) {
                ASSERT_EQ(shown.size(), expected.size());
                EXPECT_TRUE(shown.contains(QString())) << shown.join("\n").toStdString();
                for (int i = 0; i < shown.size(); ++i)
                    EXPECT_TRUE(shown[i] == expected[i] || shown[i].isEmpty()) << shown[i].toStdString();
            } else {
                EXPECT_TRUE(shown.isEmpty()) << shown.join("\n").toStdString();
            }
            // Back: the same action reads again, and says nothing.
            reader.other(window.get());
            msgBoxes.clear();
            reader.act(window.get());
            EXPECT_EQ(reader.shown(window.get()).join("\n"), expected.join("\n"));
            EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join("\n").toStdString();
        }
    }

}

INSTANTIATE_TEST_SUITE_P(Registered, UnreadTables, ::testing::ValuesIn(RegisteredNames()),
                         [](const ::testing::TestParamInfo<QString>& info) { return info.param.toStdString(); });
INSTANTIATE_TEST_SUITE_P(AssistantSession, UnreadTables, ::testing::ValuesIn(AssistantRuns()),
                         [](const ::testing::TestParamInfo<QString>& info) {
                             return QString(info.param).replace(kAs, "_").toStdString();
                         });

} // namespace
