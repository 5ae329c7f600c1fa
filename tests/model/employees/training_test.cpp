/*
 * Checks the model behind the training manual: which sections are listed and in what order, the
 * kind of each, the copying of the default sections, and the HTML page built from the ticked
 * items. Each test fills tables through small helpers, calls functions of modTraining and compares
 * their answers, or reads the rows back. Refused writes are produced with triggers that abort the
 * statement, after which the stored rows must be as before.
 */
#include "model/employees/training.h"

#include "core/seedrows.h"
#include "employeesdb.h"
#include "sessionguard.h"

using namespace modTraining;

class Training : public EmployeesDb {
protected:
    // The table is emptied because the tests compare whole lists and row counts, which a row
    // already present would shift.
    void SetUp() override {
        EmployeesDb::SetUp();
        db().Execute("DELETE FROM [Training]");
    }
    // Values are bound as parameters, so a title with an apostrophe or a tag is stored as it is.
    // The text is a Variant because several tests need NULL, a different case from a blank text.
    static void Section(const QString& title, const vb::Variant& text, const QString& kind, int index,
                        const QString& type = "Topic") {
        db().Execute("INSERT INTO [Training] ([F1], [f2], [Type], [ItemData], [Index]) VALUES (?, ?, ?, ?, ?)",
                     {title, text, type, kind, index});
    }
    static void Assistant(const QString& name, bool active) {
        db().Execute("INSERT INTO [Assistants] ([name], [active]) VALUES (?, ?)", {name, active});
    }
    static void Routine(const QString& name, const QString& description, const QString& categories) {
        db().Execute("INSERT INTO [Routines] ([name], [Description], [category]) VALUES (?, ?, ?)",
                     {name, description, categories});
    }
    static QList<ManualItem> Ticked(const QStringList& items) {
        QList<ManualItem> list;
        for (const QString& i : items)
            list.append({i, true});
        return list;
    }
};

TEST_F(Training, TheFillPlacesRowsByIndexThenPreferredSchedulesAndCategories) {
    // Each row goes in at its index in the list built so far: B takes 1, C also asks for 1 and
    // pushes B back, and D's 7 lies past the end, so it comes last.
    EXPECT_EQ(PlaceByIndex({{"A", 0}, {"B", 1}, {"C", 1}, {"D", 7}}), QStringList({"A", "C", "B", "D"}));
    // No topic row: nothing at all, also with categories and schedules.
    db().Execute("INSERT INTO [Routine Categories] ([name]) VALUES ('Meals')");
    // Both schedules hold an empty routine string, so the row's presence is what counts. Only the
    // active assistant's schedule is expected in the list.
    db().Execute("INSERT INTO [Default Routines] ([Name], [Routines]) VALUES ('Vev', ''), ('Old', '')");
    Assistant("Vev", true);
    Assistant("Old", false);
    EXPECT_TRUE(TrainingSectionItems().isEmpty());
    Section("A", "a", "Topic", 0);
    Section("B", "b", "Topic", 1);
    Section("C", "c", "Topic", 1);
    Section("D", "d", "Topic", 7);
    // An instruction shares the table but not the list: with index 0 it would stand near the front
    // if the type were not filtered.
    Section("If smoke", "Call", "Topic", 0, "Instruction");
    EXPECT_EQ(TrainingSectionItems(), QStringList({"A", "C", "B", "D", "Preferred Routines For Vev", "Meals"}));
    EXPECT_EQ(InstructionTitles(), QStringList({"If smoke"}));
}

TEST_F(Training, KindsTakeCategoriesAndSchedulesBeforeTheRowsKind) {
    db().Execute("INSERT INTO [Routine Categories] ([name]) VALUES ('Meals')");
    db().Execute("INSERT INTO [Default Routines] ([Name], [Routines]) VALUES ('Vev', '')");
    // Meals is now both a category and a Topic row, and the schedule title likewise has a row of
    // its own; the stored kind has to lose in both cases.
    Section("Meals", "text", "Topic", 0);
    Section("Preferred Routines For Vev", "text", "Topic", 1);
    Section("Urgent Contacts", vb::Variant::null(), "Option", 2);
    Section("No Kind", "x", QString(), 3);
    // A stored NULL kind must come back as an empty string, the same answer as for a title with no
    // row.
    db().Execute("UPDATE [Training] SET [ItemData] = NULL WHERE [F1] = 'No Kind'");
    // The lower-case spellings check that titles match in any case. The prefix alone makes no
    // schedule: the name after it needs a row in [Default Routines], so Nobody gives an empty
    // kind.
    const QList<std::pair<QString, QString>> cases = {{"meals", "Routine Category"},
                                                      {"Preferred Routines For Vev", "Preferred Routines"},
                                                      {"preferred routines for vev", "Preferred Routines"},
                                                      {"Preferred Routines For Nobody", ""},
                                                      {"urgent contacts", "Option"},
                                                      {"No Kind", ""},
                                                      {"Not listed", ""}};
    for (const auto& [text, kind] : cases)
        EXPECT_EQ(GetTrainingItemKind(text), kind) << text.toStdString();
    EXPECT_EQ(DescribeSection("Preferred Routines", "Preferred Routines For Vev").text,
              QString("Preferred routines for Vev will be inserted here."));
    EXPECT_EQ(DescribeSection("Option", "table of contents").text, QString("Include table of contents."));
    EXPECT_EQ(DescribeSection("Option", "Something").text, QString("Include build in option."));
    Section("Blank", "  ", "Topic", 4);
    const SectionDescription blank = DescribeSection("Topic", "Blank");
    EXPECT_EQ(blank.text, QString("Click 'Edit' to type instructions."));
    EXPECT_TRUE(blank.editable);
    // A title without a row gives a text that tests as false, so a caller can tell it from the
    // prompt for a blank row.
    EXPECT_FALSE(DescribeSection("Topic", "Gone").text);
    EXPECT_TRUE(EditRefusal("Routine Category").contains("that cannot be edited."));
    EXPECT_TRUE(DeleteRefusal("Routine Category").contains("that cannot be deleted here."));
    EXPECT_TRUE(EditRefusal("Topic").isEmpty());
}

TEST_F(Training, DefaultSectionsCopyOnlyMissingTitlesAndPlaceCategoriesBeforeLeaving) {
    // The shipped seed: the kinds the rest of the program expects.
    modDataSchema::InsertSeedRows(db(), "Default Training");
    ASSERT_GT(Count("Default Training"), 10);
    EXPECT_EQ(db().Scalar("SELECT [ItemData] FROM [Default Training] WHERE [F1] = 'Master List'").toString(),
              "Routine Category");
    EXPECT_EQ(db().Scalar("SELECT [ItemData] FROM [Default Training] WHERE [F1] = 'Special Instructions'").toString(),
              "Instructions");
    EXPECT_FALSE(vb::TextOf(db().Scalar("SELECT [f2] FROM [Default Training] WHERE [F1] = 'Leaving Instructions'")).isEmpty());

    Section("Arrival Instructions", "My own arrival text", "Topic", 9);
    Section("about my home", "Kept", "Topic", 0, "Instruction"); // an instruction of a seed title
    Section("Mine", "my topic", "Topic", 3);
    db().Execute("INSERT INTO [Routine Categories] ([name]) VALUES ('Meals'), ('Errands'), ('ADLs')");
    db().Execute("INSERT INTO [Default Routines] ([Name], [Routines]) VALUES ('Old', '')");
    ASSERT_TRUE(CopyDefaultTrainingRows());
    EXPECT_EQ(vb::TextOf(db().Scalar("SELECT [f2] FROM [Training] WHERE [F1] = 'Arrival Instructions'")),
              "My own arrival text");
    EXPECT_EQ(db().Scalar("SELECT Count(*) FROM [Training] WHERE [F1] = 'About My Home'").toLong(), 1);
    EXPECT_EQ(db().Scalar("SELECT [Type] FROM [Training] WHERE [F1] = 'Master List'").toString(), "Topic");
    const QStringList items = DefaultSectionItems();
    // The 21 items are the 17 fixed titles, three added ones (Errands, Meals and Old's schedule)
    // and the user's section Mine.
    ASSERT_EQ(items.size(), 17 + 3 + 1);
    EXPECT_EQ(items.mid(0, 16), DefaultSectionTitles().mid(0, 16));
    // Categories in reverse order between Master List and Leaving Instructions, "ADLs" not twice;
    // the preferred schedule (of an inactive assistant too) after the fixed titles; the user's
    // own section stays listed, last.
    EXPECT_EQ(items.mid(16),
              QStringList({"Errands", "Meals", "Leaving Instructions", "Preferred Routines For Old", "Mine"}));

    // A second copy adds nothing; a failing write copies nothing.
    const long count = Count("Training");
    ASSERT_TRUE(CopyDefaultTrainingRows());
    EXPECT_EQ(Count("Training"), count);
    // One seed title must be missing, or the copy would have nothing to insert, the trigger would
    // not fire and the call would succeed.
    db().Execute("DELETE FROM [Training] WHERE [F1] = 'IADLs'");
    db().Execute("CREATE TRIGGER refuse BEFORE INSERT ON [Training] BEGIN SELECT RAISE(ABORT, 'locked'); END");
    EXPECT_FALSE(CopyDefaultTrainingRows());
    EXPECT_EQ(Count("Training"), count - 1);
}

TEST_F(Training, SaveListOrderWritesEveryPositionInOneTransaction) {
    Section("A", "a", "Topic", 0);
    Section("B", "b", "Topic", 1);
    Section("C", "c", "Topic", 2);
    // Positions count list entries, not rows written: c gets 0, the schedule title has no row but
    // still uses up 1, and A gets 2.
    ASSERT_TRUE(SaveListOrder("Training", {"c", "Preferred Routines For X", "A"}));
    EXPECT_EQ(db().Scalar("SELECT [Index] FROM [Training] WHERE [F1] = 'C'").toLong(), 0);
    EXPECT_EQ(db().Scalar("SELECT [Index] FROM [Training] WHERE [F1] = 'A'").toLong(), 2);
    EXPECT_EQ(db().Scalar("SELECT [Index] FROM [Training] WHERE [F1] = 'B'").toLong(), 1); // not listed: kept
    // The trigger refuses only A, the second entry. B's new position would be 0, so finding 1
    // afterwards shows that nothing of the order was kept.
    db().Execute("CREATE TRIGGER refuse BEFORE UPDATE ON [Training] WHEN NEW.[F1] = 'A' "
                 "BEGIN SELECT RAISE(ABORT, 'locked'); END");
    EXPECT_FALSE(SaveListOrder("Training", {"B", "A", "C"}));
    EXPECT_EQ(db().Scalar("SELECT [Index] FROM [Training] WHERE [F1] = 'B'").toLong(), 1);
    EXPECT_FALSE(SaveListOrder("Routines; DROP TABLE x", {"A"}));
}

TEST_F(Training, ManualNumbersItsPartsWithAndWithoutContents) {
    Section("Table of Contents", vb::Variant::null(), "Option", 0);
    Section("Special Instructions", vb::Variant::null(), "Instructions", 1);
    Section("Urgent Contacts", vb::Variant::null(), "Option", 2);
    Section("Master List", vb::Variant::null(), "Routine Category", 3);
    Section("Empty", vb::Variant::null(), "Topic", 4);
    // ADL is the beginning of ADLs, and the routine below belongs to ADLs and IADLs only.
    // Categories have to be compared as whole names, or ADL would list the routine as well.
    db().Execute("INSERT INTO [Routine Categories] ([name]) VALUES ('ADLs'), ('IADLs'), ('ADL')");
    Routine("Bathe", "Warm water", "ADLs|IADLs|");
    db().Execute("INSERT INTO [Master] ([name], [contact_1]) VALUES ('Pat', 'Dr. Lee 555-0100')");
    const QStringList order = {"Table of Contents", "Special Instructions", "Preferred Routines For Gone",
                               "Urgent Contacts", "Master List", "ADLs", "IADLs", "ADL", "Empty"};
    const QString with = BuildTrainingManualHtml(Ticked(order), "tm", "All Assistants", "3/10/26", "Sub");
    EXPECT_TRUE(with.contains("<h2>PART 1.&nbsp;&nbsp;TABLE OF CONTENTS</h2>"));
    EXPECT_TRUE(with.contains("<tr><td class=TOC><span class=indent>1.&nbsp;Table of Contents</span></td></tr>"));
    EXPECT_TRUE(with.contains("<tr><td>2. <a class=dark href='#Special Instructions' title='Special Instructions'>"
                              "Special Instructions</a></td></tr>"));
    EXPECT_TRUE(with.contains("<a id='Special Instructions'></a>\r\n<h2>PART 2.&nbsp;&nbsp;SPECIAL INSTRUCTIONS</h2>"));
    EXPECT_TRUE(with.contains("<p>No instructions given.</p>"));
    // The preferred item without a schedule gets no part: the numbers stay consecutive.
    EXPECT_TRUE(with.contains("<h2>PART 3.&nbsp;&nbsp;URGENT CONTACTS</h2>"));
    EXPECT_TRUE(with.contains("<tr><td>Dr. Lee 555-0100</td></tr>"));
    // The page shows the stored title Master List as Master Routines List and uses that name for
    // the anchor too; the link's title attribute keeps the stored one.
    EXPECT_TRUE(with.contains("title='Master List'>Master Routines List</a>"));
    EXPECT_TRUE(with.contains("<a id='Master Routines List'></a>\r\n<h2>PART 4.&nbsp;&nbsp;MASTER ROUTINES LIST</h2>"));
    EXPECT_TRUE(with.contains("<th width='20%'>Categories</th>"));
    EXPECT_TRUE(with.contains("<h2>PART 5.&nbsp;&nbsp;ADLS</h2>"));
    EXPECT_TRUE(with.contains("<h2>PART 6.&nbsp;&nbsp;IADLS</h2>"));
    // The pattern ends the row right after the description. The master list adds a categories
    // cell, so its row for Bathe does not match. Numbering starts again at 1 in each category.
    EXPECT_EQ(with.count("<tr><td>1. </td><td>Bathe</td><td>Warm water</td></tr>"), 2); // ADLs and IADLs
    EXPECT_TRUE(with.contains("<h2>PART 7.&nbsp;&nbsp;ADL</h2>"));
    EXPECT_TRUE(with.contains("<tr><td colspan=3>No routines in this category.</td></tr>"));
    EXPECT_TRUE(with.contains("<h2>PART 8.&nbsp;&nbsp;EMPTY</h2>\r\n<p>No instructions given.</p>"));
    EXPECT_FALSE(with.contains("PART 9."));

    QList<ManualItem> without = Ticked(order);
    // Without the contents its number is free as well: Special Instructions moves from 2 to 1 and
    // Empty from 8 to 7.
    without[0].checked = false;
    const QString page = BuildTrainingManualHtml(without, "tm", "All Assistants", "3/10/26", "Sub");
    EXPECT_FALSE(page.contains("TABLE OF CONTENTS"));
    EXPECT_TRUE(page.contains("<h2>PART 1.&nbsp;&nbsp;SPECIAL INSTRUCTIONS</h2>"));
    EXPECT_TRUE(page.contains("<h2>PART 7.&nbsp;&nbsp;EMPTY</h2>"));

    const QString only = BuildTrainingManualHtml({{"Table of Contents", true}, {"Empty", false}}, "tm", "All", "d", "S");
    EXPECT_TRUE(only.contains("PART 1."));
    EXPECT_FALSE(only.contains("PART 2."));
    EXPECT_FALSE(only.contains("<tr><td>2. "));
}

TEST_F(Training, StoredAndTypedTextIsEscapedEverywhereInTheManual) {
    // The apostrophe would end a single-quoted attribute and the tag would become markup in the
    // text, so one name tries both places.
    const QString name = "O'Brien <b>";
    Section(name, "Line <i>one</i>", "Topic", 0);
    Section("If " + name, "Call <u>", "Topic", 0, "Instruction");
    Section("Special Instructions", vb::Variant::null(), "Instructions", 1);
    Section("Table of Contents", vb::Variant::null(), "Option", 2);
    Section("Master List", vb::Variant::null(), "Routine Category", 3);
    Routine(name, "Desc <s>", "Cat <x>|");
    // A schedule is one string with four fields per entry, each ended by a bar: time, routine,
    // description and assistant. Here the routine and the assistant share a name.
    db().Execute("INSERT INTO [Default Routines] ([Name], [Routines]) VALUES (?, ?)",
                 {name, "8:00 AM|" + name + "|Desc <s>|" + name + "|"});
    const QString page = BuildTrainingManualHtml(
        Ticked({"Table of Contents", name, "Special Instructions", "Master List", "Preferred Routines For " + name}),
        "tm", "All Assistants", "3/10/26", "<script>x</script>");
    // These checks search the whole page, so they work only while the page's own markup uses none
    // of these bare tags.
    EXPECT_FALSE(page.contains("<b>"));
    EXPECT_FALSE(page.contains("<i>"));
    EXPECT_FALSE(page.contains("<u>"));
    EXPECT_FALSE(page.contains("<s>"));
    EXPECT_FALSE(page.contains("<x>"));
    EXPECT_FALSE(page.contains("<script>"));
    EXPECT_TRUE(page.contains("<span class=subtext>&lt;script&gt;x&lt;/script&gt;</span>"));
    EXPECT_TRUE(page.contains("href='#O&#39;Brien &lt;b&gt;' title='O&#39;Brien &lt;b&gt;'>O'Brien &lt;b&gt;</a>"));
    EXPECT_TRUE(page.contains("<a id='O&#39;Brien &lt;b&gt;'></a>"));
    // The heading has to be upper-cased before it is escaped; the other way round the entity names
    // would be upper-cased too.
    EXPECT_TRUE(page.contains("<h2>PART 2.&nbsp;&nbsp;O'BRIEN &lt;B&gt;</h2>"));
    EXPECT_TRUE(page.contains("<td>If O'Brien &lt;b&gt;</td>"));
    EXPECT_TRUE(page.contains("<tr><td>1. </td><td>8:00 AM  O'Brien &lt;b&gt;</td>"));
}

// A routine without categories ("|") has a blank Categories cell in the manual's
// routine lists: the page's own "&nbsp;", never the placeholder escaped as text.
TEST_F(Training, ARoutineWithoutCategoriesHasABlankCellInTheManualsLists) {
    Section("Master List", vb::Variant::null(), "Routine Category", 0);
    Routine("Nap", "Rest", "|");
    Routine("Bath", "Wash", "Hygiene|Morning|");
    db().Execute("INSERT INTO [Default Routines] ([Name], [Routines]) VALUES (?, ?)",
                 {"Vev", "8:00 AM|Nap|Rest|Vev|9:00 AM|Bath|Wash|Vev|"});
    quorvtest::SessionRecordset("Routines") = db().OpenRecordset("Routines", dao::dbOpenDynaset); // the categories are read there
    const QString page = BuildTrainingManualHtml(Ticked({"Master List", "Preferred Routines For Vev"}), "tm",
                                                 "All Assistants", "3/10/26", "");
    quorvtest::SessionRecordset("Routines")->Close();
    EXPECT_FALSE(page.contains("&amp;nbsp;"));
    EXPECT_TRUE(page.contains("<td>Nap</td><td>Rest</td><td>&nbsp;</td></tr>\r\n")) << page.toStdString();
    EXPECT_TRUE(page.contains("<td>Bath</td><td>Wash</td><td>Hygiene, Morning</td></tr>\r\n"));
    // In a schedule the routine's cell starts with its time and two spaces. The schedule string
    // holds no categories, so they have to be looked up by routine.
    EXPECT_TRUE(page.contains("<tr><td>1. </td><td>8:00 AM  Nap</td><td>Rest</td><td>&nbsp;</td></tr>\r\n"));
    EXPECT_TRUE(page.contains("<tr><td>2. </td><td>9:00 AM  Bath</td><td>Wash</td><td>Hygiene, Morning</td></tr>\r\n"));
}

TEST_F(Training, UrgentContactsTextAndInstructionsForTheWindow) {
    db().Execute("INSERT INTO [Master] ([name], [contact_2], [medical_condition]) VALUES ('Pat', 'Nurse', 'Asthma')");
    // All six contacts are numbered even when blank, so Nurse keeps number 2 although the first
    // contact is empty.
    EXPECT_EQ(UrgentContactsText(), "\r\n1.  \r\n\r\n2.  Nurse\r\n\r\n3.  \r\n\r\n4.  \r\n\r\n5.  \r\n\r\n6.  \r\n\r\n");
    EXPECT_EQ(MedicalConditionText(), "Asthma");
    // Inserted first but expected second, so the order follows the title. The id is above 32767
    // and must come back whole, which a signed 16-bit number could not do.
    db().Execute("INSERT INTO [Training] ([id], [F1], [f2], [Type]) VALUES (40000, 'b fire', 'Leave', 'Instruction')");
    Section("A fall", "Call 911", "Topic", 0, "Instruction");
    const QList<InstructionRow> rows = InstructionRows();
    ASSERT_EQ(rows.size(), 2);
    EXPECT_EQ(rows[0].title, "A fall");
    EXPECT_EQ(rows[1].id, 40000);
    EXPECT_EQ(rows[1].text, "Leave");
    // The date is written with spaces, since a slash cannot stand in a file name; the prefix
    // brings the space before it.
    EXPECT_EQ(DatedDocumentName("Training Manual "), "Training Manual 3 10 26");
}
