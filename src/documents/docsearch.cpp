/*
 * Lists the saved documents of one folder, narrowed by type, month and a contained text.
 * FindDocuments turns the remembered search into plain filters, resolves the folder and hands one
 * file after another to ReadDocumentEntry, which reads the text and its meta block. A rejected
 * file comes back with an empty name, and that keeps it out of the rows. The search itself travels
 * separately as one text value.
 */
#include "documents/docsearch.h"

#include "core/statefiles.h"
#include "core/validation.h"
#include "documents/docinternal.h"
#include "documents/fileio.h"
#include "core/textfiles.h"
#include "core/documentnames.h"
#include "documents/html.h"
#include "platform/vbdate.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>
#include <QStringList>

namespace modFileIO {

using docstore_detail::DataPath;
using modValidation::IsBlank;

namespace {

// The day is dropped, so 3/15/2024 and 3/20/2024 both become {3, 2024} and compare equal.
struct Month {
    int month = 0;
    int year = 0;
    bool operator==(const Month&) const = default;
};

// The month a text names: any date text, or "m/yyyy" (the normalised filter).
std::optional<Month> MonthOf(const QString& text) {
    if (const auto d = vb::ParseDate(text))
        return Month{vb::Month(*d), vb::Year(*d)};
    static const QRegularExpression monthYear(QStringLiteral("^\\s*(\\d{1,2})\\s*/\\s*(\\d{4})\\s*$"));
    const auto m = monthYear.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    const int month = m.captured(1).toInt();
    // "00/2024" and "13/2024" fit the pattern but name no month.
    if (month < 1 || month > 12)
        return std::nullopt;
    return Month{month, m.captured(2).toInt()};
}

bool IsTextDocumentName(const QString& fileName) {
    return fileName.endsWith(QLatin1String("htm"), Qt::CaseInsensitive) ||
           fileName.endsWith(QLatin1String("html"), Qt::CaseInsensitive) ||
           fileName.endsWith(QLatin1String("txt"), Qt::CaseInsensitive);
}

bool ContainsFindText(const QString& text, const QString& findText) {
    if (text.contains(findText, Qt::CaseInsensitive))
        return true;
    // The pages carry user text escaped; look for what the reader sees too.
    return text.contains(QLatin1Char('&')) && modHTML::UnescapeHtml(text).contains(findText, Qt::CaseInsensitive);
}

bool IsPlainFolderName(const QString& name) {
    return !name.contains(QLatin1Char('/')) && !name.contains(QLatin1Char('\\')) && name != QLatin1String(".") &&
           name != QLatin1String("..") && !name.contains(QChar(0));
}

} // namespace

QString DocumentSearchToText(const DocumentSearch& search) {
    return modUI::JoinStateFields({search.folder, search.typeFilter, search.monthFilter, search.findText});
}

std::optional<DocumentSearch> DocumentSearchFromText(const QString& text) {
    const QStringList fields = modUI::SplitStateFields(text);
    // Fields after the fourth are ignored. The order read here must stay the one
    // DocumentSearchToText writes.
    if (fields.size() < 4)
        return std::nullopt;
    return DocumentSearch{fields[0], fields[1], fields[2], fields[3]};
}

QString NormalizeMonthFilter(const QString& monthFilter) {
    if (IsBlank(monthFilter))
        return QString();
    const auto month = MonthOf(monthFilter);
    // The text must stay non-blank: ReadDocumentEntry then still applies it and matches nothing,
    // while "" would switch the filter off and list all months.
    if (!month)
        return monthFilter;
    return QStringLiteral("%1/%2").arg(month->month, 2, 10, QLatin1Char('0')).arg(month->year, 4, 10, QLatin1Char('0'));
}

DocumentEntry ReadDocumentEntry(const QString& path, const QString& assistantFilter, const QString& typeFilter,
                                const QString& monthFilter, const QString& findText) {
    const QString fileName = QFileInfo(path).fileName();
    if (!IsTextDocumentName(fileName) || IsReservedDocumentName(fileName))
        return {};
    // A file that cannot be read counts as an empty text.
    const QString text = ReadTextFile(path);
    // An unreadable file drops out here when a find text is given; without one it goes on with
    // empty meta fields.
    if (!IsBlank(findText) && !ContainsFindText(text, findText))
        return {};

    const DocumentMeta meta = ParseDocumentMetaTags(text);
    // Filled before the remaining filters, so a rejection below clears the name but leaves
    // description and date.
    DocumentEntry entry{GetFileBaseName(fileName), GetDocumentTypeTitle(meta.typeCode), meta.date};
    if (!IsBlank(assistantFilter) && assistantFilter.compare(meta.assistant, Qt::CaseInsensitive) != 0) {
        entry.name.clear();
        return entry;
    }
    // The filter title is compared, not the description shown in the row. A "txt" file whose code
    // is not in the table is matched by "TXT Document".
    if (!IsBlank(typeFilter) &&
        typeFilter.compare(GetDocumentTypeFilterTitle(meta.typeCode, fileName), Qt::CaseInsensitive) != 0) {
        entry.name.clear();
        return entry;
    }
    if (!IsBlank(monthFilter)) {
        // A date that names no month, or a filter that names none, never matches.
        const auto documentMonth = MonthOf(meta.date);
        const auto filterMonth = MonthOf(monthFilter);
        // Both months must exist before they are compared, so an undated document never matches an
        // unreadable filter.
        if (!documentMonth || !filterMonth || !(*documentMonth == *filterMonth))
            entry.name.clear();
    }
    return entry;
}

QString SearchFolderOf(const QString& rootFolder, const QString& folder) {
    if (IsBlank(folder))
        return rootFolder;
    if (!IsPlainFolderName(folder))
        return QString();
    return QStringLiteral("Employee Documents/") + folder;
}

QList<DocumentRow> FindDocuments(const QString& rootFolder, const DocumentSearch& search) {
    EnsureDataFolder(rootFolder);
    const QString monthFilter = NormalizeMonthFilter(search.monthFilter);
    // A blank filter is skipped, whereas "All Types" would be compared with the titles as if it
    // were one.
    const QString typeFilter =
        search.typeFilter.compare(QLatin1String("All Types"), Qt::CaseInsensitive) == 0 ? QString() : search.typeFilter;

    QList<DocumentRow> rows;
    const QString relative = SearchFolderOf(rootFolder, search.folder);
    // Must stop before DataPath, which would turn "" into the data folder itself and list the
    // files there.
    if (IsBlank(relative))
        return rows;
    const QDir dir(DataPath(relative));
    if (!dir.exists())
        return rows;
    const QFileInfoList files = dir.entryInfoList(QDir::Files, QDir::Unsorted);
    for (const QFileInfo& file : files) {
        const DocumentEntry entry =
            ReadDocumentEntry(file.absoluteFilePath(), QString(), typeFilter, monthFilter, search.findText);
        // The key keeps the extension, so "a.htm" and "a.txt" stay distinct although both rows
        // read "a".
        if (!IsBlank(entry.name))
            rows << DocumentRow{file.fileName(), entry.name, entry.description, entry.date};
    }
    return rows;
}

} // namespace modFileIO
