// The user taxes' stored list: reading, lookup, add, replace, remove and the
// description the User Taxes tab shows.
#include "model/payroll/withholdingdefs.h"

#include <gtest/gtest.h>

using namespace modWithholdings;

namespace {
// Fields in order: name, flat amount, income limit, rate, employer rate, employee rate, then
// married, single and head of household exemptions. Each field ends with a separator, so
// definitions join by plain concatenation.
const QString kCity = "City Tax|||1.5|0.5|1.5||||";
const QString kParking = "Parking|12.50||||||||";
const QString kDental = "Dental||7000|2|1|2|1000|500|750|";
} // namespace

TEST(WithholdingList, ReadsWholeDefinitionsOnly) {
    struct Case {
        QString list;
        QStringList names;
    };
    const Case cases[] = {
        {"", {}},
        {"Parking|12.50|||||||", {}}, // eight separators: not a whole definition
        {kParking, {"Parking"}},
        {kCity + kParking, {"City Tax", "Parking"}},
        {kCity + "Stray|1|2|", {"City Tax"}}, // an unfinished rest is ignored
    };
    for (const Case& c : cases)
        EXPECT_EQ(DefinitionNames(c.list), c.names) << c.list.toStdString();
    // Nine fields, each closed by a separator, split into ten parts with the last one empty;
    // FromFields is later given such a ten-part list.
    EXPECT_EQ(kParking.count('|'), 9);
    EXPECT_EQ(kParking.split('|').size(), 10);
    EXPECT_TRUE(kParking.split('|').last().isEmpty());
}

TEST(WithholdingList, FindsByNameWithoutCaseFirstMatchWins) {
    // City Tax is in the list twice, differing in case. The rate of 1.5 proves the first was
    // taken, as the later one has a flat 5 and no rate.
    const QString list = kParking + kCity + "CITY TAX|5||||||||";
    const auto found = FindDefinition(list, "city tax");
    ASSERT_TRUE(found);
    EXPECT_EQ(found->name, "City Tax");
    EXPECT_EQ(found->rate, "1.5");
    EXPECT_EQ(found->employerRate, "0.5");
    // Only a whole name matches: "city" begins a stored name and still finds nothing.
    EXPECT_FALSE(FindDefinition(list, "city").has_value());
    EXPECT_FALSE(FindDefinition(QString(), "Parking").has_value());
}

TEST(WithholdingList, AddPutsTheNewestInFrontReplaceKeepsPlaceRemoveKeepsOrder) {
    WithholdingDefinition rate{"City Tax", "", "", "1.5", "0.5", "1.5", "", "", ""};
    EXPECT_EQ(rate.Text(), kCity); // rate form without base or exemptions ends with "|||"
    QString list = AddDefinition(QString(), WithholdingDefinition::FromFields(kParking.split('|')));
    list = AddDefinition(list, rate);
    EXPECT_EQ(list, kCity + kParking);

    WithholdingDefinition changed = rate;
    changed.name = "CITY TAX";
    // The stored text keeps these two rates as separate fields, so both are set; the employer rate
    // stays 0.5.
    changed.rate = changed.employeeRate = "2";
    // The old entry is found without regard to case, and the new one brings its own spelling, so
    // CITY TAX takes the middle place.
    EXPECT_EQ(ReplaceDefinition(kDental + kCity + kParking, changed), kDental + "CITY TAX|||2|0.5|2||||" + kParking);

    // Deleting the oldest leaves whole definitions with nothing behind them.
    EXPECT_EQ(RemoveDefinition(kDental + kCity + kParking, "parking"), kDental + kCity);
    EXPECT_EQ(RemoveDefinition(kDental + kCity + kParking, "City Tax"), kDental + kParking);
    EXPECT_EQ(RemoveDefinition(kParking, "Parking"), QString());
}

TEST(WithholdingList, ReservedNamesWithoutCase) {
    for (const char* name :
         {"SDI", "sdi", "sUi", "User Taxes", "federal taxes", "Other Taxes", "Supplemental Payments"})
        EXPECT_TRUE(IsReservedName(name)) << name;
    // SDI2 shows that a reserved name must match whole, not just at its start.
    for (const char* name : {"SDI2", "City Tax", ""})
        EXPECT_FALSE(IsReservedName(name)) << name;
}

TEST(WithholdingList, DescriptionOfEachForm) {
    EXPECT_EQ(DescribeDefinition(*FindDefinition(kParking, "Parking")),
              "Parking\r\n\r\nFlat Withholding of $12.50\r\n");
    EXPECT_EQ(DescribeDefinition(*FindDefinition(kCity, "City Tax")),
              "City Tax\r\n\r\nWithhold At Rate Of: 1.50%\r\nEmployer Liability Rate: 0.50%\r\n"
              "Employee Liability Rate: 1.50%\r\n");
    // With exemptions the text ends without a line break, unlike the two forms above.
    EXPECT_EQ(DescribeDefinition(*FindDefinition(kDental, "Dental")),
              "Dental\r\n\r\nApply To Income Up To: $7,000.00\r\nWithhold At Rate Of: 2.00%\r\n"
              "Employer Liability Rate: 1.00%\r\nEmployee Liability Rate: 2.00%\r\n\r\nUse Exemptions:\r\n\r\n"
              "Married Exemption: $1,000.00\r\nSingle Exemption: $500.00\r\nHead of Household Exemption: $750.00");
}
