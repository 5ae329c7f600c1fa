/*
 * Checks the modValidation functions that judge or clean typed text, filter keys and build message
 * texts. Tables pair an input with its expected result, and the expected results are exact, down
 * to trailing zeros, blanks and line breaks. Some functions change the argument they are given and
 * others leave it alone, so the tests look at the caller's variable as well as the returned value
 * where that matters.
 */
#include "core/validation.h"
#include "platform/msgbox.h"
#include "testsupport.h"

using namespace modValidation;

TEST(Validation, BlankAndTrimUseTheSixWhiteSpaceCharacters) {
    for (const char* text : {"", " ", "   ", "\t", "\r\n", "\f\v \t"})
        EXPECT_TRUE(IsBlank(text)) << text;
    // One other character among the white space is enough to make the text not blank.
    for (const char* text : {"a", " a ", "\t.\n"})
        EXPECT_FALSE(IsBlank(text)) << text;
    // A no-break space is not white space.
    EXPECT_FALSE(IsBlank(QString(QChar(0xA0))));

    // The ends mix the six characters, while the two blanks inside the name must survive.
    QString text = "\t\r\n  Jane  Doe \v\f";
    EXPECT_EQ(TrimWhiteSpace(text), "Jane  Doe");
    EXPECT_EQ(text, "Jane  Doe"); // the caller's text is trimmed too
    QString blank = " \t ";
    EXPECT_EQ(TrimWhiteSpace(blank), "");
}

TEST(Validation, StartsWithVowelLooksAtTheFirstCharacterOnly) {
    EXPECT_TRUE(StartsWithVowel("assistant"));
    EXPECT_TRUE(StartsWithVowel("Item"));
    EXPECT_TRUE(StartsWithVowel("Urgent"));
    EXPECT_FALSE(StartsWithVowel("routine"));
    // The letter decides, not the sound, so "hour" does not count.
    EXPECT_FALSE(StartsWithVowel("hour"));
    // Leading blanks are not skipped: the first character here is the blank.
    EXPECT_FALSE(StartsWithVowel(" item"));
    EXPECT_FALSE(StartsWithVowel(""));
    EXPECT_FALSE(StartsWithVowel("   "));
}

TEST(Validation, NumbersReadWithGroupingCurrencyAndPercentSigns) {
    // `number` is the value and `figure` the percentage as written: "6.2%" is the number 0.062 but
    // the figure 6.2. Without a percent sign the two are the same.
    struct Case {
        const char* text;
        const char* number;  // nullptr: no number
        const char* figure;  // as a percentage in itself
    };
    // Results are texts, so digits are kept: "6.2000 %" moves the point two places and gives
    // 0.062000. Commas must part groups of three, so "1,000,000" reads but "1234,567" and "1,23"
    // do not. A minus may stand before or after the dollar sign, and brackets mean negative, but
    // "(-5)" has both and is refused. An exponent is read in plain numbers, with its letter made a
    // capital, and refused beside a dollar sign, percent sign or grouping comma.
    const Case cases[] = {
        {"$1,234.50", "1234.50", "1234.50"},
        {"1234.5", "1234.5", "1234.5"},
        {"  42  ", "42", "42"},
        {"6.2%", "0.062", "6.2"},
        {"6.2000 %", "0.062000", "6.2000"},
        {"100%", "1.00", "100"},
        {"0.5%", "0.005", "0.5"},
        {"1,234%", "12.34", "1234"},
        {"-7.65%", "-0.0765", "-7.65"},
        {"$-5", "-5", "-5"},
        {"-$5.00", "-5.00", "-5.00"},
        {"($1,000.00)", "-1000.00", "-1000.00"},
        {".25", "0.25", "0.25"},
        {"5.", "5", "5"},
        {"1,000,000", "1000000", "1000000"},
        {"7.000,00", nullptr, nullptr},
        {"12,5", nullptr, nullptr},
        {"1.234,50", nullptr, nullptr},
        {"1234,567", nullptr, nullptr},
        {"1,23", nullptr, nullptr},
        {",123", nullptr, nullptr},
        {"1,234,56", nullptr, nullptr},
        {"1,234.5,0", nullptr, nullptr},
        {"$5%", nullptr, nullptr},
        {"$$5", nullptr, nullptr},
        {"5%%", nullptr, nullptr},
        {"--5", nullptr, nullptr},
        {"(-5)", nullptr, nullptr},
        {"()", nullptr, nullptr},
        {"$", nullptr, nullptr},
        {"%", nullptr, nullptr},
        {".", nullptr, nullptr},
        {"1E-05", "1E-05", "1E-05"},
        {"-2.5e3", "-2.5E3", "-2.5E3"},
        {"1E-05%", nullptr, nullptr},
        {"$1E3", nullptr, nullptr},
        {"1,000E3", nullptr, nullptr},
        {"1E", nullptr, nullptr},
        {"abc", nullptr, nullptr},
        {"5 6", nullptr, nullptr},
        {"1.2.3", nullptr, nullptr},
    };
    for (const Case& c : cases) {
        const auto number = ReadNumberText(c.text);
        const auto figure = ReadPercentFigureText(c.text);
        if (c.number) {
            EXPECT_EQ(number.value_or("<none>"), c.number) << c.text;
            EXPECT_EQ(figure.value_or("<none>"), c.figure) << c.text;
            EXPECT_EQ(StripNumberFormatting(c.text), c.number) << c.text;
        } else {
            // The message is built only when the expectation fails, which is when `number` holds a
            // value, so the dereference is sound.
            EXPECT_FALSE(number) << c.text << " read as " << number->toStdString();
            EXPECT_FALSE(figure) << c.text;
            EXPECT_EQ(StripNumberFormatting(c.text), c.text) << "no number comes back as typed";
        }
    }
    // Blank text is no figure at all, and no error either.
    for (const char* blank : {"", "   ", "\t"}) {
        EXPECT_EQ(ReadNumberText(blank).value_or("<none>"), "") << blank;
        EXPECT_EQ(ReadPercentFigureText(blank).value_or("<none>"), "") << blank;
    }
}

TEST(Validation, EmailAcceptsCommonAddressesAndRefusesBrokenOnes) {
    for (const char* address :
         {"ab@cd.ef", "a@b.co", "jane.doe@example.com", "jane_doe@example.com", "jane-doe+care@mail.example.co.uk",
          "JANE@EXAMPLE.COM", "x@averyveryverylongdomainlabelname.com", "o'brien@example.ie",
          "a1@sub-domain.example.org"})
        EXPECT_TRUE(IsValidEmail(address)) << address;
    // White space is refused at the ends too, so an address must be trimmed before it gets here.
    // The domain needs a dot with text on both sides, and empty labels as in "example..com" are
    // refused.
    for (const char* address :
         {"", "jane", "jane.example.com", "@example.com", "jane@", "jane@example", "jane@example.", "jane@.com",
          "jane@example..com", "jane doe@example.com", "jane@exa mple.com", "jane@@example.com", "jane@ex@ample.com",
          " jane@example.com", "jane@example.com ", "jane@example.com\n", "jane\t@example.com"})
        EXPECT_FALSE(IsValidEmail(address)) << address;
}

TEST(Validation, BarOrQuoteAndLengthLimit) {
    EXPECT_TRUE(HasNoBarOrQuote(""));
    // Single quotes pass here, though file names refuse them below.
    EXPECT_TRUE(HasNoBarOrQuote("Jane's 'routine'"));
    EXPECT_FALSE(HasNoBarOrQuote("a|b"));
    EXPECT_FALSE(HasNoBarOrQuote("say \"hi\""));
    // 255 characters pass and 256 fail, though neither text holds a forbidden character.
    EXPECT_TRUE(HasNoBarOrQuote(QString(255, 'x')));
    EXPECT_FALSE(HasNoBarOrQuote(QString(256, 'x')));
}

TEST(Validation, FileNamesRefuseSeparatorsPathsAndDotNames) {
    // Dots inside or between words are fine; it is a leading dot that the second list refuses.
    for (const char* name : {"Jane Doe", "<a>", "x.htm", "Mr. Smith", "a..b"})
        EXPECT_TRUE(IsValidFileName(name)) << name;
    EXPECT_TRUE(IsValidFileName(QString(255, 'x')));
    for (const char* name : {"", "   ", "a|b", "a\"b", "a'b", "a\\b", "a/b", "a:b", ".", "..", "../etc", "report*",
                             "*", "what?", "...", ".hidden", ".Ann", " .Ann"})
        EXPECT_FALSE(IsValidFileName(name)) << name;
    EXPECT_FALSE(IsValidFileName(QString(256, 'x')));
    // The name is put together from parts because a null character inside a literal would end the
    // text early.
    EXPECT_FALSE(IsValidFileName(QString("a") + QChar(0) + "b"));

    EXPECT_EQ(StripFileNameChars("a|b\"c'd\\e/f:g"), "abcdefg");
    EXPECT_EQ(StripFileNameChars("../"), "");
    // Leading dots go after the separators do: "/./" first becomes ".", which then counts as
    // leading and is dropped. Dots further in stay, as in "Mr. ONeil".
    EXPECT_EQ(StripFileNameChars("/./"), "");
    EXPECT_EQ(StripFileNameChars("Mr. O'Neil"), "Mr. ONeil");
    EXPECT_EQ(StripFileNameChars(".Ann*?"), "Ann");
    EXPECT_EQ(StripFileNameChars("..a.b"), "a.b");
    // Unlike TrimWhiteSpace, this function must leave the caller's text as it was.
    const QString original = "a/b";
    StripFileNameChars(original);
    EXPECT_EQ(original, "a/b");
}

class KeyFilter : public quorvtest::Fixture {};

TEST_F(KeyFilter, FiltersByMode) {
    struct Case {
        const char* mode;
        int key;
        int result;
    };
    // Mode names match by case: "Numeric" refuses a minus, while "numeric" is no known mode and
    // lets it through, as the empty mode does with a bar. "Name" refuses the bar and the double
    // quote but lets the apostrophe pass.
    const Case cases[] = {
        {"Numeric", '0', '0'}, {"Numeric", '9', '9'}, {"Numeric", ',', ','}, {"Numeric", '.', '.'}, {"Numeric", 8, 8},
        {"Numeric", '-', 0},   {"Numeric", 'a', 0},   {"Name", '"', 0},      {"Name", '|', 0},      {"Name", 'a', 'a'},
        {"Name", '\'', '\''},  {"numeric", '-', '-'}, {"", '|', '|'},
        // Keys that type nothing pass unjudged, with no beep: the window decides what they do.
        {"Numeric", 9, 9},     {"Numeric", 13, 13},   {"Numeric", 27, 27},   {"Name", 27, 27},
    };
    int expectedBeeps = 0;
    for (const Case& c : cases) {
        // The key goes in as a variable because the filter also writes its verdict there. A
        // refused key becomes 0, and the returned value must agree with it.
        int16_t key = static_cast<int16_t>(c.key);
        EXPECT_EQ(FilterKeyPress(nullptr, c.mode, key), c.result) << c.mode << " " << c.key;
        EXPECT_EQ(key, c.result);
        if (c.result == 0)
            ++expectedBeeps;
    }
    // Each refused key must beep once and the others not at all. The table has four results of 0,
    // so four beeps are expected.
    EXPECT_EQ(beeps, expectedBeeps);
}

TEST(Validation, MessageTextsFollowTheStandardPattern) {
    // The item name is put in lower case, and the blanks before the line breaks belong to the
    // expected text.
    EXPECT_EQ(InvalidValueText("Check Number"),
              "Invalid check number.\r\n\r\nType a valid check number and try again.     "
              "\r\n\r\n");
    // The closing moves to its own line for names longer than 20 characters.
    const QString twenty(20, 'N');
    // The names of 20 and 21 letters lie on the two sides of the limit.
    const QString twentyOne(21, 'N');
    EXPECT_TRUE(InvalidValueText(twenty).endsWith(twenty.toLower() + " and try again.     \r\n\r\n"));
    EXPECT_TRUE(InvalidValueText(twentyOne).endsWith(twentyOne.toLower() + "   \r\nand try again.   \r\n\r\n"));
    // The missing-value text has no blanks after "again." in its long form, unlike the
    // invalid-value text above.
    EXPECT_TRUE(MissingValueText(twentyOne).endsWith("   \r\nand try again.\r\n\r\n"));

    EXPECT_EQ(
        MissingValueText("User Name"),
        "Missing user name.\r\n\r\nThe user name is required. \r\nType a valid user name and try again.     \r\n\r\n");
    EXPECT_EQ(BarOrQuoteText("User Name"), "Invalid user name.\r\n\r\nThe bar and double quotation characters are not "
                                           "allowed.   \r\nType a valid user name and try again.     \r\n\r\n");
    // The middle sentence keeps the capitals of the item as passed in; the other two use lower
    // case.
    EXPECT_EQ(ValueInUseText("Category Name"), "Invalid category name.\r\n\r\nThe Category Name is already in use.   "
                                               "\r\nType a different category name and try again.     \r\n\r\n");
    EXPECT_EQ(InvalidNameCharsText("Name"), "Invalid name.\r\n\r\nEnter a valid name and try again.     \r\n\r\n"
                                            "Note: The following characters are not\r\npermitted: ', \", \\, /, :, "
                                            "and |.\r\n\r\n");
    // This text differs from BarOrQuoteText in its wording, and its closing stays on the same line
    // even for a name of 21 letters.
    EXPECT_EQ(NoBarOrQuoteText(twentyOne), "Invalid " + twentyOne.toLower() +
                                               ".\r\n\r\nThe bar and double quote characters are not allowed.   \r\n"
                                               "Type a valid " +
                                               twentyOne.toLower() + " and try again.\r\n\r\n");

    struct Case {
        const char* item;
        const char* line;
    };
    // The article follows the first character, as StartsWithVowel does: "hour" gets "a", and "
    // item" gets "a" followed by two blanks because its leading blank is kept.
    for (const Case& c : {Case{"assistant", "Select an assistant and"}, Case{"routine", "Select a routine and"},
                          Case{"hour", "Select a hour and"}, Case{" item", "Select a  item and"},
                          Case{"Employee", "Select an employee and"}})
        EXPECT_TRUE(InvalidSelectionText(c.item).contains(c.line)) << c.item;
    EXPECT_TRUE(InvalidSelectionText("Assistant").startsWith("Invalid assistant selection.\r\n\r\n"));
}
