// Recordsets and their fields. Recordsets read their whole row set when
// opened (the data file is small) and re-read the current row from the table
// when they move onto it, so that they behave like DAO dynasets: the row set is
// fixed until Requery, the values are current.
#define SQLITE_HAS_CODEC 1
#include "platform/dao/changestamp.h"
#include "platform/dao/damaged.h"
#include "platform/dao/daointernal.h"
#include "platform/dao/storeddate.h"

#include <QRegularExpression>
#include <QSet>
#include <algorithm>
#include <mutex>

namespace dao {

// ---------------------------------------------------------------------------
// Recordset

namespace {

struct ColumnInfo {
    QString name;
    int type = 0; // DataTypeEnum, 0 when computed
    int size = -1;
    QString origin; // the table column it comes from ("" when computed)
    bool noCase = false;
    bool onlyOfItsName = true; // no other column has the name in another case
};

struct Row {
    qint64 rowid = 0;
    QList<Variant> values;
    QList<int> damaged; // the columns whose stored value is not of their type
    bool deleted = false;
};

const QRegularExpression& notUpdatablePattern() {
    static const QRegularExpression re(
        QStringLiteral("\\b(GROUP\\s+BY|UNION|DISTINCT|JOIN|INTERSECT|EXCEPT|count\\s*\\(|sum\\s*\\(|avg\\s*\\(|"
                       "min\\s*\\(|max\\s*\\(|total\\s*\\(|group_concat\\s*\\()"),
        QRegularExpression::CaseInsensitiveOption);
    return re;
}

int fixedSize(int type) {
    switch (type) {
    case dbBoolean:
    case dbByte:
        return 1;
    case dbInteger:
        return 2;
    case dbLong:
    case dbSingle:
        return 4;
    case dbCurrency:
    case dbDouble:
    case dbDate:
        return 8;
    default:
        return 0;
    }
}

} // namespace

struct Recordset::Impl {
    ConnPtr conn;
    int type = dbOpenDynaset;
    QString source;
    Params params;
    QString baseSql;       // the rows, with the row id first when hasRowid
    QString order;         // appended to baseSql when reading the row set
    bool hasRowid = false; // the first column is the table's row id
    QString table;         // the table the rows come from ("" when several or none)
    QList<ColumnInfo> cols;
    std::vector<Row> rows;
    enum class Pos { Before, At, After } pos = Pos::After;
    int cur = -1;
    long live = 0;
    int generation = 0;
    int editMode = 0;
    QList<Variant> buffer;
    QVector<bool> changed;
    bool noMatch = false;
    bool open = true;
    int lastModified = -1;
    std::unique_ptr<Stmt> refreshStmt; // finalized before the connection goes
    QList<int> refreshColumns;
    // Every column is read again whenever a row becomes current: only the
    // current row holds its values (a session keeps years of journal rows open).
    bool valuesOfCurrentOnly = false;

    sqlite3* h() const {
        if (!open || !conn || !conn->h)
            failClosed();
        return conn->h;
    }
    bool updatable() const { return hasRowid && !table.isEmpty() && (type == dbOpenDynaset || type == dbOpenTable); }
    bool refreshes() const { return updatable(); }

    int columnIndex(const QString& name) const {
        // Case folding maps each character to one: names of another length
        // never match, and those of the same spelling match at once (rows are
        // read by the thousand), first without comparing case to any other:
        // the name as spelled is the one found when no other column has it.
        for (int i = 0; i < cols.size(); ++i)
            if (cols[i].onlyOfItsName && cols[i].name.size() == name.size() && cols[i].name == name)
                return i;
        for (int i = 0; i < cols.size(); ++i)
            if (cols[i].name.size() == name.size() &&
                (cols[i].name == name || cols[i].name.compare(name, Qt::CaseInsensitive) == 0))
                return i;
        return -1;
    }
    int requireColumn(const QString& name) const {
        const int i = columnIndex(name);
        if (i < 0)
            fail(vb::errItemNotFound, "Item not found in this collection. (" + name + ")");
        return i;
    }

    void prepareSource() {
        const QString trimmed = source.trimmed();
        static const QRegularExpression selectStart(QStringLiteral("^\\s*SELECT\\s+"),
                                                    QRegularExpression::CaseInsensitiveOption);
        const auto m = selectStart.match(trimmed);
        if (!m.hasMatch()) {
            // A table by name.
            const QString name = unquoteIdent(trimmed);
            Stmt s(h(), "SELECT name FROM sqlite_master WHERE type = 'table' AND name = ? COLLATE NOCASE");
            s.bind({name});
            if (!s.step())
                fail(3078, "Cannot find the table or query '" + name + "'.");
            table = columnText(s.get(), 0);
            baseSql = "SELECT rowid AS __qvrowid, * FROM " + quoteIdent(table);
            order = " ORDER BY rowid";
            hasRowid = true;
            return;
        }
        baseSql = trimmed;
        while (baseSql.endsWith(';'))
            baseSql.chop(1);
        hasRowid = false;
        if (notUpdatablePattern().match(baseSql).hasMatch())
            return;
        // A SELECT over one table: add its row id so that rows can be found again.
        const QString augmented = "SELECT rowid AS __qvrowid, " + baseSql.mid(m.capturedLength());
        const QByteArray text = augmented.toUtf8();
        sqlite3_stmt* s = nullptr;
        if (sqlite3_prepare_v2(h(), text.constData(), text.size(), &s, nullptr) != SQLITE_OK || !s) {
            sqlite3_finalize(s);
            return;
        }
        QString found;
        bool single = true;
        for (int i = 1; i < sqlite3_column_count(s); ++i) {
            const char* t = sqlite3_column_table_name(s, i);
            if (!t)
                continue;
            // Rows of an attached file are read only.
            const char* schema = sqlite3_column_database_name(s, i);
            if (!schema || qstrcmp(schema, "main") != 0)
                single = false;
            const QString name = QString::fromUtf8(t);
            if (found.isEmpty())
                found = name;
            else if (found.compare(name, Qt::CaseInsensitive) != 0)
                single = false;
        }
        sqlite3_finalize(s);
        if (!single || found.isEmpty())
            return;
        baseSql = augmented;
        table = found;
        hasRowid = true;
    }

    void load() {
        refreshStmt.reset();
        rows.clear();
        cols.clear();
        Stmt s(h(), baseSql + order, false);
        s.bind(params);
        const int first = hasRowid ? 1 : 0;
        for (int i = first; i < s.columns(); ++i) {
            ColumnInfo c;
            c.name = QString::fromUtf8(sqlite3_column_name(s.get(), i));
            const char* decl = sqlite3_column_decltype(s.get(), i);
            if (decl)
                c.type = TypeOfDeclaration(QString::fromUtf8(decl), &c.size);
            const char* tbl = sqlite3_column_table_name(s.get(), i);
            const char* origin = sqlite3_column_origin_name(s.get(), i);
            if (tbl && origin) {
                const char* collation = nullptr;
                if (sqlite3_table_column_metadata(h(), sqlite3_column_database_name(s.get(), i), tbl, origin, nullptr,
                                                  &collation, nullptr, nullptr, nullptr) == SQLITE_OK &&
                    collation)
                    c.noCase = QString::fromUtf8(collation).compare("NOCASE", Qt::CaseInsensitive) == 0;
                if (!table.isEmpty() && table.compare(QString::fromUtf8(tbl), Qt::CaseInsensitive) == 0)
                    c.origin = QString::fromUtf8(origin);
            }
            cols.append(c);
        }
        for (int i = 0; i < cols.size(); ++i)
            for (int k = 0; k < cols.size(); ++k)
                if (k != i && cols[k].name.size() == cols[i].name.size() &&
                    cols[k].name.compare(cols[i].name, Qt::CaseInsensitive) == 0)
                    cols[i].onlyOfItsName = false;
        // A table's rows are read one at a time as each becomes current (every
        // column is refreshed then), so its row set needs only the row ids:
        // the session's years of journal rows are not read whole again.
        const bool idsOnly = refreshes() && order == QLatin1String(" ORDER BY rowid") && params.isEmpty() &&
                             std::all_of(cols.begin(), cols.end(),
                                         [](const ColumnInfo& c) { return !c.origin.isEmpty(); });
        valuesOfCurrentOnly = idsOnly;
        if (idsOnly) {
            Stmt ids(h(), "SELECT rowid FROM " + quoteIdent(table) + order);
            while (ids.step()) {
                Row r;
                r.rowid = sqlite3_column_int64(ids.get(), 0);
                rows.push_back(std::move(r));
            }
        }
        while (!idsOnly && s.step()) {
            Row r;
            if (hasRowid)
                r.rowid = sqlite3_column_int64(s.get(), 0);
            r.values.reserve(cols.size());
            for (int i = 0; i < cols.size(); ++i)
                r.values.append(read(s.get(), first + i, i, r));
            rows.push_back(std::move(r));
        }
        live = long(rows.size());
        ++generation;
        editMode = 0;
        noMatch = false;
        lastModified = -1;
        cur = -1;
        pos = Pos::After;
        if (!rows.empty())
            arrive(0, 1);
    }

    // Reads the value of column i of the row; a damaged one is marked on the
    // row and noted once for each row and column.
    Variant read(sqlite3_stmt* s, int at, int i, Row& r) {
        bool damaged = false;
        Variant v = readValue(s, at, cols[i].type, &damaged);
        if (damaged) {
            r.damaged.append(i);
            noteDamaged(s, at, i, r);
        }
        return v;
    }
    void noteDamaged(sqlite3_stmt* s, int at, int i, const Row& r) {
        const char* tbl = sqlite3_column_table_name(s, at);
        const QString where = QString::fromUtf8(tbl ? tbl : "") + "].[" + cols[i].name + "]";
        const QString what = sqlite3_column_type(s, at) == SQLITE_BLOB ? QStringLiteral("a blob")
                                                                        : "'" + columnText(s, at).left(40) + "'";
        const QString key = QString::fromUtf8(sqlite3_db_filename(h(), "main")) + "|" + where + "|" +
                            (hasRowid ? QString::number(r.rowid) : what);
        static std::mutex mutex;
        static QSet<QString> noted;
        {
            const std::lock_guard<std::mutex> guard(mutex);
            if (noted.contains(key))
                return;
            noted.insert(key);
        }
        // Noted as a caught type mismatch: the read goes on, with the value as it reads.
        try {
            throw VBError(vb::errTypeMismatch, "The value " + what + " stored in [" + where +
                                                   (hasRowid ? " (row " + QString::number(r.rowid) + ")" : QString()) +
                                                   " is not of its type.",
                          "DAO");
        } catch (const VBError&) {
            vb::NoteCaught();
        }
    }

    // Reads the row's current values from its table; false when it is gone.
    bool refresh(int index) {
        if (!refreshes())
            return true;
        Row& r = rows[size_t(index)];
        if (!refreshStmt) {
            QStringList names;
            refreshColumns.clear();
            for (int i = 0; i < cols.size(); ++i)
                if (!cols[i].origin.isEmpty()) {
                    names << quoteIdent(cols[i].origin);
                    refreshColumns << i;
                }
            if (names.isEmpty())
                return true;
            // Kept prepared: a walk over the rows reads one row per move.
            refreshStmt = std::make_unique<Stmt>(h(), "SELECT " + names.join(", ") + " FROM " + quoteIdent(table) +
                                                          " WHERE rowid = ?");
        }
        Stmt& s = *refreshStmt;
        sqlite3_reset(s.get());
        s.bind({Variant(static_cast<long long>(r.rowid))});
        const bool found = s.step();
        if (r.values.size() != cols.size())
            r.values.resize(cols.size());
        if (found) {
            r.damaged.removeIf([this](int i) { return refreshColumns.contains(i); });
            for (int k = 0; k < refreshColumns.size(); ++k)
                r.values[refreshColumns[k]] = read(s.get(), k, refreshColumns[k], r);
        }
        sqlite3_reset(s.get());
        if (!found && !r.deleted) {
            r.deleted = true;
            --live;
        }
        return found;
    }

    // Makes the first readable row from index on (in direction dir) current.
    void arrive(long index, int dir) {
        cancelEdit();
        while (index >= 0 && index < long(rows.size())) {
            if (!rows[size_t(index)].deleted && refresh(int(index))) {
                becomeCurrent(int(index));
                return;
            }
            index += dir;
        }
        becomeCurrent(-1);
        pos = index < 0 ? Pos::Before : Pos::After;
    }

    // The row at index (read just now) becomes current; -1: none.
    void becomeCurrent(int index) {
        if (valuesOfCurrentOnly && cur >= 0 && cur != index && cur < int(rows.size())) {
            rows[size_t(cur)].values = QList<Variant>();
            rows[size_t(cur)].damaged.clear();
        }
        cur = index;
        if (index >= 0)
            pos = Pos::At;
    }

    void cancelEdit() {
        editMode = 0;
        buffer.clear();
        changed.clear();
    }

    void requireCurrent() const {
        if (pos != Pos::At || cur < 0)
            failNoCurrent();
        if (rows[size_t(cur)].deleted)
            fail(3167, "Record is deleted.");
    }

    void requireUpdatable() const {
        if (!updatable())
            failReadOnly();
    }

    // The row ids that meet a criteria, from the table as it is now.
    std::optional<QSet<qint64>> matchingRowids(const QString& criteria, const Params& criteriaParams) {
        if (!hasRowid)
            return std::nullopt;
        Stmt s(h(), "SELECT __qvrowid FROM (" + baseSql + ") WHERE (" + criteria + ")");
        s.bind(params);
        s.bind(criteriaParams, int(params.size()) + 1);
        QSet<qint64> ids;
        while (s.step())
            ids.insert(sqlite3_column_int64(s.get(), 0));
        return ids;
    }

    void find(const QString& criteria, const Params& criteriaParams, long start, int dir) {
        cancelEdit();
        const auto ids = matchingRowids(criteria, criteriaParams);
        std::unique_ptr<Stmt> perRow;
        if (!ids) {
            // Rows without a row id: the criteria is tried on each row's values.
            QStringList columns;
            for (int i = 0; i < cols.size(); ++i)
                columns << QStringLiteral("?%1%2 AS %3")
                               .arg(i + 1)
                               .arg(cols[i].noCase ? " COLLATE NOCASE" : "")
                               .arg(quoteIdent(cols[i].name));
            perRow = std::make_unique<Stmt>(h(), "SELECT 1 FROM (SELECT " + columns.join(", ") + ") WHERE (" +
                                                     criteria + ")");
        }
        for (long i = start; i >= 0 && i < long(rows.size()); i += dir) {
            const Row& r = rows[size_t(i)];
            if (r.deleted)
                continue;
            bool hit = false;
            if (ids) {
                hit = ids->contains(r.rowid);
            } else {
                sqlite3_reset(perRow->get());
                for (int c = 0; c < cols.size(); ++c)
                    bindVariant(perRow->get(), c + 1, r.values[c]);
                for (int p = 0; p < criteriaParams.size(); ++p)
                    bindVariant(perRow->get(), int(cols.size()) + 1 + p, criteriaParams[p]);
                hit = perRow->step();
            }
            if (hit && refresh(int(i))) {
                becomeCurrent(int(i));
                noMatch = false;
                return;
            }
        }
        noMatch = true;
    }

    long currentIndexOr(long whenBefore, long whenAfter) const {
        if (pos == Pos::Before)
            return whenBefore;
        if (pos == Pos::After)
            return whenAfter;
        return cur;
    }
};

Recordset::Recordset(std::unique_ptr<Impl> impl) : d(std::move(impl)) {}
Recordset::~Recordset() = default;

struct RecordsetAccess {
    static Recordset::Impl& of(const Recordset& rs) { return *rs.d; }
};

struct DatabaseAccess {
    static Database::Impl& of(Database& db) { return *db.d; }
};

namespace {

// The recordset's inner part; "closed" when it is closed.
Recordset::Impl& implOf(const Recordset& rs) {
    Recordset::Impl& d = RecordsetAccess::of(rs);
    d.h();
    return d;
}

} // namespace

namespace {

// Whether the value of column `index` of the current row is damaged; the
// recordset is open and the index one of its columns.
bool damagedAt(const Recordset::Impl& d, int index) {
    if (d.editMode == 2 || (d.editMode == 1 && d.changed.value(index)))
        return false;
    d.requireCurrent();
    return d.rows[size_t(d.cur)].damaged.contains(index);
}

} // namespace

bool IsDamaged(const Recordset& rs, int index) {
    Recordset::Impl& d = implOf(rs);
    if (index < 0 || index >= d.cols.size())
        fail(vb::errItemNotFound, "Item not found in this collection. (" + QString::number(index) + ")");
    return damagedAt(d, index);
}

bool IsDamaged(const Recordset& rs, const QString& column) {
    const Recordset::Impl& d = implOf(rs);
    return damagedAt(d, d.requireColumn(column));
}

QStringList DamagedColumns(const Recordset& rs) {
    const Recordset::Impl& d = implOf(rs);
    QStringList names;
    if (d.editMode == 2)
        return names;
    d.requireCurrent();
    // Most rows have none: their list is looked at once.
    const QList<int>& marks = d.rows[size_t(d.cur)].damaged;
    if (marks.isEmpty())
        return names;
    for (int i = 0; i < d.cols.size(); ++i)
        if (marks.contains(i) && damagedAt(d, i))
            names << d.cols[i].name;
    return names;
}

Variant ShownValue(const Recordset& rs, const QString& column) {
    const Recordset::Impl& d = implOf(rs);
    const int i = d.requireColumn(column);
    if (damagedAt(d, i))
        return Variant::null();
    return d.editMode != 0 ? d.buffer[i] : d.rows[size_t(d.cur)].values[i];
}

namespace {

// The number a pragma answers, by its statement kept prepared.
qint64 pragmaNumber(sqlite3* h, StmtHandle& kept, const char* pragma) {
    if (!kept) {
        sqlite3_stmt* prepared = nullptr;
        const int rc = sqlite3_prepare_v2(h, pragma, -1, &prepared, nullptr);
        kept.reset(prepared);
        if (rc != SQLITE_OK || !kept) {
            kept.reset();
            failSql(h, rc, QString::fromLatin1(pragma));
        }
    }
    const int rc = sqlite3_step(kept.get());
    const qint64 number = rc == SQLITE_ROW ? sqlite3_column_int64(kept.get(), 0) : -1;
    sqlite3_reset(kept.get());
    if (rc != SQLITE_ROW && rc != SQLITE_DONE)
        failSql(h, rc, QString::fromLatin1(pragma));
    return number;
}

// The file's stamp as the connection sees it, by the version questions kept prepared.
ChangeStamp stampOf(Database::Impl& d) {
    sqlite3* h = d.h();
    return {sqlite3_total_changes(h), pragmaNumber(h, d.damage.dataVersionAsked, "PRAGMA data_version"),
            pragmaNumber(h, d.damage.schemaVersionAsked, "PRAGMA schema_version")};
}

// The answers kept for the file as it stands, or none when they are of another
// state of it. Outside a transaction the answers of another state go and the
// new state is noted; inside one, which may yet be rolled back past what it
// wrote, nothing is noted: the answers are used (and added to) only while the
// file is still as it was when they were kept, which means nothing was
// written since, this transaction included.
Database::Impl::DamageAnswers* answersNow(Database::Impl& d) {
    Database::Impl::DamageAnswers& answers = d.damage;
    const ChangeStamp now = stampOf(d);
    if (now == answers.stamp)
        return &answers;
    if (!sqlite3_get_autocommit(d.h()))
        return nullptr;
    answers.found.clear();
    answers.stamp = now;
    return &answers;
}

// The key of a scan's kept answer: the table, the columns, the condition and its values.
QString scanKey(const QString& table, const QStringList& columns, const QString& where = {},
                const Params& params = {}) {
    QString key = table.toCaseFolded() + QChar(0x1f) + columns.join(QChar(0x1e)).toCaseFolded() + QChar(0x1f) + where;
    for (const Variant& p : params)
        key += QChar(0x1f) + QString::number(int(p.varType())) + ":" + sqlLiteral(p);
    return key;
}

// One read of the rows that may hold a damaged value in any of the columns: only
// a blob or a text can be damaged, and a date stored in its own form cannot, so
// the engine passes over the rest and a whole table costs one scan. The first
// column in the order given with a damaged value; "" for none.
QString scanForDamage(Database& db, const QString& table, const QStringList& columns, const QString& where,
                      const Params& params) {
    const QList<FieldDef> fields = db.TableDefs(table).Fields();
    QStringList selected, candidates;
    for (const QString& column : columns) {
        const QString name = "[" + column + "]";
        // A text or a blob: what any other value (a number, Null) compares below.
        QString candidate = name + " >= ''";
        for (const FieldDef& field : fields)
            if (field.type == dbDate && field.name.compare(column, Qt::CaseInsensitive) == 0)
                candidate = "(" + candidate + " AND NOT " + IsStoredDate(name) + ")";
        selected << name;
        candidates << candidate;
    }
    const QString sql = "SELECT " + selected.join(", ") + " FROM [" + table + "] WHERE (" + candidates.join(" OR ") +
                        ")" + (where.isEmpty() ? QString() : " AND (" + where + ")");
    QVector<bool> damaged(columns.size(), false);
    for (const RecordsetPtr rs = db.OpenRecordset(sql, dbOpenForwardOnly, params); !rs->IsEOF(); rs->MoveNext()) {
        for (int i = 0; i < columns.size(); ++i)
            if (!damaged[i] && IsDamaged(*rs, i))
                damaged[i] = true;
        // Nothing found further on can come before the first column.
        if (damaged[0])
            break;
    }
    for (int i = 0; i < columns.size(); ++i)
        if (damaged[i])
            return columns[i];
    return QString();
}

} // namespace

ChangeStamp StampOf(Database& db) {
    return stampOf(DatabaseAccess::of(db));
}

QString FirstDamaged(Database& db, const QString& table, const QStringList& columns, const QString& where,
                     const Params& params) {
    if (columns.isEmpty())
        return QString();
    // Windows ask again at every load (a switch between managers): the answer of
    // the last scan stands while no row of the file changed since, here or
    // through another connection, and the tables are the same.
    Database::Impl::DamageAnswers* answers = answersNow(DatabaseAccess::of(db));
    // Columns with no damaged value in any row have none in the rows asked about.
    if (answers && std::all_of(columns.begin(), columns.end(), [&](const QString& column) {
            const auto whole = answers->found.constFind(scanKey(table, {column}));
            return whole != answers->found.constEnd() && whole->isEmpty();
        }))
        return QString();
    const QString key = scanKey(table, columns, where, params);
    if (answers)
        if (const auto it = answers->found.constFind(key); it != answers->found.constEnd())
            return *it;
    const QString found = scanForDamage(db, table, columns, where, params);
    if (answers)
        answers->found.insert(key, found);
    return found;
}

bool AnyDamaged(Database& db, const QString& table, const QString& column, const QString& where, const Params& params) {
    return !FirstDamaged(db, table, {column}, where, params).isEmpty();
}

int Recordset::Type() const {
    return d->type;
}
QString Recordset::Source() const {
    return d->source;
}

bool Recordset::IsBOF() const {
    d->h();
    return d->live == 0 || d->pos == Impl::Pos::Before;
}
bool Recordset::IsEOF() const {
    d->h();
    return d->live == 0 || d->pos == Impl::Pos::After;
}
long Recordset::RecordCount() const {
    d->h();
    return d->live;
}

long Recordset::AbsolutePosition() const {
    d->h();
    if (d->pos != Impl::Pos::At || d->rows[size_t(d->cur)].deleted)
        return -1;
    long n = 0;
    for (int i = 0; i < d->cur; ++i)
        if (!d->rows[size_t(i)].deleted)
            ++n;
    return n;
}

void Recordset::SetAbsolutePosition(long position) {
    d->h();
    if (position < 0 || position >= d->live)
        fail(3001, "Invalid argument.");
    long n = 0;
    for (size_t i = 0; i < d->rows.size(); ++i) {
        if (d->rows[i].deleted)
            continue;
        if (n++ == position) {
            d->arrive(long(i), 1);
            return;
        }
    }
}

void Recordset::MoveFirst() {
    d->h();
    if (d->live == 0)
        failNoCurrent();
    d->arrive(0, 1);
}

void Recordset::MoveLast() {
    d->h();
    if (d->live == 0)
        failNoCurrent();
    d->arrive(long(d->rows.size()) - 1, -1);
}

void Recordset::MoveNext() {
    d->h();
    if (d->live == 0 || d->pos == Impl::Pos::After)
        failNoCurrent();
    d->arrive(d->currentIndexOr(0, 0) + (d->pos == Impl::Pos::Before ? 0 : 1), 1);
}

void Recordset::MovePrevious() {
    d->h();
    if (d->live == 0 || d->pos == Impl::Pos::Before)
        failNoCurrent();
    if (d->type == dbOpenForwardOnly)
        fail(3219, "Invalid operation on a forward-only recordset.");
    d->arrive(d->pos == Impl::Pos::After ? long(d->rows.size()) - 1 : d->cur - 1, -1);
}

void Recordset::Move(long count) {
    d->h();
    if (count == 0) {
        d->requireCurrent();
        d->arrive(d->cur, 1);
        return;
    }
    if (d->live == 0)
        failNoCurrent();
    const int dir = count > 0 ? 1 : -1;
    long i = d->currentIndexOr(-1, long(d->rows.size()));
    long left = count > 0 ? count : -count;
    while (left > 0) {
        i += dir;
        if (i < 0 || i >= long(d->rows.size()))
            break;
        if (!d->rows[size_t(i)].deleted)
            --left;
    }
    d->arrive(i, dir);
}

QByteArray Recordset::Bookmark() const {
    d->requireCurrent();
    return QByteArray::number(d->generation) + ':' + QByteArray::number(d->cur);
}

void Recordset::SetBookmark(const QByteArray& bookmark) {
    d->h();
    const int colon = bookmark.indexOf(':');
    bool ok1 = false, ok2 = false;
    const int generation = bookmark.left(colon).toInt(&ok1);
    const long index = bookmark.mid(colon + 1).toLong(&ok2);
    if (colon < 0 || !ok1 || !ok2 || generation != d->generation || index < 0 || index >= long(d->rows.size()) ||
        d->rows[size_t(index)].deleted)
        fail(3159, "Not a valid bookmark.");
    d->cancelEdit();
    if (!d->refresh(int(index)))
        fail(3167, "Record is deleted.");
    d->becomeCurrent(int(index));
}

QByteArray Recordset::LastModified() const {
    d->h();
    if (d->lastModified < 0)
        fail(3159, "Not a valid bookmark.");
    return QByteArray::number(d->generation) + ':' + QByteArray::number(d->lastModified);
}

void Recordset::FindFirst(const QString& criteria, const Params& params) {
    d->h();
    d->find(criteria, params, 0, 1);
}

void Recordset::FindNext(const QString& criteria, const Params& params) {
    d->h();
    d->find(criteria, params, d->currentIndexOr(-1, long(d->rows.size())) + 1, 1);
}

void Recordset::FindPrevious(const QString& criteria, const Params& params) {
    d->h();
    d->find(criteria, params, d->currentIndexOr(-1, long(d->rows.size())) - 1, -1);
}

void Recordset::FindLast(const QString& criteria, const Params& params) {
    d->h();
    d->find(criteria, params, long(d->rows.size()) - 1, -1);
}

bool Recordset::NoMatch() const {
    return d->noMatch;
}

int Recordset::FieldCount() const {
    d->h();
    return int(d->cols.size());
}

Field Recordset::Fields(int index) {
    d->h();
    if (index < 0 || index >= d->cols.size())
        fail(vb::errItemNotFound, "Item not found in this collection.");
    return Field(this, index);
}

Field Recordset::Fields(const QString& name) {
    d->h();
    return Field(this, d->requireColumn(name));
}

bool Recordset::HasField(const QString& name) const {
    d->h();
    return d->columnIndex(name) >= 0;
}

QStringList Recordset::FieldNames() const {
    d->h();
    QStringList names;
    for (const auto& c : d->cols)
        names << c.name;
    return names;
}

Variant Recordset::operator[](const QString& name) const {
    return Get(name);
}

Variant Recordset::Get(const QString& name) const {
    d->h();
    const int i = d->requireColumn(name);
    if (d->editMode != 0)
        return d->buffer[i];
    d->requireCurrent();
    return d->rows[size_t(d->cur)].values[i];
}

void Recordset::Set(const QString& name, const Variant& value) {
    d->h();
    const int i = d->requireColumn(name);
    if (d->editMode == 0)
        fail(vb::errUpdateWithoutEdit, "Update or CancelUpdate without AddNew or Edit.");
    const ColumnInfo& c = d->cols[i];
    if (c.origin.isEmpty())
        fail(3164, "Field '" + c.name + "' cannot be updated.");
    d->buffer[i] = convertForColumn(value, c.type, c.size, c.name);
    d->changed[i] = true;
}

void Recordset::Edit() {
    d->h();
    d->requireUpdatable();
    d->requireCurrent();
    d->cancelEdit();
    if (!d->refresh(d->cur))
        fail(3167, "Record is deleted.");
    d->buffer = d->rows[size_t(d->cur)].values;
    d->changed = QVector<bool>(d->cols.size(), false);
    d->editMode = 1;
}

void Recordset::AddNew() {
    d->h();
    d->requireUpdatable();
    d->cancelEdit();
    for (int i = 0; i < d->cols.size(); ++i)
        d->buffer.append(Variant::null());
    d->changed = QVector<bool>(d->cols.size(), false);
    d->editMode = 2;
}

void Recordset::Update() {
    sqlite3* h = d->h();
    if (d->editMode == 0)
        fail(vb::errUpdateWithoutEdit, "Update or CancelUpdate without AddNew or Edit.");
    QStringList names;
    Params values;
    for (int i = 0; i < d->cols.size(); ++i)
        if (d->changed[i]) {
            names << quoteIdent(d->cols[i].origin);
            values << d->buffer[i];
        }
    if (d->editMode == 1) {
        Row& r = d->rows[size_t(d->cur)];
        if (!names.isEmpty()) {
            QStringList sets;
            for (const QString& n : names)
                sets << n + " = ?";
            Stmt s(h, "UPDATE " + quoteIdent(d->table) + " SET " + sets.join(", ") + " WHERE rowid = ?");
            s.bind(values);
            s.bind({Variant(static_cast<long long>(r.rowid))}, int(values.size()) + 1);
            s.step();
            if (sqlite3_changes(h) == 0)
                fail(3167, "Record is deleted.");
        }
        d->lastModified = d->cur;
        d->cancelEdit();
        d->refresh(d->cur);
        return;
    }
    QString sql = "INSERT INTO " + quoteIdent(d->table);
    if (names.isEmpty()) {
        sql += " DEFAULT VALUES";
    } else {
        QStringList marks;
        for (int i = 0; i < names.size(); ++i)
            marks << "?";
        sql += " (" + names.join(", ") + ") VALUES (" + marks.join(", ") + ")";
    }
    Stmt s(h, sql);
    s.bind(values);
    s.step();
    Row r;
    r.rowid = sqlite3_last_insert_rowid(h);
    r.values = d->buffer;
    d->rows.push_back(std::move(r));
    ++d->live;
    d->lastModified = int(d->rows.size()) - 1;
    d->cancelEdit();
    d->refresh(d->lastModified);
}

void Recordset::CancelUpdate() {
    d->h();
    if (d->editMode == 0)
        fail(vb::errUpdateWithoutEdit, "Update or CancelUpdate without AddNew or Edit.");
    d->cancelEdit();
}

void Recordset::Delete() {
    sqlite3* h = d->h();
    d->requireUpdatable();
    d->requireCurrent();
    d->cancelEdit();
    Row& r = d->rows[size_t(d->cur)];
    Stmt s(h, "DELETE FROM " + quoteIdent(d->table) + " WHERE rowid = ?");
    s.bind({Variant(static_cast<long long>(r.rowid))});
    s.step();
    r.deleted = true;
    --d->live;
}

int Recordset::EditMode() const {
    return d->editMode;
}

void Recordset::Requery() {
    d->h();
    d->load();
}

void Recordset::Close() {
    d->refreshStmt.reset();
    d->open = false;
    d->rows.clear();
    d->cancelEdit();
    d->conn.reset();
}

bool Recordset::IsOpen() const {
    return d->open && d->conn && d->conn->h;
}

// ---------------------------------------------------------------------------
// Field

QString Field::Name() const {
    return m_rs->d->cols[m_index].name;
}

int Field::Type() const {
    const auto& c = m_rs->d->cols[m_index];
    if (c.type != 0)
        return c.type;
    switch (Value().varType()) {
    case vb::vbBoolean:
        return dbBoolean;
    case vb::vbInteger:
        return dbInteger;
    case vb::vbLong:
        return dbLong;
    case vb::vbSingle:
        return dbSingle;
    case vb::vbDouble:
        return dbDouble;
    case vb::vbCurrency:
        return dbCurrency;
    case vb::vbDate:
        return dbDate;
    case vb::vbString:
        return dbText;
    default:
        return 0;
    }
}

Variant Field::Value() const {
    const auto& d = m_rs->d;
    d->h();
    if (d->editMode != 0)
        return d->buffer[m_index];
    d->requireCurrent();
    return d->rows[size_t(d->cur)].values[m_index];
}
void Field::SetValue(const Variant& v) {
    m_rs->Set(Name(), v);
}

int Field::Size() const {
    const auto& c = m_rs->d->cols[m_index];
    if (c.type == dbText)
        return c.size > 0 ? c.size : 255;
    return fixedSize(c.type);
}

RecordsetPtr Database::OpenRecordset(const QString& source, int type, const Params& params) {
    auto impl = std::make_unique<Recordset::Impl>();
    impl->conn = d->conn;
    impl->h();
    impl->type = type;
    impl->source = source;
    impl->params = params;
    impl->prepareSource();
    impl->load();
    auto rs = std::make_shared<Recordset>(std::move(impl));
    QList<std::weak_ptr<Recordset>> kept;
    for (const auto& w : d->recordsets)
        if (auto p = w.lock(); p && p->IsOpen())
            kept.append(w);
    kept.append(rs);
    d->recordsets = kept;
    return rs;
}

} // namespace dao
