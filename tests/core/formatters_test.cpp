/*
 * Checks the text that the contact formatters build from a database record: names, addresses,
 * email and phone lines. The fixture creates a table in a temporary data file, and a helper stores
 * one row and reopens the table so that the formatters read real stored values. The tests cover a
 * complete United States record, one from another country, a table of sparse records and a record
 * of Nulls. Expected strings are compared exactly, so spaces, letter case and CR LF breaks all
 * count.
 */
#include "core/formatters.h"
#include <QTemporaryDir>
#include <gtest/gtest.h>

using namespace modDataOps;

namespace {

// Serves both as the column list for CREATE TABLE and as the list of fields blanked for each new
// row, so a name added here reaches both.
const QStringList kColumns = {"title",
                              "first_name",
                              "mi",
                              "last_name",
                              "address1",
                              "address2",
                              "city",
                              "state",
                              "zip",
                              "country",
                              "email",
                              "day_phone_a",
                              "day_phone_b",
                              "day_phone_c",
                              "night_phone_a",
                              "night_phone_b",
                              "night_phone_c",
                              "emergency_phone_a",
                              "emergency_phone_b",
                              "emergency_phone_c"};

// A person table in a real data file; each test row is added and read back.
class Formatters : public ::testing::Test {
protected:
    // A failed assertion here skips the test body but TearDown still runs, with db unset; hence
    // the null check there.
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        db = dao::Workspace::Default()->CreateDatabase(dir.filePath("people.dat"));
        QStringList columns;
        for (const QString& column : kColumns)
            columns.append("[" + column + "] TEXT");
        db->Execute("CREATE TABLE [Contacts] ([ID] INTEGER PRIMARY KEY AUTOINCREMENT, " + columns.join(", ") + ")");
    }
    // The recordset is released before the database it came from is closed.
    void TearDown() override {
        rcs.reset();
        if (db)
            db->Close();
    }
    // Adds a row: every column empty text unless given (a Null where asked).
    dao::Recordset& Row(const QList<QPair<QString, vb::Variant>>& values) {
        dao::RecordsetPtr table = db->OpenRecordset("Contacts", dao::dbOpenDynaset);
        table->AddNew();
        // Without this pass, columns the caller leaves out would be Null in the new row, and the
        // tests could not tell empty text from Null.
        for (const QString& column : kColumns)
            table->Set(column, vb::Variant(QString()));
        for (const auto& value : values)
            table->Set(value.first, value.second);
        table->Update();
        table->Close();
        // Rows pile up within a test, so descending ID puts the one just added first, where the
        // snapshot is read.
        rcs = db->OpenRecordset("SELECT * FROM [Contacts] ORDER BY [ID] DESC", dao::dbOpenSnapshot);
        return *rcs;
    }

    // Declared first and so destroyed last: the folder is removed only after the database and
    // recordset handles are gone.
    QTemporaryDir dir;
    dao::DatabasePtr db;
    dao::RecordsetPtr rcs;
};

using Fields = QList<QPair<QString, vb::Variant>>;

// The night phone is left out on purpose of the "unknown" expectation; other tests append to a
// copy to override single values.
const Fields kJane = {{"title", "Ms."},
                      {"first_name", "Jane"},
                      {"mi", "Q"},
                      {"last_name", "Doe"},
                      {"address1", "12 Oak Street"},
                      {"address2", "Apt 4"},
                      {"city", "Springfield"},
                      {"state", "IL"},
                      {"zip", "62704"},
                      {"country", "United States"},
                      {"email", "jane@example.com"},
                      {"day_phone_a", "217"},
                      {"day_phone_b", "555"},
                      {"day_phone_c", "0100"},
                      {"emergency_phone_a", "217"},
                      {"emergency_phone_b", "555"},
                      {"emergency_phone_c", "0199"}};

} // namespace

TEST_F(Formatters, UnitedStatesRecord) {
    dao::Recordset& r = Row(kJane);
    EXPECT_EQ(FormatFullName(r, false), "Ms. Jane Doe");
    EXPECT_EQ(FormatLastFirstName(r, false), "Doe, Jane Q");
    EXPECT_EQ(FormatAddress(r, false), "12 Oak Street\r\nApt 4\r\nSpringfield, IL 62704");
    EXPECT_EQ(FormatCityStateZip(r, false), "Springfield, IL 62704");
    EXPECT_EQ(FormatEmailLine(r, false), "Email: jane@example.com");
    EXPECT_EQ(FormatDayPhoneLine(r, false), "Day: (217) 555-0100");
    EXPECT_EQ(FormatNightPhoneLine(r, false), "Night Phone: unknown");
    EXPECT_EQ(FormatEmergencyPhoneLine(r, false), "Emergency: (217) 555-0199");
    // The line-break flag adds exactly one at the end, inner breaks stay.
    EXPECT_EQ(FormatAddress(r, true), "12 Oak Street\r\nApt 4\r\nSpringfield, IL 62704\r\n");
    EXPECT_EQ(FormatFullName(r, true), "Ms. Jane Doe\r\n");
    EXPECT_EQ(FormatNightPhoneLine(r, true), "Night Phone: unknown\r\n");
}

TEST_F(Formatters, OtherCountryRecord) {
    // Appended pairs override Jane's because Row applies them later. What is not overridden stays:
    // day_phone_b is still "555", giving "416 555 0123".
    Fields fields = kJane;
    fields += {{"country", "Canada"},     {"address1", "200 King Street West"},
               {"address2", ""},          {"city", "Toronto"},
               {"state", "ON"},           {"zip", "M5V 2T6"},
               {"day_phone_a", "416"},    {"day_phone_c", "0123"},
               {"emergency_phone_a", ""}, {"email", ""}};
    dao::Recordset& r = Row(fields);
    // Outside the United States the city has no comma after it and the country gets its own last
    // line. The emptied address2 leaves no blank line.
    EXPECT_EQ(FormatAddress(r, false), "200 King Street West\r\nToronto ON M5V 2T6\r\nCanada");
    EXPECT_EQ(FormatCityStateZip(r, false), "Toronto ON M5V 2T6");
    EXPECT_EQ(FormatDayPhoneLine(r, false), "Day: 416 555 0123");
    // An empty first part makes the whole number unknown, although parts b and c still hold "555"
    // and "0199".
    EXPECT_EQ(FormatEmergencyPhoneLine(r, false), "emergency Phone: unknown");
    EXPECT_EQ(FormatEmailLine(r, false), "Email: unknown");
}

TEST_F(Formatters, PartialRecords) {
    struct Case {
        Fields fields;
        // The formatters share this signature, so one loop can run them all.
        QString (*formatter)(const dao::Recordset&, bool);
        bool addLineBreak;
        QString expected;
    };
    // Empty results stay empty even when a line break is requested. Missing parts can leave
    // separators behind, as in "Ms. Jane " or "Day: (217) -". With no first name, the initial Q is
    // dropped after "Doe" but kept after "Doe, Jr.", so a comma inside the stored value affects
    // the result. "UNITED STATES" is matched regardless of case: the address is just "IL", with no
    // country line. A first phone part of only spaces counts as missing.
    const Case cases[] = {
        {{}, FormatFullName, true, ""},
        {{}, FormatAddress, true, ""},
        {{{"title", "Ms."}, {"first_name", "Jane"}}, FormatFullName, false, "Ms. Jane "},
        {{{"last_name", "Doe"}, {"mi", "Q"}}, FormatLastFirstName, false, "Last Name: Doe"},
        {{{"first_name", "Jane"}, {"mi", "Q"}}, FormatLastFirstName, false, "First Name: Jane"},
        {{{"last_name", "Doe, Jr."}, {"mi", "Q"}}, FormatLastFirstName, false, "Last Name: Doe, Jr. Q"},
        {{{"address2", "Apt 4"}, {"city", "Springfield"}}, FormatAddress, false, "Addr Line 2: Apt 4\r\nSpringfield"},
        {{{"country", "united states"}, {"city", "Springfield"}, {"zip", "62704"}},
         FormatCityStateZip,
         false,
         "Springfield 62704"},
        {{{"country", "UNITED STATES"}, {"state", "IL"}}, FormatAddress, false, "IL"},
        {{{"country", "France"}}, FormatAddress, false, "France"},
        {{{"country", "France"}}, FormatCityStateZip, true, ""},
        {{{"city", "Paris"}, {"state", "IDF"}}, FormatCityStateZip, false, "Paris IDF"}, // empty country: other
        {{{"country", "United States"}, {"day_phone_a", "217"}}, FormatDayPhoneLine, false, "Day: (217) -"},
        {{{"night_phone_a", "20"}, {"night_phone_b", "7946"}, {"night_phone_c", "0000"}},
         FormatNightPhoneLine,
         false,
         "Night: 20 7946 0000"},
        {{{"country", "United States"}, {"day_phone_a", "   "}, {"day_phone_b", "555"}},
         FormatDayPhoneLine,
         false,
         "Day Phone: unknown"},
        // Values are used as stored, without trimming.
        {{{"first_name", " Jane"}, {"last_name", "Doe "}}, FormatFullName, false, " Jane Doe "},
    };
    for (const Case& c : cases) {
        // Each pass replaces the recordset, so the reference must be taken afresh.
        dao::Recordset& r = Row(c.fields);
        EXPECT_EQ(c.formatter(r, c.addLineBreak), c.expected);
    }
}

TEST_F(Formatters, NullFieldsFormatAsEmpty) {
    Fields fields;
    for (const QString& column : kColumns)
        fields.append(qMakePair(column, vb::Variant::null()));
    // Comes after the Null already listed for last_name and so wins, leaving it the one column
    // with a value.
    fields.append(qMakePair(QString("last_name"), vb::Variant("Doe")));
    dao::Recordset& r = Row(fields);
    EXPECT_EQ(FormatFullName(r, false), "Doe");
    EXPECT_EQ(FormatLastFirstName(r, false), "Last Name: Doe");
    EXPECT_EQ(FormatAddress(r, true), "");
    EXPECT_EQ(FormatCityStateZip(r, false), "");
    EXPECT_EQ(FormatEmailLine(r, false), "Email: unknown");
    EXPECT_EQ(FormatDayPhoneLine(r, false), "Day Phone: unknown");
    EXPECT_EQ(FormatEmergencyPhoneLine(r, false), "emergency Phone: unknown");
}
