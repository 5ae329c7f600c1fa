/*
 * Pins down the state and country tables and the functions that fill drop-down lists from them.
 * The tables are dictionaries from name to code that keep their order, refuse a second entry of
 * the same name and compare names exactly. The fill functions accept anything with AddItem and
 * SetListIndex, so a small fake takes the place of a real control and shows what was appended and
 * selected.
 */
#include "core/referencelists.h"
#include <QSet>
#include <gtest/gtest.h>

namespace {

// Stands in for a drop-down list: appends, and records the selection.
struct FakeCombo {
    QStringList items;
    int listIndex = -1;
    void AddItem(const QString& text) { items.append(text); }
    // An index past the end is ignored, so selecting before anything is appended would leave
    // listIndex at -1.
    void SetListIndex(int index) {
        if (index < items.size())
            listIndex = index;
    }
};

} // namespace

TEST(ReferenceLists, StateTableHoldsSixtyTwoDistinctCodesInOrder) {
    const modUI::NameCodeDictionary states = modUI::GetStateDictionary();
    ASSERT_EQ(states.Count(), 62);
    const QStringList codes = states.Items();
    // A set drops repeats, so an equal size means no code occurs twice.
    EXPECT_EQ(QSet<QString>(codes.begin(), codes.end()).size(), 62);
    for (const QString& code : codes)
        EXPECT_EQ(code.size(), 2) << code.toStdString();
    EXPECT_EQ(states.Keys().first(), "Alabama");
    EXPECT_EQ(states.Keys().last(), "Virgin Islands");
    struct Row {
        const char* name;
        const char* code;
    };
    // Lookup goes by the exact key, so each spelling here is the one the table has to hold.
    for (const Row& row :
         {Row{"Virginia", "VA"}, Row{"Virgin Islands", "VI"}, Row{"District of Columbia", "DC"},
          Row{"Massachuset", "MA"}, Row{"Armed Forces Americas", "AA"},
          Row{"Armed Forces Africa, Canada, Europe, Middle East", "AE"}, Row{"Armed Forced Pacific", "AP"},
          Row{"Northern Mariana Islands", "MP"}, Row{"Palau", "PW"}, Row{"Kansas", "KS"}})
        EXPECT_EQ(states.Item(row.name), row.code) << row.name;
    // Names compare exactly.
    EXPECT_FALSE(states.Exists("virginia"));
    // An unknown name gives an empty text rather than an error.
    EXPECT_EQ(states.Item("virginia"), "");
}

TEST(ReferenceLists, CountryTableHoldsTwoHundredThirtySevenNamesWithIsoCodes) {
    const modUI::NameCodeDictionary countries = modUI::GetCountryDictionary();
    ASSERT_EQ(countries.Count(), 237);
    EXPECT_EQ(countries.Keys().first(), "Afghanistan");
    // Keys keep the table's own order: sorting by character code would put this name after
    // Zimbabwe.
    EXPECT_EQ(countries.Keys().at(1), QString::fromUtf8("Åland Islands"));
    EXPECT_EQ(countries.Keys().last(), "Zimbabwe");
    struct Row {
        const char* name;
        const char* code;
    };
    for (const Row& row :
         {Row{"Åland Islands", "AX"}, Row{"Côte D'ivoire", "CI"}, Row{"Réunion", "RE"}, Row{"Congo", "CG"},
          Row{"Zaire", "CG"}, Row{"Congo, The Democratic Republic Of The", "CD"}, Row{"United Kingdom", "GB"},
          Row{"United States", "US"}, Row{"Korea, Democratic People's Republic Of (North Korea)", "KP"},
          Row{"Korea, Republic Of (South Korea)", "KR"}, Row{"Netherlands Antilles", "AN"}, Row{"Vatican City", "VA"},
          Row{"Viet Nam", "VN"}, Row{"Virgin Islands, British", "VG"}, Row{"Western Samoa", "WS"}, Row{"Libyan", "LY"},
          Row{"Timor-Leste", "TL"}})
        EXPECT_EQ(countries.Item(QString::fromUtf8(row.name)), row.code) << row.name;
    // Every name once, every code two capital letters.
    const QStringList names = countries.Keys();
    // Only the names are distinct here. Codes may repeat, as Congo and Zaire both give CG.
    EXPECT_EQ(QSet<QString>(names.begin(), names.end()).size(), 237);
    for (const QString& code : countries.Items())
        EXPECT_TRUE(code.size() == 2 && code == code.toUpper()) << code.toStdString();
}

TEST(ReferenceLists, DictionaryRefusesADuplicateName) {
    // The refused second "A" leaves the first value in place, while "a" counts as another name,
    // which makes two entries.
    modUI::NameCodeDictionary dictionary;
    EXPECT_TRUE(dictionary.Add("A", "1"));
    EXPECT_FALSE(dictionary.Add("A", "2"));
    EXPECT_TRUE(dictionary.Add("a", "3"));
    EXPECT_EQ(dictionary.Item("A"), "1");
    EXPECT_EQ(dictionary.Count(), 2);
}

TEST(ReferenceLists, FillsAppendWithoutClearingOrSelecting) {
    FakeCombo combo;
    combo.AddItem("existing");
    modUI::FillStateCodeCombo(combo);
    modUI::FillStateCodeCombo(combo);
    // The existing item stays at 0, the first fill takes 1 to 62 and the second starts at 63, 125
    // items in all.
    ASSERT_EQ(combo.items.size(), 1 + 2 * 62);
    EXPECT_EQ(combo.items.at(1), "AL");
    EXPECT_EQ(combo.items.at(1 + 62), "AL"); // twice filled, twice held
    EXPECT_EQ(combo.listIndex, -1);

    FakeCombo names;
    modUI::FillStateNameCombo(names);
    EXPECT_EQ(names.items, modUI::GetStateDictionary().Keys());

    FakeCombo countries;
    modUI::FillCountryCombo(countries);
    EXPECT_EQ(countries.items.size(), 237);
    // Counts whole items only, so the longer Congo name does not add to the two.
    EXPECT_EQ(countries.items.count("Congo") + countries.items.count("Zaire"), 2);
}

TEST(ReferenceLists, WeekdayFillAppendsSundayToSaturdayAndSelectsTheFirst) {
    FakeCombo combo;
    combo.AddItem("keep");
    modUI::FillWeekdayCombo(combo);
    EXPECT_EQ(combo.items,
              (QStringList{"keep", "Sunday", "Monday", "Tuesday", "Wednesday", "Thursday", "Friday", "Saturday"}));
    // Index 0 is the item that was there before, "keep", not Sunday: the fill selects the first of
    // the whole list, not the first it added.
    EXPECT_EQ(combo.listIndex, 0);
}
