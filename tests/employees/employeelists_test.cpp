/*
 * Fills combos and lists with assistant names from the session database and checks the items, the
 * selected row and the Click signals. The fixture adds assistants with a name and an active flag,
 * and a table of cases then runs each filter against fresh controls. A last test counts the clicks
 * that a fill raises.
 */
#include "employees/employeeforms.h"

#include "controls/qvcombo.h"
#include "controls/qvlist3.h"
#include "core/dataschema.h"
#include "model/employees/employeesdb.h"
#include "sessionguard.h"

#include <QSignalSpy>

using namespace modProbDomainEmployees;

class AssistantLists : public EmployeesDb {
protected:
    static void Add(const QString& name, bool active) {
        quorvtest::SessionDb().Execute("INSERT INTO [Assistants] ([name], [active]) VALUES (?, ?)", {name, active});
    }
    // A template, so that combos and lists, which share ListCount and List, are read by the same
    // code.
    template <class L> static QStringList Items(const L& list) {
        QStringList items;
        for (int i = 0; i < list.ListCount(); ++i)
            items << list.List(i);
        return items;
    }
};

TEST_F(AssistantLists, FillsByFilterWithTheExtraItemFirst) {
    // Added out of order and in mixed case: the expected Alice, bob, Carl shows sorting that
    // ignores case.
    Add("bob", true);
    Add("Carl", true);
    Add("Alice", true);
    Add("Dora", false);
    struct Case {
        QString filter;
        std::optional<QString> extra;
        bool hidden;
        QStringList before, after;
        int index;
    };
    // Filters match in any case. The unknown filter "Current" empties a shown list, extra item
    // included, and leaves index -1, but does not touch a hidden one.
    const QList<Case> cases = {
        {"Active", std::nullopt, false, {"old"}, {"Alice", "bob", "Carl"}, 0},
        {"active", QString("All Assistants"), false, {}, {"All Assistants", "Alice", "bob", "Carl"}, 0},
        {"INACTIVE", std::nullopt, false, {}, {"Dora"}, 0},
        {"ALL", std::nullopt, false, {}, {"Alice", "bob", "Carl", "Dora"}, 0},
        {"Current", QString("x"), false, {"old"}, {}, -1},
        {"Current", std::nullopt, true, {"old"}, {"old"}, 0},
        // A hidden list keeps its items and gets the names after them.
        {"All", std::nullopt, true, {"Zed", "Yan"}, {"Zed", "Yan", "Alice", "bob", "Carl", "Dora"}, 0},
    };
    for (const Case& c : cases) {
        QWidget parent;
        auto* combo = new QvCboList3(&parent);
        for (const QString& item : c.before)
            combo->AddItem(item);
        if (!c.before.isEmpty())
            combo->setListIndex(0);
        // The parent is never shown, so only this explicit hide() sets the hidden cases apart.
        if (c.hidden)
            combo->hide();
        FillAssistantList(*combo, c.filter, c.extra);
        EXPECT_EQ(Items(*combo), c.after) << c.filter.toStdString();
        EXPECT_EQ(combo->ListIndex(), c.index) << c.filter.toStdString();

        auto* list = new QvList3(&parent);
        FillAssistantList(*list, c.filter, c.extra);
        // This list starts empty and is not hidden, so the results of the hidden cases do not
        // apply to it.
        if (!c.hidden) {
            EXPECT_EQ(Items(*list), c.after) << c.filter.toStdString();
        }
    }
}

TEST_F(AssistantLists, NoActiveAssistantLeavesOnlyTheExtraItemSelected) {
    Add("Dora", false);
    QWidget parent;
    QvCboList3 combo(&parent);
    QSignalSpy clicks(&combo, &QvControl::Click);
    FillAssistantList(combo, "Active", QString("None"));
    EXPECT_EQ(Items(combo), QStringList({"None"}));
    EXPECT_EQ(combo.ListIndex(), 0);
    // Selecting the extra item raises one Click; the empty fill below selects nothing and raises
    // none.
    EXPECT_EQ(clicks.count(), 1);

    // The spy keeps adding up, so it is emptied before the second fill.
    clicks.clear();
    FillAssistantList(combo, "Active");
    EXPECT_EQ(combo.ListCount(), 0);
    EXPECT_EQ(combo.ListIndex(), -1);
    EXPECT_EQ(clicks.count(), 0);
}
