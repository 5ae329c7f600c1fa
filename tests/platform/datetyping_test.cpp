#include "platform/datetyping.h"
#include "platform/vbdate.h"

#include <QLocale>
#include <QRegularExpression>
#include <gtest/gtest.h>

using vb::DateBox;
using vb::DateBoxPart;
using vb::DateTyping;

namespace {

class DateTypingTest : public ::testing::Test {
protected:
    // Two-digit years are read in 1930-2029.
    void SetUp() override { vb::SetClockForTests(QDateTime(QDate(2026, 12, 13), QTime(9, 30))); }
    void TearDown() override { vb::SetClockForTests(std::nullopt); }
};

// The boxes of the program, by their display format and the parts it shows.
DateBox Box(const QString& format, const QDateTime& value) {
    static const QList<std::pair<QString, QList<DateBoxPart>>> boxes = {
        {"M/d/yyyy", {DateBoxPart::Month, DateBoxPart::Day, DateBoxPart::Year}},
        {"h:mm AP", {DateBoxPart::Hour, DateBoxPart::Minute, DateBoxPart::AmPm}},
        {"h:mm:ss AP", {DateBoxPart::Hour, DateBoxPart::Minute, DateBoxPart::Second, DateBoxPart::AmPm}},
        {"MMMM yyyy", {DateBoxPart::Month, DateBoxPart::Year}},
        {"MMMM d", {DateBoxPart::Month, DateBoxPart::Day}},
        {"yyyy", {DateBoxPart::Year}},
        {"dddd, MMMM d, yyyy", {DateBoxPart::Day, DateBoxPart::Month, DateBoxPart::Day, DateBoxPart::Year}},
    };
    DateBox box;
    box.format = format;
    for (const auto& [f, parts] : boxes)
        if (f == format)
            box.parts = parts;
    EXPECT_FALSE(box.parts.isEmpty()) << format.toStdString();
    box.value = value;
    return box;
}

// Where the typing starts: the selection in the shown text.
enum class From {
    First,     // the first part (Tab into the box)
    Second,    // the second part (a click on it)
    Third,     // the third part
    Last,      // the last part (Shift+Tab into the box)
    All,       // the whole text
    Several,   // the first two parts and the separator between them
    CaretEnd,  // no selection, the caret after the last character
};

// The selection [anchor, caret) that From gives in the shown text.
std::pair<int, int> Selection(const QString& shown, From from) {
    QList<std::pair<int, int>> parts;
    for (auto it = QRegularExpression("[0-9A-Za-z]+").globalMatch(shown); it.hasNext();) {
        const auto m = it.next();
        parts.append({int(m.capturedStart()), int(m.capturedEnd())});
    }
    switch (from) {
    case From::First: return parts.first();
    case From::Second: return parts.value(1);
    case From::Third: return parts.value(2);
    case From::Last: return parts.last();
    case From::All: return {0, int(shown.size())};
    case From::Several: return {parts.first().first, parts.value(1).second};
    case From::CaretEnd: return {int(shown.size()), int(shown.size())};
    }
    return {};
}

// Keys as a text: characters are typed, and "{Back}", "{Del}", "{Left}",
// "{Right}", "{Home}", "{End}" and "{All}" (Ctrl+A) are those keys.
void Press(DateTyping& typing, const QString& keys) {
    for (int i = 0; i < keys.size(); ++i) {
        if (keys.at(i) != '{') {
            typing.Type(keys.at(i));
            continue;
        }
        const int close = int(keys.indexOf('}', i));
        const QString key = keys.mid(i + 1, close - i - 1);
        i = close;
        if (key == "Back")
            typing.EraseBack();
        else if (key == "Del")
            typing.EraseForward();
        else if (key == "Left")
            typing.PartBefore();
        else if (key == "Right")
            typing.PartAfter();
        else if (key == "Home")
            typing.Home();
        else if (key == "End")
            typing.End();
        else if (key == "All")
            typing.SelectAll();
        else
            ADD_FAILURE() << "no key " << key.toStdString();
    }
}

struct Case {
    const char* format;
    From from;
    const char* keys;
    QDateTime value;            // invalid: refused
    const char* text = nullptr; // the text as the keys left it, where it matters
};

QDateTime On(int y, int m, int d, QTime t = QTime(9, 30)) { return QDateTime(QDate(y, m, d), t); }
QDateTime At(int h, int n) { return On(2026, 12, 13, QTime(h, n)); }
// A value as its failure shows it; a refusal (invalid) is "".
std::string Iso(const QDateTime& value) { return value.toString(Qt::ISODate).toStdString(); }

} // namespace

// From each selection, in each kind of box, what the keys leave in the text and
// the value that text names (or its refusal); the box holds 12/13/2026 9:30 AM.
TEST_F(DateTypingTest, WhatTheKeysTypeAndTheValueTheyName) {
    const Case cases[] = {
        // One part typed over; a separator ends the part and selects the next.
        {"M/d/yyyy", From::First, "3", On(2026, 3, 13), "3/13/2026"},
        {"M/d/yyyy", From::First, "13", QDateTime()},
        {"M/d/yyyy", From::First, "11/2/2026", On(2026, 11, 2), "11/2/2026"},  // not 11/13/2202
        {"M/d/yyyy", From::First, "/5", On(2026, 12, 5), "12/5/2026"},
        {"M/d/yyyy", From::Second, "20", On(2026, 12, 20)},
        {"M/d/yyyy", From::Second, "32", QDateTime()},
        {"M/d/yyyy", From::Last, "2030", On(2030, 12, 13)},
        {"M/d/yyyy", From::Last, "20300", QDateTime()},
        {"M/d/yyyy", From::Last, "29", On(2029, 12, 13)},
        {"M/d/yyyy", From::Last, "30", On(1930, 12, 13)},
        // The separators typed over are owed: the next ones typed stand in their place.
        {"M/d/yyyy", From::Several, "1/5", On(2026, 1, 5), "1/5/2026"},
        {"M/d/yyyy", From::All, "4/2/1990", On(1990, 4, 2)},
        {"M/d/yyyy", From::All, "4/2/90", On(1990, 4, 2)},
        {"M/d/yyyy", From::All, "1/5/29", On(2029, 1, 5)},
        {"M/d/yyyy", From::All, "2/30/1990", QDateTime()},
        {"M/d/yyyy", From::All, "tomorrow", QDateTime()},
        {"M/d/yyyy", From::All, "{Back}", QDateTime(), ""},
        {"M/d/yyyy", From::CaretEnd, "{Back}{Back}{Back}{Back}2031", On(2031, 12, 13), "12/13/2031"},
        {"M/d/yyyy", From::CaretEnd, "7", QDateTime(), "12/13/20267"},
        // A whole date typed from any part is that date, not one spliced into the part.
        {"M/d/yyyy", From::Second, "11/16/2026", On(2026, 11, 16)},
        {"M/d/yyyy", From::Third, "11/16/2026", On(2026, 11, 16)},
        // ... but a move in between makes the keys no whole value.
        {"M/d/yyyy", From::Third, "5{Left}{Right}11/16/2026", QDateTime()},
        // A month's name and one number: the number is the day, which the month must have.
        {"M/d/yyyy", From::All, "April 30", On(2026, 4, 30)},
        {"M/d/yyyy", From::All, "April 31", QDateTime()},  // not 4/1/1931
        {"M/d/yyyy", From::All, "Feb 29", QDateTime()},    // 2026 is no leap year
        {"M/d/yyyy", From::All, "Feb 28", On(2026, 2, 28)},
        {"M/d/yyyy", From::All, "dec. 5", On(2026, 12, 5)},
        {"M/d/yyyy", From::All, "April 123", QDateTime()},
        {"M/d/yyyy", From::All, "April 2, 1990", On(1990, 4, 2)},
        {"M/d/yyyy", From::Second, "March 4", On(2026, 3, 4)},  // no year 2004 over the day
        {"M/d/yyyy", From::Third, "Feb 30", QDateTime()},
        // Left and Right go from part to part while typing; Home and End move the caret.
        {"M/d/yyyy", From::First, "5{Right}20{Right}2027{Left}21", On(2027, 5, 21), "5/21/2027"},
        {"M/d/yyyy", From::First, "{Left}{Left}4", On(2026, 4, 13), "4/13/2026"},  // the first part stays
        {"M/d/yyyy", From::Last, "{Right}1999", On(1999, 12, 13)},              // the last too
        {"M/d/yyyy", From::First, "1{Home}{Del}", QDateTime(), "/13/2026"},
        {"M/d/yyyy", From::First, "1{End}{Back}7", On(2027, 1, 13), "1/13/2027"},
        {"M/d/yyyy", From::First, "{All}4/2/19900{Back}", On(1990, 4, 2), "4/2/1990"},
        // A weekday's name shows a second day part; the date typed is read whole.
        {"dddd, MMMM d, yyyy", From::All, "4/2/1990", On(1990, 4, 2)},
        {"dddd, MMMM d, yyyy", From::All, "June 31", QDateTime()},
        // Times of day, with and without AM/PM; a letter after the minutes reaches AM/PM.
        {"h:mm AP", From::First, "6:45 PM", At(18, 45), "6:45 PM"},
        {"h:mm AP", From::First, "6:45PM", At(18, 45), "6:45 PM"},
        {"h:mm AP", From::First, "11", At(11, 30)},
        {"h:mm AP", From::First, "13", QDateTime()},
        {"h:mm AP", From::Last, "P", At(21, 30), "9:30 P"},
        {"h:mm AP", From::Second, "45", At(9, 45)},
        {"h:mm AP", From::All, "7:05 am", At(7, 5)},
        {"h:mm AP", From::All, "9:30 pm", At(21, 30)},
        {"h:mm AP", From::All, "25:00", QDateTime()},
        {"h:mm AP", From::All, "19:10", At(19, 10)},
        {"h:mm AP", From::All, "April 2", QDateTime()},  // a date names no time
        {"h:mm AP", From::Several, "10:05", At(10, 5)},
        {"h:mm AP", From::First, "8:50 AM", At(8, 50)},  // not 87:50 AM:00 AM
        {"h:mm AP", From::Second, "8:50 PM", At(20, 50)},
        {"h:mm:ss AP", From::All, "6:07:08 PM", On(2026, 12, 13, QTime(18, 7, 8))},
        // Months: a number chooses the month; a two-digit year is in the window.
        {"MMMM yyyy", From::First, "April 1990", On(1990, 4, 13)},
        {"MMMM yyyy", From::First, "3", On(2026, 3, 13), "3 2026"},
        {"MMMM yyyy", From::First, "13", QDateTime()},
        {"MMMM yyyy", From::Last, "27", On(2027, 12, 13)},
        {"MMMM yyyy", From::Last, "31", On(1931, 12, 13)},
        {"MMMM yyyy", From::All, "Smarch 1990", QDateTime()},
        {"MMMM yyyy", From::All, "June 27", On(2027, 6, 13)},
        {"MMMM yyyy", From::Second, "June 27", On(2027, 6, 13)},
        {"MMMM yyyy", From::All, "June 123", QDateTime()},
        // Month and day: the day must be the month's.
        {"MMMM d", From::All, "June 31", QDateTime()},  // not June 1
        {"MMMM d", From::All, "June 30", On(2026, 6, 30)},
        {"MMMM d", From::Last, "32", QDateTime()},
        {"MMMM d", From::First, "7", On(2026, 7, 13)},
        // Years: four digits.
        {"yyyy", From::First, "1990", On(1990, 12, 13)},
        {"yyyy", From::CaretEnd, "{Back}{Back}27", On(2027, 12, 13)},
        {"yyyy", From::All, "90", QDateTime()},
    };
    const QDateTime held = On(2026, 12, 13);
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " [" + std::to_string(int(c.from)) + "] " + c.keys);
        const DateBox box = Box(c.format, held);
        const QString shown = QLocale::c().toString(held, box.format);
        const auto [anchor, caret] = Selection(shown, c.from);
        DateTyping typing;
        typing.Begin(shown, anchor, caret);
        Press(typing, QString::fromLatin1(c.keys));
        if (c.text)
            EXPECT_EQ(typing.Text().toStdString(), c.text);
        EXPECT_EQ(Iso(typing.Value(box)), Iso(c.value)) << typing.Text().toStdString();
    }
}

// The parts not shown are kept from the box's value: a day the month lacks
// becomes the month's last in a month box, and a day typed that the kept
// month lacks is refused. A value outside the box's range is refused.
TEST_F(DateTypingTest, KeptPartsAndTheBoxsRange) {
    struct Kept {
        const char* format;
        QDateTime held;
        const char* typed;
        QDateTime value;
    } cases[] = {
        {"MMMM yyyy", On(2026, 1, 31), "February 2026", On(2026, 2, 28)},
        {"MMMM yyyy", On(2026, 1, 31), "Feb 2028", On(2028, 2, 29)},
        {"MMMM yyyy", On(2026, 3, 31, QTime(17, 5)), "4 2026", On(2026, 4, 30, QTime(17, 5))},
        {"MMMM d", On(2027, 2, 1), "February 29", QDateTime()},  // 2027 has no 29 February
        {"MMMM d", On(2028, 2, 1), "February 29", On(2028, 2, 29)},
        {"h:mm AP", On(2028, 2, 29, QTime(8, 0, 42)), "6:45 PM", On(2028, 2, 29, QTime(18, 45, 42))},
        {"M/d/yyyy", On(2026, 12, 13, QTime(23, 59, 59)), "1/1/2027", On(2027, 1, 1, QTime(23, 59, 59))},
    };
    for (const Kept& c : cases) {
        SCOPED_TRACE(std::string(c.format) + " " + c.typed);
        const DateBox box = Box(c.format, c.held);
        const QString shown = QLocale::c().toString(c.held, box.format);
        DateTyping typing;
        typing.Begin(shown, 0, int(shown.size()));
        Press(typing, QString::fromLatin1(c.typed));
        EXPECT_EQ(Iso(typing.Value(box)), Iso(c.value));
    }

    DateBox box = Box("M/d/yyyy", On(2026, 12, 13));
    box.least = On(2026, 1, 1, QTime(0, 0));
    box.most = On(2026, 12, 31, QTime(23, 59));
    for (const auto& [typed, value] : {std::pair{"12/31/2026", On(2026, 12, 31)}, std::pair{"1/1/2027", QDateTime()},
                                       std::pair{"12/31/2025", QDateTime()}}) {
        DateTyping typing;
        typing.Begin("12/13/2026", 0, 10);
        Press(typing, typed);
        EXPECT_EQ(Iso(typing.Value(box)), Iso(value)) << typed;
    }
}

// Where the box puts the selection after the typing: the part typed in once the
// value is taken; the selection the typing began with when it is refused.
TEST_F(DateTypingTest, ThePartsTheSelectionGoesBackTo) {
    EXPECT_EQ(vb::DateTextPartAt("12/13/2026", 0), 0);
    EXPECT_EQ(vb::DateTextPartAt("12/13/2026", 2), 0);
    EXPECT_EQ(vb::DateTextPartAt("12/13/2026", 4), 1);
    EXPECT_EQ(vb::DateTextPartAt("12/13/2026", 10), 2);
    EXPECT_EQ(vb::DateTextPartAt("Sunday, December 13, 2026", 9), 1);
    EXPECT_EQ(vb::DateTextPartAt("Sunday, December 13, 2026", 99), 3);

    DateTyping typing;
    typing.Begin("12/13/2026", 3, 5);
    Press(typing, "2{Right}20");
    EXPECT_EQ(typing.PartTypedIn(), 2);
    EXPECT_EQ(typing.PartAtStart(), 1);
    EXPECT_FALSE(typing.BeganOverAll());
    typing.Begin("12/13/2026", 0, 10);
    Press(typing, "x");
    EXPECT_TRUE(typing.BeganOverAll());
    EXPECT_EQ(typing.PartAtStart(), 0);

    EXPECT_EQ(Box("M/d/yyyy", {}).KindName(), "Date");
    EXPECT_EQ(Box("MMMM yyyy", {}).KindName(), "Month");
    EXPECT_EQ(Box("yyyy", {}).KindName(), "Year");
    EXPECT_EQ(Box("h:mm AP", {}).KindName(), "Time");
}
