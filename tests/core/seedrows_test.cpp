// The seed rows of the default tables: the file form, loading them into a data
// file, and the shipped template's starting routine library.
#include "core/datafile.h"
#include "core/dataschema.h"
#include "core/seedrows.h"
#include "model/schedule/routinelibrary.h"
#include "model/schedule/schedulestring.h"
#include "testsupport.h"
#include "vbtest.h"

#include <QFile>

using quorvtest::WriteFile;

namespace {

// Closes whatever global recordsets and database a test leaves open, so one that stops at a failed
// assertion does not disturb the next.
class SeedRowsTest : public quorvtest::Fixture {
protected:
    // Recordsets close before the database they read from, and both before the base class tears
    // down. Null or already closed ones are skipped, since not every test opens them.
    void TearDown() override {
        for (dao::RecordsetPtr* rs :
             {&modMain::grcsRoutines, &modMain::grcsRoutineCategories, &modMain::grcsDefaultCategories}) {
            if (*rs && (*rs)->IsOpen())
                (*rs)->Close();
        }
        if (modMain::gdbMain && modMain::gdbMain->IsOpen())
            modMain::gdbMain->Close();
        Fixture::TearDown();
    }
    QString seedFolder() const { return scratchPath("seed"); }
};

} // namespace

TEST_F(SeedRowsTest, ReadsColumnsRowsAndEscapes) {
    // The comment line and the blank line drop out, which leaves the heading and three rows split
    // at tabs. A doubled backslash here puts one in the file, so the second field of the first row
    // holds a backslash and a t, read as a tab, and two backslashes, read as one.
    ASSERT_TRUE(WriteFile(seedFolder() + "/Default Training.tsv",
                          "# comment\r\nF1\tf2\tIndex\r\n\r\nArrival\tRing\\ttwice.\\r\\nWipe \\\\ feet.\t1\r\n"
                          "Leaving\t\t2\r\nOption\t\\N\t3\r\n"));
    const modDataSchema::SeedRows seed = modDataSchema::LoadSeedRows("default training", seedFolder());
    EXPECT_EQ(seed.columns, QStringList({"F1", "f2", "Index"}));
    ASSERT_EQ(seed.rows.size(), 3);
    EXPECT_EQ(seed.rows[0], QStringList({"Arrival", "Ring\ttwice.\r\nWipe \\ feet.", "1"}));
    EXPECT_EQ(seed.rows[1], QStringList({"Leaving", "", "2"}));
    // An empty field must stay an empty text and not turn into a null string, because null is how
    // \N is carried to the table.
    EXPECT_FALSE(seed.rows[1][1].isNull());
    EXPECT_TRUE(seed.rows[2][1].isNull()); // "\N" alone is Null

    // No file: no rows.
    EXPECT_TRUE(modDataSchema::LoadSeedRows("Default Evaluations", seedFolder()).columns.isEmpty());

    const QString path = dataFolder() + "/Quorv.dat";
    modDataSchema::CreateDataFile(path);
    const dao::DatabasePtr db = dao::Workspace::Default()->OpenDatabase(path);
    EXPECT_EQ(modDataSchema::InsertSeedRows(*db, "Default Training", seedFolder()), 3);
    EXPECT_TRUE(vb::IsNull(db->Scalar("SELECT [f2] FROM [Default Training] WHERE [F1] = 'Option'")));
    EXPECT_EQ(vb::TextOf(db->Scalar("SELECT [f2] FROM [Default Training] WHERE [F1] = 'Leaving'")), "");
    const dao::RecordsetPtr rs =
        db->OpenRecordset("SELECT [f2], [Index] FROM [Default Training] ORDER BY [Index]", dao::dbOpenForwardOnly);
    EXPECT_EQ(vb::TextOf(rs->Get("f2")), "Ring\ttwice.\r\nWipe \\ feet.");
    EXPECT_EQ(vb::CLng(rs->Get("Index")), 1);
    rs->Close();
    db->Close();
}

TEST_F(SeedRowsTest, RefusesFilesThatDoNotFitTheTable) {
    // The heading itself is refused: colour is not a column of this table.
    ASSERT_TRUE(WriteFile(seedFolder() + "/Default Categories.tsv", "name\tcolour\r\nA\tred\r\n"));
    EXPECT_NE(errorNumberOf([&] { modDataSchema::LoadSeedRows("Default Categories", seedFolder()); }), 0);
    // Here both columns fit, but row B has one field for two columns.
    ASSERT_TRUE(WriteFile(seedFolder() + "/Default Categories.tsv", "name\tRoutines\r\nA\tBath|Wash.|\r\nB\r\n"));
    EXPECT_NE(errorNumberOf([&] { modDataSchema::LoadSeedRows("Default Categories", seedFolder()); }), 0);
    // An unknown table is an error, whereas a known table without a file just gives no rows.
    EXPECT_NE(errorNumberOf([&] { modDataSchema::LoadSeedRows("No Such Table", seedFolder()); }), 0);
}

TEST_F(SeedRowsTest, TheTemplateBuildsAStartingLibrary) {
    const QString path = dataFolder() + "/Quorv.dat";
    // The test works on a copy, as building the library writes to the open data file.
    ASSERT_TRUE(QFile::copy(programFolder() + "/" + modDataSchema::kTemplateFileName, path));
    // The library functions take no database argument, so the file has to be open in the global
    // before they are called.
    modMain::gdbMain = dao::Workspace::Default()->OpenDatabase(path);
    const dao::RecordsetPtr seed =
        modMain::gdbMain->OpenRecordset("SELECT [name], [Routines] FROM [Default Categories]", dao::dbOpenForwardOnly);
    int categories = 0;
    for (; !seed->IsEOF(); seed->MoveNext()) {
        ++categories;
        const QString name = vb::TextOf(seed->Get("name"));
        const auto pairs = modProbDomainScheduleRoutines::ReadDefaultRoutinePairs(vb::TextOf(seed->Get("Routines")));
        EXPECT_FALSE(name.contains('|') || name.contains('"') || name.trimmed().isEmpty()) << name.toStdString();
        EXPECT_FALSE(pairs.isEmpty()) << name.toStdString();
        for (const auto& [routine, description] : pairs) {
            EXPECT_FALSE(routine.trimmed().isEmpty() || routine.contains('"') ||
                         routine.compare("Departure", Qt::CaseInsensitive) == 0);
            EXPECT_FALSE(description.contains('"'));
        }
    }
    seed->Close();
    EXPECT_GE(categories, 4);
    // The other tables of the template stay empty.
    const dao::RecordsetPtr routines =
        modMain::gdbMain->OpenRecordset("SELECT Count(*) AS n FROM [Routines]", dao::dbOpenForwardOnly);
    // With no routines stored yet, whatever the list holds at the end comes from the library built
    // below.
    EXPECT_EQ(vb::CLng(routines->Get("n")), 0);
    routines->Close();

    EXPECT_TRUE(modProbDomainScheduleRoutines::CreateDefaultRoutineLibrary());
    // Each seed row becomes one category, so a dropped or merged row would show in the count.
    EXPECT_EQ(modProbDomainScheduleRoutines::FillCategoryList().size(), categories);
    EXPECT_FALSE(modProbDomainScheduleRoutines::FillRoutineList().isEmpty());
}
