#pragma once
// The reading actions of the program's registered windows, for the tests that
// walk the whole registry with something of the file damaged: what the user
// does in a window after it opened (choosing an assistant, a day, a contact, a
// statement type, a paid check, an evaluation factor, a category, a routine, a
// worksheet or a journal entry, and the dialogs a command fills with one entry
// of the file), and what the user then sees of its result. The data file holds
// what these actions read: categories, preferred schedules, evaluation factors,
// worksheets. The windows an assistant sees run in her session as well as in
// the Master's ("frmName as Ann").
#include "registrywalk.h"

#include "assistant/frmfillin.h"
#include "assistant/frmmdiassistantchecklist.h"
#include "assistant/frmmdiassistantcontact.h"
#include "assistant/frmmdiassistantschedule.h"
#include "assistant/frmtimesheetentry.h"
#include "assistant/frmtimesheetentrydetails.h"
#include "controls/qvchoice.h"
#include "controls/qvdt3.h"
#include "employees/frmassistantinformationeditor.h"
#include "employees/frmevaluation.h"
#include "employees/frmmdiemployees.h"
#include "model/routines/worksheetgrid.h"
#include "model/routines/worksheetstore.h"
#include "payroll/frmbackuppayroll.h"
#include "payroll/frmselectsupplementalwage.h"
#include "payroll/frmtransdetails.h"
#include "payroll/paycheck/aopaycheck.h"
#include "recruiting/contacts/frmcontacteditor.h"
#include "routines/frmmdiroutinemanager.h"
#include "routines/frmroutineeditor.h"
#include "routines/frmroutinejournalentrydetails.h"
#include "routines/frmroutinejournalentryedit.h"
#include "routines/worksheet_grid/aowrksht.h"
#include "schedule/frmassistantselector.h"
#include "schedule/frmselector.h"
#include "schedule/frmtimespan.h"
#include "shell/frmuserinfo.h"
#include "sessionguard.h"

#include <QLabel>

namespace registrywalk {

// What the Personal & Payroll card shows: its labels, notes and ticked taxes
// that are not blank.
inline QStringList Card(IAssistantPanelHost& host) {
    QStringList card;
    for (int i : {100, 102, 103, 104, 106})
        card << host.PanelLabel(i)->Caption();
    card << host.PanelNotes()->Text();
    const QvListCheck3* taxes = host.PanelTaxes();
    for (int i = 0; i < taxes->ListCount(); ++i)
        if (taxes->Selected(i))
            card << taxes->List(i);
    card.removeAll(QString());
    return card;
}

inline QStringList Text(const QString& text) {
    return text.isEmpty() ? QStringList() : QStringList{text};
}

// The dates two pickers show; none for a blank one.
inline QStringList Dates(const QvDT3* from, const QvDT3* to) {
    QStringList dates;
    for (const QvDT3* picker : {from, to})
        if (const vb::Variant v = picker->Value(); !v.isNull())
            dates << vb::FormatDate(vb::CDate(v), "m/d/yyyy");
    return dates;
}

// What a pay check shows of its payee, dates, amounts and stamps; nothing for a blank check.
inline QStringList CheckShown(const aoPayCheck* check) {
    if (check->Payee().isEmpty())
        return {};
    QStringList shown{check->Payee()};
    for (int i = 2; i <= 11; ++i)
        if (i != 6 && i != 7)
            shown << check->lbl(i)->text().trimmed();
    if (!check->img(0)->isHidden())
        shown << "PAID";
    if (!check->img(1)->isHidden())
        shown << "VOID";
    return shown;
}

// The windows an assistant sees in her own workspace.
inline const QStringList kAssistantWindows = {"frmMDIAssistantChecklist", "frmMDIAssistantSchedule",
                                       "frmMDIAssistantTimeSheet", "frmMDIAssistantContact",
                                       "frmMDIAssistantDocuments", "frmWriteMemo"};

// A reading action of a window: `other` shows something else first (with
// every table there), `act` is what the user does, `shown` what the user then
// sees of its result ("" or no rows when nothing is shown). With `parts` the
// result is a fixed row of parts read from different tables: each part that
// could not be read shows nothing, the others what they show.
struct Reader {
    QString name;
    std::function<void(QWidget*)> other;
    std::function<void(QWidget*)> act;
    std::function<QStringList(QWidget*)> shown;
    bool parts = false;
};

// A session's window: "frmName" as the Master opens it, "frmName as Ann" in
// an assistant's session.
inline const QString kAs = " as ";

class ReadingWalk : public RegistryWalk {
protected:
    QString Form() const override { return GetParam().section(kAs, 0, 0); }
    QString User() const override { return GetParam().contains(kAs) ? GetParam().section(kAs, 1) : "Master"; }
    void AddRows() override {
        // Two categories, a preferred schedule each, factors, the cards' own lines.
        db->Execute("INSERT INTO [Routine Categories] ([name]) VALUES ('Meals'), ('Outdoors')");
        db->Execute("UPDATE [Routines] SET [category] = 'Meals|' WHERE [name] IN ('Breakfast', 'Lunch')");
        db->Execute("UPDATE [Routines] SET [category] = 'Outdoors|' WHERE [name] = 'Walk'");
        db->Execute("INSERT INTO [Evaluations] ([F1], [f2], [Index]) VALUES ('Punctuality', 'Arrives on time.', 0), "
                    "('Care', 'Works gently.', 1), ('Employee Comments', NULL, 2), ('Employer Signature', NULL, 3), "
                    "('Employee Signature', NULL, 4)");
        db->Execute("INSERT INTO [Default Routines] ([Name], [Routines]) VALUES ('Ann', ?), ('Bob', ?)",
                    {G("8:00 AM", "Breakfast", "Ann"), G("9:00 AM", "Walk", "Bob") + G("12:00 PM", "Lunch", "Bob")});
        // Ann's visits with their rates and amounts, as a log-off stores them; the
        // first paid.
        db->Execute("UPDATE [Work Journal] SET [regrate] = ?, [otrate] = ?, [Amount] = ? WHERE [name] = 'Ann'",
                    {Cents(1250), Cents(1875), Cents(5000)});
        db->Execute("UPDATE [Work Journal] SET [PaidFor] = ?, [PaymentDate] = ? WHERE [ID] = (SELECT min([ID]) FROM "
                    "[Work Journal] WHERE [name] = 'Ann')",
                    {true, vb::DateValue("3/8/24")});
        db->Execute("UPDATE [Assistants] SET [first_name] = [name], [last_name] = 'Doe', [annotations] = 'Notes of ' || "
                    "[name], [country] = 'United States', [social_security_number] = '123-45-0' || rowid");
    }
    void SessionOpened() override {
        modMain::gstrCurrentUser = User();
        // An assistant may see the others' files, her own notes and the others' schedules.
        modMain::gudtOptions.option_5 = true;
        modMain::gudtOptions.option_6 = true;
        // Two worksheets, the second with a visit on Monday.
        modWorksheetGrid::WorksheetGridModel empty;
        modWorksheets::WeekStrings days;
        for (int d = 0; d < 7; ++d)
            days[size_t(d)] = empty.DayString(d);
        ASSERT_EQ(modWorksheets::WriteWorksheet("Alpha", days, true), std::nullopt);
        days[1] = "Start Time|Space1|8:00 AM|Start Time1|Add visit...|Add Visit1|";
        ASSERT_EQ(modWorksheets::WriteWorksheet("Beta", days, true), std::nullopt);
    }
    // The id of an assistant's first row of a table.
    QString IdOf(const QString& table, const QString& column, const QString& name) {
        return vb::TextOf(quorvtest::SessionDb().Scalar(
            "SELECT min([id]) FROM [" + table + "] WHERE [" + column + "] = ? COLLATE NOCASE", {name}));
    }

    QList<Reader> ReadersOf(const QString& form, const QString& user) {
        using modPaymentManager::frmMDIPaymentManager;
        if (form == "frmMDIPaymentManager") {
            auto check = [](QWidget* w) { return CheckShown(As<frmMDIPaymentManager>(w)->qvPayCheck); };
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
            // An assistant who may see every time sheet (as the fixture lets her) chooses as the Master does.
            auto choose = [](const QString& name) {
                return [name](QWidget* w) { Choose(As<frmMDIAssistantTimeSheet>(w)->qvcbol, name); };
            };
            return {{"assistant", choose("Bob"), choose("Ann"),
                     [](QWidget* w) { return Rows(As<frmMDIAssistantTimeSheet>(w)->qvlv); }}};
        }
        if (form == "frmMDIAssistantContact") {
            using W = frmMDIAssistantContact;
            auto choose = [](const QString& name) { return [name](QWidget* w) { Choose(As<W>(w)->qvcbol, name); }; };
            return {{"assistant", choose("Bob"), choose("Ann"), [](QWidget* w) { return Card(*As<W>(w)); }}};
        }
        if (form == "frmMDIEmployees") {
            using W = modEmployees::frmMDIEmployees;
            auto choose = [](const QString& name) {
                return [name](QWidget* w) { Choose(As<W>(w)->qvcbol[100], name); };
            };
            auto factor = [](int index) { return [index](QWidget* w) { As<W>(w)->qvlstchk[300]->setListIndex(index); }; };
            // The Taxes item chosen on the card shows its details.
            auto tax = [](const QString& name) {
                return [name](QWidget* w) {
                    QvListCheck3* taxes = As<W>(w)->qvlstchk[100];
                    Choose(taxes, name);
                    emit taxes->LockedClick();
                };
            };
            // The automatic evaluation over every visit of the file.
            auto evaluate = [](const QString& name) {
                return [name](QWidget* w) {
                    auto* e = As<W>(w);
                    e->qvdt[302]->setValue(vb::Variant(vb::DateSerial(2024, 1, 1)));
                    e->qvdt[303]->setValue(vb::Variant(vb::Date::fromQDate(kToday.addDays(1))));
                    Choose(e->qvcbol[302], name);
                };
            };
            return {
                {"assistant", choose("Bob"), choose("Ann"), [](QWidget* w) { return Card(*As<W>(w)); }},
                {"automatic evaluation", evaluate("Bob"), evaluate("Ann"),
                 [](QWidget* w) { return Rows(As<W>(w)->qvlv[300]); }},
                {"tax", tax("Medicare"), tax("FIT"),
                 [](QWidget* w) { return Text(As<W>(w)->qvlbl[104]->Caption()); }},
                {"evaluation factor", factor(1), factor(0),
                 [](QWidget* w) { return Text(As<W>(w)->qvtxtm[300]->Text()); }},
            };
        }
        if (form == "frmSelectSupplementalWage") {
            using W = frmSelectSupplementalWage;
            auto payee = [](const QString& name) { return [name](QWidget* w) { As<W>(w)->InitForm(name); }; };
            // The payee's withholdings the payment carries: the entry's third field.
            return {{"payee", payee("Nobody"), payee("Ann"),
                     [](QWidget* w) { return Text(As<W>(w)->GetTaxString().section('\'', 2, 2)); }}};
        }
        if (form == "frmUserInfo") {
            using W = frmUserInfo;
            // An option ticked, then Cancel: the stored options again.
            return {{"options on leaving",
                     [](QWidget* w) {
                         QvChk3* recall = As<W>(w)->qvchk[17];
                         recall->setValue(!recall->Value());
                     },
                     [](QWidget* w) { As<W>(w)->ClickCancel(); },
                     [](QWidget*) { return QStringList{modMain::gAppOptions.GetMemoFieldData()}; }}};
        }
        if (form == "frmContactEditor") {
            // The editor filled for another contact, then for Carla's.
            using W = frmContactEditor;
            auto edit = [this](const QString& first) {
                const long id = IdOf("Contacts", "first_name", first).toLong();
                return [id](QWidget* w) { As<W>(w)->InitForm("Edit", id); };
            };
            return {{"contact", edit("Evan"), edit("Carla"), [](QWidget* w) {
                         const W* editor = As<W>(w);
                         QStringList shown;
                         for (const auto& [i, box] : editor->qvtxt)
                             shown += Text(box->Text());
                         return shown + Text(editor->qvtxtm.at(100)->Text());
                     }}};
        }
        if (form == "frmAssistantInformationEditor") {
            // The Employee Editor filled for Bob, then for Ann: her boxes, ticked
            // taxes and the details of the current one.
            using W = frmAssistantInformationEditor;
            auto edit = [](const QString& name) { return [name](QWidget* w) { As<W>(w)->InitForm("Edit", name); }; };
            return {{"assistant", edit("Bob"), edit("Ann"), [](QWidget* w) {
                         const W* editor = As<W>(w);
                         QStringList shown;
                         for (const auto& [i, box] : editor->qvtxt)
                             shown += Text(box->Text());
                         shown += Text(editor->qvtxtm.at(100)->Text());
                         const QvListCheck3* taxes = editor->qvlstchk.at(100);
                         for (int i = 0; i < taxes->ListCount(); ++i)
                             if (taxes->Selected(i))
                                 shown << taxes->List(i);
                         return shown + Text(editor->qvlbl.at(0)->Caption());
                     }}};
        }
        if (form == "frmAssistantSelector") {
            // Whose instructions a day holds: a day without a plan, then today's.
            auto day = [](int offset) {
                return [offset](QWidget* w) {
                    As<frmAssistantSelector>(w)->InitForMode(
                        "Instructions", vb::FormatDate(vb::Date::fromQDate(kToday.addDays(offset)), "m/d/yyyy"));
                };
            };
            return {{"instructions day", day(2), day(0),
                     [](QWidget* w) { return Entries(As<frmAssistantSelector>(w)->listChange); }}};
        }
        if (form == "frmBackupPayroll") {
            auto preset = [](const QString& name) {
                return [name](QWidget* w) { Choose(As<frmBackupPayroll>(w)->qvcbol, name); };
            };
            return {{"pay period", preset("Last Month"), preset("This Pay Period"), [](QWidget* w) {
                         return Dates(As<frmBackupPayroll>(w)->qvdt[0], As<frmBackupPayroll>(w)->qvdt[1]);
                     }}};
        }
        if (form == "frmTimeSpan") {
            auto preset = [](const QString& name) {
                return [name](QWidget* w) { Choose(As<frmTimeSpan>(w)->qvcbol[1], name); };
            };
            return {{"pay period", preset("This Month"), preset("Next Pay Period"),
                     [](QWidget* w) { return Dates(As<frmTimeSpan>(w)->dt[0], As<frmTimeSpan>(w)->dt[1]); }}};
        }
        if (form == "frmRoutineEditor") {
            // A routine edited in the window used before for another: its name,
            // description and categories, and the categories to choose from.
            auto edit = [](const QString& name) {
                return [name](QWidget* w) { As<frmRoutineEditor>(w)->InitForm("Edit", name); };
            };
            return {{"routine", edit("Breakfast"), edit("Walk"),
                     [](QWidget* w) {
                         auto* editor = As<frmRoutineEditor>(w);
                         return QStringList{editor->qvtxt[0]->Text(), editor->qvtxtm[0]->Text(),
                                            editor->qvtxtm[1]->Text(), Entries(editor->qvcbol).join('/')};
                     },
                     true}};
        }
        if (form == "frmTimeSheetEntry") {
            auto entry = [this](const QString& name) {
                const QString id = IdOf("Work Journal", "name", name);
                return [id](QWidget* w) { As<frmTimeSheetEntry>(w)->InitForm(id); };
            };
            return {{"entry", entry("Bob"), entry("Ann"), [](QWidget* w) {
                         auto* editor = As<frmTimeSheetEntry>(w);
                         QStringList shown = Text(editor->qvlbl[4]->Caption());
                         for (const auto& [i, box] : editor->qvtxt)
                             shown += Text(box->Text());
                         for (const auto& [i, picker] : editor->qvdt)
                             if (const vb::Variant v = picker->Value(); !v.isNull())
                                 shown << QString::number(i) + "=" + vb::TextOf(v);
                         return shown;
                     }}};
        }
        if (form == "frmSelector") {
            auto category = [](const QString& name) {
                return [name](QWidget* w) { Choose(As<frmSelector>(w)->qvcbol[0], name); };
            };
            return {
                {"category", category("Master List"), category("Meals"),
                 [](QWidget* w) { return Entries(As<frmSelector>(w)->qvlst[0]); }},
                // Another routine of the whole list, then Walk.
                {"routine",
                 [](QWidget* w) {
                     auto* selector = As<frmSelector>(w);
                     Choose(selector->qvcbol[0], "Master List");
                     Choose(selector->qvlst[0], "Lunch");
                 },
                 [](QWidget* w) { Choose(As<frmSelector>(w)->qvlst[0], "Walk"); },
                 [](QWidget* w) { return Text(As<frmSelector>(w)->txt->Text()); }},
            };
        }
        if (form == "frmEvaluation") {
            // The wizard's steps of two ticked factors, each showing its guidelines.
            auto step = [](int index) {
                return [index](QWidget* w) {
                    auto* wizard = As<frmEvaluation>(w);
                    if (wizard->qvlst->ListCount() == 0) {
                        QvListCheck3 factors;
                        for (const QString& name : {QString("Punctuality"), QString("Care")}) {
                            factors.AddItem(name);
                            factors.setSelected(factors.ListCount() - 1, true);
                        }
                        wizard->LoadFactors(factors);
                    }
                    wizard->SelectStep(index);
                };
            };
            return {{"factor", step(2), step(1), [](QWidget* w) { return Text(As<frmEvaluation>(w)->qvtxtm[0]->Text()); }}};
        }
        if (form == "frmMDIAssistantChecklist") {
            // The Master has no routines of her own to check.
            if (user == "Master")
                return {};
            using W = frmMDIAssistantChecklist;
            // The list, and the instructions of its first item from the routine library.
            return {{"category", [](QWidget* w) { Choose(As<W>(w)->qvcbol, "Meals"); },
                     [](QWidget* w) { Choose(As<W>(w)->qvcbol, "All Categories"); },
                     [](QWidget* w) {
                         const QStringList items = Entries(As<W>(w)->qvlstchk);
                         const QString text = As<W>(w)->qvtxtm->Text();
                         return items.isEmpty() && text.isEmpty() ? QStringList() : QStringList{items.join('/'), text};
                     },
                     true}};
        }
        if (form == "frmMDIAssistantSchedule") {
            using W = frmMDIAssistantSchedule;
            auto day = [](const QDate& d) { return [d](QWidget* w) { As<W>(w)->SetCalendarDate(d); }; };
            auto rows = [](QWidget* w) { return Rows(As<W>(w)->qvlv[100]); };
            return {
                {"past day", day(kToday.addDays(-2)), day(kToday.addDays(-1)), rows},
                {"coming day", day(kToday), day(kToday.addDays(1)), rows},
            };
        }
        if (form == "frmMDIRoutineManager") {
            using W = modRoutines::frmMDIRoutineManager;
            auto combo = [](int index, const QString& text) {
                return [index, text](QWidget* w) { Choose(As<W>(w)->qvcbol[index], text); };
            };
            auto list = [](int index, const QString& text) {
                return [index, text](QWidget* w) { Choose(As<W>(w)->qvlst[index], text); };
            };
            auto monday = [](QWidget* w) {
                const auto* grid = qobject_cast<aoWrkSht*>(As<W>(w)->qvWrkSht);
                QStringList rows;
                for (int i = 1; i <= grid->Model().RowCount(1); ++i)
                    rows << grid->Model().Row(1, i).text;
                return rows;
            };
            return {
                {"routine", list(100, "Lunch"), list(100, "Breakfast"),
                 [](QWidget* w) { return Text(As<W>(w)->qvtxtm[100]->Text()); }},
                {"category", combo(200, "Outdoors"), combo(200, "Meals"),
                 [](QWidget* w) { return Entries(As<W>(w)->qvlst[200]); }},
                // The schedule (from the preferred schedules) and its first routine's
                // instructions (from the routine library).
                {"preferred schedule", combo(300, "Ann"), combo(300, "Bob"),
                 [](QWidget* w) {
                     const QStringList items = Entries(As<W>(w)->qvlst[300]);
                     const QString text = As<W>(w)->qvtxtm[300]->Text();
                     return items.isEmpty() && text.isEmpty() ? QStringList() : QStringList{items.join('/'), text};
                 },
                 true},
                {"worksheet", combo(400, "Alpha"), combo(400, "Beta"), monday},
                // This month's entries: Bob's of yesterday, then Ann's two.
                {"journal",
                 [combo](QWidget* w) {
                     combo(601, "This Month")(w);
                     combo(600, "Bob")(w);
                 },
                 combo(600, "Ann"), [](QWidget* w) { return Rows(As<W>(w)->qvlv[600]); }},
            };
        }
        // The dialogs a command fills after they opened, each for one entry of the file.
        if (form == "frmFillIn") {
            // The other assistant's routines of today, to fill in for.
            auto fill = [](const QString& name) {
                return [name](QWidget* w) { As<frmFillIn>(w)->InitForm(name, "3/13/24"); };
            };
            return {{"day", fill("Ann"), fill("Bob"), [](QWidget* w) { return Entries(As<frmFillIn>(w)->qvlstchk); }}};
        }
        if (form == "frmTransDetails") {
            using W = frmTransDetails;
            auto check = [this](const QString& payee) {
                const long id = IdOf("Payment Journal", "Payee", payee).toLong();
                return [id](QWidget* w) { As<W>(w)->InitForm(id); };
            };
            return {{"paid check", check("Bob"), check("Ann"), [](QWidget* w) {
                         const W* viewer = As<W>(w);
                         // The total line without an amount is the viewer's blank state.
                         QStringList shown = Rows(viewer->qvlv);
                         if (viewer->qvlbl->Caption() != "Total:")
                             shown << viewer->qvlbl->Caption();
                         return shown + CheckShown(viewer->qvPayCheck);
                     }}};
        }
        if (form == "frmTimeSheetEntryDetails") {
            auto entry = [this](const QString& name) {
                const QString id = IdOf("Work Journal", "name", name);
                return [id](QWidget* w) { As<frmTimeSheetEntryDetails>(w)->InitForm(id); };
            };
            return {{"entry", entry("Bob"), entry("Ann"),
                     [](QWidget* w) { return Text(As<frmTimeSheetEntryDetails>(w)->qvlbl->Caption()); }}};
        }
        if (form == "frmRoutineJournalEntryDetails") {
            using W = frmRoutineJournalEntryDetails;
            auto entry = [this](const QString& name) {
                const QString key = "|" + IdOf("Work Journal", "name", name);
                return [key](QWidget* w) { As<W>(w)->InitForm(key); };
            };
            return {{"entry", entry("Bob"), entry("Ann"),
                     [](QWidget* w) { return Text(As<W>(w)->qvlbl[0]->Caption()) + Entries(As<W>(w)->qvlst); }}};
        }
        if (form == "frmRoutineJournalEntryEdit") {
            using W = frmRoutineJournalEntryEdit;
            auto entry = [this](const QString& name) {
                const QString key = "|" + IdOf("Work Journal", "name", name);
                return [key](QWidget* w) { As<W>(w)->InitForm(key); };
            };
            return {{"entry", entry("Bob"), entry("Ann"), [](QWidget* w) {
                         const W* editor = As<W>(w);
                         QStringList shown = Text(editor->qvlbl.at(4)->Caption()) + Entries(editor->qvcbol);
                         for (const auto& [i, box] : editor->qvtxt)
                             shown += Text(box->Text());
                         return shown;
                     }}};
        }
        return {};
    }
};

inline std::vector<QString> AssistantRuns() {
    std::vector<QString> runs;
    for (const QString& name : kAssistantWindows)
        runs.push_back(name + kAs + "Ann");
    return runs;
}

} // namespace registrywalk
