/*
 * Checks how clsAppOptions turns text made of names and values, with backticks between them, into
 * options and back. Init parses the text, or loads the defaults when it is blank; GetProperty and
 * IsTrue read one option, SetProperty changes one, and GetMemoFieldData writes them all out again
 * in order. The defaults depend on two globals in modMain: the program folder, which the fixture
 * points at a temporary folder, and option_10, which a test must set itself if it checks the value
 * that follows it.
 */
#include "core/appoptions.h"
#include "core/folders.h"
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include "buildpaths.h"

namespace {

const QString kTick = "`";

// Items each followed by a backtick.
QString OptionText(const QStringList& items) {
    QString text;
    for (const QString& item : items)
        text += item + kTick;
    return text;
}

class AppOptions : public ::testing::Test {
protected:
    // GoogleTest builds a new fixture for each test, so the folder starts without a defaults file,
    // and a program path changed by an earlier test is set again here.
    void SetUp() override {
        ASSERT_TRUE(programDir.isValid());
        modMain::gstrProgramPath = programDir.path();
    }
    // WriteOnly truncates, so a second call in one test replaces the first file. The QFile
    // destructor closes and flushes the file on return, before Init reads it.
    void WriteDefaultsFile(const QString& text) {
        QFile file(programDir.filePath("qvdefpref.dll"));
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(text.toUtf8());
    }
    static QString Text(clsAppOptions& options, const QString& name) {
        return options.GetProperty(name).toDisplayString();
    }

    QTemporaryDir programDir;
};

} // namespace

TEST_F(AppOptions, BlankTextLoadsTheDefaultsFollowingOption10) {
    for (bool option10 : {true, false}) {
        modMain::gudtOptions.option_10 = option10;
        // A null string and one holding only spaces, tabs and line ends must both count as blank.
        for (const QString& blank : {QString(), QString("  \t\r\n")}) {
            clsAppOptions options;
            options.Init(blank);
            EXPECT_EQ(options.GetMemoFieldData(),
                      OptionText({"AllowAssistantsToModifyMasterRoutinesList", option10 ? "True" : "False",
                                  "RequireTimeSheetEntryAtLogoff", "True", "RecallDialogState", "True"}));
        }
    }
}

TEST_F(AppOptions, DefaultsFileIsAppendedAsItStands) {
    // Beginning with a backtick: its pairs follow the built-in ones.
    WriteDefaultsFile(kTick + OptionText({"MemosHeader", "True"}));
    clsAppOptions options;
    options.Init("");
    EXPECT_EQ(Text(options, "MemosHeader"), "True");
    EXPECT_TRUE(options.IsTrue("RecallDialogState"));
    EXPECT_TRUE(options.GetMemoFieldData().endsWith("RecallDialogState`True`MemosHeader`True`"));

    // Without it the file's first name is glued to the last "True" and the pairs shift.
    WriteDefaultsFile(OptionText({"MemosHeader", "True"}));
    options.Init("");
    // The items now run RecallDialogState, TrueMemosHeader, True. The first two form a pair, and
    // the last is a name without a value, which is dropped.
    EXPECT_EQ(Text(options, "RecallDialogState"), "TrueMemosHeader");
    EXPECT_FALSE(options.IsTrue("RecallDialogState"));
    // Init on a used object starts afresh: the MemosHeader loaded by the first Init is gone.
    EXPECT_TRUE(options.GetProperty("MemosHeader").isEmpty());

    // An empty file adds nothing.
    WriteDefaultsFile("");
    options.Init("");
    // Three built-in pairs make six items, and the written text has a backtick after each, the
    // last included.
    EXPECT_EQ(options.GetMemoFieldData().count(kTick), 6);
}

TEST_F(AppOptions, ShippedDefaultsFileGivesHeadersButNotForJobDocuments) {
    // Takes the place of the temporary folder from SetUp, so Init reads the defaults file of the
    // resources folder.
    modMain::gstrProgramPath = QUORV_RESOURCES_DIR;
    clsAppOptions options;
    options.Init("");
    EXPECT_TRUE(options.IsTrue("RecallDialogState"));
    EXPECT_TRUE(options.IsTrue("DayInstructions&ChecklistsHeader"));
    EXPECT_TRUE(options.IsTrue("MemosNightPhone"));
    // IsTrue is false both for a stored "False" and for a missing name. The checks further down
    // read the text or use isEmpty to tell the two apart.
    EXPECT_FALSE(options.IsTrue("JobApplicationsHeader"));
    EXPECT_FALSE(options.IsTrue("JobDescriptionsEmail"));
    EXPECT_EQ(Text(options, "TimeSheetsPrinterFriendly"), "False");
    EXPECT_TRUE(options.GetProperty("DayRoutineSchedulesPrinterFriendly").isEmpty());
    EXPECT_EQ(Text(options, "PrinterFriendly"), "False");
}

TEST_F(AppOptions, ParsingKeepsTheFirstValueAndDropsAnUnpairedName) {
    struct Case {
        QString text;
        QString stored; // GetMemoFieldData after Init
    };
    // Items are taken in twos, name then value: in A, 1, B the B has no value, so only the pair A,
    // 1 is stored.
    const Case cases[] = {
        {OptionText({"A", "1", "A", "2"}), OptionText({"A", "1"})},
        {OptionText({"A", "1", "B"}), OptionText({"A", "1"})},
        {OptionText({"A", "1", "B", "2"}), OptionText({"A", "1", "B", "2"})},
        {"A`1`B`2", OptionText({"A", "1", "B", "2"})},                    // no final backtick
        {"no backtick at all", ""},                                       // not blank, so no defaults either
        {OptionText({"", "x", "C", ""}), OptionText({"", "x", "C", ""})}, // empty items count
    };
    for (const Case& c : cases) {
        clsAppOptions options;
        options.Init(c.text);
        EXPECT_EQ(options.GetMemoFieldData(), c.stored) << c.text.toStdString();
    }
}

TEST_F(AppOptions, NamesCompareWithCaseAndUnknownNamesReadEmpty) {
    clsAppOptions options;
    options.Init(OptionText({"RecallDialogState", "True"}));
    EXPECT_TRUE(options.IsTrue("RecallDialogState"));
    EXPECT_TRUE(options.GetProperty("recalldialogstate").isEmpty());
    EXPECT_FALSE(options.IsTrue("recalldialogstate"));
    EXPECT_FALSE(options.IsTrue("Missing"));
}

TEST_F(AppOptions, SetPropertyReplacesInPlaceOrAppendsAndWritesBooleansAsText) {
    clsAppOptions options;
    options.Init(OptionText({"A", "1", "B", "2"}));
    // A keeps its place before B although its value changes; only a name not yet present goes to
    // the end.
    options.SetProperty("A", vb::Variant(false));
    options.SetProperty("New", vb::Variant(true));
    EXPECT_EQ(options.GetMemoFieldData(), OptionText({"A", "False", "B", "2", "New", "True"}));
    EXPECT_FALSE(options.IsTrue("A"));
    EXPECT_TRUE(options.IsTrue("New"));
    // Re-reading the written text gives the same options.
    clsAppOptions again;
    again.Init(options.GetMemoFieldData());
    EXPECT_EQ(again.GetMemoFieldData(), options.GetMemoFieldData());
}

TEST_F(AppOptions, AnObjectNeverInitialisedLoadsTheDefaultsOnFirstUse) {
    modMain::gudtOptions.option_10 = false;
    clsAppOptions options;
    EXPECT_EQ(options.GetProperty("RequireTimeSheetEntryAtLogoff").toDisplayString(), "True");
    EXPECT_EQ(Text(options, "AllowAssistantsToModifyMasterRoutinesList"), "False");

    // A write must load the defaults first as well. Otherwise the text would hold only
    // RecallDialogState and not start with the first built-in name.
    clsAppOptions fresh;
    fresh.SetProperty("RecallDialogState", vb::Variant(false));
    EXPECT_TRUE(fresh.GetMemoFieldData().startsWith("AllowAssistantsToModifyMasterRoutinesList`False`"));
    EXPECT_FALSE(fresh.IsTrue("RecallDialogState"));
}
