/*
 * Tests the employee card and the employee lists built from the Assistants table. Three rows carry
 * the differences that matter: Sam is active with a United States address, Bea is inactive with a
 * Canadian one, and OB has markup and an apostrophe in the name. A card is built straight from its
 * row, while a list takes two steps: EmployeeListLines gives plain text, and BuildEmployeeListHtml
 * escapes it into a page.
 */
#include "model/employees/employeedocuments.h"

#include "model/employees/training.h"
#include "employeesdb.h"

using namespace modEmployeeDocuments;

class EmployeeDocuments : public EmployeesDb {
protected:
    void SetUp() override {
        EmployeesDb::SetUp();
        // The withholdings text is read in groups of three parts split at the bars: FIT, Single,
        // 1, then Medicare with two blanks. The rates are bound as 1250 and 1875 cents and show as
        // $12.50 and $18.75.
        db().Execute(
            "INSERT INTO [Assistants] ([name], [first_name], [last_name], [mi], [address1], [city], [state], [zip], "
            "[country], [email], [day_phone_a], [day_phone_b], [day_phone_c], [social_security_number], [dob], "
            "[hire_date], [active], [regular_hourly_rate], [overtime_hourly_rate], [last_raise], [Withholdings], "
            "[Annotations], [emergency_first_name], [emergency_last_name]) "
            "VALUES ('Sam', 'Sam', 'Adams', 'Q', '1 Main St', 'Springfield', 'IL', '62701', 'United States', "
            "'sam@example.org', '217', '555', '0101', '', '1/2/90', '1/5/26', 1, ?, ?, '', "
            "'FIT|Single|1|Medicare|||', '', 'Ann', 'Adams')",
            {vb::Currency::fromCents(1250), vb::Currency::fromCents(1875)});
        // Bea's row gives no street, e-mail, emergency contact or withholdings, which brings out
        // the lines for unknown values.
        db().Execute(
            "INSERT INTO [Assistants] ([name], [first_name], [last_name], [city], [state], [zip], [country], "
            "[day_phone_a], [day_phone_b], [day_phone_c], [social_security_number], [official_id], [active], "
            "[release_date], [Annotations]) "
            "VALUES ('Bea', 'Bea', 'Adams', 'Toronto', 'ON', 'M5V', 'Canada', '416', '555', '0199', '', '', 0, "
            "'2/1/26', 'Note')");
        // The area code is blank though the rest of the number is there, and that must make the
        // whole day phone unknown.
        db().Execute("INSERT INTO [Assistants] ([name], [first_name], [last_name], [day_phone_a], [day_phone_b], "
                     "[day_phone_c], [active], [Withholdings], [Annotations]) "
                     "VALUES ('OB', ?, 'O''Brien', '', '555', '0100', 1, '', 'Likes <b>tea</b>')",
                     {"Pat <b>"});
    }
};

TEST_F(EmployeeDocuments, CardLinesForAUnitedStatesAndACanadianAssistant) {
    // The last argument selects the row without regard to case: "sam" finds Sam.
    const QString us = BuildEmployeeCardHtml("ec", "Sam", "3/10/26", "sam");
    EXPECT_TRUE(us.contains("<title>Employee Card File</title>"));
    EXPECT_TRUE(us.contains("Adams, Sam Q<br>"));
    // A blank social security number leaves its label bare, while a blank ID number is written as
    // unknown.
    EXPECT_TRUE(us.contains("<p>Social Security Number: <br>\r\n"));
    EXPECT_TRUE(us.contains("Offical ID No.: unknown<br>"));
    // Dates show as the stored value turned into text.
    EXPECT_TRUE(us.contains("D.O.B.: " + Field("Sam", "dob") + "<br>"));
    EXPECT_TRUE(us.contains("Hire Date:  " + Field("Sam", "hire_date") + "<br>Status: ACTIVE\r\n"));
    EXPECT_TRUE(us.contains("<br>Reg. Hourly Rate: $12.50\r\n<br>Overtime Hourly Rate: $18.75\r\n"));
    EXPECT_TRUE(us.contains("<p>Emergency Contact: Ann Adams<br>"));
    EXPECT_TRUE(us.contains("<tr><td>FIT</td><td>Single</td><td class=\"right\">1</td></tr>"));
    EXPECT_TRUE(us.contains("<tr><td>Medicare</td><td>&nbsp;</td><td class=\"right\">&nbsp;</td></tr>"));

    const QString ca = BuildEmployeeCardHtml("ec", "Bea", "3/10/26", "Bea");
    EXPECT_TRUE(ca.contains("<p>Employee ID No.: unknown<br>"));
    EXPECT_TRUE(ca.contains("<br>Status: INACTIVE as of " + Field("Bea", "release_date")));
    EXPECT_TRUE(ca.contains("<p>Emergency Contact Name: unknown<br>"));
    // With no withholdings the table still gets a row, filled with dashes.
    EXPECT_TRUE(ca.contains("<tr><td> - </td><td> - </td><td> - </td></tr>"));
    // An unknown or blank name gives an empty text, not a card full of gaps.
    EXPECT_TRUE(BuildEmployeeCardHtml("ec", "x", "d", "Nobody").isEmpty());
    EXPECT_TRUE(BuildEmployeeCardHtml("ec", "x", "d", "").isEmpty());
    // The date stamp follows the clock, moved here to 3/5/24, and is added directly to the name,
    // so blanks at the name's end are kept: one in the first case, two in the second. TearDown
    // releases the clock.
    vb::SetClockForTests(QDateTime(QDate(2024, 3, 5), QTime(9, 0)));
    EXPECT_EQ(modTraining::DatedDocumentName("Card for MyAttendant1 "), "Card for MyAttendant1 3 5 24");
    EXPECT_EQ(modTraining::DatedDocumentName("Employee List  "), "Employee List  3 5 24");
}

TEST_F(EmployeeDocuments, TheCardEscapesEveryLineOfItsOwnRow) {
    const QString page = BuildEmployeeCardHtml("ec", "OB", "3/10/26", "OB");
    // Holds for the whole page, so a single unescaped field would fail it.
    EXPECT_FALSE(page.contains("<b>"));
    EXPECT_TRUE(page.contains("O'Brien, Pat &lt;b&gt;"));
    EXPECT_TRUE(page.contains("Notes: Likes &lt;b&gt;tea&lt;/b&gt;"));
    EXPECT_TRUE(page.contains("Day Phone: unknown"));
}

TEST_F(EmployeeDocuments, ListLinesByKindInNameOrder) {
    EXPECT_EQ(EmployeeListKinds().size(), 15);
    EXPECT_EQ(EmployeeListKinds()[7], "Phone & Email (Active Only)");
    const QStringList address = EmployeeListLines("Address");
    // The order is last name, then first name; the name column would put OB before Sam. A foreign
    // phone is joined with blanks, 416 555 0199, against (217) 555-0101. Missing address lines are
    // skipped, and a blank line closes each entry.
    EXPECT_EQ(address, QStringList({"Adams, Bea", "Toronto ON M5V", "Canada", "Day: 416 555 0199",
                                    "Night Phone: unknown", "Email: unknown", "",
                                    "Adams, Sam Q", "1 Main St", "Springfield, IL 62701", "Day: (217) 555-0101",
                                    "Night Phone: unknown", "Email: sam@example.org", "",
                                    "O'Brien, Pat <b>", "Day Phone: unknown", "Night Phone: unknown",
                                    "Email: unknown", ""}));
    // The kind is matched without regard to case, and Bea is the sole inactive row.
    EXPECT_EQ(EmployeeListLines("email (inactive only)"), QStringList({"Adams, Bea", "Email: unknown", ""}));
    const QStringList phone = EmployeeListLines("Phone (Active Only)");
    EXPECT_EQ(phone.first(), "Adams, Sam Q");
    // Two active assistants take four lines each: name, day phone, night phone and the closing
    // blank.
    EXPECT_EQ(phone.size(), 8);
    const QStringList detailed = EmployeeListLines("Detailed Information (Inactive Only)");
    EXPECT_TRUE(detailed.contains("Employee ID No.: unknown"));
    EXPECT_TRUE(detailed.contains("ID No.: unknown"));
    EXPECT_TRUE(detailed.contains("Status: INACTIVE as of " + Field("Bea", "release_date")));
    // Bea's insert names no Withholdings column, and a row without that text must count as having
    // none.
    EXPECT_TRUE(detailed.contains("Has withholdings or deductions: No"));
    EXPECT_TRUE(detailed.contains("Special Notes: Yes"));
    // A detailed entry closes with two blank lines where the other kinds have one.
    EXPECT_EQ(detailed.mid(detailed.size() - 2), QStringList({"", ""}));
    const QStringList samDetails = EmployeeListLines("Detailed Information (Active Only)");
    EXPECT_TRUE(samDetails.contains("Social Security Number: "));
    EXPECT_TRUE(samDetails.contains("Regular Hourly Rate: $12.50"));
    EXPECT_TRUE(samDetails.contains("Has withholdings or deductions: Yes"));
    EXPECT_TRUE(EmployeeListLines("Nothing").isEmpty());
}

TEST_F(EmployeeDocuments, ListPageEscapesItsRows) {
    const QString page = BuildEmployeeListHtml("Phone & Email (Active Only)", EmployeeListLines("Phone & Email (Active Only)"),
                                               "el", "All Assistants", "3/10/26");
    EXPECT_TRUE(page.contains("<h1>Employee Phone &amp; Email List<br> (Active Only)</h1>"));
    EXPECT_TRUE(page.contains("<tr><th>Employee Name, Phone Number, &amp; Email Address</th></tr>"));
    EXPECT_FALSE(page.contains("<b>"));
    // The blanks in a name may come out plain or as non-breaking spaces; either is accepted as
    // long as the markup is escaped.
    EXPECT_TRUE(page.contains("O'Brien,&nbsp;Pat&nbsp;&lt;b&gt;") || page.contains("O'Brien, Pat &lt;b&gt;"));
    EXPECT_TRUE(page.contains("class=\"e\"") || page.contains("class=e"));
    EXPECT_TRUE(BuildEmployeeListHtml("", {}, "el", "All Assistants", "d").isEmpty());
}
