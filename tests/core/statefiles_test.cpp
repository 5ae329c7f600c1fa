/*
 * Checks how dialog state is kept in small text files in the data folder. A file name is built
 * from the current user and the emulating flag, values are joined with a terminator after each
 * one, and a read splits them again if the options allow recall. The tests set the global user,
 * flag and options that these functions depend on.
 */
#include "core/appoptions.h"
#include "core/sessionuser.h"
#include "core/statefiles.h"
#include "testsupport.h"

namespace {

class StateFiles : public quorvtest::Fixture {
protected:
    void SetUp() override {
        Fixture::SetUp();
        // The options are global, so each test starts from a new object with recall on.
        modMain::gAppOptions = clsAppOptions();
        modMain::gAppOptions.Init("RecallDialogState`True`");
    }
    // A failed assertion here leaves only this helper, not the test that calls it.
    void Write(const QString& name, const QString& text) {
        ASSERT_TRUE(quorvtest::WriteFile(dataFolder() + "/" + name, text));
    }
    // What a read gives when the file is absent or recall is off.
    const QStringList nothing{"", "-1"};
};

} // namespace

TEST_F(StateFiles, PerUserNamesForMasterAssistantAndEmulating) {
    struct Case {
        const char* user;
        bool emulating;
        const char* base;
        const char* name;
    };
    // Master adds no prefix, also when written in lower case; other users add their name without
    // spaces. While emulating, other users share one name ending in e, but Master keeps the plain
    // one.
    const Case cases[] = {
        {"Master", false, "Quorv", "Quorv.tmp"},
        {"master", false, "Quorv", "Quorv.tmp"},
        {"Master", true, "QuorvChecklist", "QuorvChecklist.tmp"},
        {"Zazi Vev", false, "Quorv", "ZaziVevQuorv.tmp"},
        {"Zazi Vev Zaz", false, "QuorvChecklist", "ZaziVevZazQuorvChecklist.tmp"},
        {"O'Hara, Jo", false, "QuorvChecklist", "O'Hara,JoQuorvChecklist.tmp"},
        {"Zazi Vev", true, "QuorvChecklist", "QuorvCheckliste.tmp"},
        {"Other One", true, "QuorvChecklist", "QuorvCheckliste.tmp"},
        // Path separators never lead out of the data folder.
        {"../Jo/Ann", false, "Quorv", "..JoAnnQuorv.tmp"},
    };
    for (const Case& c : cases) {
        modMain::gstrCurrentUser = c.user;
        modMain::gbEmulating = c.emulating;
        EXPECT_EQ(modUI::GetUserStateFileName(c.base), c.name) << c.user;
    }
}

TEST_F(StateFiles, ReadSplitsAtTheTerminatorKeepingTheEmptyLastPiece) {
    Write("QuorvZarvell.tmp", "3|0|");
    EXPECT_EQ(modUI::ReadStateFile("QuorvZarvell.tmp"), (QStringList{"3", "0", ""}));
    Write("QuorvTimeSpan.tmp", "1/2/26`a|b|`");
    EXPECT_EQ(modUI::ReadStateFile("QuorvTimeSpan.tmp"), (QStringList{"1/2/26", "a|b|", ""}));
    Write("Empty.tmp", "");
    // An existing empty file gives an empty list, not the pair for a missing one.
    EXPECT_EQ(modUI::ReadStateFile("Empty.tmp"), QStringList());
    EXPECT_EQ(modUI::ReadStateFile("Missing.tmp"), nothing);
}

TEST_F(StateFiles, RecallOffOrAbsentRestoresNothingButTheTimeSpanFile) {
    Write("QuorvHinlow.tmp", "1|2|");
    Write("QuorvTimeSpan.tmp", "x`y`");
    for (const QString& options : {QString("RecallDialogState`False`"), QString("Other`True`")}) {
        modMain::gAppOptions.Init(options);
        EXPECT_EQ(modUI::ReadStateFile("QuorvHinlow.tmp"), nothing);
        EXPECT_EQ(modUI::ReadStateFile("QuorvTimeSpan.tmp"), (QStringList{"x", "y", ""}));
    }
    // A flag set by User Settings during the session counts too.
    modMain::gAppOptions.SetProperty("RecallDialogState", vb::Variant(true));
    EXPECT_EQ(modUI::ReadStateFile("QuorvHinlow.tmp"), (QStringList{"1", "2", ""}));
}

TEST_F(StateFiles, DeleteRemovesTheFileAndIgnoresAMissingOne) {
    Write("QuorvTessaly.tmp", "1|");
    modUI::DeleteStateFile("QuorvTessaly.tmp");
    EXPECT_FALSE(quorvtest::FileExists(dataFolder() + "/QuorvTessaly.tmp"));
    modUI::DeleteStateFile("QuorvTessaly.tmp");
    EXPECT_EQ(modUI::ReadStateFile("QuorvTessaly.tmp"), nothing);
}

TEST_F(StateFiles, StateLineDropsTerminatorsInsideValues) {
    EXPECT_EQ(modUI::MakeStateLine({"3", "0"}), "3|0|");
    EXPECT_EQ(modUI::MakeStateLine({"find a|b", "2"}), "find ab|2|");
    // Only the chosen terminator is dropped from values: with a backtick, a|b| keeps its bars and
    // c`d becomes cd.
    EXPECT_EQ(modUI::MakeStateLine({"a|b|", "c`d"}, '`'), "a|b|`cd`");
    EXPECT_EQ(modUI::MakeStateLine({}), "");
    // What is written reads back value for value.
    Write("QuorvDovrick.tmp", modUI::MakeStateLine({"Smith|Jo", "", "7"}));
    // The last, empty piece comes from the terminator after 7.
    EXPECT_EQ(modUI::ReadStateFile("QuorvDovrick.tmp"), (QStringList{"SmithJo", "", "7", ""}));
}
