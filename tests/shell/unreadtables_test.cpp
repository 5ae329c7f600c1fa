// Every window the program registers, on a session's data file, with each
// table of the file renamed away in turn: opening the window, and each of its
// reading actions (choosing the first assistant, day, contact, statement type
// or paid check), either says "Unable to read" once and shows no data in place
// of what could not be read (no short list, no list or check shown before), or,
// when the window does not read that table, says nothing and shows what it
// shows with every table there. Neither writes to the file, and the same
// opening or action reads again once the table is back. Two tests a window, so
// that ctest spreads the windows over the cores.
#include "registrywalk.h"

namespace {

using namespace registrywalk;

// A reading action of a window: `other` shows something else first (with
// every table there), `act` is what the user does, `shown` what the user then
// sees of its result ("" or no rows when nothing is shown).
struct Reader {
    QString name;
    std::function<void(QWidget*)> other;
    std::function<void(QWidget*)> act;
    std::function<QStringList(QWidget*)> shown;
};

class UnreadTables : public RegistryWalk {
protected:
    QList<Reader> ReadersOf(const QString& form) {
        using modPaymentManager::frmMDIPaymentManager;
        if (form == "frmMDIPaymentManager") {
            auto check = [](QWidget* w) {
                const auto* pc = As<frmMDIPaymentManager>(w)->qvPayCheck;
                const QString payee = pc->Payee();
                return payee.isEmpty() ? QStringList() : QStringList{payee, vb::FormatCurrency(pc->NetPay())};
            };
            auto sheet = [](QWidget* w) {
                auto* m = As<frmMDIPaymentManager>(w);
                QStringList rows = Rows(m->qvlv[300]);
                if (!m->qvlbl[301]->Caption().isEmpty())
                    rows << m->qvlbl[301]->Caption();
                return rows;
            };
            return {
                {"paid check", [](QWidget* w) { As<frmMDIPaymentManager>(w)->qvcbol[102]->setListIndex(1); },
                 [](QWidget* w) { As<frmMDIPaymentManager>(w)->qvcbol[102]->setListIndex(0); }, check},
                {"time sheet assistant", [](QWidget* w) { Choose(As<frmMDIPaymentManager>(w)->qvcbol[300], "Bob"); },
                 [](QWidget* w) { Choose(As<frmMDIPaymentManager>(w)->qvcbol[300], "Ann"); }, sheet},
                {"statement type", [](QWidget* w) { Choose(As<frmMDIPaymentManager>(w)->qvcbol[200], "Detailed"); },
                 [](QWidget* w) { Choose(As<frmMDIPaymentManager>(w)->qvcbol[200], "Summary"); },
                 [](QWidget* w) { return Rows(As<frmMDIPaymentManager>(w)->qvlv[200]); }},
                // The statement chooser refilled (after a check is posted or voided): an
                // entry it showed before stands for the list shown before.
                {"statement types",
                 [](QWidget* w) {
                     // No type chosen: the refill builds no statement.
                     auto* types = As<frmMDIPaymentManager>(w)->qvcbol[200];
                     types->setListIndex(-1);
                     types->AddItem("(shown before)");
                 },
                 [](QWidget* w) { As<frmMDIPaymentManager>(w)->UpdateFinancialStatements(); },
                 [](QWidget* w) {
                     const QvCboList3* types = As<frmMDIPaymentManager>(w)->qvcbol[200];
                     QStringList entries;
                     for (int i = 0; i < types->ListCount(); ++i)
                         entries << types->List(i);
                     return entries;
                 }},
                {"tax-form worksheet", [](QWidget* w) { Choose(As<frmMDIPaymentManager>(w)->qvcbol[200], "Summary"); },
                 [](QWidget* w) { Choose(As<frmMDIPaymentManager>(w)->qvcbol[200], "Form 941"); },
                 [](QWidget* w) { return Rows(As<frmMDIPaymentManager>(w)->qvlv[200]); }},
            };
        }
        if (form == "frmMDISchedule") {
            auto day = [](const QDate& d) {
                return [d](QWidget* w) { As<modSchedule::frmMDISchedule>(w)->calSchedule->setSelectedDate(d); };
            };
            auto rows = [](QWidget* w) { return Rows(As<modSchedule::frmMDISchedule>(w)->qvlv[100]); };
            return {
                {"past day", day(kToday.addDays(-2)), day(kToday.addDays(-1)), rows},
                {"today", day(kToday.addDays(-1)), day(kToday), rows},
                {"coming day", day(kToday), day(kToday.addDays(1)), rows},
            };
        }
        if (form == "frmScheduleForDay") {
            // The Day Schedule pop-up: its text, or nothing when it did not open.
            auto popup = [this](const QDate& d) {
                return [this, d](QWidget* w) {
                    w->setProperty("popupText", QString());
                    onModal([w](QDialog* dialog) {
                        if (auto* day = qobject_cast<frmScheduleForDay*>(dialog))
                            w->setProperty("popupText", day->Text());
                        return int(QDialog::Accepted);
                    });
                    modSchedule::ShowScheduleForDate(nullptr, "All Assistants",
                                                     vb::FormatDate(vb::Date::fromQDate(d), "m/d/yyyy"));
                    // A pop-up that did not open leaves its answer unused.
                    dropModalHandlers();
                };
            };
            return {{"day", popup(kToday.addDays(1)), popup(kToday), [](QWidget* w) {
                         const QString text = w->property("popupText").toString();
                         return text.isEmpty() ? QStringList() : QStringList{text};
                     }}};
        }
        if (form == "frmMDIRecruit") {
            auto choose = [](int index) {
                return
                    [index](QWidget* w) { As<modRecruiting::frmMDIRecruit>(w)->qvlstnochk[100]->setListIndex(index); };
            };
            return {{"contact", choose(1), choose(0), [](QWidget* w) {
                         const QString card = As<modRecruiting::frmMDIRecruit>(w)->qvtxtm[101]->Text();
                         return card.isEmpty() ? QStringList() : QStringList{card};
                     }}};
        }
        if (form == "frmMDIAssistantTimeSheet") {
            auto choose = [](const QString& name) {
                return [name](QWidget* w) { Choose(As<frmMDIAssistantTimeSheet>(w)->qvcbol, name); };
            };
            return {{"assistant", choose("Bob"), choose("Ann"),
                     [](QWidget* w) { return Rows(As<frmMDIAssistantTimeSheet>(w)->qvlv); }}};
        }
        return {};
    }

};

// A table the opening reads says so once, and every list shows what it shows
// with the table there or nothing; a table it does not read changes nothing.
TEST_P(UnreadTables, OpeningWithEachTableAwaySaysUnableToReadOnceOrShowsWhatItShows) {
    const QString aside = "Aside For The Test";
    // The first opening may file what a first visit files; the second shows
    // what every later one does.
    Open();
    msgBoxes.clear();
    const QStringList opened = Lists(Open().get());
    ASSERT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join("\n").toStdString();
    ASSERT_EQ(Differing(Lists(Open().get()), opened), "") << "two openings with every table there show the same";
    QStringList said;
    for (const QString& table : tables) {
        SCOPED_TRACE(("open with " + table + " away").toStdString());
        msgBoxes.clear();
        const qint64 before = Changes();
        Rename(table, aside);
        const QStringList shown = Lists(Open().get());
        EXPECT_EQ(Changes(), before);
        Rename(aside, table);
        EXPECT_LE(Unread(), 1) << msgBoxes.prompts().join("\n").toStdString();
        EXPECT_EQ(Others(), "");
        if (Unread() == 0) {
            EXPECT_EQ(Differing(shown, opened), "");
            continue;
        }
        said << table;
        if (shown != QStringList{kNotOpened}) {
            ASSERT_EQ(shown.size(), opened.size());
        }
        for (int i = 0; i < shown.size() && shown.size() == opened.size(); ++i)
            EXPECT_TRUE(shown[i] == opened[i] || IsEmptyList(shown[i]) || shown[i].startsWith(kGrid))
                << "expected " << opened[i].toStdString() << "\n   shown " << shown[i].toStdString();
        // Back: the next opening reads it, and says nothing.
        msgBoxes.clear();
        EXPECT_EQ(Differing(Lists(Open().get()), opened), "");
        EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join("\n").toStdString();
    }
    // Which tables the opening reads (said when away), for the test report.
    RecordProperty("SaidAtOpen", said.join(", ").toStdString());
}

TEST_P(UnreadTables, EachTableAwaySaysUnableToReadOnceOrChangesNothing) {
    const QString form = GetParam();
    const QString aside = "Aside For The Test";
    const QList<Reader> readers = ReadersOf(form);
    if (readers.isEmpty())
        GTEST_SKIP() << "no reading action";
    std::unique_ptr<QWidget> window = Open();
    if (auto* manager = qobject_cast<modShell::QvManagerWindow*>(window.get()))
        manager->resize(1000, 700);
    for (const Reader& reader : readers) {
        SCOPED_TRACE(reader.name.toStdString());
        msgBoxes.clear();
        reader.other(window.get());
        const QStringList other = reader.shown(window.get());
        reader.act(window.get());
        const QStringList expected = reader.shown(window.get());
        ASSERT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join("\n").toStdString();
        ASSERT_FALSE(expected.isEmpty());
        ASSERT_NE(other, expected) << "the other choice must show something else";
        for (const QString& table : tables) {
            SCOPED_TRACE((table + " away").toStdString());
            reader.other(window.get());
            msgBoxes.clear();
            const qint64 before = Changes();
            Rename(table, aside);
            reader.act(window.get());
            const QStringList shown = reader.shown(window.get());
            EXPECT_EQ(Changes(), before);
            Rename(aside, table);
            EXPECT_LE(Unread(), 1) << msgBoxes.prompts().join("\n").toStdString();
            EXPECT_EQ(Others(), "");
            if (Unread() == 0)
                EXPECT_EQ(shown.join("\n"), expected.join("\n"));
            else
                EXPECT_TRUE(shown.isEmpty()) << shown.join("\n").toStdString();
            // Back: the same action reads again, and says nothing.
            reader.other(window.get());
            msgBoxes.clear();
            reader.act(window.get());
            EXPECT_EQ(reader.shown(window.get()).join("\n"), expected.join("\n"));
            EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join("\n").toStdString();
        }
    }

}

INSTANTIATE_TEST_SUITE_P(Registered, UnreadTables, ::testing::ValuesIn(RegisteredNames()),
                         [](const ::testing::TestParamInfo<QString>& info) { return info.param.toStdString(); });

} // namespace
