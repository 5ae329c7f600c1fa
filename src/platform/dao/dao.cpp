// The data-access layer on SQLCipher (dao.h), in files by subject:
//  - dao.cpp: the errors, the stored forms of VB values, column declarations;
//  - recordset.cpp: recordsets and their fields;
//  - database.cpp: statements, transactions, tables and attached files;
//  - connection.cpp: file locks, opening a connection, the workspace;
//  - compaction.cpp: copies and compaction;
//  - pagecheck.cpp: the whole-file page check;
//  - filekey.cpp: the data file's keys;
//  - daointernal.h: what these files share.
#define SQLITE_HAS_CODEC 1
#include "platform/dao/daointernal.h"
#include "platform/vberror.h"

#include <QDate>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <cmath>

#include <sqlite3.h>
#include <unistd.h>

namespace dao {

using vb::VBError;

namespace detail {

// ---------------------------------------------------------------------------
// Errors

[[noreturn]] void fail(int number, const QString& description) {
    throw VBError(number, description, "DAO");
}

// The damage a whole-file check found on the connection's file, for a write it refused.
QString refusedForDamage(sqlite3* h);

[[noreturn]] void failSql(sqlite3* h, int rc, const QString& what) {
    if ((rc & 0xff) == SQLITE_AUTH && h) {
        const QString damage = refusedForDamage(h);
        if (!damage.isEmpty())
            throw VBError(vb::errNotADatabase, damage, "DAO");
    }
    const QString message = h ? QString::fromUtf8(sqlite3_errmsg(h)) : QString::fromUtf8(sqlite3_errstr(rc));
    const QString detail = what.isEmpty() ? message : what + ": " + message;
    switch (rc & 0xff) {
    case SQLITE_CONSTRAINT:
        if (rc == SQLITE_CONSTRAINT_NOTNULL)
            fail(3314, "The field cannot contain a Null value. (" + detail + ")");
        if (rc == SQLITE_CONSTRAINT_UNIQUE || rc == SQLITE_CONSTRAINT_PRIMARYKEY)
            fail(3022, "The changes you requested to the table were not successful because they would create "
                       "duplicate values. (" +
                           detail + ")");
        fail(3317, "The changes were refused by a rule of the table. (" + detail + ")");
    case SQLITE_BUSY:
    case SQLITE_LOCKED:
        fail(3218, "Could not update; currently locked. (" + detail + ")");
    case SQLITE_READONLY:
        fail(3027, "Cannot update. Database or object is read-only. (" + detail + ")");
    case SQLITE_CORRUPT:
    case SQLITE_NOTADB:
        fail(vb::errNotADatabase, "The data file is damaged. (" + detail + ")");
    case SQLITE_FULL:
        fail(3035, "The disk is full. (" + detail + ")");
    case SQLITE_CANTOPEN:
        // An open file whose journal cannot be made beside it: the folder refuses writing.
        if (const char* file = h ? sqlite3_db_filename(h, "main") : nullptr; file && *file) {
            const QByteArray folder = QFile::encodeName(QFileInfo(QString::fromUtf8(file)).absolutePath());
            if (::access(folder.constData(), W_OK) != 0)
                fail(3027, "Cannot update. The data folder cannot be written. (" + detail + ")");
        }
        [[fallthrough]];
    case SQLITE_IOERR:
        fail(3043, "Disk or network error. (" + detail + ")");
    default:
        if (message.startsWith("no such table"))
            fail(3078, "Cannot find the table or query. (" + detail + ")");
        fail(vb::errSql, detail);
    }
}

[[noreturn]] void failNoCurrent() {
    fail(vb::errNoCurrentRecord, "No current record.");
}
[[noreturn]] void failClosed() {
    fail(3420, "Object invalid or no longer set.");
}
[[noreturn]] void failReadOnly() {
    fail(3027, "Cannot update. Database or object is read-only.");
}

QString quoteIdent(QString name) {
    name = name.trimmed();
    if (name.size() >= 2 && name.startsWith('[') && name.endsWith(']'))
        name = name.mid(1, name.size() - 2);
    else if (name.size() >= 2 && name.startsWith('"') && name.endsWith('"'))
        name = name.mid(1, name.size() - 2).replace("\"\"", "\"");
    return '"' + QString(name).replace('"', "\"\"") + '"';
}

QString unquoteIdent(QString name) {
    name = name.trimmed();
    if (name.size() >= 2 &&
        ((name.startsWith('[') && name.endsWith(']')) || (name.startsWith('"') && name.endsWith('"')) ||
         (name.startsWith('`') && name.endsWith('`'))))
        return name.mid(1, name.size() - 2);
    return name;
}

// ---------------------------------------------------------------------------
// Stored forms of VB values

const QDate kDayZero(1899, 12, 30);

QString dateToText(vb::Date d) {
    double whole = 0;
    const double frac = std::modf(d.serial(), &whole);
    qint64 seconds = std::llround(std::fabs(frac) * 86400.0);
    qint64 days = qint64(whole);
    if (seconds >= 86400) {
        seconds -= 86400;
        days += d.serial() < 0 ? -1 : 1;
    }
    const QDate date = kDayZero.addDays(days);
    return QStringLiteral("%1-%2-%3 %4:%5:%6")
        .arg(date.year(), 4, 10, QChar('0'))
        .arg(date.month(), 2, 10, QChar('0'))
        .arg(date.day(), 2, 10, QChar('0'))
        .arg(seconds / 3600, 2, 10, QChar('0'))
        .arg(seconds / 60 % 60, 2, 10, QChar('0'))
        .arg(seconds % 60, 2, 10, QChar('0'));
}

// The stored form "yyyy-MM-dd", optionally followed by " HH:mm" or " HH:mm:ss"
// ("T" for the blank too), read without a regular expression: every date
// column of every row read goes through here.
std::optional<vb::Date> textToDate(QStringView text) {
    text = text.trimmed();
    const qsizetype n = text.size();
    if (n != 10 && n != 16 && n != 19)
        return std::nullopt;
    const auto digits = [text](qsizetype at, qsizetype count, int& out) {
        out = 0;
        for (qsizetype i = at; i < at + count; ++i) {
            const char16_t c = text[i].unicode();
            if (c < u'0' || c > u'9')
                return false;
            out = out * 10 + (c - u'0');
        }
        return true;
    };
    int year = 0, month = 0, day = 0, hour = 0, minute = 0, second = 0;
    if (!digits(0, 4, year) || text[4] != u'-' || !digits(5, 2, month) || text[7] != u'-' || !digits(8, 2, day))
        return std::nullopt;
    if (n > 10) {
        if ((text[10] != u' ' && text[10] != u'T') || !digits(11, 2, hour) || text[13] != u':' ||
            !digits(14, 2, minute))
            return std::nullopt;
        if (n == 19 && (text[16] != u':' || !digits(17, 2, second)))
            return std::nullopt;
        // An hour, minute or second out of range is no time: never another day's.
        if (hour > 23 || minute > 59 || second > 59)
            return std::nullopt;
    }
    const QDate date(year, month, day);
    if (!date.isValid())
        return std::nullopt;
    const int seconds = hour * 3600 + minute * 60 + second;
    const double days = double(kDayZero.daysTo(date));
    const double frac = seconds / 86400.0;
    return vb::Date(days >= 0 ? days + frac : days - frac);
}

// Binds a value by its own VB type.
void bindVariant(sqlite3_stmt* s, int index, const Variant& v) {
    int rc = SQLITE_OK;
    switch (v.varType()) {
    case vb::vbEmpty:
    case vb::vbNull:
        rc = sqlite3_bind_null(s, index);
        break;
    case vb::vbBoolean:
        rc = sqlite3_bind_int(s, index, v.toBool() ? 1 : 0);
        break;
    case vb::vbInteger:
    case vb::vbLong:
        rc = sqlite3_bind_int64(s, index, v.toLong());
        break;
    case vb::vbSingle:
    case vb::vbDouble:
        rc = sqlite3_bind_double(s, index, v.toDouble());
        break;
    case vb::vbCurrency:
        rc = sqlite3_bind_int64(s, index, v.toCurrency().raw());
        break;
    case vb::vbDate: {
        const QByteArray t = dateToText(v.toDate()).toUtf8();
        rc = sqlite3_bind_text(s, index, t.constData(), t.size(), SQLITE_TRANSIENT);
        break;
    }
    default: {
        const QByteArray t = v.toString().toUtf8();
        rc = sqlite3_bind_text(s, index, t.constData(), t.size(), SQLITE_TRANSIENT);
        break;
    }
    }
    if (rc != SQLITE_OK)
        failSql(sqlite3_db_handle(s), rc, "binding parameter " + QString::number(index));
}

QString columnText(sqlite3_stmt* s, int col) {
    const auto* p = reinterpret_cast<const char*>(sqlite3_column_text(s, col));
    return QString::fromUtf8(p, sqlite3_column_bytes(s, col));
}

namespace {

// Whether a stored value is not of its column's type: a word in a number, yes/no
// or date column, or a blob in any typed column. It reads as it always did (a
// word in a number column as 0); a window that shows it asks the field.
bool isDamaged(sqlite3_stmt* s, int col, int type, int storage, const Variant& read) {
    if (storage == SQLITE_NULL || type == 0)
        return false;
    if (storage == SQLITE_BLOB)
        return true;
    if (storage != SQLITE_TEXT)
        return false;
    switch (type) {
    case dbBoolean: {
        const QString t = columnText(s, col).trimmed();
        bool number = false;
        t.toDouble(&number);
        return !number && t.compare("true", Qt::CaseInsensitive) != 0 && t.compare("false", Qt::CaseInsensitive) != 0;
    }
    case dbByte:
    case dbInteger:
    case dbLong:
    case dbCurrency:
    case dbSingle:
    case dbDouble:
        return true;
    case dbDate:
        // A text that names no date reads as that text.
        return read.varType() != vb::vbDate;
    default:
        return false;
    }
}

Variant readStored(sqlite3_stmt* s, int col, int type, int storage);

} // namespace

// Reads a stored value as the VB value of its column type (0: by storage class).
Variant readValue(sqlite3_stmt* s, int col, int type, bool* damaged) {
    // The storage class is asked once: every value of every row read comes here.
    const int storage = sqlite3_column_type(s, col);
    Variant v = readStored(s, col, type, storage);
    if (damaged)
        *damaged = isDamaged(s, col, type, storage, v);
    return v;
}

namespace {

Variant readStored(sqlite3_stmt* s, int col, int type, int storage) {
    if (storage == SQLITE_NULL)
        return Variant::null();
    switch (type) {
    case dbBoolean:
        if (storage == SQLITE_TEXT) {
            const QString t = columnText(s, col);
            return Variant(t.compare("true", Qt::CaseInsensitive) == 0 || (t.toDouble() != 0));
        }
        return Variant(sqlite3_column_double(s, col) != 0);
    case dbByte:
    case dbInteger:
        return Variant(int16_t(sqlite3_column_int64(s, col)));
    case dbLong:
        return Variant(int(sqlite3_column_int64(s, col)));
    case dbCurrency:
        if (storage == SQLITE_INTEGER)
            return Variant(vb::Currency::fromRaw(sqlite3_column_int64(s, col)));
        return Variant(vb::Currency::fromRaw(std::llround(sqlite3_column_double(s, col))));
    case dbSingle:
        return Variant(float(sqlite3_column_double(s, col)));
    case dbDouble:
        return Variant(sqlite3_column_double(s, col));
    case dbDate: {
        if (storage == SQLITE_TEXT) {
            // The stored form is short plain ASCII: read from the bytes as they
            // are, without a text of its own for every date of every row.
            const auto* bytes = sqlite3_column_text(s, col);
            const int size = sqlite3_column_bytes(s, col);
            if (size <= 24) {
                char16_t units[24];
                bool ascii = true;
                for (int i = 0; i < size && ascii; ++i) {
                    ascii = bytes[i] < 0x80;
                    units[i] = char16_t(bytes[i]);
                }
                if (ascii)
                    if (auto d = textToDate(QStringView(units, size)))
                        return Variant(*d);
            }
            const QString t = columnText(s, col);
            if (auto d = textToDate(t))
                return Variant(*d);
            // A date a statement stored as typed ("7/3/12 9:05 PM").
            if (auto d = vb::ParseDate(t))
                return Variant(*d);
            return Variant(t);
        }
        return Variant(vb::Date(sqlite3_column_double(s, col)));
    }
    case dbText:
    case dbMemo:
        return Variant(columnText(s, col));
    default:
        break;
    }
    switch (storage) {
    case SQLITE_INTEGER:
        return Variant(static_cast<long long>(sqlite3_column_int64(s, col)));
    case SQLITE_FLOAT:
        return Variant(sqlite3_column_double(s, col));
    default: {
        const QString t = columnText(s, col);
        if (t.size() == 19)
            if (auto d = textToDate(t))
                return Variant(*d);
        return Variant(t);
    }
    }
}

} // namespace

// Converts a value assigned to a column to the column's type, as the engine
// does on assignment.
Variant convertForColumn(const Variant& v, int type, int size, const QString& column) {
    if (v.isNull() || v.isEmpty())
        return Variant::null();
    switch (type) {
    case dbBoolean:
        return Variant(v.toBool());
    case dbByte: {
        const int32_t n = v.toLong();
        if (n < 0 || n > 255)
            fail(vb::errOverflow, "Overflow");
        return Variant(int16_t(n));
    }
    case dbInteger:
        return Variant(v.toInteger());
    case dbLong:
        return Variant(int(v.toLong()));
    case dbCurrency:
        return Variant(v.toCurrency());
    case dbSingle:
        return Variant(v.toSingle());
    case dbDouble:
        return Variant(v.toDouble());
    case dbDate:
        return Variant(v.toDate());
    case dbText: {
        QString t = v.toString();
        if (t.size() > (size > 0 ? size : 255))
            fail(3163, "The field '" + column + "' is too small to accept the amount of data you attempted to add.");
        return Variant(t);
    }
    case dbMemo:
        return Variant(v.toString());
    default:
        return v;
    }
}

QString sqlLiteral(const Variant& v) {
    switch (v.varType()) {
    case vb::vbEmpty:
    case vb::vbNull:
        return "NULL";
    case vb::vbBoolean:
        return v.toBool() ? "1" : "0";
    case vb::vbInteger:
    case vb::vbLong:
        return QString::number(v.toLong());
    case vb::vbCurrency:
        return QString::number(v.toCurrency().raw());
    case vb::vbSingle:
    case vb::vbDouble:
        return QString::number(v.toDouble(), 'g', 17);
    case vb::vbDate:
        return "'" + dateToText(v.toDate()) + "'";
    default:
        return "'" + v.toString().replace('\'', "''") + "'";
    }
}

} // namespace detail

// ---------------------------------------------------------------------------
// Declarations

QString ColumnDeclaration(int type, int size) {
    switch (type) {
    case dbBoolean:
        return "BOOLEAN";
    case dbByte:
        return "TINYINT";
    case dbInteger:
        return "SMALLINT";
    case dbLong:
        return "INTEGER";
    case dbCurrency:
        return "CURRENCY";
    case dbSingle:
        return "FLOAT";
    case dbDouble:
        return "DOUBLE";
    case dbDate:
        return "DATETIME";
    case dbMemo:
        return "LONGTEXT";
    case dbText:
    default:
        return QStringLiteral("VARCHAR(%1)").arg(size > 0 ? size : 255);
    }
}

int TypeOfDeclaration(const QString& declaration, int* size) {
    const QString d = declaration.trimmed().toUpper();
    if (size)
        *size = -1;
    static const QRegularExpression sized(QStringLiteral("^\\w+\\s*\\(\\s*(\\d+)\\s*\\)"));
    static const QRegularExpression separator(QStringLiteral("[\\s(]"));
    auto word = d.section(separator, 0, 0);
    if (word == "BOOLEAN" || word == "BIT" || word == "YESNO" || word == "LOGICAL")
        return dbBoolean;
    if (word == "TINYINT" || word == "BYTE")
        return dbByte;
    if (word == "SMALLINT" || word == "SHORT")
        return dbInteger;
    if (word == "INTEGER" || word == "INT" || word == "LONG" || word == "COUNTER" || word == "BIGINT")
        return dbLong;
    if (word == "CURRENCY" || word == "MONEY")
        return dbCurrency;
    if (word == "FLOAT" || word == "SINGLE")
        return dbSingle;
    if (word == "DOUBLE" || word == "REAL")
        return dbDouble;
    if (word == "DATETIME" || word == "DATE" || word == "TIME")
        return dbDate;
    if (word == "LONGTEXT" || word == "MEMO")
        return dbMemo;
    if (word == "VARCHAR" || word == "TEXT" || word == "CHAR" || word == "NVARCHAR") {
        if (size) {
            const auto m = sized.match(d);
            *size = m.hasMatch() ? m.captured(1).toInt() : 255;
        }
        return dbText;
    }
    return 0;
}

} // namespace dao
