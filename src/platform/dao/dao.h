#pragma once
// Data access in the shape the program was written for (workspace, database,
// recordsets with find/edit/add/update), on a password-protected SQLCipher
// file. Every value that comes from outside reaches SQL as a bound parameter:
// there is no call that pastes a value into statement text. SQL is SQLite's
// dialect; names with blanks or reserved words are quoted with [] or "".
#include "platform/caught.h"
#include "platform/variant.h"
#include <QByteArray>
#include <QList>
#include <QString>
#include <QStringList>
#include <functional>
#include <memory>
#include <optional>

namespace dao {

using vb::Variant;

enum RecordsetTypeEnum : int { dbOpenTable = 1, dbOpenDynaset = 2, dbOpenSnapshot = 4, dbOpenForwardOnly = 8 };

enum DataTypeEnum : int {
    dbBoolean = 1,
    dbByte = 2,
    dbInteger = 3,
    dbLong = 4,
    dbCurrency = 5,
    dbSingle = 6,
    dbDouble = 7,
    dbDate = 8,
    dbText = 10,
    dbMemo = 12,
};

// How values are stored (callers only ever see VB values):
//   Text/Memo     TEXT (name columns COLLATE NOCASE, which here folds accented letters too)
//   Date          TEXT "yyyy-MM-dd hh:mm:ss" (sorts and compares chronologically; a time alone
//                 is stored on 1899-12-30, a date alone at 00:00:00)
//   Currency      INTEGER ten-thousandths
//   Yes/No        INTEGER 1 / 0 (write "WHERE paid <> 0", not "= True")
//   Byte/Integer/Long  INTEGER; AutoNumber is INTEGER PRIMARY KEY
//   Single/Double REAL
// Values of columns read through a SELECT come back typed by their table column.
// Computed columns (SUM, MAX...) have no table column: they come back as plain
// numbers and texts, except that a text in the stored date form comes back as a
// Date. A SUM over a Currency column is therefore in ten-thousandths
// (vb::Currency::fromRaw). Bound parameters are stored by their own VB type, so
// bind dates as vb::Date and money as vb::Currency (a double bound into a
// Currency column would be read as ten-thousandths); a recordset's Set converts
// to the column's type itself.

// The data file's password, given as the connect string everywhere.
inline const QString kConnect = QStringLiteral(";pwd=Vuvirorad Zeziruv");

class Database;
class Recordset;
using DatabasePtr = std::shared_ptr<Database>;
using RecordsetPtr = std::shared_ptr<Recordset>;
using Params = QList<Variant>;

// A column of a recordset's current row.
class Field {
public:
    QString Name() const;
    int Type() const; // DataTypeEnum (0 for a computed column)
    Variant Value() const;
    void SetValue(const Variant& v); // only between Edit/AddNew and Update
    int Size() const;                // text: the declared size (255 when none); else the type's size

private:
    friend class Recordset;
    Field(Recordset* rs, int index) : m_rs(rs), m_index(index) {}
    Recordset* m_rs;
    int m_index;
};

// Field definition for tables and column upgrades:
// FieldDef("name", dbText, 50).NoCase(), FieldDef("ID").AutoNumber().
struct FieldDef {
    QString name;
    int type = dbText;
    int size = -1; // -1: none (text: 255)
    std::optional<bool> allowZeroLength;
    Variant defaultValue;     // Empty: none
    int ordinalPosition = -1; // -1: appended last
    bool autoNumber = false;  // Long INTEGER PRIMARY KEY AUTOINCREMENT
    bool noCase = false;      // text compared without case (COLLATE NOCASE)

    FieldDef() = default;
    FieldDef(const QString& fieldName, int fieldType = dbText, int fieldSize = -1)
        : name(fieldName), type(fieldType), size(fieldSize) {}
    FieldDef& NoCase() {
        noCase = true;
        return *this;
    }
    FieldDef& AutoNumber() {
        type = dbLong;
        autoNumber = true;
        return *this;
    }
    FieldDef& Default(const Variant& value) {
        defaultValue = value;
        return *this;
    }
    FieldDef& AllowZeroLength(bool allow) {
        allowZeroLength = allow;
        return *this;
    }
    FieldDef& OrdinalPosition(int position) {
        ordinalPosition = position;
        return *this;
    }
};

// The column declaration of a type ("VARCHAR(50)", "DATETIME", "CURRENCY"...),
// and back: the type of a declaration (0 when unknown).
QString ColumnDeclaration(int type, int size = -1);
int TypeOfDeclaration(const QString& declaration, int* size = nullptr);

class TableDef {
public:
    QString Name() const;
    QList<FieldDef> Fields() const;
    bool HasField(const QString& name) const; // without regard to case
    // Adds the column (ALTER TABLE); existing rows get the default value. The
    // column is appended last whatever ordinalPosition says: nothing depends on
    // column order (statements use explicit column lists).
    void AppendField(const FieldDef& field);

private:
    friend class Database;
    TableDef(Database* db, const QString& name) : m_db(db), m_name(name) {}
    Database* m_db;
    QString m_name;
};

class Recordset {
public:
    ~Recordset();
    int Type() const;
    QString Source() const;

    bool IsBOF() const; // BOF (EOF is a C macro, so both read Is...)
    bool IsEOF() const;
    // The number of rows of the recordset (rows added through it counted, rows
    // deleted through it not), whether or not they were visited yet: 0 exactly
    // when it has no row.
    long RecordCount() const;
    long AbsolutePosition() const; // 0-based, -1 with no current row
    void SetAbsolutePosition(long pos);
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    void Move(long rows);
    QByteArray Bookmark() const;
    void SetBookmark(const QByteArray& bookmark); // 3159 for a bookmark of another row set
    QByteArray LastModified() const;              // the row last added or changed through this recordset

    // Find: criteria is an SQL expression over the recordset's columns with "?"
    // placeholders, e.g. FindFirst("[name] = ?", {name}). Text columns declared
    // NOCASE compare without case. NoMatch tells whether a row was found; on no
    // match the current row is left as DAO leaves it (undefined: callers test NoMatch).
    void FindFirst(const QString& criteria, const Params& params = {});
    void FindNext(const QString& criteria, const Params& params = {});
    void FindPrevious(const QString& criteria, const Params& params = {});
    void FindLast(const QString& criteria, const Params& params = {});
    bool NoMatch() const;

    int FieldCount() const;
    Field Fields(int index);
    Field Fields(const QString& name); // without regard to case; throws 3265 when absent
    bool HasField(const QString& name) const;
    QStringList FieldNames() const;
    // Shorthands: the current row's value, and setting it during Edit/AddNew.
    Variant operator[](const QString& name) const;
    Variant Get(const QString& name) const;
    void Set(const QString& name, const Variant& value);

    // Dynasets and table recordsets are updatable (on a table, or a SELECT over
    // one table); snapshots and forward-only ones are not (3027).
    // As DAO: after AddNew + Update the row that was current before AddNew stays
    // current; the new row is appended at the end of the row set (LastModified
    // is its bookmark). A dynaset keeps its row set until Requery but reads the
    // current values of a row when it moves onto it, so it sees changes made by
    // statements; rows deleted meanwhile are skipped.
    void Edit();
    void AddNew();
    void Update();
    void CancelUpdate();
    void Delete();        // the row stays current but unreadable (3167) until a move
    int EditMode() const; // 0 none, 1 editing, 2 adding
    void Requery();       // runs the source again and stands on the first row
    void Close();
    bool IsOpen() const;

    // Implementation lives in the .cpp.
    struct Impl;
    explicit Recordset(std::unique_ptr<Impl> impl);

private:
    std::unique_ptr<Impl> d;
    friend class Field;
    friend struct RecordsetAccess; // the damage marks of its rows (damaged.h)
};

class Database {
public:
    ~Database();
    QString Name() const; // the file's path
    // source: a table name ("Payment Journal") or a SELECT with "?" placeholders.
    RecordsetPtr OpenRecordset(const QString& source, int type = dbOpenDynaset, const Params& params = {});
    // Runs one statement with bound parameters; returns the rows affected.
    long Execute(const QString& sql, const Params& params = {});
    // The first column of the first row of a query, Null when it gives no row.
    Variant Scalar(const QString& sql, const Params& params = {});
    // The open recordsets of this database, in their opening order.
    QList<RecordsetPtr> Recordsets() const;
    bool HasTable(const QString& name) const;
    TableDef TableDefs(const QString& name); // 3265 when there is no such table
    void CreateTable(const QString& name, const QList<FieldDef>& fields);
    QStringList TableNames() const;

    // Makes another data file's tables readable and writable in statements as
    // alias.[Table] (alias: letters, digits, "_"), e.g. "INSERT INTO [Work Journal]
    // (name, [Date]) SELECT name, [Date] FROM remote.[Work Journal] WHERE ...".
    // The file's errors are those of OpenDatabase. Recordsets over it are read only.
    // The file is held as an open data file is, from its opening here until it is
    // detached: a compaction of it (CompactDatabaseFile) refuses meanwhile.
    void Attach(const QString& path, const QString& alias, const QString& connect = kConnect);
    void Detach(const QString& alias);

    // Writes a consistent copy of this open data file (one read snapshot) to a
    // new file keyed with the connect string's password; destination must not
    // exist (3204). Not inside a transaction of this database.
    void ExportTo(const QString& destination, const QString& connect = kConnect);

    // Nestable; the outermost one takes the write lock at once.
    void BeginTrans();
    void CommitTrans();
    void Rollback();
    bool InTransaction() const;
    void Close();
    bool IsOpen() const;

    struct Impl;
    explicit Database(std::unique_ptr<Impl> impl);

private:
    std::unique_ptr<Impl> d;
    friend class TableDef;
    friend struct DatabaseAccess; // the answers of the scans for damaged values (damaged.h)
};

// Rolls back unless Commit was called.
class Transaction {
public:
    explicit Transaction(Database& db) : m_db(db) { m_db.BeginTrans(); }
    ~Transaction() {
        if (!m_done) {
            try {
                m_db.Rollback();
            } catch (...) {
                vb::NoteCaught();
            }
        }
    }
    void Commit() {
        m_db.CommitTrans();
        m_done = true;
    }

private:
    Database& m_db;
    bool m_done = false;
};

class Workspace {
public:
    static std::shared_ptr<Workspace> Default(); // Workspaces(0)
    // Opens an existing data file; 3024 when the file is missing, 3031 for a wrong
    // password, 3343 for a damaged file, 3045 when another process holds it
    // exclusively (or it is opened exclusively while others hold it). A failed
    // open never changes the file. Several processes may share one file.
    // Every page is checked for damage at opening unless the caller only takes
    // a quick look (the first page and the schema are always read).
    enum class PageCheck { All, FirstPageOnly };
    DatabasePtr OpenDatabase(const QString& path, bool exclusive = false, bool readOnly = false,
                             const QString& connect = kConnect, PageCheck pages = PageCheck::All);
    // Creates a new, empty data file keyed with the connect string's password.
    DatabasePtr CreateDatabase(const QString& path, const QString& connect = kConnect);
    void Close(); // closes the databases opened through this workspace

private:
    QList<std::weak_ptr<Database>> m_databases;
};

// Compacts source into destination (a new file with the same password); the
// destination must not exist (3204). The source is not changed; it must not be
// open anywhere (3045).
void CompactDatabase(const QString& source, const QString& destination, const QString& connect = kConnect);

// Compacts a data file in place: into `temporary`, which is checked, then renamed
// over `path` in one step while no other process may open the file. The data is
// never only in `temporary`: until the rename `path` is the untouched original.
void CompactDatabaseFile(const QString& path, const QString& temporary, const QString& connect = kConnect);

// True while any connection (of this or another process) has the file open.
bool IsDatabaseInUse(const QString& path);

// Copies a data file that other connections and processes may be writing, byte
// for byte, as one whole state of it: the file is held as an open data file is
// (a compaction cannot replace it meanwhile) and read in one read transaction,
// so that no commit falls inside the copy. The copy is written beside
// `destination` and renamed over it. The file's errors are those of
// OpenDatabase; one kept locked by a write beyond the wait fails with 3218.
void CopyDatabaseFile(const QString& source, const QString& destination, const QString& connect = kConnect);

// A data file's key: PBKDF2-HMAC-SHA1 of the password and the file's 16-byte
// salt, 64000 rounds, 32 bytes, made by the crypto library the cipher links.
// Empty for a salt of another size.
QByteArray DeriveFileKey(const QByteArray& password, const QByteArray& salt);

// Tests only: called by CompactDatabaseFile between the copy and the rename.
void SetCompactAfterCopyHookForTests(std::function<void()> hook);

} // namespace dao
