/*
 * Runs the contacts tab against a test database and three real controls, without the recruiting
 * window around them. A test inserts rows, fills the list, selects an entry and runs a command; it
 * then reads back the list, the card, the notes, the table or the written page. Editors and import
 * dialogs are driven by handlers that must be registered before the command that opens them.
 * Whether the window is visible matters, because deletion asks its question on a visible window
 * and goes ahead without it on a hidden one.
 */
#include "recruiting/contacts/contactstab.h"

#include "controls/qvlist3.h"
#include "controls/qvtext3.h"
#include "httpserver.h"
#include "platform/settings.h"
#include "recruiting/contacts/frmcontacteditor.h"
#include "recruiting/jobboard/ui/frmnessaryimport.h"
#include "documents/fileio.h"
#include "recruitdb.h"

#include <QFile>
#include <QWidget>

using namespace modRecruitContacts;

class ContactsTabTest : public RecruitDb {
protected:
    QWidget window;
    QvList3* list = nullptr;
    QvTextMultiline3* info = nullptr;
    QvTextMultiline3* notes = nullptr;
    int buttonUpdates = 0;
    // Declared after the window, so it is destroyed first: the tab holds plain pointers to
    // controls that the window owns as their parent.
    std::unique_ptr<ContactsTab> tab;

    void SetUp() override {
        RecruitDb::SetUp();
        list = new QvList3(&window);
        info = new QvTextMultiline3(&window);
        notes = new QvTextMultiline3(&window);
        ContactsTabControls c;
        c.window = &window;
        c.qvlstnochk100 = list;
        c.qvtxtm101 = info;
        c.qvtxtm100 = notes;
        // Counts the tab's requests to refresh the file buttons, so that a test can tell whether a
        // command made one.
        c.updateFileButtonState = [this] { ++buttonUpdates; };
        tab = std::make_unique<ContactsTab>(c);
        // The tab is given the list but not its signal, so the fixture passes the click on.
        // ListClick then reads the selected contact from the database again.
        QObject::connect(list, &QvControl::Click, [this] { tab->ListClick(); });
    }
    QStringList Items() const {
        QStringList items;
        for (int i = 0; i < list->ListCount(); ++i)
            items << list->List(i);
        return items;
    }
    // The card box shows line feeds; the card text has CR LF.
    QString Card() const { return info->Text().replace("\r\n", "\n").replace("\n", "\r\n"); }
    // A negative ListIndex means that nothing is selected and gives an empty string.
    QString Selected() const { return list->ListIndex() >= 0 ? list->List(list->ListIndex()) : QString(); }
    // Middle initial, second address line, zip, e-mail and night phone stay empty, so the card has
    // to show how it treats missing values.
    static long AddFull(const QString& title, const QString& first, const QString& last, const QString& country) {
        db().Execute("INSERT INTO [Contacts] ([title], [first_name], [mi], [last_name], [address1], [address2], [city], "
                     "[state], [zip], [country], [email], [day_phone_a], [day_phone_b], [day_phone_c], "
                     "[night_phone_a], [night_phone_b], [night_phone_c], [notes]) VALUES (?, ?, '', ?, '1 Elm St', '', "
                     "'Troy', 'NY', '', ?, '', '518', '555', '0100', '', '', '', 'Likes <mornings>')",
                     {title, first, last, country});
        // The highest ID is the row just inserted, as long as IDs grow with each insert.
        return db().Scalar("SELECT max([ID]) FROM [Contacts]").toLong();
    }
};

TEST_F(ContactsTabTest, TheListShowsLastNamesFirstAndTheCardOfTheSelection) {
    AddContact("Vev", "Smith");
    AddContact("Bob", "Adams", "Q");
    AddContact("", "Zaz");
    AddContact("Vev", "");
    tab->FillContactList();
    // The order follows the stored last name, not the text shown. The contact without a last name
    // comes first, and "Last Name: Zaz" stands after "Smith, Vev" because Zaz is what gets
    // compared.
    EXPECT_EQ(Items(), (QStringList{"First Name: Vev", "Adams, Bob Q", "Smith, Vev", "Last Name: Zaz"}));
    EXPECT_EQ(list->ListIndex(), 0);
}

TEST_F(ContactsTabTest, TheCardHasItsLinesByCountry) {
    AddFull("Dr.", "Vev", "Zaz", "United States");
    tab->FillContactList();
    EXPECT_EQ(Items(), QStringList{"Zaz, Vev"});
    // A United States address has a comma after the city, the area code in brackets and no country
    // line. The empty second address line leaves no blank line, while a missing night phone or
    // e-mail is shown as unknown.
    EXPECT_EQ(Card(), "Dr. Vev Zaz\r\n1 Elm St\r\nTroy, NY\r\nDay: (518) 555-0100\r\nNight Phone: unknown\r\n"
                      "Email: unknown");
    EXPECT_EQ(notes->Text(), "Likes <mornings>");
    // The row changes behind the tab's back, so the new card proves that ListClick reads the table
    // and not a copy kept from the fill. For Canada the comma and brackets go and the country gets
    // its own line.
    db().Execute("UPDATE [Contacts] SET [country] = 'Canada'");
    tab->ListClick();
    EXPECT_EQ(Card(), "Dr. Vev Zaz\r\n1 Elm St\r\nTroy NY\r\nCanada\r\nDay: 518 555 0100\r\nNight Phone: "
                      "unknown\r\nEmail: unknown");
    // The list still holds the entry while its row is gone, so the card must say so and the old
    // notes must not stay.
    db().Execute("DELETE FROM [Contacts]");
    tab->ListClick();
    EXPECT_EQ(info->Text(), "No data found.");
    EXPECT_EQ(notes->Text(), "");
}

TEST_F(ContactsTabTest, DeletingSelectsTheNeighbour) {
    for (const QString& last : {"A", "B", "C", "D", "E"})
        AddContact("x", last);
    tab->FillContactList();
    // Index 2 is C. Once it is deleted, D moves up into index 2 and becomes the selection.
    list->setListIndex(2);
    tab->DeleteContact(); // the window is hidden: no question
    EXPECT_TRUE(msgBoxes.empty());
    EXPECT_EQ(Items(), (QStringList{"A, x", "B, x", "D, x", "E, x"}));
    EXPECT_EQ(Selected(), "D, x");
    EXPECT_TRUE(info->Text().startsWith("x D"));
    // Index 3 is now E, the last entry. Nothing follows it, so the selection falls back to D at
    // index 2.
    list->setListIndex(3);
    tab->DeleteContact();
    EXPECT_EQ(Selected(), "D, x");
    EXPECT_EQ(Count("Contacts"), 3);
    // Two deletions, two refreshes: filling the list and moving the selection add none.
    EXPECT_EQ(buttonUpdates, 2);

    // A visible window asks first; No deletes nothing.
    window.show();
    msgBoxes.answer(vb::vbNo);
    tab->DeleteContact();
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].prompt, "Confirm delete contact.\r\n\r\nAre you sure you want to delete\r\nthis "
                                  "contact?\r\n\r\nNote:  The delete cannot be undone.   \r\n\r\n");
    EXPECT_EQ(Count("Contacts"), 3);
    // Hidden again, so the three deletions run without a question. Each leaves a neighbour
    // selected for the next: D goes, then B, then A.
    window.hide();
    for (int i = 0; i < 3; ++i)
        tab->DeleteContact();
    EXPECT_EQ(list->ListCount(), 0);
    // An emptied list clears the card. "No data found." is kept for an entry whose row is missing.
    EXPECT_EQ(info->Text(), "");
    // With nothing selected each command warns (the window shown, so the box appears).
    window.show();
    // Drops the delete question recorded above, so that the prompts below come from the four
    // commands alone.
    msgBoxes.clear();
    tab->EditContact();
    tab->DeleteContact();
    tab->OpenContactCardAsWebPage();
    tab->AddContactAsAssistant();
    QStringList firstLines;
    for (const QString& p : msgBoxes.prompts())
        firstLines << p.section("\r\n", 0, 0);
    // The texts stand in the order of the calls. The web page command, third, has a wording of its
    // own.
    EXPECT_EQ(firstLines, (QStringList{"Invalid recruitment contact selection.", "Invalid recruitment contact selection.",
                                       "Invalid contact selection.", "Invalid recruitment contact selection."}));
}

TEST_F(ContactsTabTest, NewAndEditReselectTheContact) {
    AddContact("Vev", "Smith");
    tab->FillContactList();
    onModal([](QDialog* d) {
        auto* e = qobject_cast<frmContactEditor*>(d);
        // Box 101 takes the first name and box 103 the last name, as the entry "Adams, Bob" shows;
        // button 0 saves.
        e->qvtxt[101]->setText("Bob");
        e->qvtxt[103]->setText("Adams");
        e->cmd_Click(0);
        return 0;
    });
    tab->NewContact();
    EXPECT_EQ(Items(), (QStringList{"Adams, Bob", "Smith, Vev"}));
    // The new contact is selected although it sorts ahead of the one that was selected before.
    EXPECT_EQ(Selected(), "Adams, Bob");
    EXPECT_EQ(buttonUpdates, 1);

    list->setListIndex(1);
    onModal([](QDialog* d) {
        auto* e = qobject_cast<frmContactEditor*>(d);
        // With just the last name changed, Smith becomes Able and the entry moves from index 1 to
        // 0. The selection has to follow the contact, not the row number.
        e->qvtxt[103]->setText("Able");
        e->cmd_Click(0);
        return 0;
    });
    msgBoxes.answer(vb::vbYes); // confirm the update
    tab->EditContact();
    EXPECT_EQ(Items(), (QStringList{"Able, Vev", "Adams, Bob"}));
    EXPECT_EQ(Selected(), "Able, Vev");

    // Cancel changes nothing.
    onModal([](QDialog* d) {
        qobject_cast<frmContactEditor*>(d)->cmd_Click(1);
        return 0;
    });
    tab->NewContact();
    EXPECT_EQ(Items(), (QStringList{"Able, Vev", "Adams, Bob"}));
    // A cancelled editor leaves the earlier selection in place as well as the list.
    EXPECT_EQ(Selected(), "Able, Vev");
}

// The card page links each address of the contact's e-mail and notes whole:
// the mail goes to the person the text names, the web link opens the page
// the text shows; what was typed around them stays text.
TEST_F(ContactsTabTest, TheCardPageLinksEveryAddressWhole) {
    const long pat = AddFull("", "Pat", "O'Brien", "United States");
    // The texts hold what could cut a link short or break the page: an apostrophe and an accented
    // letter in the mail addresses, an ampersand in a query, a full stop right after a link, and
    // angle brackets around one.
    db().Execute("UPDATE [Contacts] SET [email] = ?, [notes] = ? WHERE [ID] = ?",
                 {QString("pat.o'brien@example.com"),
                  QString::fromUtf8("Mail josé.garcia@example.com or see http://example.com/care?day=1&time=2.\r\n"
                                    "<http://example.com/a>"),
                  qlonglong(pat)});
    const QString card = BuildContactCardHtml("cc", "All Assistants", "3/10/26", pat);
    // The ampersand is escaped in both the href and the visible text, the full stop and the
    // brackets stay outside the links, and the line break becomes a br tag.
    EXPECT_TRUE(card.contains(
        QString::fromUtf8(
            "Email: <a href=\"mailto:pat.o'brien@example.com\">pat.o'brien@example.com</a><br><br>"
            "Notes: Mail <a href=\"mailto:josé.garcia@example.com\">josé.garcia@example.com</a> or see ") +
        "<a target=\"_blank\" href=\"http://example.com/care?day=1&amp;time=2\">"
        "http://example.com/care?day=1&amp;time=2</a>.<br>&lt;<a target=\"_blank\" "
        "href=\"http://example.com/a\">http://example.com/a</a>&gt;\r\n"))
        << card.toStdString();
}

TEST_F(ContactsTabTest, TheCardAndDirectoryPagesEscapeTheirTexts) {
    // The tag in the last name must come out as text wherever the name is used: card heading, card
    // body and directory.
    const long zaz = AddFull("Dr.", "Vev", "Zaz <b>", "United States");
    AddFull("", "Ann", "Adams", "United States");
    AddFull("", "Bob", "Adams", "United States");
    const QString card = BuildContactCardHtml("cc", "All Assistants", "3/10/26", zaz);
    EXPECT_TRUE(card.startsWith(modFileIO::GetHtmlDoctype() + "<html><head>\r\n"));
    EXPECT_TRUE(card.contains("<title>Assistant Recruitment Contact</title>\r\n"));
    EXPECT_TRUE(card.contains("<tr><th>Dr. Vev Zaz &lt;b&gt;</th></tr>\r\n<tr><td>\r\nDr. Vev Zaz &lt;b&gt;<br>1 Elm "
                              "St<br>Troy, NY<br>Day: (518) 555-0100<br>Night Phone: unknown<br>Email: "
                              "unknown<br><br>Notes: Likes &lt;mornings&gt;\r\n</td></tr></table>\r\n"));
    EXPECT_TRUE(card.contains("<p class=printdate>Generated "));
    EXPECT_TRUE(card.endsWith("</body></html>"));
    // An ID with no contact gives an empty string rather than a page with an empty card.
    EXPECT_EQ(BuildContactCardHtml("cc", "All Assistants", "3/10/26", 999), "");

    const QString directory = BuildContactsDirectoryHtml();
    EXPECT_TRUE(directory.contains("<tr><th colspan=\"2\">Name And Contact Information</th></tr>\r\n"
                                   "<tr><td width=\"1%\">1.</td><td>Adams, Ann<br>"));
    // The directory sorts by last name and then first name, so Zaz, inserted first, comes third.
    // The second row carries the class "e", which the first and third lack.
    EXPECT_TRUE(directory.contains("<tr class=\"e\"><td width=\"1%\">2.</td><td>Adams, Bob<br>"));
    EXPECT_TRUE(directory.contains("<tr><td width=\"1%\">3.</td><td>Zaz &lt;b&gt;, Vev<br>"));
}

TEST_F(ContactsTabTest, TheCardPageIsWrittenAndShown) {
    const long id = AddFull("", "Vev", "Zaz", "United States");
    tab->FillContactList();
    tab->OpenContactCardAsWebPage();
    const QString path = dataFolder() + "/Recruitment/RecruitmentContact.htm";
    EXPECT_TRUE(quorvtest::ReadFile(path).contains("Vev Zaz"));
    tab->OpenContactsDirectoryAsWebPage();
    EXPECT_TRUE(quorvtest::ReadFile(dataFolder() + "/Recruitment/ContactsDirectory.htm").contains("Zaz, Vev"));
    // At least one shell call for each of the two pages opened.
    EXPECT_GE(shellCalls.size(), 2u);
    (void)id;
}

TEST_F(ContactsTabTest, AddAsNewUserHandsTheContactToTheEmployeeEditor) {
    AddFull("", "Vev", "Zaz", "United States");
    tab->FillContactList();
    QStringList texts;
    onModal([&texts](QDialog* d) {
        EXPECT_EQ(d->objectName(), "frmAssistantInformationEditor");
        // Gathers the text of every box, so the checks below do not depend on which box takes
        // which field.
        for (QvText3* box : d->findChildren<QvText3*>())
            texts << box->Text();
        for (QvTextMultiline3* box : d->findChildren<QvTextMultiline3*>())
            texts << box->Text();
        return QDialog::Rejected;
    });
    tab->AddContactAsAssistant();
    EXPECT_TRUE(texts.contains("Zaz"));
    EXPECT_TRUE(texts.contains("1 Elm St"));
    // Exactly one box may hold the heading of the inserted notes; a second would mean they were
    // copied twice.
    EXPECT_TRUE(texts.filter("THE FOLLOWING NOTES WERE INSERTED FROM THE RECRUITMENT CONTACT RECORD").size() == 1);
    EXPECT_TRUE(msgBoxes.empty()); // cancelled: no message
    // The contact stays in its table when the employee editor is cancelled.
    EXPECT_EQ(Count("Contacts"), 1);
}

TEST_F(ContactsTabTest, AnImportRefillsTheListAndKeepsTheSelection) {
    quorvtest::HttpServer server;
    quorvtest::ServeJobBoardWithOneContact(server);
    AddContact("Vev", "Smith");
    AddContact("Bob", "Zaz");
    tab->FillContactList();
    // Selects "Zaz, Bob", the last entry, so that an import sorting ahead of it shifts its index.
    list->setListIndex(1);
    // Closed without an import: the list is left alone.
    onModal([](QDialog*) { return 0; });
    tab->ImportNessaryPage("Screen Name");
    EXPECT_EQ(Items(), (QStringList{"Smith, Vev", "Zaz, Bob"}));
    onModal([](QDialog* d) {
        auto* dialog = qobject_cast<frmNessaryImport*>(d);
        // The mode given to ImportNessaryPage must reach the dialog unchanged.
        EXPECT_EQ(dialog->Mode(), "Screen Name");
        dialog->qvtxt[5]->setText("ann");
        dialog->ImportPageByScreenName();
        return 0;
    });
    // Queued beforehand, because the question comes up while the import is running inside the
    // dialog.
    msgBoxes.answer(vb::vbYes);
    tab->ImportNessaryPage("Screen Name");
    EXPECT_EQ(Items(), (QStringList{"Adams, Ann", "Smith, Vev", "Zaz, Bob"}));
    // Ann's arrival moves Bob from index 1 to 2. Keeping the old index would have selected Smith,
    // so the selection must be restored by contact, and the card with it.
    EXPECT_EQ(Selected(), "Zaz, Bob");
    EXPECT_TRUE(info->Text().startsWith("Bob Zaz"));
    EXPECT_TRUE(QFile::exists(dataFolder() + "/QuorvNessaryImport.tmp"));
}
