#pragma once
// Data access in the shape the program was written for (workspace, database,
// recordsets with find/edit/add/update), on a password-protected SQLCipher
// file. Every value that comes from outside reaches SQL as a bound parameter:
// there is no call that pastes a value into statement text. SQL is SQLite's
// dialect; names with blanks or reserved words are quoted with [] or "".
#include "platform/variant.h"
#include <QList>
#include <QString>
#include <QStringList>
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
    int Type() const;  // DataTypeEnum
    Variant Value() const;
    void SetValue(const Variant& v);  // only between Edit/AddNew and Update
    int Size() const;

private:
    friend class Recordset;
    Field(Recordset* rs, int index) : m_rs(rs), m_index(index) {}
    Recordset* m_rs;
    int m_index;
};

// Field definition for column upgrades.
struct FieldDef {
    QString name;
    int type = dbText;
    int size = -1;  // -1: none
    std::optional<bool> allowZeroLength;
    Variant defaultValue;
    int ordinalPosition = -1;  // -1: appended last
};

class TableDef {
public:
    QString Name() const;
    QList<FieldDef> Fields() const;
    bool HasField(const QString& name) const;  // without regard to case
    // Adds the column (ALTER TABLE); existing rows get the default value.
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

    bool IsBOF() const;  // BOF (EOF is a C macro, so both read Is...)
    bool IsEOF() const;
    long RecordCount() const;       // rows seen so far, as DAO (after MoveLast: all)
    long AbsolutePosition() const;  // 0-based, -1 with no current row
    void SetAbsolutePosition(long pos);
    void MoveFirst();
    void MoveLast();
    void MoveNext();
    void MovePrevious();
    void Move(long rows);
    QByteArray Bookmark() const;
    void SetBookmark(const QByteArray& bookmark);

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
    Field Fields(const QString& name);  // without regard to case; throws 3265 when absent
    bool HasField(const QString& name) const;
    QStringList FieldNames() const;
    // Shorthands: the current row's value, and setting it during Edit/AddNew.
    Variant operator[](const QString& name) const;
    Variant Get(const QString& name) const;
    void Set(const QString& name, const Variant& value);

    void Edit();
    void AddNew();
    void Update();  // after AddNew the new row becomes current ... see dao.cpp
    void CancelUpdate();
    void Delete();
    int EditMode() const;  // 0 none, 1 editing, 2 adding
    void Requery();
    void Close();
    bool IsOpen() const;

    // Implementation lives in the .cpp.
    struct Impl;
    explicit Recordset(std::unique_ptr<Impl> impl);

private:
    std::unique_ptr<Impl> d;
    friend class Field;
};

class Database {
public:
    ~Database();
    QString Name() const;  // the file's path
    // source: a table name ("Payment Journal") or a SELECT with "?" placeholders.
    RecordsetPtr OpenRecordset(const QString& source, int type = dbOpenDynaset, const Params& params = {});
    // Runs a statement with bound parameters; returns the rows affected.
    long Execute(const QString& sql, const Params& params = {});
    long RecordsAffected() const;
    // The open recordsets of this database, in their opening order.
    QList<RecordsetPtr> Recordsets() const;
    bool HasTable(const QString& name) const;
    TableDef TableDefs(const QString& name);
    QStringList TableNames() const;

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
    static std::shared_ptr<Workspace> Default();  // Workspaces(0)
    // Opens an existing data file; 3024 when the file is missing, 3031 for a wrong
    // password, 3343 for a damaged file. A failed open never changes the file.
    DatabasePtr OpenDatabase(const QString& path, bool exclusive = false, bool readOnly = false,
                             const QString& connect = kConnect);
    // Creates a new, empty data file keyed with the connect string's password.
    DatabasePtr CreateDatabase(const QString& path, const QString& connect = kConnect);
    void Close();
};

// Compacts source into destination (a new file with the same password); the
// destination must not exist. The source is not changed.
void CompactDatabase(const QString& source, const QString& destination, const QString& connect = kConnect);

} // namespace dao
