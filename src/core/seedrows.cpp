/*
 * Reads a table's seed file into column names and rows, and writes those rows into an open data
 * file. Loading checks the whole file against the table's schema before anything is inserted, so a
 * malformed file fails without touching the database. Null travels from the file to the insert as
 * a null QString, which must stay distinct from an empty one all the way.
 */
#include "core/seedrows.h"

#include "core/dataschema.h"
#include "platform/vberror.h"

#include <QFile>
#include "buildpaths.h"

namespace modDataSchema {

namespace {

[[noreturn]] void Fail(const QString& text) {
    throw vb::VBError(vb::errInvalidProcedureCall, text);
}

// Takes one value already cut from its line. The two characters \N give Null only when they are
// the whole value; inside a longer text the backslash is dropped and the N kept.
QString Unescape(const QString& value) {
    if (value == QLatin1String("\\N"))
        return QString(); // Null
    // Starts as an empty but not null string, so that an empty value in the file is stored as
    // empty text and not as Null.
    QString out = QStringLiteral("");
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value[i];
        // A backslash at the very end has nothing to escape and is kept as it stands.
        if (c != QLatin1Char('\\') || i + 1 == value.size()) {
            out += c;
            continue;
        }
        const QChar next = value[++i];
        if (next == QLatin1Char('t'))
            out += QLatin1Char('\t');
        else if (next == QLatin1Char('n'))
            out += QLatin1Char('\n');
        else if (next == QLatin1Char('r'))
            out += QLatin1Char('\r');
        else
            out += next;
    }
    return out;
}

} // namespace

QString SeedFolder() {
    return QStringLiteral(QUORV_RESOURCES_DIR "/seed");
}

// A missing file is no error and gives an empty result, but a file that exists and cannot be
// opened throws.
SeedRows LoadSeedRows(const QString& table, const QString& folder) {
    const TableSchema* schema = FindTable(table);
    if (!schema)
        Fail(QStringLiteral("Unknown table: ") + table);
    SeedRows seed;
    QFile file(folder + QLatin1Char('/') + schema->name + QStringLiteral(".tsv"));
    if (!file.exists())
        return seed;
    if (!file.open(QIODevice::ReadOnly))
        Fail(QStringLiteral("Cannot read ") + file.fileName());
    const QStringList lines = QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
    for (QString line : lines) {
        if (line.endsWith(QLatin1Char('\r')))
            line.chop(1);
        // Trimming also removes tabs, so a row made only of empty values counts as a blank line
        // and is skipped.
        if (line.trimmed().isEmpty() || line.startsWith(QLatin1Char('#')))
            continue;
        QStringList values;
        // The line is split before the values are unescaped, so a tab written as an escape stays
        // inside its value and does not start a new one.
        for (const QString& value : line.split(QLatin1Char('\t')))
            values.append(Unescape(value));
        // The first line that is not skipped names the columns, so comments may stand above it.
        if (seed.columns.isEmpty()) {
            for (const QString& column : values) {
                bool known = false;
                for (const dao::FieldDef& field : schema->fields)
                    known = known || field.name.compare(column, Qt::CaseInsensitive) == 0;
                if (!known)
                    Fail(QStringLiteral("No column %1 in %2").arg(column, schema->name));
            }
            seed.columns = values;
            continue;
        }
        // Catches a lost or extra tab, which would otherwise shift values into the wrong columns.
        if (values.size() != seed.columns.size())
            Fail(QStringLiteral("A row of %1 has %2 values for %3 columns")
                     .arg(schema->name)
                     .arg(values.size())
                     .arg(seed.columns.size()));
        seed.rows.append(values);
    }
    return seed;
}

long InsertSeedRows(dao::Database& db, const QString& table, const QString& folder) {
    const SeedRows seed = LoadSeedRows(table, folder);
    if (seed.rows.isEmpty())
        return 0;
    QStringList names, marks;
    for (const QString& column : seed.columns) {
        names.append(QLatin1Char('[') + column + QLatin1Char(']'));
        marks.append(QStringLiteral("?"));
    }
    // Names are bracketed because table and column names may contain spaces. The values are bound
    // to the marks in column order, so quotes in a text need no escaping.
    const QString sql =
        QStringLiteral("INSERT INTO [%1] (%2) VALUES (%3)")
            .arg(FindTable(table)->name, names.join(QStringLiteral(", ")), marks.join(QStringLiteral(", ")));
    // One transaction around the loop: if a row fails, Commit is not reached and the earlier rows
    // are not kept either.
    dao::Transaction transaction(db);
    for (const QStringList& row : seed.rows) {
        dao::Params params;
        for (const QString& value : row)
            params.append(value.isNull() ? vb::Variant::null() : vb::Variant(value));
        db.Execute(sql, params);
    }
    transaction.Commit();
    return long(seed.rows.size());
}

} // namespace modDataSchema
