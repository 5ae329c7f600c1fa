/*
 * Drives the contact dialog the way a user would and checks what it shows, what it answers and
 * what it leaves in the Contacts table. Open builds an editor for a mode and an optional record; a
 * test then fills boxes by index and clicks through cmd_Click, where 0 is OK, 1 Cancel, 2 Back, 3
 * Next and 4 Help. Results are read from the caught message boxes, from Response and from the
 * stored row. An answer must be given to msgBoxes before the click that asks for it, because that
 * one click checks, asks and stores before it returns.
 */
#include "recruiting/contacts/frmcontacteditor.h"

#include "controls/qvcombo.h"
#include "controls/qvlabel3.h"
#include "controls/qvtext3.h"
#include "core/sessionuser.h"
#include "core/ui/listhelpers.h"
#include "core/ui/styleform.h"
#include "recruitdb.h"

#include <QPushButton>

namespace {
// box is an index into the editor's qvtxt, which uses one numbering for both pages.
struct Entry {
    int box;
    QString text;
};
} // namespace

class ContactEditor : public RecruitDb {
protected:
    // The caller owns the editor, so the dialog goes away with the test's scope. The result of
    // InitForm is dropped here; a test that expects a failed read calls InitForm again itself.
    std::unique_ptr<frmContactEditor> Open(const QString& mode, std::optional<long> id = std::nullopt) {
        auto editor = std::make_unique<frmContactEditor>();
        editor->InitForm(mode, id);
        editor->show(); // the warnings show only over a visible dialog
        return editor;
    }
    // Combo 1 holds the country. The choice decides whether the state list or the free region box
    // 122 is offered, and how the phone boxes are checked and laid out.
    static void Country(frmContactEditor& e, const QString& name) { modUI::SelectListItemByText(*e.qvcbol[1], name); }
    // The column name is spliced into the SQL because a placeholder can stand only for a value, so
    // pass literal column names. The id is bound.
    static QString Column(long id, const QString& column) {
        return vb::TextOf(db().Scalar("SELECT [" + column + "] FROM [Contacts] WHERE [ID] = ?", {int32_t(id)}));
    }
};

TEST_F(ContactEditor, TheChecksRunInTheirOrderAndShowTheirPage) {
    // page is where the offending box lives: 0 for name and address, 1 for the phones. United
    // States numbers are expected in parts of 3, 3 and 4 digits, so 518-55-0100 and 518-555-010
    // both fail, while Canada needs an area code and one further box, so 416 alone lacks its
    // second field. Nine zip digits without a hyphen fail too.
    struct Case {
        QString country;
        QList<Entry> entries;
        QString firstLine;
        int page;
    } cases[] = {
        {"United States", {{104, "1"}}, "Invalid address.", 0},
        {"United States", {{106, " x "}}, "Invalid city name.", 0},
        {"Canada", {{122, "Q"}}, "Invalid region.", 0},
        {"United States", {{107, "1234"}}, "Invalid zip code.", 0},
        {"United States", {{107, "123456789"}}, "Invalid zip code.", 0},
        {"Canada", {{107, "K"}}, "Invalid postal code.", 0},
        {"United States", {{115, "vev@zaz"}}, "Invalid email address.", 0},
        {"United States", {{108, "51"}}, "Invalid day phone area code.", 1},
        {"United States", {{108, "518"}, {109, "55"}, {110, "0100"}}, "Invalid day phone number.", 1},
        {"United States", {{108, "518"}, {109, "555"}, {110, "010"}}, "Invalid day phone number.", 1},
        {"Canada", {{109, "555"}}, "Missing day phone prefix.", 1},
        {"Canada", {{108, "416"}}, "Missing second field of the day phone number.", 1},
        {"United States", {{113, "0100"}}, "Invalid night phone area code.", 1},
        {"United States", {{111, "518"}, {112, "5x5"}, {113, "0100"}}, "Invalid night phone number.", 1},
        {"United States", {{111, "518"}, {112, "555"}, {113, "01"}}, "Invalid night phone number.", 1},
        {"Canada", {{113, "0100"}}, "Missing night phone prefix.", 1},
        {"Canada", {{111, "416"}}, "Missing second field of the night phone number.", 1},
        {"United States", {{101, " "}, {103, ""}}, "Missing first name or last name.", 0},
    };
    for (const Case& c : cases) {
        // The count below must cover this case alone.
        msgBoxes.clear();
        auto e = Open("New");
        Country(*e, c.country);
        // A valid name keeps the missing-name check quiet. The last case overwrites both boxes
        // with blank text, which is why the entries are filled in afterwards.
        e->qvtxt[101]->setText("Vev");
        e->qvtxt[103]->setText("Zaz");
        for (const Entry& entry : c.entries)
            e->qvtxt[entry.box]->setText(entry.text);
        // A new editor already stands on page one, so without this step the page check would hold
        // even if the failed check never switched pages.
        if (c.page == 0)
            e->cmd_Click(3); // a check of page one brings page one back
        e->cmd_Click(0);
        // Exactly one box shows that checking stops at the first failure. It is an ASSERT because
        // the next line reads element 0.
        ASSERT_EQ(msgBoxes.size(), 1u) << c.firstLine.toStdString();
        EXPECT_EQ(msgBoxes[0].prompt.section("\r\n", 0, 0), c.firstLine);
        EXPECT_EQ(e->CurrentPage(), c.page) << c.firstLine.toStdString();
        EXPECT_TRUE(e->Response.isEmpty());
    }
    // Counted once after the loop: a row stored by any of the cases would still be here.
    EXPECT_EQ(Count("Contacts"), 0);
}

TEST_F(ContactEditor, GoodEntriesPassAndPageOneIsTrimmed) {
    auto e = Open("New");
    Country(*e, "United States");
    // The lone space in box 113 counts as no entry, so the night phone passes with its other parts
    // empty. The spaces around the page-one texts are there to be trimmed.
    const QList<Entry> entries = {{100, " Dr. "}, {101, " Vev "}, {103, "Zaz "}, {104, " 1 Elm St"},
                                  {106, "Troy"},   {107, "12180-1234"}, {115, "vev@zaz.org"},
                                  {108, "518"},    {109, "555"},  {110, "0100"}, {113, " "}};
    for (const Entry& entry : entries)
        e->qvtxt[entry.box]->setText(entry.text);
    // With the United States chosen, the state column is filled from this list and not from the
    // region box.
    modUI::SelectListItemByText(*e->qvcbol[0], "NY");
    e->cmd_Click(0);
    EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join("|").toStdString();
    EXPECT_EQ(e->Response, "OK");
    // The editor was opened without an id, so after OK this is the id of the row it has just
    // inserted.
    const long id = e->GetRecordID();
    EXPECT_EQ(Column(id, "title"), "Dr.");
    EXPECT_EQ(Column(id, "first_name"), "Vev");
    EXPECT_EQ(Column(id, "address1"), "1 Elm St");
    EXPECT_EQ(Column(id, "zip"), "12180-1234");
    EXPECT_EQ(Column(id, "state"), "NY");
    EXPECT_EQ(Column(id, "country"), "United States");
    EXPECT_EQ(Column(id, "night_phone_c"), " "); // page two is not trimmed
    EXPECT_EQ(e->GetNameAsListItem(), "Zaz, Vev");
}

TEST_F(ContactEditor, AnotherCountryStoresItsRegion) {
    auto e = Open("New");
    Country(*e, "Canada");
    EXPECT_FALSE(e->UnitedStates());
    // isVisibleTo asks whether the control would show inside the editor, so it reports the
    // layout's choice and does not depend on the state of the window.
    EXPECT_FALSE(e->qvcbol[0]->isVisibleTo(e.get()));
    EXPECT_TRUE(e->qvtxt[122]->isVisibleTo(e.get()));
    e->qvtxt[103]->setText("Zaz");
    e->qvtxt[122]->setText("Ontario");
    e->qvtxt[108]->setText("416");
    // Outside the United States the second box takes the whole rest of the number, so a space and
    // seven digits pass where a three-digit prefix would otherwise be required.
    e->qvtxt[109]->setText("555 0100");
    e->cmd_Click(0);
    ASSERT_EQ(e->Response, "OK");
    EXPECT_EQ(Column(e->GetRecordID(), "country"), "Canada");
    EXPECT_EQ(Column(e->GetRecordID(), "state"), "Ontario");
    EXPECT_EQ(e->GetNameAsListItem(), "Last Name: Zaz");
}

TEST_F(ContactEditor, TheZipBoxTakesTheHyphenAndThePhoneBoxesDoNot) {
    auto e = Open("New");
    Country(*e, "United States");
    // Each row is a box, a key and whether the key may pass. The row for box 101 shows that the
    // hyphen is not barred from a name.
    for (const auto& [box, key, passes] : {std::tuple{107, '-', true}, std::tuple{107, 'a', false},
                                           std::tuple{107, '5', true}, std::tuple{108, '-', false},
                                           std::tuple{101, '-', true}}) {
        // KeyPress takes the key by reference and a handler swallows it by setting it to 0, so a
        // variable is needed here and is read back after the signal.
        int16_t k = int16_t(key);
        emit e->qvtxt[box]->KeyPress(k);
        EXPECT_EQ(k != 0, passes) << box << " " << key;
    }
}

TEST_F(ContactEditor, ANamesakeIsAskedAbout) {
    AddContact("Vev", "Zaz");
    {
        auto e = Open("New");
        // The stored name is Vev Zaz; both parts differ in case only, and that still counts as the
        // same name.
        e->qvtxt[101]->setText("vev");
        e->qvtxt[103]->setText("ZAZ");
        // Moving to page two first lets the page check below show that answering No brings page
        // one back.
        e->cmd_Click(3);
        msgBoxes.answer(vb::vbNo);
        e->cmd_Click(0);
        ASSERT_EQ(msgBoxes.size(), 1u);
        EXPECT_EQ(msgBoxes[0].prompt, "Duplicate contact name.\r\n\r\nThe contact name is already in the database.   "
                                      "\r\n\r\nContinue anyway?\r\n\r\n");
        EXPECT_EQ(e->CurrentPage(), 0);
        EXPECT_TRUE(e->Response.isEmpty());
        EXPECT_EQ(Count("Contacts"), 1);
        // The same dialog goes on after a No. The second OK asks again, and Yes stores a second
        // row with the same name.
        msgBoxes.answer(vb::vbYes);
        e->cmd_Click(0);
        EXPECT_EQ(e->Response, "OK");
        EXPECT_EQ(Count("Contacts"), 2);
    }
    // Editing without changing the name (or only its case) asks nothing.
    const long id = AddContact("Ann", "Berg");
    msgBoxes.clear();
    auto e = Open("Edit", id);
    // Berg becomes BERG, which matches the contact's own row. The only question left is the
    // ordinary update confirmation, and the new case is stored.
    e->qvtxt[103]->setText("BERG");
    msgBoxes.answer(vb::vbYes);
    e->cmd_Click(0);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Confirm update contact."));
    EXPECT_EQ(Column(id, "last_name"), "BERG");
}

TEST_F(ContactEditor, AnEditAsksFirstAndKeepsACountryTheListLacks) {
    db().Execute("INSERT INTO [Contacts] ([first_name], [last_name], [country], [state], [city]) VALUES ('Ann', "
                 "'Berg', 'Atlantis', 'Deep', 'Sunk')");
    // IDs grow, so the highest one belongs to the row just inserted.
    const long id = db().Scalar("SELECT max([ID]) FROM [Contacts]").toLong();
    auto e = Open("Edit", id);
    // -1 means that nothing is selected, as Atlantis is not in the list.
    EXPECT_EQ(e->qvcbol[1]->ListIndex(), -1);
    e->qvtxt[106]->setText("Risen");
    msgBoxes.answer(vb::vbNo);
    e->cmd_Click(0);
    EXPECT_TRUE(e->Response.isEmpty());
    // No leaves the row as it was and the dialog open, so the same edit can be confirmed below.
    EXPECT_EQ(Column(id, "city"), "Sunk");
    msgBoxes.answer(vb::vbYes);
    e->cmd_Click(0);
    EXPECT_EQ(e->Response, "OK");
    EXPECT_EQ(Column(id, "city"), "Risen");
    // With no country selected, the update has to keep the stored country and state. Writing the
    // empty selection would wipe out Atlantis and Deep although only the city was edited.
    EXPECT_EQ(Column(id, "country"), "Atlantis");
    EXPECT_EQ(Column(id, "state"), "Deep");
}

TEST_F(ContactEditor, AnEditLoadsTheRowWithItsLayout) {
    db().Execute("INSERT INTO [Contacts] ([first_name], [mi], [last_name], [country], [state], [zip]) VALUES ('Vev', "
                 "'Q', 'Zaz', 'United States', 'NY', '12180-1234')");
    const long id = db().Scalar("SELECT max([ID]) FROM [Contacts]").toLong();
    auto e = Open("Edit", id);
    EXPECT_TRUE(e->UnitedStates());
    EXPECT_EQ(e->qvcbol[1]->List(e->qvcbol[1]->ListIndex()), "United States");
    EXPECT_EQ(e->qvcbol[0]->List(e->qvcbol[0]->ListIndex()), "NY");
    EXPECT_EQ(e->qvtxt[107]->Text(), "12180-1234");
    // The middle initial follows the first name when both names are present.
    EXPECT_EQ(e->GetNameAsListItem(), "Zaz, Vev Q");
    // Leaving the zip unchanged passes the check.
    msgBoxes.answer(vb::vbYes);
    e->cmd_Click(0);
    EXPECT_EQ(e->Response, "OK");
}

TEST_F(ContactEditor, AnEditOfAContactThatHasGoneSaysSoAndCancels) {
    const long id = AddContact("Ann", "Berg");
    auto e = Open("Edit", id);
    // The row goes after the editor has loaded it, so its absence comes to light only when OK
    // tries to store.
    db().Execute("DELETE FROM [Contacts]");
    msgBoxes.answer(vb::vbYes);
    e->cmd_Click(0);
    // The first box is the update confirmation, the second the report that the row has gone.
    ASSERT_EQ(msgBoxes.size(), 2u);
    EXPECT_TRUE(msgBoxes[1].prompt.startsWith("Contact not found."));
    EXPECT_EQ(e->Response, "Cancel");
    // An update that finds no row must not insert one in its place.
    EXPECT_EQ(Count("Contacts"), 0);
}

// One editor used for two contacts shows nothing of the first in a column the
// second leaves empty; a contact it cannot read is said, leaves every box empty
// and offers no OK, and the next contact read shows again.
TEST_F(ContactEditor, AReusedEditorShowsOnlyTheContactItRead) {
    // This row fills columns that the second contact leaves empty, so anything left over from it
    // would show.
    db().Execute("INSERT INTO [Contacts] ([title], [first_name], [last_name], [city], [email], [day_phone_a], "
                 "[country], [state], [notes]) VALUES ('Dr.', 'Vev', 'Smith', 'Troy', 'vev@example.org', '518', "
                 "'United States', 'NY', 'Likes mornings')");
    const long full = db().Scalar("SELECT max([ID]) FROM [Contacts]").toLong();
    const long sparse = AddContact("Ann", "Berg");
    // Gathers what a user would see: non-empty text boxes by index, then the notes, then the
    // selected list entries. NY is expected twice for the full contact because the state goes into
    // a text box as well as the state list.
    const auto boxes = [](const frmContactEditor& e) {
        QStringList texts;
        for (const auto& [i, box] : e.qvtxt)
            if (!box->Text().isEmpty())
                texts << box->Text();
        if (!e.qvtxtm.at(100)->Text().isEmpty())
            texts << e.qvtxtm.at(100)->Text();
        for (const auto& [i, combo] : e.qvcbol)
            if (combo->ListIndex() >= 0)
                texts << combo->List(combo->ListIndex());
        return texts;
    };
    auto e = Open("Edit", full);
    ASSERT_EQ(boxes(*e), (QStringList{"Dr.", "Vev", "Smith", "Troy", "518", "vev@example.org", "NY", "Likes mornings",
                                      "NY", "United States"}));
    EXPECT_TRUE(e->InitForm("Edit", sparse));
    EXPECT_EQ(boxes(*e), (QStringList{"Ann", "Berg", "United States"})); // the column's default

    // The table away: said once, every box empty, OK stores nothing.
    e->InitForm("Edit", full);
    // Renaming the table makes the read fail without losing its rows. It is renamed back before OK
    // is clicked, so the refusal to store must come from the editor and not from a missing table.
    db().Execute("ALTER TABLE [Contacts] RENAME TO [Aside]");
    EXPECT_FALSE(e->InitForm("Edit", sparse));
    db().Execute("ALTER TABLE [Aside] RENAME TO [Contacts]");
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Unable to read contacts.")) << msgBoxes[0].prompt.toStdString();
    EXPECT_EQ(boxes(*e), QStringList());
    EXPECT_FALSE(e->cmd[0]->isEnabled());
    // SQLite's total_changes() counts the rows changed on this connection, so an equal value later
    // rules out even a write that stored the same values again.
    const long before = db().Scalar("SELECT total_changes()").toLong();
    // With a Yes ready, a store that did ask would go through and be noticed.
    msgBoxes.answer(vb::vbYes);
    e->qvtxt[103]->setText("Typed");
    // Calling cmd_Click directly gets past the disabled button, so the handler itself has to
    // refuse.
    e->cmd_Click(0);
    EXPECT_TRUE(e->Response.isEmpty());
    EXPECT_EQ(msgBoxes.size(), 1u); // not even asked
    // The Yes was not used up and would otherwise answer a later question.
    msgBoxes.answers.clear();
    EXPECT_EQ(db().Scalar("SELECT total_changes()").toLong(), before);
    EXPECT_EQ(Column(sparse, "last_name"), "Berg");
    EXPECT_EQ(Column(full, "city"), "Troy");

    // Back: read again, and OK stores the edit.
    msgBoxes.clear();
    EXPECT_TRUE(e->InitForm("Edit", sparse));
    EXPECT_EQ(boxes(*e), (QStringList{"Ann", "Berg", "United States"})); // the column's default
    EXPECT_TRUE(e->cmd[0]->isEnabled());
    e->qvtxt[106]->setText("Troy");
    msgBoxes.answer(vb::vbYes);
    e->cmd_Click(0);
    EXPECT_EQ(e->Response, "OK");
    EXPECT_EQ(Column(sparse, "city"), "Troy");
    EXPECT_EQ(Column(sparse, "last_name"), "Berg");
}

TEST_F(ContactEditor, AFailedStoreIsReportedAndTheDialogStaysOpen) {
    // The trigger aborts every insert, so the entries pass their checks and the failure comes from
    // the database.
    db().Execute("CREATE TRIGGER refuse BEFORE INSERT ON [Contacts] BEGIN SELECT RAISE(ABORT, 'refused'); END");
    auto e = Open("New");
    e->qvtxt[103]->setText("Zaz");
    e->cmd_Click(0);
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Unable to save the contact."));
    EXPECT_TRUE(e->Response.isEmpty());
    // Staying open keeps what was typed, so the user can try again.
    EXPECT_TRUE(e->isVisible());
}

TEST_F(ContactEditor, TheListTextFollowsTheBoxes) {
    // The initial appears only when both names are there: with one name missing the text is a
    // label and the other name, and with both missing it is empty.
    struct Case {
        QString first, mi, last, text;
    } cases[] = {{"John", "Q", "Smith", "Smith, John Q"},
                 {"John", "", "Smith", "Smith, John"},
                 {"", "Q", "Smith", "Last Name: Smith"},
                 {"John", "Q", "", "First Name: John"},
                 {"", "Q", "", ""}};
    auto e = Open("New");
    // One editor serves all rows with no click in between, so the text must come from the boxes as
    // they stand at the call.
    for (const Case& c : cases) {
        e->qvtxt[101]->setText(c.first);
        e->qvtxt[102]->setText(c.mi);
        e->qvtxt[103]->setText(c.last);
        EXPECT_EQ(e->GetNameAsListItem(), c.text);
    }
}

TEST_F(ContactEditor, BackNextCancelAndHelp) {
    auto e = Open("New");
    // Back is off on the first page and Next on the second, so neither button leads past an end.
    EXPECT_FALSE(e->cmd[2]->isEnabled());
    e->cmd_Click(3);
    EXPECT_EQ(e->CurrentPage(), 1);
    EXPECT_TRUE(e->cmd[2]->isEnabled());
    EXPECT_FALSE(e->cmd[3]->isEnabled());
    e->cmd_Click(2);
    EXPECT_EQ(e->CurrentPage(), 0);
    e->cmd_Click(4);
    EXPECT_EQ(helpCalls.topics(), QStringList{"Quorv.chm|UsingOtherContactEditor.htm"});
    e->cmd_Click(1);
    EXPECT_EQ(e->Response, "Cancel");
}

// The dialog and its controls stand at their twips places, with either font
// size; page two (which the window walk never shows) is clear at both, in both
// country layouts, and its separators stay between their boxes.
TEST_F(ContactEditor, StandsAtItsTwipsPlaces) {
    for (float size : {modMain::gsngNormalFontSize, modMain::gsngLargeFontSize}) {
        SCOPED_TRACE(size);
        // The font size is a global, set before Open so that the form is built with it.
        modMain::gsngFontSize = size;
        auto e = Open("New");
        EXPECT_EQ(e->size(), modUI::TwipsRect(0, 0, 4980, 5085).size());
        // twips holds x, y, width and height in twips; it becomes pixels only in the comparison,
        // through the same TwipsRect conversion.
        struct Place {
            QWidget* control;
            QRect twips;
        } places[] = {
            {e->fra[0], {120, 60, 4695, 4425}},         {e->fra[1], {120, 60, 4695, 4425}},
            {e->qvtxt[100], {1800, 240, 855, 375}},     {e->qvtxt[101], {1800, 640, 1335, 375}},
            {e->qvtxt[102], {3720, 640, 495, 375}},     {e->qvtxt[103], {1800, 1040, 2415, 375}},
            {e->qvtxt[106], {1800, 2640, 2415, 375}},   {e->qvcbol[1], {1830, 3040, 2415, 360}},
            {e->qvcbol[0], {1830, 3440, 975, 360}},     {e->qvtxt[107], {1800, 3840, 1335, 375}},
            {e->qvtxt[108], {1830, 240, 615, 375}},     {e->qvtxt[112], {2565, 660, 615, 375}},
            {e->qvtxt[113], {3390, 660, 735, 375}},     {e->qvtxtm[100], {270, 1500, 4215, 2655}},
            {e->cmd[4], {120, 4605, 735, 375}},         {e->cmd[2], {1320, 4605, 855, 375}},
            {e->cmd[3], {2175, 4605, 855, 375}},        {e->cmd[0], {3120, 4605, 855, 375}},
            {e->cmd[1], {3990, 4605, 855, 375}},
        };
        for (const Place& p : places)
            EXPECT_EQ(p.control->geometry(),
                      modUI::TwipsRect(p.twips.x(), p.twips.y(), p.twips.width(), p.twips.height()))
                << p.control->objectName().toStdString();
        // Labels size themselves from their top left corners.
        const std::pair<int, QPoint> labels[] = {
            {100, {210, 300}}, {102, {3240, 700}}, {107, {210, 3900}}, {108, {120, 300}}, {123, {120, 1140}}};
        // A label's size depends on its text and font, so only its corner is compared and the
        // rectangle is given no size.
        for (const auto& [index, twips] : labels)
            EXPECT_EQ(e->qvlbl[index]->pos(), modUI::TwipsRect(twips.x(), twips.y(), 0, 0).topLeft()) << index;
        EXPECT_EQ(quorvtest::Crowded(e->fra[0]), QStringList());
        e->cmd_Click(3);
        // The United States comes last on purpose: the separator checks after the loop need the
        // layout with the narrow prefix box.
        for (const QString country : {"Canada", "United States"}) {
            Country(*e, country);
            // Canada has one wide box for the rest of the number, 1695 twips, in place of the 735
            // of the prefix box.
            EXPECT_EQ(e->qvtxt[109]->width(), modUI::TwipsRect(0, 0, country == "Canada" ? 1695 : 735, 0).width());
            EXPECT_EQ(quorvtest::Crowded(e->fra[1]), QStringList()) << country.toStdString();
            EXPECT_EQ(quorvtest::Crowded(e->fra[0]), QStringList()) << country.toStdString();
        }
        EXPECT_GT(e->qvlbl[110]->width(), 0);
        // QRect's right() is x + width - 1, so a box at 10 that is 5 wide ends at 14 and the
        // separator starts at 15, directly beside it.
        EXPECT_EQ(e->qvlbl[110]->x(), e->qvtxt[109]->geometry().right() + 1);
    }
}
