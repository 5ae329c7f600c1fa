// A data file open on a connection: statements, transactions, tables and attached files.
#define SQLITE_HAS_CODEC 1
#include "platform/dao/daointernal.h"

#include <QDir>
#include <QRegularExpression>

namespace dao {

// ---------------------------------------------------------------------------
// Database

Database::Database(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}

// A destructor must not let an exception out, so whatever Close throws is noted and dropped here.
// A caller that needs to see the error calls Close itself first.
Database::~Database() {
    try {
        Close();
    } catch (...) {
        vb::NoteCaught();
    }
}

QString Database::Name() const {
    return d->conn ? d->conn->path : QString();
}

// Runs one statement to its end and drops the rows it yields. The result is the engine's count for
// the latest INSERT, UPDATE or DELETE on this connection, so after a CREATE TABLE or similar it
// still shows the count of an earlier statement.
long Database::Execute(const QString& sql, const Params& params) {
    sqlite3* h = d->h();
    Stmt s(h, sql);
    s.bind(params);
    while (s.step()) {
    }
    return sqlite3_changes(h);
}

Variant Database::Scalar(const QString& sql, const Params& params) {
    Stmt s(d->h(), sql);
    s.bind(params);
    if (!s.step())
        return Variant::null();
    // Only a plain table column has a declared type. For an expression such as COUNT(*) the engine
    // gives null, and readValue gets type 0.
    const char* decl = sqlite3_column_decltype(s.get(), 0);
    return readValue(s.get(), 0, decl ? TypeOfDeclaration(QString::fromUtf8(decl)) : 0);
}

QList<RecordsetPtr> Database::Recordsets() const {
    QList<RecordsetPtr> list;
    // The list holds weak references, so recordsets already destroyed or closed are passed over;
    // their entries stay in the list.
    for (const auto& w : d->recordsets)
        if (auto p = w.lock(); p && p->IsOpen())
            list.append(p);
    return list;
}

bool Database::HasTable(const QString& name) const {
    Stmt s(d->h(), "SELECT 1 FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE");
    s.bind({unquoteIdent(name)});
    return s.step();
}

TableDef Database::TableDefs(const QString& name) {
    Stmt s(d->h(), "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE");
    s.bind({unquoteIdent(name)});
    if (!s.step())
        fail(vb::errItemNotFound, "Item not found in this collection. (" + name + ")");
    // The name is taken from the schema, so the TableDef carries the stored spelling even when the
    // caller's differs in case.
    return TableDef(this, columnText(s.get(), 0));
}

QStringList Database::TableNames() const {
    // An unescaped underscore in LIKE matches any character, which would also hide a user table
    // called "sqlitedata".
    Stmt s(d->h(), "SELECT name FROM sqlite_master WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
                   "ORDER BY name");
    QStringList names;
    while (s.step())
        names << columnText(s.get(), 0);
    return names;
}

namespace {
QString columnDefinition(const FieldDef& f) {
    QString def = quoteIdent(f.name) + ' ';
    // An AutoNumber field leaves here: its type, size, collation and default are not looked at.
    if (f.autoNumber)
        return def + "INTEGER PRIMARY KEY AUTOINCREMENT";
    def += ColumnDeclaration(f.type, f.size);
    if (f.noCase && (f.type == dbText || f.type == dbMemo))
        def += " COLLATE NOCASE";
    if (!f.defaultValue.isEmpty() && !f.defaultValue.isNull())
        def += " DEFAULT " + sqlLiteral(convertForColumn(f.defaultValue, f.type, -1, f.name));
    return def;
}
} // namespace

void Database::CreateTable(const QString& name, const QList<FieldDef>& fields) {
    QStringList defs;
    for (const auto& f : fields)
        defs << columnDefinition(f);
    Execute("CREATE TABLE " + quoteIdent(name) + " (" + defs.join(", ") + ")");
}

// The outermost level is a real transaction and takes the write lock at once; deeper ones are
// savepoints numbered by the depth they start from. Two calls give BEGIN IMMEDIATE, then qvtrans1,
// and leave the depth at 2.
void Database::BeginTrans() {
    sqlite3* h = d->h();
    if (d->depth == 0)
        execPlain(h, "BEGIN IMMEDIATE");
    else
        execPlain(h, QStringLiteral("SAVEPOINT qvtrans%1").arg(d->depth));
    ++d->depth;
}

void Database::CommitTrans() {
    sqlite3* h = d->h();
    if (d->depth == 0)
        fail(3034, "You tried to commit or rollback a transaction without first beginning a transaction.");
    if (d->depth == 1)
        execPlain(h, "COMMIT");
    else
        execPlain(h, QStringLiteral("RELEASE qvtrans%1").arg(d->depth - 1));
    // Lowered only after the statement has succeeded, so a COMMIT that throws leaves the level
    // open to be tried again or rolled back.
    --d->depth;
}

void Database::Rollback() {
    sqlite3* h = d->h();
    if (d->depth == 0)
        fail(3034, "You tried to commit or rollback a transaction without first beginning a transaction.");
    // Lowered first, unlike in CommitTrans, so the level counts as ended even if a statement below
    // throws. From depth 2 it becomes 1, which is the number of the savepoint to undo.
    --d->depth;
    if (d->depth == 0) {
        execPlain(h, "ROLLBACK");
    } else {
        execPlain(h, QStringLiteral("ROLLBACK TO qvtrans%1").arg(d->depth));
        // ROLLBACK TO undoes the changes but keeps the savepoint on the engine's stack; RELEASE
        // removes it.
        execPlain(h, QStringLiteral("RELEASE qvtrans%1").arg(d->depth));
    }
}

bool Database::InTransaction() const {
    return d->depth > 0;
}

void Database::Attach(const QString& path, const QString& alias, const QString& connect) {
    static const QRegularExpression plainName(QStringLiteral("^[A-Za-z_][A-Za-z0-9_]*$"));
    // The alias goes unquoted into the ATTACH text below, so only a plain identifier may pass.
    if (!plainName.match(alias).hasMatch() || alias.compare("main", Qt::CaseInsensitive) == 0 ||
        alias.compare("temp", Qt::CaseInsensitive) == 0)
        fail(3001, "Invalid argument: '" + alias + "' cannot name an attached data file.");
    if (d->attachedLocks.count(alias.toLower()))
        fail(3001, "Invalid argument: '" + alias + "' names a data file attached already.");
    // Opened alone first, so that a missing, damaged or wrongly keyed file gets its own error.
    // Its lock is kept from that opening on, until the file is detached.
    const FileKey lock = [&] {
        ConnPtr first = openConnection(path, connect, {.readOnly = true, .passing = true});
        const FileKey key = *first->lock;
        // Takes the lock away from the connection, which closes at the end of this block and would
        // otherwise release it.
        first->lock.reset();
        return key;
    }();
    try {
        Stmt attach(d->h(), "ATTACH DATABASE ? AS " + alias + " KEY ?");
        attach.bind({QDir::toNativeSeparators(path), attachKey(d->h(), path, passwordOf(connect))});
        attach.step();
    } catch (...) {
        // The lock is not in attachedLocks yet, so neither Detach nor Close would release it.
        releaseFileLock(lock);
        throw;
    }
    d->attachedLocks[alias.toLower()] = lock;
}

void Database::ExportTo(const QString& destination, const QString& connect) {
    if (d->depth > 0)
        fail(3001, "Invalid argument: a data file cannot be copied inside its own transaction.");
    exportInto(d->h(), destination, connect, true);
}

void Database::Detach(const QString& alias) {
    // If this throws, the lock and its entry stay, as the file is still attached.
    execPlain(d->h(), "DETACH DATABASE " + quoteIdent(alias));
    // Released once the engine has let the file go: closing the lock's descriptor
    // drops the engine's own locks of the file in this process.
    if (const auto it = d->attachedLocks.find(alias.toLower()); it != d->attachedLocks.end()) {
        releaseFileLock(it->second);
        d->attachedLocks.erase(it);
    }
}

void Database::Close() {
    if (!d->conn)
        return;
    // Recordsets go first, while the connection they read from is still open.
    for (const auto& w : d->recordsets)
        if (auto p = w.lock())
            p->Close();
    d->recordsets.clear();
    d->depth = 0;
    // A statement left prepared would keep the file open past the close.
    d->damage.dataVersionAsked.reset();
    d->damage.schemaVersionAsked.reset();
    d->conn->close(); // an open transaction is rolled back
    d->conn.reset();
    // These locks go last, because the engine keeps the attached files open until the connection
    // is closed.
    for (const auto& [alias, lock] : d->attachedLocks)
        releaseFileLock(lock);
    d->attachedLocks.clear();
}

bool Database::IsOpen() const {
    return d->conn && d->conn->h;
}

// ---------------------------------------------------------------------------
// TableDef

QString TableDef::Name() const {
    return m_name;
}

QList<FieldDef> TableDef::Fields() const {
    Stmt s(m_db->d->h(), "PRAGMA table_info(" + quoteIdent(m_name) + ")");
    QList<FieldDef> list;
    while (s.step()) {
        FieldDef f;
        f.name = columnText(s.get(), 1);
        f.type = TypeOfDeclaration(columnText(s.get(), 2), &f.size);
        // Column 5 is the field's place in the primary key, 0 when it has none. A Long field in
        // the key counts as AutoNumber whether or not it was declared AUTOINCREMENT.
        f.autoNumber = sqlite3_column_int(s.get(), 5) != 0 && f.type == dbLong;
        f.ordinalPosition = sqlite3_column_int(s.get(), 0);
        if (sqlite3_column_type(s.get(), 4) != SQLITE_NULL)
            f.defaultValue = Variant(columnText(s.get(), 4));
        // A default is reported as the SQL text from the declaration, not as an evaluated value.
        list.append(f);
    }
    return list;
}

// Reads the table's columns afresh on every call, so a field just appended is found.
bool TableDef::HasField(const QString& name) const {
    for (const auto& f : Fields())
        if (f.name.compare(name, Qt::CaseInsensitive) == 0)
            return true;
    return false;
}

void TableDef::AppendField(const FieldDef& field) {
    if (HasField(field.name))
        fail(3191, "Cannot define field '" + field.name + "' more than once.");
    FieldDef f = field;
    f.autoNumber = false; // a key cannot be added to a table that has rows
    m_db->Execute("ALTER TABLE " + quoteIdent(m_name) + " ADD COLUMN " + columnDefinition(f));
}

} // namespace dao
