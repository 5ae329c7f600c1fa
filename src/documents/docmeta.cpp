/*
 * Writes a document's type, assistant and date into HTML meta lines, reads them back, and turns
 * type codes into titles. GetDocumentMetaTags and ReadField both take a line's opening from
 * MetaLine, so what is written and what is searched for stay the same. The title functions share
 * one constant table through FindTypeCode. The doctype and general meta lines for page heads are
 * built separately.
 */
#include "documents/fileio.h"
#include "core/textfiles.h"
#include "documents/html.h"
#include "platform/format.h"
#include "platform/vbdate.h"

#include <array>

namespace modFileIO {

namespace {

// The pointers refer to string literals, which live as long as the program. The table's size is
// written out, so a new row needs the count raised as well; a count above the number of rows would
// leave null codes at the end.
struct TypeCode {
    const char* code;
    const char* description;
    const char* filterTitle; // nullptr: the fallback title
};

// First match counts: "ji" and "is" share a description, "mt" and "mf" both titles.
constexpr std::array<TypeCode, 25> kTypeCodes = {{
    {"ms", "Monthly Schedule", "Monthly Schedules"},
    {"ds", "Day Schedule", "Day Schedules"},
    {"sr", "Schedule Report", "Schedule Reports"},
    {"ws", "Worksheet", "Worksheets"},
    {"ml", "Master List", "Master Lists"},
    {"cl", "Category List", "Category Lists"},
    {"dl", "Preferred Schedule", "Preferred Schedules"},
    {"rj", "Routine Journal", "Routine Journals"},
    {"pc", "Check Stub", "Check Stubs"},
    {"tj", "Transaction Journal", "Transaction Journals"},
    {"fs", "Financial Statement", "Financial Statements"},
    {"ts", "Time Sheet", "Time Sheets"},
    {"ec", "Employee Card", "Employee Card Files"},
    {"ev", "Evaluation", "Evaluations"},
    {"el", "Employee List", "Employee Lists"},
    {"tm", "Training Manual", "Training Manuals"},
    {"cc", "Contact Card", "Contact Cards"},
    {"jd", "Job Description", "Job Descriptions"},
    {"ja", "Job Application", "Job Applications"},
    {"ji", "Interview Sheet", nullptr},
    {"ci", "Completed Interview", "Completed Interviews"},
    {"is", "Interview Sheet", "Interview Sheets"},
    {"pw", "Preferences Worksheet", "Preferences Worksheets"},
    {"mt", "Memo", "Memos"},
    {"mf", "Memo", "Memos"},
}};

// The result points into the constant table and must not be freed. "PC" finds the "pc" row, but
// nothing is trimmed, so "pc " finds none; an empty code also gives nullptr.
const TypeCode* FindTypeCode(const QString& code) {
    for (const TypeCode& t : kTypeCodes) {
        if (code.compare(QLatin1String(t.code), Qt::CaseInsensitive) == 0)
            return &t;
    }
    return nullptr;
}

// Stops right after the quote that opens the value. Any change to spacing or attribute order here
// makes ReadField miss the lines in documents already saved.
QString MetaLine(const char* field) {
    return QStringLiteral("<meta content=\"%1\" description=\"").arg(QLatin1String(field));
}

QString ShortDateText(const QString& date) {
    if (const auto d = vb::ParseDate(date))
        return vb::FormatDateTime(*d, vb::vbShortDate);
    return date; // not a date: written as it is
}

// Takes the first match and reads up to the next double quote. Unescaping comes after the cut, so
// a quote stored as an entity does not end the value early. A missing field and an empty one both
// give an empty string.
QString ReadField(const QString& text, const char* field) {
    const QString opening = MetaLine(field);
    const qsizetype at = text.indexOf(opening, 0, Qt::CaseInsensitive);
    if (at < 0)
        return QString();
    const qsizetype start = at + opening.size();
    const qsizetype end = text.indexOf(QLatin1Char('"'), start);
    if (end < 0)
        return QString(); // an unterminated value reads as empty
    return modHTML::UnescapeHtml(text.mid(start, end - start));
}

} // namespace

// The date is escaped as well, since text that does not parse as a date passes through unchanged.
// No line break follows the last tag; the caller adds one if needed.
QString GetDocumentMetaTags(const QString& typeCode, const QString& assistant, const QString& date) {
    const QString close = QStringLiteral("\">");
    return MetaLine("Type") + modHTML::EscapeHtml(typeCode) + close + QStringLiteral("\r\n") + MetaLine("Assistant") +
           modHTML::EscapeHtml(assistant) + close + QStringLiteral("\r\n") + MetaLine("Date") +
           modHTML::EscapeHtml(ShortDateText(date)) + close;
}

// Each field is searched for from the start of the text, so the order of the tags does not matter
// and one missing tag leaves the other two readable.
DocumentMeta ParseDocumentMetaTags(const QString& text) {
    return DocumentMeta{ReadField(text, "Type"), ReadField(text, "Assistant"), ReadField(text, "Date")};
}

// All three values are read before the first assignment, so text may be the same string as one of
// the outputs.
void ParseDocumentMetaTags(const QString& text, QString& typeCode, QString& assistant, QString& date) {
    DocumentMeta meta = ParseDocumentMetaTags(text);
    typeCode = meta.typeCode;
    assistant = meta.assistant;
    date = meta.date;
}

QString GetDocumentTypeTitle(const QString& typeCode) {
    const TypeCode* t = FindTypeCode(typeCode);
    return t ? QString::fromLatin1(t->description) : QString();
}

// The fallback serves unknown codes and also "ji", which is in the table without a filter title:
// it is named by its file extension, while "is" gives "Interview Sheets".
QString GetDocumentTypeFilterTitle(const QString& typeCode, const QString& fileName) {
    const TypeCode* t = FindTypeCode(typeCode);
    if (t && t->filterTitle)
        return QString::fromLatin1(t->filterTitle);
    return GetFileExtension(fileName) + QStringLiteral(" Document");
}

QString GetHtmlDoctype() {
    return QStringLiteral("<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\"  "
                          "\"http://www.w3.org/TR/html4/loose.dtd\">");
}

QString GetHtmlMetaTags() {
    // The clock is read once, so date and time belong to the same moment even around midnight.
    const vb::Date now = vb::Now();
    const QString created =
        vb::FormatDateTime(now, vb::vbShortDate) + QLatin1Char(' ') + vb::FormatDateTime(now, vb::vbLongTime);
    return QStringLiteral("<meta http-equiv='content-type' content='text/html; charset=iso-8859-1'>\r\n"
                          "<meta name=\"Generator\" content=\"Quorvane\">\r\n"
                          "<meta name=\"Creation_Date\" content=\"") +
           created + QStringLiteral("\">");
}

} // namespace modFileIO
