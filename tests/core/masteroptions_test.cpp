/*
 * Checks how the option flags of the `Master` table become a MasterOptions value, using a real
 * database in a temporary folder. The fixture creates the table without a row; the tests insert
 * what they need, open the table as a dynaset and hand the recordset to ReadMasterOptions. The
 * rule they pin down is all or nothing: with no row, or with one flag that cannot be converted,
 * the flags checked come back false.
 */
#include "core/appoptions.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A `Master` table in a real data file, with the ten option columns.
class MasterOptionsRead : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        db = dao::Workspace::Default()->CreateDatabase(dir.filePath("Quorv.dat"));
        QStringList columns;
        for (int i = 1; i <= 10; ++i)
            columns.append(QString("[option_%1] BOOLEAN").arg(i));
        db->Execute("CREATE TABLE [Master] ([ID] INTEGER PRIMARY KEY AUTOINCREMENT, [user_name] TEXT, " +
                    columns.join(", ") + ")");
    }
    // Runs even when SetUp stops at its failed assertion, and db is then still null.
    void TearDown() override {
        if (db)
            db->Close();
    }
    dao::RecordsetPtr OpenMaster() { return db->OpenRecordset("Master", dao::dbOpenDynaset); }

    QTemporaryDir dir;
    dao::DatabasePtr db;
};

} // namespace

TEST_F(MasterOptionsRead, ReadsTheEightFlagsInOrder) {
    dao::Params values;
    // Columns 7 and 8 hold true, false where 9 and 10 hold true, true, so a reader that took the
    // first eight columns by position would give false for option_10.
    for (int i = 1; i <= 10; ++i)
        values.append(vb::Variant(i % 2 == 1 || i == 10)); // 1,3,5,7,9,10 set
    db->Execute("INSERT INTO [Master] ([option_1], [option_2], [option_3], [option_4], [option_5], [option_6], "
                "[option_7], [option_8], [option_9], [option_10]) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
                values);
    dao::RecordsetPtr master = OpenMaster();
    master->MoveLast(); // read from the first row, wherever the recordset stands
    const MasterOptions options = modDataOps::ReadMasterOptions(*master);
    EXPECT_TRUE(options.option_1);
    EXPECT_FALSE(options.option_2);
    EXPECT_TRUE(options.option_3);
    EXPECT_FALSE(options.option_4);
    EXPECT_TRUE(options.option_5);
    EXPECT_FALSE(options.option_6);
    EXPECT_TRUE(options.option_9);
    EXPECT_TRUE(options.option_10);
}

TEST_F(MasterOptionsRead, NoRowOrAnUnreadableFlagGivesAllFalse) {
    dao::RecordsetPtr empty = OpenMaster();
    const MasterOptions none = modDataOps::ReadMasterOptions(*empty);
    EXPECT_FALSE(none.option_1 || none.option_10);

    db->Execute("INSERT INTO [Master] ([option_1], [option_10]) VALUES (?, ?)", {vb::Variant(true), vb::Variant(true)});
    // option_2 and the rest are Null: converting fails, so nothing read counts.
    dao::RecordsetPtr master = OpenMaster();
    const MasterOptions partial = modDataOps::ReadMasterOptions(*master);
    EXPECT_FALSE(partial.option_1);
    EXPECT_FALSE(partial.option_10);
}
