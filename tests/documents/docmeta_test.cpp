/*
 * Checks the texts that documents carry about themselves: the meta block, the titles of the type
 * codes, and the doctype and meta lines of a page head. Blocks made by GetDocumentMetaTags are fed
 * back to ParseDocumentMetaTags, so a change to the written form has to be made on both sides.
 * Everything here is string work without a data folder, so plain TEST is enough. The one shared
 * state is the clock, which the page head test sets and gives back.
 */
#include "documents/fileio.h"
#include "platform/vbdate.h"

#include <gtest/gtest.h>

using namespace modFileIO;

TEST(DocumentMeta, WrittenAsThreeLinesAndReadBack) {
    const QString block = GetDocumentMetaTags("ms", "All Assistants", "3/15/2024 10:30:00 AM");
    EXPECT_EQ(block, "<meta content=\"Type\" description=\"ms\">\r\n"
                     "<meta content=\"Assistant\" description=\"All Assistants\">\r\n"
                     "<meta content=\"Date\" description=\"3/15/2024\">");
    // The block has no line break at its end, so the title follows its last tag directly; the
    // parser must find the values in the middle of other markup.
    const DocumentMeta meta = ParseDocumentMetaTags("<html><head>" + block + "<title>x</title>");
    EXPECT_EQ(meta.typeCode, "ms");
    EXPECT_EQ(meta.assistant, "All Assistants");
    EXPECT_EQ(meta.date, "3/15/2024");
}

TEST(DocumentMeta, DatesThatAreNoDatesAndEmptyValues) {
    EXPECT_TRUE(GetDocumentMetaTags("ts", "Zazi", "not a date").endsWith("description=\"not a date\">"));
    // Empty values still get their lines, so the block keeps its three lines whatever is known
    // about the document.
    EXPECT_TRUE(
        GetDocumentMetaTags("ts", "", "")
            .endsWith("<meta content=\"Assistant\" description=\"\">\r\n<meta content=\"Date\" description=\"\">"));
}

TEST(DocumentMeta, StoredTextIsEscapedAndUnescapedOnReading) {
    const QString name = QString::fromUtf8("<b>Zoë \"Z\" & 日本</b>");
    const QString block = GetDocumentMetaTags("mt", name, "");
    // A raw quote or angle bracket in the value would end the attribute or the tag early, and the
    // name would come back cut.
    EXPECT_FALSE(block.contains("<b>"));
    EXPECT_TRUE(block.contains("&lt;b&gt;Zoë &quot;Z&quot; &amp; 日本&lt;/b&gt;"));
    EXPECT_EQ(ParseDocumentMetaTags(block).assistant, name);
    // As the page file holds it: characters beyond Latin-1 as references.
    EXPECT_EQ(ParseDocumentMetaTags("<meta content=\"Assistant\" description=\"&#26085;&#26412; &amp; Co\">").assistant,
              QString::fromUtf8("日本 & Co"));
}

TEST(DocumentMeta, ReadingIsTolerant) {
    // Starting from "x" shows that missing values are set to empty, not left as the caller had
    // them.
    QString type = "x", assistant = "x", date = "x";
    ParseDocumentMetaTags("<html>no meta block</html>", type, assistant, date);
    EXPECT_EQ(type, "");
    EXPECT_EQ(assistant, "");
    EXPECT_EQ(date, "");

    // Tags and keys match in any case and order, but the value keeps its own case: "TS" is not
    // turned into "ts".
    const DocumentMeta upper = ParseDocumentMetaTags("<META CONTENT=\"DATE\" DESCRIPTION=\"1/2/2025\">\r\n"
                                                     "<META CONTENT=\"TYPE\" DESCRIPTION=\"TS\">");
    EXPECT_EQ(upper.typeCode, "TS");
    EXPECT_EQ(upper.date, "1/2/2025");

    // An empty value must end at its own closing quote; a search running on would take text from
    // the Assistant line.
    const DocumentMeta empty = ParseDocumentMetaTags("<meta content=\"Type\" description=\"\">\r\n"
                                                     "<meta content=\"Assistant\" description=\"Beta\">");
    EXPECT_EQ(empty.typeCode, "");
    EXPECT_EQ(empty.assistant, "Beta");

    // No closing quote anywhere: empty, not a failure. Older files: a bare "&" stays.
    EXPECT_EQ(ParseDocumentMetaTags("<meta content=\"Type\" description=\"ms").typeCode, "");
    EXPECT_EQ(ParseDocumentMetaTags("<meta content=\"Assistant\" description=\"Smith & Sons\">").assistant,
              "Smith & Sons");
}

TEST(DocumentTypes, TitlesOfTheCodes) {
    struct Case {
        const char* code;
        const char* description;
        const char* filter;
    } cases[] = {
        {"ms", "Monthly Schedule", "Monthly Schedules"},
        {"DS", "Day Schedule", "Day Schedules"},
        {"ec", "Employee Card", "Employee Card Files"},
        {"ji", "Interview Sheet", "HTM Document"},
        {"is", "Interview Sheet", "Interview Sheets"},
        {"ci", "Completed Interview", "Completed Interviews"},
        {"MT", "Memo", "Memos"},
        {"mf", "Memo", "Memos"},
        {"pw", "Preferences Worksheet", "Preferences Worksheets"},
        {"xx", "", "HTM Document"},
        {"", "", "HTM Document"},
    };
    // Codes match in any case. "ji" has a title but falls back to "HTM Document" as its filter,
    // just as an unknown or empty code does.
    for (const Case& c : cases) {
        EXPECT_EQ(GetDocumentTypeTitle(c.code), c.description) << c.code;
        EXPECT_EQ(GetDocumentTypeFilterTitle(c.code, "Some File.htm"), c.filter) << c.code;
    }
}

TEST(PageHead, DoctypeAndMetaLines) {
    EXPECT_EQ(GetHtmlDoctype(), "<!DOCTYPE HTML PUBLIC \"-//W3C//DTD HTML 4.01 Transitional//EN\"  "
                                "\"http://www.w3.org/TR/html4/loose.dtd\">");
    vb::SetClockForTests(QDateTime(QDate(2024, 3, 15), QTime(14, 5, 9)));
    EXPECT_EQ(GetHtmlMetaTags(), "<meta http-equiv='content-type' content='text/html; charset=iso-8859-1'>\r\n"
                                 "<meta name=\"Generator\" content=\"Quorvane\">\r\n"
                                 "<meta name=\"Creation_Date\" content=\"3/15/2024 2:05:09 PM\">");
    // One second later the tag must differ, so the time is read on every call and not kept from
    // the first.
    vb::SetClockForTests(QDateTime(QDate(2024, 3, 15), QTime(14, 5, 10)));
    EXPECT_TRUE(GetHtmlMetaTags().endsWith("content=\"3/15/2024 2:05:10 PM\">"));
    // Without this reset, later tests in the same process would go on seeing the fixed time.
    vb::SetClockForTests(std::nullopt);
}
