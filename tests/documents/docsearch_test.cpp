// Reading saved documents into list entries and the remembered search's text.
#include "docfixture.h"

#include "core/statefiles.h"
#include "documents/docsearch.h"
#include "documents/fileio.h"
#include "core/textfiles.h"
#include "documents/html.h"

#include <QDir>
#include <QFileInfo>

using namespace modFileIO;

namespace {

// Writes documents into the temporary data folder and compares what FindDocuments makes of them.
// Folder arguments are relative to the data folder, in doc() as well as in keys().
class DocSearch : public DocStoreTest {
protected:
    // A saved document as the builders write it: meta block, then a body.
    void doc(const QString& relative, const QString& type, const QString& assistant, const QString& date,
             const QString& body = "<p>text</p>") {
        // The page needs a variable of its own because WriteTextFile takes the text by reference
        // and empties it after a successful write.
        QString page = GetHtmlDoctype() + "<html><head>" + GetDocumentMetaTags(type, assistant, date) +
                       "</head><body>" + body + "</body></html>";
        // WriteTextFile fails when the folder is missing, so the whole path is made first. A
        // failed ASSERT here leaves just this helper; the calling test runs on with the failure
        // recorded.
        ASSERT_TRUE(QDir().mkpath(QFileInfo(dataPath(relative)).path()));
        ASSERT_TRUE(WriteTextFile(page, dataPath(relative)));
    }
    // The keys FindDocuments lists, sorted.
    QStringList keys(const QString& root, const DocumentSearch& search) {
        QStringList list;
        for (const DocumentRow& row : FindDocuments(root, search))
            list << row.key;
        // Sorting frees the tests from the order of the listing, so expected lists must be written
        // in sorted order too.
        list.sort();
        return list;
    }
};

// Of the files, Picture.jpg drops out by its type, and Memo.htm and CheckStub.HTM as reserved
// names in whatever case. Folder.htm has a fitting name but is a directory.
TEST_F(DocSearch, ListsTextDocumentsButNotReservedNamesOtherFilesOrFolders) {
    doc("Routines/Report.htm", "pc", "Alpha", "3/15/2024");
    put(dataPath("Routines/Notes.txt"), "plain notes");
    put(dataPath("Routines/Picture.jpg"), "jpeg");
    doc("Routines/Memo.htm", "mt", "Alpha", "3/15/2024");
    doc("Routines/CheckStub.HTM", "pc", "Alpha", "3/15/2024");
    doc("Routines/Page.html", "ml", "All Assistants", "1/2/2024");
    ASSERT_TRUE(QDir().mkpath(dataPath("Routines/Folder.htm")));

    EXPECT_EQ(keys("Routines", {}), QStringList({"Notes.txt", "Page.html", "Report.htm"}));

    // Four empty strings mean the same as a default search: no filter at all.
    const QList<DocumentRow> rows = FindDocuments("Routines", {"", "", "", ""});
    for (const DocumentRow& row : rows) {
        if (row.key == "Report.htm") {
            EXPECT_EQ(row.name, "Report");
            EXPECT_EQ(row.description, "Check Stub");
            EXPECT_EQ(row.date, "3/15/2024");
        } else if (row.key == "Notes.txt") {
            // A text file without a meta block is listed all the same, with an empty description
            // and date.
            EXPECT_EQ(row.name, "Notes");
            EXPECT_EQ(row.description, "");
            EXPECT_EQ(row.date, "");
        } else {
            EXPECT_EQ(row.name, "Page");
            EXPECT_EQ(row.description, "Master List");
        }
    }
}

TEST_F(DocSearch, TypeMonthAndTextFiltersNarrowTheList) {
    doc("Schedule/March stub.htm", "pc", "Alpha", "3/15/2024", "<p>Rent for O'Brien</p>");
    // The file holds "Smith &amp; Jones", yet the case below searching for "Smith & Jones" must
    // find it, while the apostrophe of O'Brien is stored as it is.
    doc("Schedule/March early.htm", "dl", "Beta", "3/1/2024", "<p>" + modHTML::EscapeHtml("Smith & Jones") + "</p>");
    doc("Schedule/April.htm", "pc", "Alpha", "4/2/2024", "<p>pipe a|b here</p>");
    doc("Schedule/Undated.htm", "ml", "Alpha", "");
    doc("Schedule/Odd date.htm", "ml", "Alpha", "someday");
    put(dataPath("Schedule/Notes.txt"), "plain notes for O'Brien");

    // Filters add up: "Check Stubs" alone gives two files, and with 4/30/2024 just April.htm
    // remains. A month that can't be read matches nothing instead of switching the filter off,
    // whereas a text of blanks counts as no filter.
    const struct {
        DocumentSearch search;
        QStringList expected;
    } cases[] = {
        {{"", "All Types", "", ""},
         {"April.htm", "March early.htm", "March stub.htm", "Notes.txt", "Odd date.htm", "Undated.htm"}},
        {{"", "Check Stubs", "", ""}, {"April.htm", "March stub.htm"}},
        {{"", "check stubs", "", ""}, {"April.htm", "March stub.htm"}},
        {{"", "Preferred Schedules", "", ""}, {"March early.htm"}},
        {{"", "TXT Document", "", ""}, {"Notes.txt"}},
        {{"", "Memos", "", ""}, {}},
        // Any day of the month, in any month notation; undated documents never.
        {{"", "", "3/15/2024", ""}, {"March early.htm", "March stub.htm"}},
        {{"", "", "03/2024", ""}, {"March early.htm", "March stub.htm"}},
        {{"", "", "3/2024", ""}, {"March early.htm", "March stub.htm"}},
        {{"", "", "March 31, 2024", ""}, {"March early.htm", "March stub.htm"}},
        {{"", "", "3/15/2023", ""}, {}},
        {{"", "", "no month", ""}, {}},
        {{"", "Check Stubs", "4/30/2024", ""}, {"April.htm"}},
        // The text anywhere in the file, markup and meta block included, case ignored.
        {{"", "", "", "description"},
         {"April.htm", "March early.htm", "March stub.htm", "Odd date.htm", "Undated.htm"}},
        {{"", "", "", "o'brien"}, {"March stub.htm", "Notes.txt"}},
        {{"", "", "", "Smith & Jones"}, {"March early.htm"}},
        {{"", "", "", "a|b"}, {"April.htm"}},
        {{"", "Check Stubs", "", "O'Brien"}, {"March stub.htm"}},
        {{"", "", "", "nowhere to be found"}, {}},
        {{"", "", "", "   "},
         {"April.htm", "March early.htm", "March stub.htm", "Notes.txt", "Odd date.htm", "Undated.htm"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(
            ("type '" + c.search.typeFilter + "' month '" + c.search.monthFilter + "' text '" + c.search.findText + "'")
                .toStdString());
        EXPECT_EQ(keys("Schedule", c.search), c.expected);
    }
}

TEST_F(DocSearch, AssistantFilterAndTheEntryOfAFileLeftOut) {
    doc("Financial/Stub.htm", "pc", "Alpha", "3/15/2024");
    const QString path = dataPath("Financial/Stub.htm");
    // The assistant is compared without regard to case, so "alpha" matches the stored "Alpha".
    EXPECT_EQ(ReadDocumentEntry(path, "alpha", "", "", "").name, "Stub");
    const DocumentEntry other = ReadDocumentEntry(path, "Beta", "", "", "");
    EXPECT_FALSE(other.IsListed());
    // What was read stays in the entry of a file that is left out.
    EXPECT_EQ(other.description, "Check Stub");
    EXPECT_EQ(other.date, "3/15/2024");
    // A file that can't be listed gives an unlisted entry, not an error.
    EXPECT_FALSE(ReadDocumentEntry(dataPath("Financial/Missing.jpg"), "", "", "", "").IsListed());
}

TEST_F(DocSearch, ReadsTheRootOrAnAssistantFolderAndNothingOutsideTheTree) {
    doc("Employee Documents/Alpha Inbox/Card.htm", "ec", "Alpha", "2/2/2024");
    doc("Routines/List.htm", "ml", "All Assistants", "2/2/2024");
    doc("Elsewhere.htm", "ml", "All Assistants", "2/2/2024");

    // A folder name is looked up below "Employee Documents", not below the root passed in, so
    // List.htm from Routines must not appear.
    EXPECT_EQ(keys("Routines", {"Alpha Inbox", "", "", ""}), QStringList{"Card.htm"});
    EXPECT_EQ(keys("Routines", {"  ", "", "", ""}), QStringList{"List.htm"});
    EXPECT_EQ(keys("Routines", {"Removed Folder", "", "", ""}), QStringList{});
    // Taken as plain paths, ".." would lead to the data folder with Elsewhere.htm and
    // "../Routines" to List.htm, so an unchecked name would show up here as a listed file.
    for (const char* escape : {"..", "../Routines", "Alpha Inbox/..", "."})
        EXPECT_EQ(keys("Routines", {escape, "", "", ""}), QStringList{}) << escape;

    // The window's own folder is made when missing.
    EXPECT_EQ(keys("Recruitment", {}), QStringList{});
    EXPECT_TRUE(QDir(dataPath("Recruitment")).exists());
}

// The normal form is a two-digit month and the year, so 3/15/2024 loses its day and becomes
// 03/2024. Text that is no month, such as 13/2024, comes back unchanged and not empty, since an
// empty filter would list everything.
TEST_F(DocSearch, MonthFiltersAreNormalised) {
    const struct {
        QString in, out;
    } cases[] = {{"3/15/2024", "03/2024"},
                 {"12/1/2025", "12/2025"},
                 {"3/2024", "03/2024"},
                 {"03/2024", "03/2024"},
                 {"", ""},
                 {"  ", ""},
                 {"13/2024", "13/2024"},
                 {"no month", "no month"}};
    for (const auto& c : cases)
        EXPECT_EQ(NormalizeMonthFilter(c.in), c.out) << c.in.toStdString();
}

// The stored form is four fields, with an apostrophe after each one. Values may hold apostrophes
// themselves, so these must be encoded, as must the bar that separates the values of a state line.
TEST_F(DocSearch, TheRememberedSearchSurvivesAnyCharacterAndAStateFile) {
    EXPECT_EQ(DocumentSearchToText({"Alpha Inbox", "All Types", "", "rent"}), "Alpha Inbox'All Types''rent'");
    EXPECT_EQ(DocumentSearchToText({}), "''''");

    // The last search holds "%27" and "%7C" as typed text; they must come back as typed and not
    // turn into an apostrophe and a bar.
    const DocumentSearch searches[] = {
        {"Alpha Inbox", "All Types", "", "rent"},      {"", "", "", ""},
        {"", "Check Stubs", "3/15/2024", "O'Brien's"}, {"Private O'Neil", "", "", "a|b|c"},
        {"", "", "", "100% `quoted` %27 %7C '|'"},
    };
    for (const DocumentSearch& search : searches) {
        const QString text = DocumentSearchToText(search);
        SCOPED_TRACE(text.toStdString());
        EXPECT_FALSE(text.contains('|'));
        EXPECT_FALSE(text.contains('`'));
        EXPECT_EQ(DocumentSearchFromText(text), search);
        // As one value among others of a window's state file.
        const QStringList values = QString(modUI::MakeStateLine({"first", text, "last"})).split('|');
        // Three values give four parts because the state line ends with a bar. A raw bar inside
        // the search text would raise the count, and the ASSERT keeps values[1] within the list.
        ASSERT_EQ(values.size(), 4);
        EXPECT_EQ(DocumentSearchFromText(values[1]), search);
    }

    // Fewer than four fields is no remembered search at all, which differs from four empty fields,
    // a valid search without filters.
    EXPECT_EQ(DocumentSearchFromText(""), std::nullopt);
    EXPECT_EQ(DocumentSearchFromText("a'b'"), std::nullopt);
    EXPECT_EQ(DocumentSearchFromText("''''"), DocumentSearch{});
    // Extra fields after the fourth are ignored.
    EXPECT_EQ(DocumentSearchFromText("a'b'c'd'e'"), (DocumentSearch{"a", "b", "c", "d"}));
}

} // namespace
