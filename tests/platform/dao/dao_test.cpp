// The data-access layer on real, password-protected data files in temporary folders.
#define SQLITE_HAS_CODEC 1 // sqlite3_key
#include "platform/dao/dao.h"
#include "platform/dao/damaged.h"
#include "platform/dao/filekey.h"
#include "platform/dao/pagecheck.h"
#include "platform/dao/storeddate.h"
#include "platform/progress.h"

#include "vbtest.h"
#include <optional>
#include <QCryptographicHash>
#include <QDir>
#include <QFileInfo>
#include <QFile>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <algorithm>
#include <functional>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <malloc.h>

#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

using namespace dao;
using vb::Currency;
using vb::Date;
using vb::Variant;

namespace {

QByteArray bytesOf(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

bool writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    return f.open(QIODevice::WriteOnly | QIODevice::Truncate) && f.write(bytes) == bytes.size();
}

QByteArray hashOf(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    return QCryptographicHash::hash(f.readAll(), QCryptographicHash::Sha256);
}

Date day(int y, int m, int d, int hh = 0, int mm = 0) {
    return Date(double(QDate(1899, 12, 30).daysTo(QDate(y, m, d))) + (hh * 60 + mm) / 1440.0);
}

class DaoTest : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        path = dir.filePath("Quorv.dat");
        auto db = Workspace::Default()->CreateDatabase(path);
        db->CreateTable("People", {
                                      FieldDef("ID").AutoNumber(),
                                      FieldDef("name", dbText, 50).NoCase(),
                                      FieldDef("active", dbBoolean),
                                      FieldDef("age", dbInteger),
                                      FieldDef("rate", dbCurrency),
                                      FieldDef("born", dbDate),
                                      FieldDef("score", dbDouble),
                                      FieldDef("weight", dbSingle),
                                      FieldDef("notes", dbMemo),
                                  });
        db->CreateTable("Visits", {
                                      FieldDef("ID").AutoNumber(),
                                      FieldDef("name", dbText, 50).NoCase(),
                                      FieldDef("date", dbDate),
                                      FieldDef("amount", dbCurrency),
                                  });
        db->Close();
    }

    DatabasePtr open() { return Workspace::Default()->OpenDatabase(path); }

    void addPerson(Database& db, const QString& name, int age, bool active = true) {
        db.Execute("INSERT INTO People (name, age, active, rate) VALUES (?, ?, ?, ?)",
                   {name, int16_t(age), active, Currency::fromCents(1050)});
    }

    QTemporaryDir dir;
    QString path;
};

} // namespace

TEST_F(DaoTest, OpenFailuresAreDistinctAndLeaveTheFileUntouched) {
    EXPECT_EQ(errorNumberOf([&] { Workspace::Default()->OpenDatabase(dir.filePath("missing.dat")); }), 3024);
    EXPECT_FALSE(QFile::exists(dir.filePath("missing.dat")));

    {
        auto db = open();
        addPerson(*db, "Ann", 30);
    }
    const QByteArray before = hashOf(path);
    EXPECT_EQ(errorNumberOf([&] { Workspace::Default()->OpenDatabase(path, false, false, ";pwd=wrong"); }), 3031);
    EXPECT_EQ(errorNumberOf([&] { Workspace::Default()->OpenDatabase(path, false, false, ""); }), 3031);
    EXPECT_EQ(hashOf(path), before);

    // Garbage, an empty file, and a keyed file damaged in its middle.
    const QString garbage = dir.filePath("garbage.dat");
    QFile g(garbage);
    ASSERT_TRUE(g.open(QIODevice::WriteOnly));
    g.write("this is not a data file\n");
    g.close();
    const QString empty = dir.filePath("empty.dat");
    QFile(empty).open(QIODevice::WriteOnly);
    for (const QString& p : {garbage, empty}) {
        const QByteArray h = hashOf(p);
        EXPECT_EQ(errorNumberOf([&] { Workspace::Default()->OpenDatabase(p); }), 3343) << p.toStdString();
        EXPECT_EQ(hashOf(p), h);
    }

    const QString damaged = dir.filePath("damaged.dat");
    {
        auto db = open();
        for (int i = 0; i < 300; ++i)
            addPerson(*db, QString("Person %1 %2").arg(i).arg(QString(200, 'x')), i % 90);
    }
    ASSERT_TRUE(QFile::copy(path, damaged));
    QFile d(damaged);
    ASSERT_TRUE(d.open(QIODevice::ReadWrite));
    ASSERT_GT(d.size(), 8 * 1024);
    d.seek(d.size() / 2);
    d.write(QByteArray(3000, '\x5a'));
    d.close();
    const QByteArray damagedHash = hashOf(damaged);
    EXPECT_EQ(errorNumberOf([&] { Workspace::Default()->OpenDatabase(damaged); }), 3343);
    EXPECT_EQ(hashOf(damaged), damagedHash);
    // A quick look reads only the first page and the schema: the damage further
    // in is left to a full opening, and a wrong password is still refused.
    EXPECT_EQ(errorNumberOf([&] {
                  Workspace::Default()
                      ->OpenDatabase(damaged, false, false, kConnect, Workspace::PageCheck::FirstPageOnly)
                      ->Close();
              }),
              0);
    EXPECT_EQ(errorNumberOf([&] {
                  Workspace::Default()->OpenDatabase(damaged, false, false, "", Workspace::PageCheck::FirstPageOnly);
              }),
              3031);
    EXPECT_EQ(hashOf(damaged), damagedHash);

    // A plain SQLite file (no password at all) is refused as a wrong password.
    EXPECT_EQ(errorNumberOf([&] { Workspace::Default()->CreateDatabase(dir.filePath("plain.dat"), ""); }), 0);
    EXPECT_EQ(errorNumberOf([&] { Workspace::Default()->OpenDatabase(dir.filePath("plain.dat")); }), 3031);
    // The original still opens with the password.
    EXPECT_EQ(open()->OpenRecordset("People")->RecordCount(), 301);
}

TEST_F(DaoTest, ACheckBeforeTheFirstWriteLetsReadsGoOnAndRefusesWritesToADamagedFile) {
    const auto openChecked = [](const QString& p) {
        return OpenDatabaseCheckedBeforeWrites(*Workspace::Default(), p);
    };
    {
        auto db = open();
        for (int i = 0; i < 300; ++i)
            addPerson(*db, QString("Person %1 %2").arg(i).arg(QString(200, 'x')), i % 90);
    }
    // A whole file: reads and writes as ever, in and out of transactions.
    {
        auto db = openChecked(path);
        EXPECT_EQ(db->OpenRecordset("People")->RecordCount(), 300);
        addPerson(*db, "Ann", 30);
        db->BeginTrans();
        db->Execute("DELETE FROM People WHERE name = ?", {"Ann"});
        db->CommitTrans();
        auto rs = db->OpenRecordset("People");
        rs->Edit();
        rs->Set("age", int16_t(41));
        rs->Update();
        db->Close();
    }
    // Closed while the check may still run, and again at once: nothing is held.
    for (int i = 0; i < 3; ++i)
        openChecked(path)->Close();
    EXPECT_EQ(open()->OpenRecordset("People")->RecordCount(), 300);

    // Damaged in the middle: the open succeeds, every write is refused with
    // the damage and the file keeps its bytes; a temporary table is no write.
    const QString damaged = dir.filePath("damaged.dat");
    ASSERT_TRUE(QFile::copy(path, damaged));
    QFile d(damaged);
    ASSERT_TRUE(d.open(QIODevice::ReadWrite));
    d.seek(d.size() / 2);
    d.write(QByteArray(3000, '\x5a'));
    d.close();
    const QByteArray damagedHash = hashOf(damaged);
    auto db = openChecked(damaged);
    EXPECT_EQ(errorNumberOf([&] { db->Execute("CREATE TEMP TABLE Scratch (n INTEGER)"); }), 0);
    for (const char* sql : {"INSERT INTO Visits (name) VALUES ('Bea')", "UPDATE Visits SET name = 'Cy'",
                            "DELETE FROM Visits", "CREATE INDEX VisitNames ON Visits (name)"}) {
        try {
            db->Execute(sql);
            ADD_FAILURE() << sql;
        } catch (const vb::VBError& e) {
            EXPECT_EQ(e.number(), 3343) << sql;
            EXPECT_TRUE(e.description().contains("is damaged")) << e.description().toStdString();
        }
    }
    db->Close();
    EXPECT_EQ(hashOf(damaged), damagedHash);
}

// Opened with the password through the cipher itself, as another program
// would; the number of rows of a table, -1 when it cannot be read.
long rowsWithThePassword(const QString& file, const char* table) {
    sqlite3* h = nullptr;
    long rows = -1;
    if (sqlite3_open_v2(QFile::encodeName(file).constData(), &h, SQLITE_OPEN_READONLY, nullptr) == SQLITE_OK) {
        const QByteArray password = kConnect.mid(kConnect.indexOf('=') + 1).toUtf8();
        sqlite3_key(h, password.constData(), int(password.size()));
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(h, QByteArray("SELECT count(*) FROM ") + table, -1, &s, nullptr) == SQLITE_OK &&
            sqlite3_step(s) == SQLITE_ROW)
            rows = sqlite3_column_int(s, 0);
        sqlite3_finalize(s);
    }
    sqlite3_close(h);
    return rows;
}

TEST_F(DaoTest, FilesAreKeyedAsTheCipherKeysThemWithThePassword) {
    // Made here, compacted (the copy keeps the salt) and exported: each opens
    // with the password alone, and a wrong password still fails.
    {
        auto db = open();
        addPerson(*db, "Ann", 30);
        db->ExportTo(dir.filePath("export.dat"));
    }
    CompactDatabaseFile(path, dir.filePath("temp.dat"));
    EXPECT_EQ(rowsWithThePassword(path, "People"), 1);
    EXPECT_EQ(rowsWithThePassword(dir.filePath("export.dat"), "People"), 1);
    EXPECT_EQ(errorNumberOf([&] { Workspace::Default()->OpenDatabase(path, false, false, ";pwd=wrong"); }), 3031);

    // Made with the password through the cipher: read, written and attached here.
    const QString other = dir.filePath("other.dat");
    {
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(other).constData(), &h,
                                  SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
                  SQLITE_OK);
        const QByteArray password = kConnect.mid(kConnect.indexOf('=') + 1).toUtf8();
        sqlite3_key(h, password.constData(), int(password.size()));
        ASSERT_EQ(sqlite3_exec(h, "CREATE TABLE Notes (t TEXT); INSERT INTO Notes VALUES ('one');", nullptr, nullptr,
                               nullptr),
                  SQLITE_OK);
        sqlite3_close(h);
    }
    auto db = Workspace::Default()->OpenDatabase(other);
    EXPECT_EQ(db->Scalar("SELECT count(*) FROM Notes").toLong(), 1);
    db->Execute("INSERT INTO Notes VALUES ('two')");
    db->Close();
    EXPECT_EQ(rowsWithThePassword(other, "Notes"), 2);
    auto main = open();
    main->Attach(other, "other");
    EXPECT_EQ(main->Scalar("SELECT count(*) FROM other.Notes").toLong(), 2);
    main->Close();
}

TEST(FileKeys, TheDerivationGivesThePublishedPbkdf2HmacSha1Vectors) {
    // RFC 6070, less its 16,777,216-round case.
    const struct {
        QByteArray password, salt;
        int rounds;
        QByteArray keyHex;
    } cases[] = {
        {"password", "salt", 1, "0c60c80f961f0e71f3a9b524af6012062fe037a6"},
        {"password", "salt", 2, "ea6c014dc72d6f8ccd1ed92ace1d41f0d8de8957"},
        {"password", "salt", 4096, "4b007901b765489abead49d926f721d065a429c1"},
        {"passwordPASSWORDpassword", "saltSALTsaltSALTsaltSALTsaltSALTsalt", 4096,
         "3d2eec4fe41c849b80c8d83662c0e44a8b291a964cf2f07038"},
        {QByteArray("pass\0word", 9), QByteArray("sa\0lt", 5), 4096, "56fa6aa75548099dcc37d7f03425e0c3"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(Pbkdf2HmacSha1(c.password, c.salt, c.rounds, int(c.keyHex.size() / 2)).toHex(), c.keyHex)
            << c.password.constData() << " " << c.rounds;
}

TEST(FileKeys, AFileKeyIsMadeWithTheCiphersSettings) {
    // Worked out apart from the program (PBKDF2-HMAC-SHA1, 64000 rounds, 32 bytes);
    // a password longer than a hash block is hashed first.
    const struct {
        QByteArray password, saltHex, keyHex;
    } cases[] = {
        {"Vuvirorad Zeziruv", "000102030405060708090a0b0c0d0e0f",
         "fbac536c7632f3f3682b35e0c54dfc5424feb3d425f76f593f626a0c2480d898"},
        {"", "ffffffffffffffffffffffffffffffff", "6ce3c90016a9eb4824db01f19ec3d9c972e6a31105f1e10ef18b50641bd519c1"},
        {QByteArray(100, 'x'), "30313233343536373839616263646566",
         "caef8f684ea067cb379bd76ed426c13ab6d664a015a0ff2f58015cae3938defc"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(DeriveFileKey(c.password, QByteArray::fromHex(c.saltHex)).toHex(), c.keyHex)
            << c.password.left(20).constData();
    EXPECT_TRUE(DeriveFileKey("pwd", "short").isEmpty());
}

TEST_F(DaoTest, AFileKeyedWithTheOwnCodesKeyStillOpens) {
    // As the program keyed its files with its own key code: the raw key that
    // code made for the password and this salt, and the salt.
    const QString older = dir.filePath("older.dat");
    const QByteArray salt = QByteArray::fromHex("5a17c0ffee5a17c0ffee5a17c0ffee01");
    const QByteArray rawKey =
        "x'96bb99e6a584693044d0d50d08c7a7fd34e37a6339834931b62253438b230a25" + salt.toHex() + "'";
    {
        sqlite3* h = nullptr;
        ASSERT_EQ(sqlite3_open_v2(QFile::encodeName(older).constData(), &h,
                                  SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr),
                  SQLITE_OK);
        sqlite3_key(h, rawKey.constData(), int(rawKey.size()));
        ASSERT_EQ(sqlite3_exec(h, "CREATE TABLE Notes (t TEXT); INSERT INTO Notes VALUES ('one');", nullptr, nullptr,
                               nullptr),
                  SQLITE_OK);
        sqlite3_close(h);
    }
    QFile file(older);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    ASSERT_EQ(file.read(16), salt);
    file.close();
    auto db = Workspace::Default()->OpenDatabase(older);
    EXPECT_EQ(db->Scalar("SELECT count(*) FROM Notes").toLong(), 1);
    db->Execute("INSERT INTO Notes VALUES ('two')");
    db->Close();
    // The cipher, deriving the key from the password itself, reads it too.
    EXPECT_EQ(rowsWithThePassword(older, "Notes"), 2);
}

// What the cipher's own shell prints for a script on a file; nullopt without the shell.
std::optional<QString> inTheCiphersShell(const QString& file, const QString& script) {
    const QString shell = QStandardPaths::findExecutable("sqlcipher");
    if (shell.isEmpty())
        return std::nullopt;
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(shell, {"-batch", file});
    process.write(script.toUtf8());
    process.closeWriteChannel();
    if (!process.waitForFinished(60000))
        return QStringLiteral("(the shell did not finish)");
    return QString::fromUtf8(process.readAll()).trimmed();
}

TEST_F(DaoTest, AFileTheProgramMakesOpensInTheCiphersShellWithThePassword) {
    {
        auto db = open();
        addPerson(*db, "Ann", 30);
        addPerson(*db, "Bo", 41);
    }
    // The shell's own settings: only the password is given.
    const QString password = kConnect.mid(kConnect.indexOf('=') + 1);
    const auto rows = inTheCiphersShell(path, "PRAGMA key = '" + password + "';\nSELECT name FROM People ORDER BY name;\n");
    if (!rows)
        GTEST_SKIP() << "the cipher's shell (sqlcipher) is not installed: a file made here is not tried in it";
    EXPECT_EQ(*rows, "Ann\nBo");
    // Compacted (the copy keeps the salt), it still opens there.
    CompactDatabaseFile(path, dir.filePath("temp.dat"));
    EXPECT_EQ(inTheCiphersShell(path, "PRAGMA key = '" + password + "';\nSELECT count(*) FROM People;\n").value_or(""),
              "2");
    // A wrong password reads nothing.
    EXPECT_NE(inTheCiphersShell(path, "PRAGMA key = 'wrong';\nSELECT count(*) FROM People;\n").value_or("2"), "2");
}

TEST_F(DaoTest, ValuesComeBackAsTheirColumnTypes) {
    auto db = open();
    auto rs = db->OpenRecordset("People");
    EXPECT_TRUE(rs->IsBOF());
    EXPECT_TRUE(rs->IsEOF());
    rs->AddNew();
    rs->Set("name", "Zoë");
    rs->Set("active", "True");
    rs->Set("age", 41.5); // rounds half to even, as an Integer column does
    rs->Set("rate", "12.3456");
    rs->Set("born", day(1985, 7, 3, 21, 5));
    rs->Set("score", 2.5);
    rs->Set("weight", 70.25f);
    rs->Set("notes", QString(1000, 'n'));
    rs->Update();
    rs->AddNew();
    rs->Update(); // every column Null
    rs->Requery();
    ASSERT_EQ(rs->RecordCount(), 2);
    EXPECT_EQ(rs->Get("ID").varType(), vb::vbLong);
    EXPECT_EQ(rs->Get("NAME").toString(), "Zoë");
    EXPECT_EQ(rs->Get("active").varType(), vb::vbBoolean);
    EXPECT_TRUE(rs->Get("active").toBool());
    EXPECT_EQ(rs->Get("age").varType(), vb::vbInteger);
    EXPECT_EQ(rs->Get("age").toInteger(), 42);
    EXPECT_EQ(rs->Get("rate").varType(), vb::vbCurrency);
    EXPECT_EQ(rs->Get("rate").toCurrency().raw(), 123456);
    EXPECT_EQ(rs->Get("born").varType(), vb::vbDate);
    EXPECT_EQ(rs->Get("born").toDate(), day(1985, 7, 3, 21, 5));
    EXPECT_EQ(rs->Get("score").varType(), vb::vbDouble);
    EXPECT_EQ(rs->Get("weight").varType(), vb::vbSingle);
    EXPECT_EQ(rs->Get("notes").toString().size(), 1000);
    EXPECT_EQ(rs->Fields("name").Type(), dbText);
    EXPECT_EQ(rs->Fields("name").Size(), 50);
    EXPECT_EQ(rs->Fields(5).Name(), "born");
    // A field by its place reads what the name reads, the edit's value during an edit.
    for (int i = 0; i < rs->FieldCount(); ++i)
        EXPECT_EQ(rs->Fields(i).Value(), rs->Get(rs->Fields(i).Name().toUpper())) << i;
    rs->Edit();
    rs->Set("name", "Zed");
    EXPECT_EQ(rs->Fields(1).Value().toString(), "Zed");
    rs->CancelUpdate();
    EXPECT_EQ(rs->Fields(1).Value().toString(), "Zoë");
    // Two columns of one name in two cases: any spelling finds the first, as ever.
    const RecordsetPtr twice =
        db->OpenRecordset("SELECT notes AS [Label], name AS [label], age FROM People ORDER BY ID", dbOpenForwardOnly);
    for (const char* spelling : {"Label", "label", "LABEL"})
        EXPECT_EQ(twice->Get(spelling), twice->Fields(0).Value()) << spelling;
    EXPECT_EQ(twice->Get("age"), twice->Fields(2).Value());
    rs->MoveNext();
    for (const QString& f : rs->FieldNames()) {
        if (f != "ID") {
            EXPECT_TRUE(rs->Get(f).isNull()) << f.toStdString();
        }
    }

    // Stored forms: dates as sortable text, money as ten-thousandths, Yes/No as 1.
    EXPECT_EQ(db->Scalar("SELECT born FROM People WHERE name = ?", {"zoë"}).toDate(), day(1985, 7, 3, 21, 5));
    EXPECT_EQ(
        db->Scalar("SELECT typeof(born) || typeof(rate) || active FROM People WHERE name = ?", {"ZOË"}).toString(),
        "textinteger1");

    // A too long text and a value that is no number are refused.
    rs->MoveFirst();
    rs->Edit();
    EXPECT_EQ(errorNumberOf([&] { rs->Set("name", QString(51, 'a')); }), 3163);
    EXPECT_EQ(errorNumberOf([&] { rs->Set("age", "many"); }), vb::errTypeMismatch);
    EXPECT_EQ(errorNumberOf([&] { rs->Set("nosuch", 1); }), vb::errItemNotFound);
    rs->CancelUpdate();
    EXPECT_EQ(errorNumberOf([&] { rs->Set("age", 1); }), vb::errUpdateWithoutEdit);
}

// A date column reads the stored forms, with or without the time, and a date
// a statement stored as typed; other text stays text.
TEST_F(DaoTest, DateColumnsReadEveryStoredForm) {
    auto db = open();
    const struct {
        const char* stored;
        std::optional<Date> read;
    } cases[] = {
        {"2026-03-01 00:00:00", day(2026, 3, 1)},
        {"2026-03-01 21:05:00", day(2026, 3, 1, 21, 5)},
        {"2026-03-01 21:05", day(2026, 3, 1, 21, 5)},
        {"2026-03-01T21:05:00", day(2026, 3, 1, 21, 5)},
        {" 2026-03-01 ", day(2026, 3, 1)},
        {"\u00a02026-03-01 21:05\u00a0", day(2026, 3, 1, 21, 5)}, // blanks past plain ASCII
        {"2026-03-01 00:00:00         ", day(2026, 3, 1)},      // longer than the stored form
        {"1899-12-29 06:00:00", Date(-1.25)},
        {"7/3/12 9:05 PM", day(2012, 7, 3, 21, 5)},
        {"2026-02-30 00:00:00", std::nullopt},
        {"2026-3-01", day(2026, 3, 1)},          // read as typed
        {"2026-03-01 21:5", day(2026, 3, 1, 21, 5)},
        {"no date", std::nullopt},
        // An hour, minute or second out of range: no time at all, never the next day's.
        {"2019-01-02 25:00:00", std::nullopt},
        {"2019-01-02 24:00:00", std::nullopt},
        {"2019-01-02 12:60:00", std::nullopt},
        {"2019-01-02 12:00:60", std::nullopt},
        {"2019-01-02 25:00", std::nullopt},
        {"2019-01-02T99:99:99", std::nullopt},
        {"2019-01-02 23:59:00", day(2019, 1, 2, 23, 59)},
        {"", std::nullopt},
        {"13/45/2019", std::nullopt},
    };
    for (const auto& c : cases) {
        db->Execute("DELETE FROM Visits");
        db->Execute(QStringLiteral("INSERT INTO Visits (name, [date]) VALUES ('x', '%1')").arg(c.stored));
        const vb::Variant v = db->OpenRecordset("Visits")->Get("date");
        SCOPED_TRACE(c.stored);
        if (c.read) {
            ASSERT_EQ(v.varType(), vb::vbDate);
            EXPECT_EQ(v.toDate(), *c.read);
        } else {
            EXPECT_NE(v.varType(), vb::vbDate);
        }
    }
}

// A stored value that is not of its column's type reads as it always did (a
// word in a number column as 0), and the field tells it apart from a real 0 or
// No; each such value is noted once with its place, however often it is read.
TEST_F(DaoTest, AValueOfTheWrongTypeIsToldApartFromARealValue) {
    QStringList notes;
    const vb::CaughtSink previous = vb::SetCaughtSink(
        [&](const std::source_location&, const QString& cause) { notes << cause; });
    auto db = open();
    const struct {
        const char* column;
        const char* stored; // an SQL literal
        bool damaged;
    } cases[] = {
        {"age", "'many'", true},     {"age", "0", false},         {"age", "''", true},
        {"age", "x'00ff'", true},    {"active", "'perhaps'", true}, {"active", "0", false},
        {"active", "'True'", false}, {"active", "'false'", false}, {"active", "'1'", false},
        {"rate", "'lots'", true},    {"rate", "0", false},        {"rate", "x'0102'", true},
        {"score", "'high'", true},   {"score", "2.5", false},     {"weight", "'heavy'", true},
        {"born", "'someday'", true}, {"born", "'2026-03-01 00:00:00'", false},
        {"born", "'7/3/12'", false}, {"born", "x'20'", true},     {"name", "'any text'", false},
        {"notes", "NULL", false},    {"born", "NULL", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.column) + " = " + c.stored);
        db->Execute("DELETE FROM People");
        db->Execute("INSERT INTO People (name) VALUES ('x')");
        db->Execute(QStringLiteral("UPDATE People SET [%1] = %2").arg(c.column, c.stored));
        // A table, a SELECT over it, and a forward-only read of it.
        for (const RecordsetPtr& rs :
             {db->OpenRecordset("People"), db->OpenRecordset("SELECT * FROM People WHERE name <> ''"),
              db->OpenRecordset("SELECT [" + QString(c.column) + "] FROM People", dbOpenForwardOnly)}) {
            EXPECT_EQ(IsDamaged(*rs, c.column), c.damaged);
            EXPECT_EQ(IsDamaged(*rs, int(rs->FieldNames().indexOf(c.column))), c.damaged);
            EXPECT_EQ(DamagedColumns(*rs), c.damaged ? QStringList{c.column} : QStringList());
            EXPECT_EQ(ShownValue(*rs, c.column).isNull(), c.damaged || QString(c.stored) == "NULL");
        }
    }
    // As before: a word reads as 0 in a number column and as No in a yes/no one.
    db->Execute("DELETE FROM People");
    db->Execute("INSERT INTO People (name, age, active, rate, born) VALUES ('w', 'many', 'perhaps', 'lots', 'someday')");
    notes.clear();
    auto rs = db->OpenRecordset("People");
    EXPECT_EQ(rs->Get("age").toInteger(), 0);
    EXPECT_FALSE(rs->Get("active").toBool());
    EXPECT_EQ(rs->Get("rate").toCurrency().raw(), 0);
    EXPECT_EQ(rs->Get("born").toString(), "someday");
    EXPECT_FALSE(IsDamaged(*rs, "name"));

    // Noted once for each row and column, however often it is read.
    for (int i = 0; i < 3; ++i)
        db->OpenRecordset("People")->MoveLast();
    EXPECT_EQ(notes.filter("[People].[age]").size(), 1) << notes.join("\n").toStdString();
    EXPECT_EQ(notes.filter("'perhaps'").size(), 1) << notes.join("\n").toStdString();

    // An edit keeps the damaged value it does not set, and a value set is whole.
    EXPECT_EQ(DamagedColumns(*rs), QStringList({"active", "age", "rate", "born"}));
    rs->Edit();
    EXPECT_TRUE(IsDamaged(*rs, "age"));
    rs->Set("age", 7);
    EXPECT_FALSE(IsDamaged(*rs, "age"));
    EXPECT_EQ(DamagedColumns(*rs), QStringList({"active", "rate", "born"}));
    EXPECT_EQ(ShownValue(*rs, "age").toInteger(), 7);
    EXPECT_TRUE(ShownValue(*rs, "rate").isNull());
    rs->Set("name", "v");
    rs->Update();
    EXPECT_FALSE(IsDamaged(*rs, "age"));
    EXPECT_TRUE(IsDamaged(*rs, "active"));
    EXPECT_EQ(db->Scalar("SELECT typeof(active) || '/' || active || '/' || age FROM People").toString(),
              "text/perhaps/7");
    rs->AddNew();
    EXPECT_FALSE(IsDamaged(*rs, "active"));
    EXPECT_EQ(DamagedColumns(*rs), QStringList());
    rs->CancelUpdate();
    vb::SetCaughtSink(previous);
}

// Windows ask at every load whether a column holds a damaged value; the answer
// is kept, but never past a change of the file: a write here or through another
// connection, a rolled-back write, a table renamed away.
TEST_F(DaoTest, AScanForDamagedValuesAnswersAnewOnceTheFileChanges) {
    const vb::CaughtSink previous = vb::SetCaughtSink([](const std::source_location&, const QString&) {});
    auto db = open();
    for (int i = 0; i < 5; ++i)
        addPerson(*db, QString("P%1").arg(i), 20 + i);
    const auto any = [&db](const QString& where = {}, const Params& params = {}) {
        return AnyDamaged(*db, "People", "age", where, params);
    };
    EXPECT_FALSE(any());
    db->Execute("UPDATE People SET age = 'many' WHERE name = 'P3'");
    EXPECT_TRUE(any());
    EXPECT_TRUE(any("name = ?", {"P3"}));
    EXPECT_FALSE(any("name = ?", {"P2"}));
    db->Execute("UPDATE People SET age = 23 WHERE name = 'P3'");
    EXPECT_FALSE(any());
    EXPECT_FALSE(any("name = ?", {"P3"}));

    // Written through another connection, and mended there.
    {
        auto other = open();
        other->Execute("UPDATE People SET age = x'00' WHERE name = 'P1'");
        EXPECT_TRUE(any());
        other->Execute("UPDATE People SET age = 21 WHERE name = 'P1'");
        EXPECT_FALSE(any());
    }

    // Inside a transaction as it stands, and as it was after the rollback.
    db->BeginTrans();
    db->Execute("UPDATE People SET age = 'few' WHERE name = 'P0'");
    EXPECT_TRUE(any());
    db->Rollback();
    EXPECT_FALSE(any());

    // A table that cannot be read fails as a read does, answer kept or not.
    db->Execute("UPDATE People SET age = 'some' WHERE name = 'P4'");
    EXPECT_TRUE(any());
    db->Execute("ALTER TABLE People RENAME TO Aside");
    EXPECT_NE(errorNumberOf([&] { any(); }), 0);
    db->Execute("ALTER TABLE Aside RENAME TO People");
    EXPECT_TRUE(any());
    vb::SetCaughtSink(previous);
}

// A scan of a date column finds a date that is no date and passes over the other
// forms a date column reads (the stored form itself is told as the engine tells
// it: TheStoredFormOfADateIsToldAsTheEngineTellsIt).
TEST_F(DaoTest, TheScansTellAStoredDateAsTheStatementsDo) {
    const vb::CaughtSink previous = vb::SetCaughtSink([](const std::source_location&, const QString&) {});
    auto db = open();
    addPerson(*db, "Ann", 30);
    const struct {
        const char* stored;
        bool damaged;
    } cases[] = {{"2024-02-29 00:00:00", false}, {"2024-03-01 21:05", false}, {"7/3/12 9:05 PM", false},
                 {"2023-02-29 00:00:00", true},  {"2024-01-05 24:00:00", true}, {"someday", true}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stored);
        db->Execute("UPDATE People SET born = ?", {QString::fromLatin1(c.stored)});
        EXPECT_EQ(AnyDamaged(*db, "People", "born"), c.damaged);
    }
    vb::SetCaughtSink(previous);
}

// A column found with no damaged value in any row answers No for any rows asked
// about until the file changes; a column that holds one is still scanned for the
// rows asked about, the damaged value found in the rows that hold it and in no
// other.
TEST_F(DaoTest, AColumnFoundCleanAnswersForAnyRows) {
    const vb::CaughtSink previous = vb::SetCaughtSink([](const std::source_location&, const QString&) {});
    auto db = open();
    for (int i = 0; i < 4; ++i)
        addPerson(*db, QString("P%1").arg(i), 20 + i);
    db->Execute("UPDATE People SET born = '2024-01-05 00:00:00', score = 1.5");
    db->Execute("UPDATE People SET born = '2024-03-01 21:05' WHERE name = 'P1'");  // read as a date
    db->Execute("UPDATE People SET born = '2023-02-29 00:00:00' WHERE name = 'P2'");
    db->Execute("UPDATE People SET weight = 'heavy' WHERE name = 'P3'");
    const auto of = [](const char* name) { return Params{QString::fromLatin1(name)}; };
    for (const char* column : {"age", "active", "rate", "score", "notes"}) {
        SCOPED_TRACE(column);
        EXPECT_FALSE(AnyDamaged(*db, "People", column));
        EXPECT_FALSE(AnyDamaged(*db, "People", column, "name = ?", of("P2")));
    }
    for (const char* column : {"born", "weight"}) {
        SCOPED_TRACE(column);
        EXPECT_TRUE(AnyDamaged(*db, "People", column));
        EXPECT_FALSE(AnyDamaged(*db, "People", column, "name = ?", of("P1")));
    }
    EXPECT_TRUE(AnyDamaged(*db, "People", "born", "name = ?", of("P2")));
    EXPECT_TRUE(AnyDamaged(*db, "People", "weight", "name = ?", of("P3")));
    EXPECT_NE(errorNumberOf([&] { AnyDamaged(*db, "People", "nosuch"); }), 0);
    // A column found clean that a write damages is scanned again.
    db->Execute("UPDATE People SET age = 'many' WHERE name = 'P0'");
    EXPECT_TRUE(AnyDamaged(*db, "People", "age", "name = ?", of("P0")));
    EXPECT_FALSE(AnyDamaged(*db, "People", "age", "name = ?", of("P1")));
    vb::SetCaughtSink(previous);
}

// Several columns are scanned in one read: the answer is the first of them in
// the order asked, whatever the rows' order. A scan inside a transaction never
// answers from before a write of that transaction, kept answer or not.
TEST_F(DaoTest, AScanOfSeveralColumnsNamesTheFirstDamagedOneAsAsked) {
    const vb::CaughtSink previous = vb::SetCaughtSink([](const std::source_location&, const QString&) {});
    auto db = open();
    for (int i = 0; i < 4; ++i)
        addPerson(*db, QString("P%1").arg(i), 20 + i);
    const QStringList columns = {"age", "active", "born"};
    const auto first = [&db](const QStringList& asked, const QString& where = {}, const Params& params = {}) {
        return FirstDamaged(*db, "People", asked, where, params);
    };
    EXPECT_EQ(first(columns), "");
    db->Execute("UPDATE People SET active = 'perhaps' WHERE name = 'P0'");
    db->Execute("UPDATE People SET age = 'many' WHERE name = 'P3'");
    db->Execute("UPDATE People SET born = '2026-02-30 00:00:00' WHERE name = 'P1'");
    EXPECT_EQ(first(columns), "age");
    EXPECT_EQ(first({"born", "active", "age"}), "born");
    EXPECT_EQ(first({"active", "born"}), "active");
    EXPECT_EQ(first(columns, "name <> ?", {"P3"}), "active");
    EXPECT_EQ(first(columns, "name = ?", {"P1"}), "born");
    EXPECT_EQ(first(columns, "name = ?", {"P2"}), "");
    EXPECT_TRUE(AnyDamaged(*db, "People", "born"));
    // A date in another form, or a number, is a date: not damaged.
    db->Execute("UPDATE People SET born = '7/3/12' WHERE name = 'P1'");
    db->Execute("UPDATE People SET born = 45000 WHERE name = 'P2'");
    EXPECT_FALSE(AnyDamaged(*db, "People", "born"));

    // Kept answers, then a transaction that writes: its scans see its writes, and
    // after the rollback the file as it was.
    db->Execute("UPDATE People SET age = 20, active = 1");
    EXPECT_EQ(first(columns), "");
    db->BeginTrans();
    EXPECT_EQ(first(columns), "");
    db->Execute("UPDATE People SET active = x'00' WHERE name = 'P2'");
    EXPECT_EQ(first(columns), "active");
    EXPECT_EQ(first(columns, "name = ?", {"P2"}), "active");
    db->Rollback();
    EXPECT_EQ(first(columns), "");
    EXPECT_EQ(first(columns, "name = ?", {"P2"}), "");
    // The same inside a transaction begun before another connection wrote.
    db->BeginTrans();
    EXPECT_EQ(first(columns), "");
    db->Rollback();
    {
        auto other = open();
        other->Execute("UPDATE People SET age = 'old' WHERE name = 'P0'");
    }
    db->BeginTrans();
    EXPECT_EQ(first(columns), "age");
    db->Rollback();
    vb::SetCaughtSink(previous);
}

// The stored form of a date is told as the engine's own date functions tell it
// (a text they give back unchanged, or Null), at every edge: days past the
// month's end, leap days, hour 24, other forms, numbers and blobs. A statement
// over a range never takes in a text by its letters alone.
TEST_F(DaoTest, TheStoredFormOfADateIsToldAsTheEngineTellsIt) {
    auto db = open();
    QStringList texts = {"2024-01-05 00:00:00", "2024-02-29 00:00:00", "2023-02-29 00:00:00", "1900-02-29 00:00:00",
                         "2000-02-29 12:00:00", "0000-02-29 00:00:00", "9999-12-31 23:59:59", "2024-01-05T00:00:00",
                         "2024-01-05 00:00:00 ", " 2024-01-05 00:00:00", "2024-1-05 00:00:00", "2024-01-05",
                         "2024-01-05 00:00", "2024-01-05 00:00:00.000", "-024-01-05 00:00:00", "+024-01-05 00:00:00",
                         "2024-01-05 0:00:000", "2024-01-05 00:00:0a", "7/3/12", "garbled", "", "2024-01-05 00:00:00Z",
                         " ", "now", "2024/01/05 00:00:00", "２０２４-01-05 00:00:00", "20a4-01-05 00:00:00",
                         "20a4-02-29 00:00:00", "2024-01-05 99:99:99", "2024-04-31 12:00:00"};
    for (int year : {0, 4, 100, 1900, 2000, 2023, 2024, 9999})
        for (int month = 0; month <= 13; ++month)
            for (int dayOfMonth : {0, 1, 28, 29, 30, 31, 32})
                for (const char* time : {"00:00:00", "23:59:59", "24:00:00", "00:60:00", "00:00:60"})
                    texts << QString("%1-%2-%3 %4")
                                 .arg(year, 4, 10, QChar('0'))
                                 .arg(month, 2, 10, QChar('0'))
                                 .arg(dayOfMonth, 2, 10, QChar('0'))
                                 .arg(time);
    db->BeginTrans();
    for (const QString& t : texts)
        db->Execute("INSERT INTO Visits (name, [date]) VALUES (?, ?)", {t, t});
    for (const char* other : {"NULL", "45000", "2460000.5", "x'323032342d30312d30352030303a30303a3030'"})
        db->Execute(QString("INSERT INTO Visits (name, [date]) VALUES (?, %1)").arg(other), {QString(other)});
    db->CommitTrans();
    const QString engine = "([date] IS strftime('%Y-%m-%d %H:%M:%S', [date], '+0 days'))";
    EXPECT_EQ(db->Scalar("SELECT count(*) FROM Visits").toLong(), texts.size() + 4);
    const RecordsetPtr differ = db->OpenRecordset(
        "SELECT name FROM Visits WHERE " + IsStoredDate("[date]") + " IS NOT " + engine, dbOpenForwardOnly);
    QStringList differing;
    for (; !differ->IsEOF(); differ->MoveNext())
        differing << differ->Get("name").toString();
    EXPECT_EQ(differing, QStringList());
    const long stored = db->Scalar("SELECT count(*) FROM Visits WHERE " + IsStoredDate("[date]")).toLong();
    EXPECT_GT(stored, 100);
    EXPECT_LT(stored, texts.size() / 2);
    // January 2024 by the range's letters holds more than its stored dates.
    const QString january = "SELECT count(*) FROM Visits WHERE [date] >= '2024-01-01 00:00:00' AND "
                            "[date] < '2024-02-01 00:00:00'";
    // 2024-01-05, and the 1st, 28th to 31st at midnight and at 23:59:59.
    EXPECT_EQ(db->Scalar(january + " AND " + IsStoredDate("[date]")).toLong(), 11);
    EXPECT_GT(db->Scalar(january).toLong(), 11);
}

// Names compare and sort without case as the text compare orders them, plain
// letters and accented ones alike.
TEST_F(DaoTest, NamesCompareWithoutCaseInTheOrderOfTheTextCompare) {
    auto db = open();
    const QStringList names = {"bob",  "Bobby", "BOB2", "b_b",  "b[b",   "B^b",   "bZ",   "b",   "Émile",
                               "emile", "Zoë",  "zoe",  "a b",  "A-b",   "ab",    "",     "~x",  "Ab c",
                               "Zoë O'Hara", "ZOË O'HARA", "zoë o'hara", "Zoë Adams", "Zoëy", "Zoé", "Åsa", "åSA"};
    for (const QString& n : names)
        addPerson(*db, n, 30);
    QStringList expected = names;
    std::stable_sort(expected.begin(), expected.end(),
                     [](const QString& a, const QString& b) { return QString::compare(a, b, Qt::CaseInsensitive) < 0; });
    QStringList sorted;
    const RecordsetPtr rs = db->OpenRecordset("SELECT name FROM People ORDER BY name, ID", dbOpenForwardOnly);
    for (; !rs->IsEOF(); rs->MoveNext())
        sorted << rs->Get("name").toString();
    EXPECT_EQ(sorted, expected);
    for (const QString& n : names)
        EXPECT_EQ(db->Scalar("SELECT count(*) FROM People WHERE name = ?", {n.toUpper()}).toLong(),
                  names.filter(QRegularExpression("^" + QRegularExpression::escape(n) + "$",
                                                  QRegularExpression::CaseInsensitiveOption))
                      .size())
            << n.toStdString();
}

TEST_F(DaoTest, SelectQueriesKeepColumnTypesAndDatesSortChronologically) {
    auto db = open();
    const Date dates[] = {day(2026, 12, 1), day(2026, 2, 15), day(1999, 12, 31, 23, 59), day(2026, 12, 1, 8, 0)};
    for (const Date& d : dates)
        db->Execute("INSERT INTO Visits (name, date, amount) VALUES (?, ?, ?)", {"Ann", d, Currency::fromCents(2501)});
    auto rs = db->OpenRecordset("SELECT date, amount, amount * 2 AS twice FROM Visits WHERE date >= ? ORDER BY date",
                                dbOpenSnapshot, {day(2026, 1, 1)});
    ASSERT_EQ(rs->RecordCount(), 3);
    EXPECT_EQ(rs->Get("date").toDate(), day(2026, 2, 15));
    EXPECT_EQ(rs->Get("amount").toCurrency(), Currency::fromCents(2501));
    rs->MoveLast();
    EXPECT_EQ(rs->Get("date").toDate(), day(2026, 12, 1, 8, 0));
    // Computed columns: money sums are ten-thousandths, a latest date is a Date.
    EXPECT_EQ(db->Scalar("SELECT sum(amount) FROM Visits").toDouble(), 4 * 250100.0);
    const Variant latest = db->Scalar("SELECT max(date) FROM Visits");
    EXPECT_EQ(latest.varType(), vb::vbDate);
    EXPECT_EQ(latest.toDate(), day(2026, 12, 1, 8, 0));
    EXPECT_TRUE(db->Scalar("SELECT name FROM Visits WHERE name = ?", {"nobody"}).isNull());
    EXPECT_EQ(errorNumberOf([&] { rs->Edit(); }), 3027); // a snapshot is read-only
}

TEST_F(DaoTest, NavigationBookmarksAndCounts) {
    auto db = open();
    for (int i = 0; i < 5; ++i)
        addPerson(*db, QString("P%1").arg(i), 20 + i);
    auto rs = db->OpenRecordset("People", dbOpenDynaset);
    EXPECT_EQ(rs->RecordCount(), 5); // all rows, without a MoveLast
    EXPECT_FALSE(rs->IsBOF());
    EXPECT_EQ(rs->AbsolutePosition(), 0);
    rs->MovePrevious();
    EXPECT_TRUE(rs->IsBOF());
    EXPECT_EQ(errorNumberOf([&] { rs->MovePrevious(); }), vb::errNoCurrentRecord);
    EXPECT_EQ(errorNumberOf([&] { rs->Get("name"); }), vb::errNoCurrentRecord);
    rs->MoveNext();
    EXPECT_EQ(rs->Get("name").toString(), "P0");
    rs->Move(3);
    EXPECT_EQ(rs->Get("name").toString(), "P3");
    const QByteArray mark = rs->Bookmark();
    rs->MoveLast();
    EXPECT_EQ(rs->AbsolutePosition(), 4);
    rs->MoveNext();
    EXPECT_TRUE(rs->IsEOF());
    EXPECT_EQ(errorNumberOf([&] { rs->MoveNext(); }), vb::errNoCurrentRecord);
    rs->SetBookmark(mark);
    EXPECT_EQ(rs->Get("name").toString(), "P3");
    rs->Move(-10);
    EXPECT_TRUE(rs->IsBOF());
    rs->SetAbsolutePosition(2);
    EXPECT_EQ(rs->Get("name").toString(), "P2");

    // Delete: the row stays current but unreadable, then is skipped.
    rs->Delete();
    EXPECT_EQ(errorNumberOf([&] { rs->Get("name"); }), 3167);
    EXPECT_EQ(rs->RecordCount(), 4);
    rs->MoveNext();
    EXPECT_EQ(rs->Get("name").toString(), "P3");
    rs->MovePrevious();
    EXPECT_EQ(rs->Get("name").toString(), "P1");
    EXPECT_EQ(errorNumberOf([&] { rs->SetBookmark("1:2"); }), 3159);

    // AddNew leaves the current row where it was; the new row is last.
    rs->AddNew();
    rs->Set("name", "P9");
    rs->Update();
    EXPECT_EQ(rs->Get("name").toString(), "P1");
    EXPECT_EQ(rs->RecordCount(), 5);
    rs->SetBookmark(rs->LastModified());
    EXPECT_EQ(rs->Get("name").toString(), "P9");
    EXPECT_GT(rs->Get("ID").toLong(), 5);
    rs->MoveLast();
    EXPECT_EQ(rs->Get("name").toString(), "P9");

    // An empty recordset.
    db->Execute("DELETE FROM People");
    rs->Requery();
    EXPECT_TRUE(rs->IsBOF() && rs->IsEOF());
    EXPECT_EQ(rs->RecordCount(), 0);
    EXPECT_EQ(errorNumberOf([&] { rs->MoveFirst(); }), vb::errNoCurrentRecord);
}

TEST_F(DaoTest, ATablesRecordsetHoldsTheValuesOfItsCurrentRowOnly) {
    // A session keeps its journals open as table recordsets for hours: years
    // of rows of thirty columns must not each hold a row of empty values,
    // nor keep the values of every row once walked over.
    auto db = open();
    QStringList columns;
    for (int c = 0; c < 30; ++c)
        columns << QStringLiteral("c%1 TEXT").arg(c);
    db->Execute("CREATE TABLE Journal (" + columns.join(", ") + ")");
    db->Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 20000) "
                "INSERT INTO Journal (c0, c29) SELECT 'row ' || i, 'last ' || i FROM n");
    const auto heapUsed = [] { return qint64(mallinfo2().uordblks); };
    const qint64 before = heapUsed();
    auto rs = db->OpenRecordset("Journal", dbOpenTable);
    EXPECT_EQ(rs->RecordCount(), 20000);
    int walked = 0;
    for (; !rs->IsEOF(); rs->MoveNext())
        walked += rs->Get("c29").toString() == QStringLiteral("last %1").arg(walked + 1) ? 1 : 0;
    EXPECT_EQ(walked, 20000);
    // Twenty thousand rows of row ids: well under the 30 values a row would take.
    EXPECT_LT(heapUsed() - before, 3'000'000);
    // Every way of arriving at a row still reads it whole.
    rs->MoveFirst();
    EXPECT_EQ(rs->Get("c0").toString(), "row 1");
    rs->Move(9);
    EXPECT_EQ(rs->Get("c0").toString(), "row 10");
    const QByteArray mark = rs->Bookmark();
    rs->FindNext("c0 = ?", {QStringLiteral("row 500")});
    EXPECT_EQ(rs->Get("c29").toString(), "last 500");
    rs->SetBookmark(mark);
    EXPECT_EQ(rs->Get("c29").toString(), "last 10");
    rs->Edit();
    rs->Set("c1", "edited");
    rs->Update();
    EXPECT_EQ(rs->Get("c1").toString(), "edited");
    rs->AddNew();
    rs->Set("c0", "added");
    rs->Update();
    EXPECT_EQ(rs->Get("c0").toString(), "row 10");
    rs->MoveLast();
    EXPECT_EQ(rs->Get("c0").toString(), "added");
    rs->MovePrevious();
    EXPECT_EQ(rs->Get("c29").toString(), "last 20000");
    rs->Close();
}

TEST_F(DaoTest, AwkwardNamesGoThroughEveryFindAndStatement) {
    auto db = open();
    const QStringList names = {"O'Brien", "Say \"Hi\"", "100%", "a_b", "pipe|name", "Émile Zoë", "ab", "a%b"};
    for (const QString& n : names)
        addPerson(*db, n, 30);
    auto rs = db->OpenRecordset("People");
    for (const QString& n : names) {
        rs->FindFirst("name = ?", {n});
        ASSERT_FALSE(rs->NoMatch()) << n.toStdString();
        EXPECT_EQ(rs->Get("name").toString(), n);
        EXPECT_EQ(db->Scalar("SELECT count(*) FROM People WHERE name = ?", {n}).toLong(), 1) << n.toStdString();
    }
    // Names compare without case, accented letters too.
    rs->FindFirst("name = ?", {"émile zoË"});
    ASSERT_FALSE(rs->NoMatch());
    EXPECT_EQ(rs->Get("name").toString(), "Émile Zoë");
    rs->FindFirst("name = ?", {"a"});
    EXPECT_TRUE(rs->NoMatch());
    // Updates and deletes with the same names touch exactly their own row.
    for (const QString& n : names)
        EXPECT_EQ(db->Execute("UPDATE People SET notes = ? WHERE name = ?", {n + "!", n}), 1) << n.toStdString();
    EXPECT_EQ(db->Execute("DELETE FROM People WHERE name = ?", {"100%"}), 1);
    EXPECT_EQ(db->Execute("DELETE FROM People WHERE name = ?", {"a_b"}), 1);
    EXPECT_EQ(db->Scalar("SELECT count(*) FROM People").toLong(), names.size() - 2);
    rs->FindFirst("name = ?", {"O'BRIEN"});
    EXPECT_EQ(rs->Get("notes").toString(), "O'Brien!"); // the dynaset reads the statement's change
    // A query over two tables is found row by row, still without case.
    db->Execute("INSERT INTO Visits (name, amount) VALUES (?, ?)", {"pipe|name", Currency::fromUnits(3)});
    auto joined = db->OpenRecordset(
        "SELECT People.name, Visits.amount FROM People JOIN Visits ON Visits.name = People.name", dbOpenSnapshot);
    joined->FindFirst("name = ?", {"PIPE|NAME"});
    ASSERT_FALSE(joined->NoMatch());
    EXPECT_EQ(joined->Get("amount").toCurrency(), Currency::fromUnits(3));
    // Criteria is SQL text with placeholders only: a value is never SQL.
    rs->FindFirst("name = ?", {"x' OR '1'='1"});
    EXPECT_TRUE(rs->NoMatch());
    EXPECT_NE(errorNumberOf([&] { db->Execute("DELETE FROM People; DROP TABLE People"); }), 0);
    EXPECT_TRUE(db->HasTable("people"));
}

TEST_F(DaoTest, FindDirectionsAndNoMatch) {
    auto db = open();
    for (int i = 0; i < 6; ++i)
        addPerson(*db, QString("N%1").arg(i), i % 2 ? 40 : 20);
    for (int type : {int(dbOpenDynaset), int(dbOpenSnapshot)}) {
        auto rs = db->OpenRecordset("SELECT * FROM People ORDER BY name", type);
        rs->FindFirst("age = ?", {40});
        EXPECT_EQ(rs->Get("name").toString(), "N1");
        rs->FindNext("age = ?", {40});
        EXPECT_EQ(rs->Get("name").toString(), "N3");
        rs->FindLast("age = ?", {40});
        EXPECT_EQ(rs->Get("name").toString(), "N5");
        rs->FindPrevious("age = ?", {40});
        EXPECT_EQ(rs->Get("name").toString(), "N3");
        rs->FindNext("age > ?", {100});
        EXPECT_TRUE(rs->NoMatch());
        EXPECT_EQ(rs->Get("name").toString(), "N3"); // left where it was
        rs->FindFirst("age = 20 AND name <> ?", {"N0"});
        EXPECT_FALSE(rs->NoMatch());
        EXPECT_EQ(rs->Get("name").toString(), "N2");
    }
}

TEST_F(DaoTest, DynasetOverASelectIsUpdatable) {
    auto db = open();
    db->CreateTable("Evaluations", {FieldDef("Index", dbInteger), FieldDef("factor")});
    for (int i : {3, 1, 2})
        db->Execute("INSERT INTO Evaluations ([Index], factor) VALUES (?, ?)", {int16_t(i), QString("F%1").arg(i)});
    auto rs = db->OpenRecordset("SELECT * FROM Evaluations ORDER BY [Index]");
    EXPECT_EQ(rs->Get("factor").toString(), "F1");
    rs->Edit();
    rs->Set("factor", "First");
    rs->Update();
    EXPECT_EQ(rs->Get("factor").toString(), "First");
    rs->AddNew();
    rs->Set("Index", 0);
    rs->Set("factor", "F0");
    rs->Update();
    EXPECT_EQ(rs->RecordCount(), 4);
    rs->FindFirst("factor = ?", {"F0"});
    ASSERT_FALSE(rs->NoMatch());
    rs->Requery();
    EXPECT_EQ(rs->Get("factor").toString(), "F0");
    EXPECT_EQ(db->Scalar("SELECT factor FROM Evaluations WHERE [Index] = 1").toString(), "First");
    // A computed column cannot be written.
    auto calc = db->OpenRecordset("SELECT factor, [Index] * 2 AS twice FROM Evaluations");
    calc->Edit();
    EXPECT_EQ(errorNumberOf([&] { calc->Set("twice", 5); }), 3164);
}

TEST_F(DaoTest, FailedMultiRowWriteRollsBack) {
    auto db = open();
    db->Execute("CREATE UNIQUE INDEX PeopleName ON People (name)");
    addPerson(*db, "Ann", 30);
    const QStringList batch = {"Bob", "Cy", "ann"}; // the last one clashes (names ignore case)
    int err = errorNumberOf([&] {
        Transaction t(*db);
        for (const QString& n : batch)
            addPerson(*db, n, 1);
        t.Commit();
    });
    EXPECT_EQ(err, 3022);
    EXPECT_FALSE(db->InTransaction());
    EXPECT_EQ(db->Scalar("SELECT count(*) FROM People").toLong(), 1);

    // Nested: an inner rollback keeps the outer work.
    db->BeginTrans();
    addPerson(*db, "Dee", 1);
    db->BeginTrans();
    addPerson(*db, "Eve", 1);
    db->Rollback();
    db->CommitTrans();
    EXPECT_EQ(db->Scalar("SELECT count(*) FROM People").toLong(), 2);
    EXPECT_EQ(errorNumberOf([&] { db->CommitTrans(); }), 3034);

    // A dynaset skips rows a rollback took away.
    auto rs = db->OpenRecordset("People");
    db->BeginTrans();
    rs->AddNew();
    rs->Set("name", "Gone");
    rs->Update();
    db->Rollback();
    EXPECT_EQ(rs->RecordCount(), 3);
    rs->MoveLast();
    EXPECT_EQ(rs->Get("name").toString(), "Dee");
}

TEST_F(DaoTest, TableDefsAppendColumnsWithDefaults) {
    auto db = open();
    addPerson(*db, "Ann", 30);
    auto td = db->TableDefs("people");
    EXPECT_EQ(td.Name(), "People");
    EXPECT_FALSE(td.HasField("country"));
    td.AppendField(FieldDef("country", dbText, 255).AllowZeroLength(true).Default("United States").OrdinalPosition(11));
    td.AppendField(FieldDef("message_count", dbInteger).Default(0));
    EXPECT_TRUE(td.HasField("COUNTRY"));
    EXPECT_EQ(errorNumberOf([&] { td.AppendField(FieldDef("Country")); }), 3191);
    auto rs = db->OpenRecordset("People");
    EXPECT_EQ(rs->Get("country").toString(), "United States");
    EXPECT_EQ(rs->Get("message_count").varType(), vb::vbInteger);
    rs->AddNew();
    rs->Update();
    rs->MoveLast();
    EXPECT_EQ(rs->Get("country").toString(), "United States");
    EXPECT_EQ(errorNumberOf([&] { db->TableDefs("Nothing"); }), vb::errItemNotFound);
    EXPECT_EQ(errorNumberOf([&] { db->OpenRecordset("Nothing"); }), 3078);
}

TEST_F(DaoTest, RecordsetsInOpeningOrderAndClosedWithTheDatabase) {
    auto db = open();
    auto a = db->OpenRecordset("People");
    auto b = db->OpenRecordset("Visits");
    auto c = db->OpenRecordset("SELECT * FROM People", dbOpenForwardOnly);
    c->Close();
    auto list = db->Recordsets();
    ASSERT_EQ(list.size(), 2);
    EXPECT_EQ(list[0], a);
    EXPECT_EQ(list[1], b);
    db->Close();
    EXPECT_FALSE(a->IsOpen());
    EXPECT_EQ(errorNumberOf([&] { a->MoveFirst(); }), 3420);
    EXPECT_FALSE(db->IsOpen());
}

TEST_F(DaoTest, CompactionKeepsPasswordAndData) {
    {
        auto db = open();
        for (int i = 0; i < 50; ++i)
            addPerson(*db, QString("P%1").arg(i), i);
        db->Execute("DELETE FROM People WHERE age > 5");
        db->Execute("PRAGMA user_version = 7");
    }
    const QString copy = dir.filePath("temp.dat");
    CompactDatabase(path, copy);
    EXPECT_EQ(errorNumberOf([&] { CompactDatabase(path, copy); }), 3204);
    auto db = Workspace::Default()->OpenDatabase(copy);
    EXPECT_EQ(db->Scalar("SELECT count(*) FROM People").toLong(), 6);
    // The file's version number comes along.
    EXPECT_EQ(db->Scalar("PRAGMA user_version").toLong(), 7);
    // The numbering goes on after the highest number ever given.
    db->Execute("INSERT INTO People (name) VALUES ('new')");
    EXPECT_EQ(db->Scalar("SELECT ID FROM People WHERE name = 'new'").toLong(), 51);
    db->Close();
    EXPECT_EQ(errorNumberOf([&] { Workspace::Default()->OpenDatabase(copy, false, false, ";pwd=other"); }), 3031);

    // In place, while the file is in use and when it is not.
    QFile::remove(copy);
    auto holder = open();
    EXPECT_TRUE(IsDatabaseInUse(path));
    EXPECT_EQ(errorNumberOf([&] { CompactDatabaseFile(path, copy); }), vb::errFileLocked);
    EXPECT_FALSE(QFile::exists(copy));
    holder->Close();
    EXPECT_FALSE(IsDatabaseInUse(path));
    CompactDatabaseFile(path, copy);
    EXPECT_FALSE(QFile::exists(copy));
    EXPECT_EQ(open()->Scalar("SELECT count(*) FROM People").toLong(), 6);
}

TEST_F(DaoTest, CopiesAndChecksOfAWholeFileHoldFewOfItsPages) {
    // About 16 MB of rows: compacting it, or attaching it, reads every page
    // once; the connections that do so must not keep them all.
    {
        auto db = open();
        db->Execute("CREATE TABLE Filler (x TEXT)");
        db->Execute("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 4000) "
                    "INSERT INTO Filler SELECT hex(randomblob(2000)) FROM n");
        db->Close();
    }
    ASSERT_GT(QFileInfo(path).size(), 16'000'000);
    const auto pagesHeld = [](const std::function<void()>& work) {
        const sqlite3_int64 before = sqlite3_memory_used();
        sqlite3_memory_highwater(1);
        work();
        return sqlite3_memory_highwater(0) - before;
    };
    const sqlite3_int64 bound = 10'000'000;
    EXPECT_LT(pagesHeld([&] { CompactDatabaseFile(path, dir.filePath("temp.dat")); }), bound);
    EXPECT_LT(pagesHeld([&] { CompactDatabase(path, dir.filePath("copy.dat")); }), bound);
    const QString other = dir.filePath("other.dat");
    Workspace::Default()->CreateDatabase(other)->Close();
    auto db = Workspace::Default()->OpenDatabase(other);
    EXPECT_LT(pagesHeld([&] { db->Attach(path, "big"); }), bound);
    EXPECT_EQ(db->Scalar("SELECT count(*) FROM big.Filler").toLong(), 4000);
    db->Close();
}

TEST_F(DaoTest, AFileDamagedFurtherInIsNotCompacted) {
    {
        auto db = open();
        for (int i = 0; i < 300; ++i)
            addPerson(*db, QString("Person %1 %2").arg(i).arg(QString(200, 'x')), i % 90);
    }
    // Damage in a row's page and damage in an index page (the copy would
    // rebuild the index): neither file is replaced, and no copy is left.
    const QByteArray whole = bytesOf(path);
    for (const double at : {0.5, 0.97}) {
        QByteArray bytes = whole;
        bytes.replace(int(bytes.size() * at) / 1024 * 1024 + 100, 600, QByteArray(600, '\x5a'));
        ASSERT_TRUE(writeBytes(path, bytes));
        const QString temp = dir.filePath("temp.dat");
        EXPECT_EQ(errorNumberOf([&] { CompactDatabaseFile(path, temp); }), vb::errNotADatabase) << at;
        EXPECT_FALSE(QFile::exists(temp));
        EXPECT_EQ(bytesOf(path), bytes);
    }
    ASSERT_TRUE(writeBytes(path, whole));
    CompactDatabaseFile(path, dir.filePath("temp.dat"));
    EXPECT_EQ(open()->Scalar("SELECT count(*) FROM People").toLong(), 300);
}

TEST_F(DaoTest, CompactionInterruptedAfterTheCopyLosesNothing) {
    {
        auto db = open();
        addPerson(*db, "Kept", 1);
    }
    const QString temp = dir.filePath("temp.dat");
    const pid_t child = fork();
    if (child == 0) {
        SetCompactAfterCopyHookForTests([] { _exit(7); });
        try {
            CompactDatabaseFile(path, temp);
        } catch (...) {
        }
        _exit(1);
    }
    int status = 0;
    waitpid(child, &status, 0);
    ASSERT_TRUE(WIFEXITED(status));
    ASSERT_EQ(WEXITSTATUS(status), 7);
    EXPECT_TRUE(QFile::exists(temp));
    EXPECT_EQ(open()->Scalar("SELECT name FROM People").toString(), "Kept");
}

TEST_F(DaoTest, TwoProcessesShareOneFile) {
    int toChild[2], toParent[2];
    ASSERT_EQ(pipe(toChild), 0);
    ASSERT_EQ(pipe(toParent), 0);
    const pid_t child = fork();
    if (child == 0) {
        char c = 0;
        int code = 0;
        try {
            auto other = Workspace::Default()->OpenDatabase(path);
            for (int i = 0; i < 20; ++i)
                other->Execute("INSERT INTO People (name) VALUES (?)", {QString("Child %1").arg(i)});
            (void)!write(toParent[1], "o", 1);
            (void)!read(toChild[0], &c, 1); // hold the file until told
            other->Close();
        } catch (...) {
            code = 3;
        }
        (void)!write(toParent[1], "c", 1);
        _exit(code);
    }
    char c = 0;
    ASSERT_EQ(read(toParent[0], &c, 1), 1);
    ASSERT_EQ(c, 'o');
    auto db = open();
    addPerson(*db, "Parent", 1);
    // Both write while both have it open.
    for (int i = 0; i < 20; ++i)
        addPerson(*db, QString("Parent %1").arg(i), 1);
    db->Close();
    EXPECT_TRUE(IsDatabaseInUse(path)); // the other process still holds it
    EXPECT_EQ(errorNumberOf([&] { Workspace::Default()->OpenDatabase(path, true); }), vb::errFileLocked);
    ASSERT_EQ(write(toChild[1], "x", 1), 1);
    ASSERT_EQ(read(toParent[0], &c, 1), 1);
    int status = 0;
    waitpid(child, &status, 0);
    EXPECT_EQ(WEXITSTATUS(status), 0);
    EXPECT_FALSE(IsDatabaseInUse(path));
    auto alone = Workspace::Default()->OpenDatabase(path, true);
    EXPECT_EQ(alone->Scalar("SELECT count(*) FROM People").toLong(), 41);
    EXPECT_EQ(errorNumberOf([&] { Workspace::Default()->OpenDatabase(path); }), vb::errFileLocked);
}

TEST_F(DaoTest, StatementsOverAnAttachedFile) {
    const QString other = dir.filePath("QuorvDat.tmp");
    ASSERT_TRUE(QFile::copy(path, other));
    {
        auto remote = Workspace::Default()->OpenDatabase(other);
        remote->Execute("INSERT INTO Visits (name, date, amount) VALUES (?, ?, ?)",
                        {"Émile", day(2026, 3, 1), Currency::fromCents(999)});
    }
    auto db = open();
    EXPECT_EQ(errorNumberOf([&] { db->Attach(dir.filePath("none.dat"), "remote"); }), 3024);
    EXPECT_EQ(errorNumberOf([&] { db->Attach(other, "remote; DROP TABLE People"); }), 3001);
    db->Attach(other, "remote");
    EXPECT_EQ(db->Execute("INSERT INTO Visits (name, date, amount) SELECT name, date, amount FROM remote.Visits "
                          "WHERE date > ?",
                          {day(2026, 1, 1)}),
              1);
    auto rs = db->OpenRecordset("SELECT * FROM remote.Visits", dbOpenDynaset);
    EXPECT_EQ(rs->Get("amount").toCurrency(), Currency::fromCents(999));
    EXPECT_EQ(errorNumberOf([&] { rs->Edit(); }), 3027); // rows of the other file are read only
    rs->Close();
    db->Detach("remote");
    auto local = db->OpenRecordset("Visits");
    EXPECT_EQ(local->Get("name").toString(), "Émile");
    EXPECT_EQ(local->Get("date").toDate(), day(2026, 3, 1));
}

namespace {

// Descriptors of this process open on a file.
int openDescriptorsOn(const QString& path) {
    const QString target = QFileInfo(path).canonicalFilePath();
    int count = 0;
    for (const QFileInfo& fd : QDir("/proc/self/fd").entryInfoList(QDir::Files | QDir::System | QDir::NoDotAndDotDot))
        if (fd.symLinkTarget() == target)
            ++count;
    return count;
}

} // namespace

TEST_F(DaoTest, RefusedStatementsLeaveNothingOpenAfterClose) {
    auto db = open();
    addPerson(*db, "Ann", 30);
    ASSERT_GT(openDescriptorsOn(path), 0);
    // Refused after preparing (two statements), and refused while preparing.
    for (const QString& sql : {QString("DELETE FROM People; DELETE FROM Visits"), QString("SELECT 1; SELECT 2"),
                               QString("SELECT nothing FROM nowhere"), QString("  ;  ")}) {
        EXPECT_THROW(db->Execute(sql), vb::VBError) << sql.toStdString();
        EXPECT_THROW(db->Scalar(sql), vb::VBError) << sql.toStdString();
    }
    EXPECT_EQ(db->Scalar("SELECT Count(*) FROM People").toLong(), 1);
    // A kept scan answer, asked again, keeps nothing open either.
    EXPECT_FALSE(AnyDamaged(*db, "People", "age"));
    EXPECT_FALSE(AnyDamaged(*db, "People", "age"));
    db->Close();
    EXPECT_EQ(openDescriptorsOn(path), 0);

    // The file can now be replaced and the replacement opened.
    const QString other = dir.filePath("Other.dat");
    {
        auto copy = Workspace::Default()->CreateDatabase(other);
        copy->CreateTable("People", {FieldDef("ID").AutoNumber(), FieldDef("name", dbText, 50)});
        copy->Execute("INSERT INTO People (name) VALUES (?)", {QString("Bob")});
        copy->Close();
    }
    ASSERT_TRUE(QFile::remove(path));
    ASSERT_TRUE(QFile::rename(other, path));
    auto replaced = open();
    EXPECT_EQ(replaced->Scalar("SELECT name FROM People").toString(), "Bob");
    replaced->Close();
    EXPECT_EQ(openDescriptorsOn(path), 0);
}

TEST_F(DaoTest, CompactionTellsHowFarTheCopyIs) {
    long rows = 0;
    {
        auto db = open();
        Transaction t(*db);
        for (int i = 0; i < 20000; ++i)
            addPerson(*db, QString("Person %1 ").arg(i) + QString(200, QChar('x')), i % 90);
        t.Commit();
        rows = db->Scalar("SELECT count(*) FROM People").toLong();
    }
    QList<int> percents;
    const auto previous = vb::SetProgressSink([&](const QString&, int percent) { percents << percent; });
    {
        vb::Progress progress("Compacting the data file...");
        CompactDatabaseFile(path, dir.filePath("temp.dat"));
    }
    vb::SetProgressSink(previous);
    ASSERT_GE(percents.size(), 3);
    EXPECT_EQ(percents.first(), 0);
    EXPECT_EQ(percents.last(), 100);
    EXPECT_TRUE(std::is_sorted(percents.begin(), percents.end()));
    EXPECT_TRUE(std::any_of(percents.begin(), percents.end(), [](int p) { return p > 0 && p < 100; }));
    EXPECT_EQ(open()->Scalar("SELECT count(*) FROM People").toLong(), rows);
}
