/*
 * Tests the routine library: the lists offered for choice, the deletion of a category, and the
 * building of the starting library from seed rows. A routine holds its categories as one text with
 * a bar after each name, so the tests look for whole names compared without case. Writes touch
 * both the category and the routine tables, and a trigger that refuses one row shows that a
 * failure undoes the rest.
 */
#include "model/schedule/routinelibrary.h"

#include "scheduledb.h"
#include "vbtest.h"
#include "sessionguard.h"

using namespace modProbDomainScheduleRoutines;

class RoutineLibrary : public ScheduleDb {
protected:
    static QString CategoryOf(const QString& routine) {
        return Column("SELECT [category] FROM [Routines] WHERE [name] = ?", "category", {routine});
    }
    // Rows come back joined by semicolons in name order, so one comparison covers the whole table.
    static QString Categories() { return Column("SELECT [name] FROM [Routine Categories] ORDER BY [name]", "name"); }
};

TEST_F(RoutineLibrary, ChoicesListTheLibraryInNameOrder) {
    for (const QString& c : {"Meals", "master list", "Bathing", "O'Neil's"})
        AddCategory(c);
    AddRoutine("walk", "", "Outdoor|");
    AddRoutine("Bath", "", "Bathing|Meals|");
    AddRoutine("Bed bath", "", "Bath|");
    AddRoutine("DEPARTURE", "", "Bathing|");
    AddRoutine("Ann's tea", "", "meals|");
    // A routine with null categories still belongs in the full lists, though no single category
    // shows it.
    AddRoutine("Soup", "", vb::Variant::null());

    // The caller's heading comes first, and the stored category "master list" is not shown as a
    // second entry. It stays hidden without a heading too.
    EXPECT_EQ(FillCategoryList(QString("Master List")), QStringList({"Master List", "Bathing", "Meals", "O'Neil's"}));
    EXPECT_EQ(FillCategoryList(), QStringList({"Bathing", "Meals", "O'Neil's"}));
    EXPECT_EQ(FillRoutineList(QString("All Routines")),
              QStringList({"All Routines", "Ann's tea", "Bath", "Bed bath", "Soup", "walk"}));

    struct Case {
        QString category;
        QStringList routines;
    };
    const Case cases[] = {
        {"Master List", {"Ann's tea", "Bath", "Bed bath", "Soup", "walk"}},
        {"MEALS", {"Ann's tea", "Bath"}},
        {"Bathing", {"Bath"}},  // never Departure
        {"Bath", {"Bed bath"}}, // a whole name, not a part of Bathing
        {"Nothing", {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(FillCategoryRoutineList(c.category), std::optional<QStringList>(c.routines))
            << c.category.toStdString();
    // A blank category gives no list, unlike an unknown one such as Nothing, which gives an empty
    // list.
    EXPECT_EQ(FillCategoryRoutineList("  "), std::nullopt);
}

TEST_F(RoutineLibrary, DeletingACategoryKeepsTheOtherNames) {
    for (const QString& c : {"Bath", "Bathing", "Meals"})
        AddCategory(c);
    AddRoutine("Shower", "", "Bathing|");
    AddRoutine("Sponge", "", "bath|");
    // The deleted name stands in the middle and in another case, so the names on both sides must
    // stay, in their order.
    AddRoutine("Soak", "", "Meals|BATH|Bathing|");
    AddRoutine("Tea", "", "Meals|");

    EXPECT_TRUE(DeleteCategory("Bath"));
    EXPECT_EQ(Categories(), "Bathing;Meals");
    EXPECT_EQ(CategoryOf("Shower"), "Bathing|");
    EXPECT_EQ(CategoryOf("Sponge"), ""); // its only category
    EXPECT_EQ(CategoryOf("Soak"), "Meals|Bathing|");
    EXPECT_EQ(CategoryOf("Tea"), "Meals|");
    EXPECT_EQ(CountRows("Routines"), 4);
    // The shared recordset sees the new lists.
    quorvtest::SessionRecordset("Routines")->FindFirst("[name] = ?", {"Soak"});
    EXPECT_EQ(vb::TextOf(quorvtest::SessionRecordset("Routines")->Get("category")), "Meals|Bathing|");
}

TEST_F(RoutineLibrary, AFailedDeletionChangesNothing) {
    AddCategory("Bath");
    AddRoutine("Sponge", "", "Bath|");
    AddRoutine("Soak", "", "Meals|Bath|");
    quorvtest::SessionDb().Execute("CREATE TRIGGER refuse BEFORE UPDATE ON [Routines] WHEN OLD.[name] = 'Soak' "
                              "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_FALSE(DeleteCategory("Bath"));
    EXPECT_EQ(Categories(), "Bath");
    // Sponge is not refused by the trigger, so its unchanged list shows that no part of the
    // deletion was kept.
    EXPECT_EQ(CategoryOf("Sponge"), "Bath|");
}

TEST_F(RoutineLibrary, BuildingTheStartingLibraryTwiceAddsEachThingOnce) {
    // A seed text holds pairs of routine name and description. Bath occurs under two categories
    // and in three spellings with the user's own row, and must end as one routine.
    AddSeed("Personal Care", "Bath|Wash well.|Dress|Help dress.|");
    AddSeed("Meals", "Lunch|Make lunch.|BATH|Bath after meals.|");
    AddSeed("  ", "Ghost|Never added.|");
    // A null seed text adds no routines, but its category is still created, while the blank
    // category above is skipped together with its routine.
    AddSeed("Errands", vb::Variant::null());
    AddCategory("meals");
    AddRoutine("bath", "Old text", "Mine|");

    // The second pass must find everything in place; otherwise counts would grow or category names
    // repeat.
    for (int build = 0; build < 2; ++build) {
        EXPECT_TRUE(CreateDefaultRoutineLibrary());
        EXPECT_EQ(Categories(), "Errands;meals;Personal Care");
        EXPECT_EQ(CountRows("Routines"), 3);
        // The user's own routine keeps its name and categories, gains the seed ones and
        // takes the description of the last pair naming it.
        EXPECT_EQ(CategoryOf("bath"), "Mine|Personal Care|Meals|");
        EXPECT_EQ(Column("SELECT [Description] FROM [Routines] WHERE [name] = 'bath'", "Description"),
                  "Bath after meals.");
        EXPECT_EQ(CategoryOf("Dress"), "Personal Care|");
        EXPECT_EQ(CategoryOf("Lunch"), "Meals|");
    }
    EXPECT_EQ(FillCategoryRoutineList("Meals"), std::optional<QStringList>({"bath", "Lunch"}));
}

TEST_F(RoutineLibrary, AFailedBuildLeavesNoHalfLibrary) {
    AddSeed("Personal Care", "Bath|Wash well.|Dress|Help dress.|");
    quorvtest::SessionDb().Execute("CREATE TRIGGER refuse BEFORE INSERT ON [Routines] WHEN NEW.[name] = 'Dress' "
                              "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    EXPECT_FALSE(CreateDefaultRoutineLibrary());
    // Bath comes before the refused Dress in the seed, yet neither it nor the category may remain.
    EXPECT_EQ(CountRows("Routine Categories"), 0);
    EXPECT_EQ(CountRows("Routines"), 0);
}
