#include "schedule/scheduleforms.h"

#include "controls/qvcombo.h"
#include "controls/qvdt3.h"
#include "controls/qvlabel3.h"
#include "controls/qvlist3.h"
#include "controls/qvlv3.h"
#include "core/appoptions.h"
#include "core/dataops.h"
#include "core/sessionuser.h"
#include "core/ui/session.h"
#include "core/ui/listhelpers.h"
#include "core/ui/unreadmsg.h"
#include "core/ui/validationmsg.h"
#include "core/usermail.h"
#include "core/validation.h"
#include "core/errorlog.h"
#include "documents/ui/listadapters.h"
#include "model/employees/assistantrecords.h"
#include "model/schedule/dayviews.h"
#include "model/schedule/routinelibrary.h"
#include "model/schedule/scheduledocuments.h"
#include "model/schedule/schedulelistings.h"
#include "model/schedule/schedulesearch.h"
#include "platform/format.h"
#include "platform/msgbox.h"
#include "platform/ui/modal.h"

namespace modProbDomainScheduleRoutines {

namespace {

const QString kCrLf = QStringLiteral("\r\n");

ScheduleRoutineDialogs StandIns() {
    ScheduleRoutineDialogs d;
    d.routineEditor = [](const QString&, const QString&, QWidget*) {
        return RoutineEditorAnswer{QStringLiteral("Cancel"), QString()};
    };
    d.selectInstructionsAssistant = [](const QString&, QWidget*) {
        // The flag comes first and the response last in this struct, so the values cannot be
        // copied from the order used in modSchedule::AssistantChoice.
        return modMain::AssistantChoice{false, QString(), QStringLiteral("Cancel")};
    };
    return d;
}

// An index below 0 means nothing is selected and gives an empty string, so callers can test for
// blank text without asking the list for a row that does not exist.
QString ChoiceText(const QvCboList3& choice) {
    const int index = choice.ListIndex();
    return index < 0 ? QString() : choice.List(index);
}

void RefreshCaller(QWidget* caller) {
    // The main window is recognised by its object name, so renaming that object would send it down
    // the plain repaint path. Without a refreshScreen hook nothing is done for it.
    if (caller && SameText(caller->objectName(), QStringLiteral("frmMDIMain"))) {
        if (modMain::Services().refreshScreen)
            modMain::Services().refreshScreen();
    } else if (caller) {
        caller->repaint();
    }
}

// The caller is refreshed before the answer is looked at, so this happens after a cancelled editor
// too. Any response other than "OK" gives an empty name.
QString RunRoutineEditor(QWidget* caller, const QString& mode, const QString& routine) {
    const RoutineEditorAnswer answer = ScheduleDialogs().routineEditor(mode, routine, caller);
    RefreshCaller(caller);
    return SameText(answer.response, QStringLiteral("OK")) ? answer.name : QString();
}

// The routine and option checks both searches start with.
bool ChoicesAccepted(QWidget* window, QvCboList3& routine, QvCboList3& option) {
    const QString routineText = ChoiceText(routine);
    // The departure entry can stand in the routine list but is no routine to search for, so it is
    // refused like a blank choice.
    if (routine.ListIndex() < 0 || modValidation::IsBlank(routineText) || SameText(routineText, kDeparture)) {
        modValidation::ShowInvalidSelectionMsg(window, QStringLiteral("Routine"), &routine);
        return false;
    }
    if (option.ListIndex() < 0 || modValidation::IsBlank(ChoiceText(option))) {
        modValidation::ShowInvalidSelectionMsg(window, QStringLiteral("Option"), &option);
        return false;
    }
    return true;
}

// The message box is modal, so the focus is moved after it closes and the user lands on the picker
// to correct.
void RefuseDates(const QString& text, QWidget* focus) {
    vb::MsgBox(text, vb::vbOKOnly | vb::vbCritical);
    if (focus)
        focus->setFocus();
}

// Runs the scan into the list, then sets the caption.
void ListResults(QvLV3& results, QvLabel3& caption, const ScheduleSearch& search, const ScheduleViewer& viewer) {
    QvLV3ScheduleRows rows(results);
    bool read = true;
    int count = 0;
    {
        // The batch lives for this block alone and has ended before the caption is set or a
        // message box opens.
        QvLV3::RowBatch batch(results);
        count = RunScheduleSearchRows(rows, search, viewer, vb::Now(), &read);
    }
    // A search that could not be read found no count: the caption shows none.
    caption.setCaption(read ? SearchResultCaption(count) : QStringLiteral("Res&ults:"));
    if (!read)
        modValidation::ShowUnableToRead(QStringLiteral("schedule"), {"The routines searched for could not be   ",
                                                                     "read from your records."});
}

// The two pickers' dates; nothing when either holds no date.
std::optional<std::pair<vb::Date, vb::Date>> PickerDates(const QvDT3& start, const QvDT3& end) {
    // Both conversions share one try block: if either picker's value is no date, the exception is
    // logged and neither date is returned.
    try {
        return std::pair{vb::CDate(start.Value()), vb::CDate(end.Value())};
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
        return std::nullopt;
    }
}

// A template, because the list box and the combo list are filled through the same two calls.
// Clearing first makes the names replace the old entries instead of adding to them.
template <class L> void AddItems(L& list, const QStringList& items) {
    list.Clear();
    for (const QString& item : items)
        list.AddItem(item);
}

} // namespace

ScheduleRoutineDialogs& ScheduleDialogs() {
    static ScheduleRoutineDialogs dialogs = StandIns();
    return dialogs;
}

void ResetScheduleDialogs() {
    ScheduleDialogs() = StandIns();
}

// ---- Routine library choices ----

namespace {

// A choice list whose routines or categories the data file refused: said, and
// left empty rather than short.
void SayRoutineListUnread(QvCboList3& list) {
    // The list is emptied before the message opens, so a partial list is not on view behind it.
    list.Clear();
    modValidation::ShowUnableToRead(RoutineListsUnreadText());
}

} // namespace

void FillCategoryList(QvCboList3& list, const std::optional<QString>& firstItem, modDataOps::ListRead* read) {
    // A caller that asks how far the read got says so itself.
    modDataOps::ListRead own = modDataOps::ListRead::Complete;
    // The argument types select the window-free overload that returns the items, not this function
    // again. When the caller passes its own flag, own stays Complete and the message below is not
    // shown.
    const QStringList items = FillCategoryList(firstItem, read ? read : &own);
    modDataOps::FillListItems(list, items);
    // The first item alone, or with the categories read so far, is no list of the categories.
    if (read && *read != modDataOps::ListRead::Complete)
        list.Clear();
    if (own != modDataOps::ListRead::Complete)
        SayRoutineListUnread(list);
}

void FillCategoryRoutineList(QvCboList3& list, const QString& category) {
    modDataOps::ListRead read = modDataOps::ListRead::Complete;
    // An empty optional leaves the list untouched, while an empty list of items is still passed on
    // and replaces what was there.
    if (const std::optional<QStringList> items = FillCategoryRoutineList(category, &read))
        modDataOps::FillListItems(list, *items);
    // Tested after the fill, so entries from a read that stopped half way are removed again.
    if (read != modDataOps::ListRead::Complete)
        SayRoutineListUnread(list);
}

// This form neither clears the list nor shows a message after a failed read; a caller that needs
// to know must pass read and check it.
void FillCategoryRoutineList(QvListBase& list, const QString& category, modDataOps::ListRead* read) {
    if (const std::optional<QStringList> items = FillCategoryRoutineList(category, read))
        modDataOps::FillListItems(list, *items);
}

void FillRoutineList(QvCboList3& list, const std::optional<QString>& firstItem) {
    modDataOps::ListRead read = modDataOps::ListRead::Complete;
    const QStringList items = FillRoutineList(firstItem, &read);
    modDataOps::FillListItems(list, items);
    if (read != modDataOps::ListRead::Complete)
        SayRoutineListUnread(list);
}

// Whatever was read goes into the list, even from an incomplete read, and the caller judges it by
// the flag.
void FillRoutineList(QvListBase& list, const std::optional<QString>& firstItem, modDataOps::ListRead* read) {
    modDataOps::FillListItems(list, FillRoutineList(firstItem, read));
}

QString NewRoutine(QWidget* caller) {
    return RunRoutineEditor(caller, QStringLiteral("New"), QString());
}

QString EditRoutine(QWidget* caller, const QString& routine) {
    return RunRoutineEditor(caller, QStringLiteral("Edit"), routine);
}

// ---- Schedule search ----

QString RunScheduleSearch(QWidget* window, QvLV3& results, QvCboList3& routine, QvCboList3& option,
                          QvCboList3& assistant, QvDT3& start, QvDT3& end, QvLabel3& caption) {
    // The choices are checked before anything is written, which is what leaves the pickers
    // unchanged after a refusal.
    if (!ChoicesAccepted(window, routine, option))
        return QString();
    vb::Hourglass busy;
    const QString optionText = ChoiceText(option);
    const SearchRange range = QuickSearchRange(optionText, vb::Today());
    // The range goes into the pickers first and is read back from them below, so the search, the
    // returned state and a subtitle built later all use the same dates.
    start.setValue(vb::Variant(range.start));
    end.setValue(vb::Variant(range.end));
    try {
        // The quick search passes an empty assistant and false, where the advanced search passes
        // the chosen name and true.
        const ScheduleSearch search{ChoiceText(routine),   optionText, QString(), false, vb::CDate(start.Value()),
                                    vb::CDate(end.Value())};
        ListResults(results, caption, search, {modMain::gstrCurrentUser, modMain::gudtOptions.option_3});
    } catch (const std::exception& caught) {
        // An exception is logged and the state is still built, so an empty result from this
        // function means a refused choice and not a failed scan.
        modFileIO::LogCaught(caught);
    }
    return BuildSearchState(routine.ListIndex(), option.ListIndex(), assistant.ListIndex(), start.Value(), end.Value(),
                            ChoiceText(routine), ChoiceText(assistant));
}

QString RunAdvancedScheduleSearch(QWidget* window, QvLV3& results, QvCboList3& routine, QvCboList3& option,
                                  QvCboList3& assistant, QvDT3& start, QvDT3& end, QvLabel3& caption) {
    if (!ChoicesAccepted(window, routine, option))
        return QString();
    const QString assistantText = ChoiceText(assistant);
    // The assistant is required here, unlike in the quick search, because its name becomes part of
    // the search.
    if (assistant.ListIndex() < 0 || modValidation::IsBlank(assistantText)) {
        modValidation::ShowInvalidSelectionMsg(window, QStringLiteral("Assistant"), &assistant);
        assistant.setFocus();
        return QString();
    }
    const auto dates = PickerDates(start, end);
    // A picker without a date ends the search with no message; the conversion error has already
    // been logged.
    if (!dates)
        return QString();
    const auto [from, to] = *dates;
    const vb::Date today = vb::Today();
    const QString optionText = ChoiceText(option);
    // The difference is counted in days from start to end. From 3/10 to 3/8 gives -2 and is
    // refused; the same day twice gives 0 and passes.
    if (vb::DateDiff(QStringLiteral("d"), from, to) < 0) {
        RefuseDates(QStringLiteral("Invalid date selection.") + kCrLf + kCrLf +
                        QStringLiteral("Your start date is after your end date.   ") + kCrLf + kCrLf +
                        QStringLiteral("Select a date and try again.") + kCrLf + kCrLf,
                    &start);
        return QString();
    }
    // These two options look backwards, so an end date after today is refused, while today itself
    // gives 0 and passes. The start needs no test of its own, because it is already known not to
    // lie after the end.
    if ((SameText(optionText, kOptionIncomplete) || SameText(optionText, kOptionLastScheduled)) &&
        vb::DateDiff(QStringLiteral("d"), today, to) > 0) {
        RefuseDates(QStringLiteral("Invalid date selection.") + kCrLf + kCrLf +
                        QStringLiteral("To search your past schedule, your date selection   ") + kCrLf +
                        QStringLiteral("must start and end some time in the past.") + kCrLf + kCrLf +
                        QStringLiteral("Select a valid date range and try again.") + kCrLf + kCrLf,
                    &end);
        return QString();
    }
    // The mirror case looks forward: a start of yesterday gives -1 and is refused, today gives 0
    // and passes. The end cannot lie before the start, so testing the start is enough.
    if (SameText(optionText, kOptionNextScheduled) && vb::DateDiff(QStringLiteral("d"), today, from) < 0) {
        RefuseDates(QStringLiteral("Invalid selection.") + kCrLf + kCrLf +
                        QStringLiteral("To search your future schedule, your date selection   ") + kCrLf +
                        QStringLiteral("must be after today.") + kCrLf + kCrLf +
                        QStringLiteral("Select a different date and try again.") + kCrLf + kCrLf,
                    &start);
        return QString();
    }
    const QString state = BuildSearchState(routine.ListIndex(), option.ListIndex(), assistant.ListIndex(),
                                           start.Value(), end.Value(), ChoiceText(routine), assistantText);
    // The busy pointer begins after the last check, so none of the refusal messages appears under
    // it.
    vb::Hourglass busy;
    const ScheduleSearch search{ChoiceText(routine), optionText, assistantText, true, from, to};
    ListResults(results, caption, search, {modMain::gstrCurrentUser, modMain::gudtOptions.option_3});
    return state;
}

PaneSearchResult RunPaneSearch(QWidget* window, bool advanced, QvLV3& results, QvCboList3& routine, QvCboList3& option,
                               QvCboList3& assistant, QvDT3& start, QvDT3& end, QvLabel3& caption) {
    PaneSearchResult result;
    result.state = advanced ? RunAdvancedScheduleSearch(window, results, routine, option, assistant, start, end, caption)
                            : RunScheduleSearch(window, results, routine, option, assistant, start, end, caption);
    // An empty state is the sign of a refusal and leaves the subtitle unset, so the caller can
    // keep its old heading. The subtitle must be built after the search, because the quick search
    // has only then written its range into the pickers.
    if (!result.state.isEmpty())
        result.subtitle = BuildSearchReportSubtitle(routine, option, assistant, start, end, advanced);
    return result;
}

bool ChooseSavedSearch(const SavedSearch& saved, QvCboList3& routine, QvCboList3& option, QvCboList3& assistant) {
    // The option list never changes: its place is its name.
    const bool routineKept = modUI::ChooseKeptEntry(routine, saved.routine, saved.routineIndex, 0);
    // No name is passed for the option, so it is found by its index alone.
    const bool optionKept = modUI::ChooseKeptEntry(option, std::nullopt, saved.optionIndex, 0);
    const bool assistantKept = modUI::ChooseKeptEntry(assistant, saved.assistant, saved.assistantIndex, 0);
    // The three results are computed separately before they are combined. Joining the calls
    // directly with && would stop at the first missing entry and leave the later lists unset.
    return routineKept && optionKept && assistantKept;
}

void AdjustSearchDateRange(QvCboList3& option, QvDT3& start, QvDT3& end) {
    const auto dates = PickerDates(start, end);
    if (!dates)
        return;
    // No range in return means the present dates already suit the option, and the pickers are not
    // touched.
    if (const std::optional<SearchRange> range =
            AdjustedSearchRange(ChoiceText(option), dates->first, dates->second, vb::Now())) {
        start.setValue(vb::Variant(range->start));
        end.setValue(vb::Variant(range->end));
    }
}

QString BuildSearchReportSubtitle(QvCboList3& routine, QvCboList3& option, QvCboList3& assistant, QvDT3& start,
                                  QvDT3& end, bool advanced) {
    const QString assistantText = ChoiceText(assistant);
    QString email;
    // An address is looked up for a named assistant in an advanced search; the entry for anyone
    // and a blank choice keep an empty address.
    if (advanced && !SameText(assistantText, kAnyone) && !modValidation::IsBlank(assistantText))
        email = modUserMail::GetEmailForName(assistantText);
    // Pickers without dates yield two default-constructed dates, so the subtitle is still built.
    const auto dates = PickerDates(start, end).value_or(std::pair<vb::Date, vb::Date>());
    return BuildSearchReportSubtitle(routine.ListIndex(), ChoiceText(routine), ChoiceText(option), assistantText, email,
                                     dates.first, dates.second, advanced);
}

// ---- Listings ----

void FillMonthSchedule(QWidget* /*form*/, MonthScheduleSink& grid, const QString& assistant, const QString& date) {
    // A blank assistant or a text that is no date returns without a message and leaves the grid as
    // it stands.
    if (modValidation::IsBlank(assistant) || !vb::IsDate(date))
        return;
    vb::Hourglass busy;
    // The three-argument overload does the reading and reports failure by returning false.
    if (!FillMonthSchedule(grid, assistant, date))
        modValidation::ShowUnableToRead(QStringLiteral("schedule"),
                                        {"The schedule of the month could not", "be read from your records."});
}

namespace {
// The day's assistants, or nothing after saying the day could not be read.
std::optional<QStringList> ScheduledAssistantsOrSay(const QString& date) {
    // Both list overloads and the day instructions come through here, so a failed read gets the
    // same message everywhere. An empty list of names is a valid answer meaning nobody is
    // scheduled, distinct from the empty optional.
    bool read = true;
    const QStringList names = FillScheduledAssistantList(date, &read);
    if (!read) {
        modValidation::ShowUnableToRead(DayScheduleUnreadText());
        return std::nullopt;
    }
    return names;
}
} // namespace

bool FillScheduledAssistantList(QvListBase& list, const QString& date) {
    const std::optional<QStringList> names = ScheduledAssistantsOrSay(date);
    // The list is replaced after a successful read only; after a failed one it keeps its old
    // entries. A day with nobody scheduled empties the list and still returns true.
    if (names)
        AddItems(list, *names);
    return names.has_value();
}

bool FillScheduledAssistantList(QvCboList3& list, const QString& date) {
    const std::optional<QStringList> names = ScheduledAssistantsOrSay(date);
    if (names)
        AddItems(list, *names);
    return names.has_value();
}

bool FillDayRoutineList(QvLV3& list, const QString& date, const QString& assistant, bool includeDeparture) {
    bool read = true;
    // Each row is added at the position after the last one: with two rows present the next goes in
    // at 3. Nothing is cleared first, so rows already in the list stay above the new ones.
    for (const ScheduleGroup& g : DayRoutinesForPlanning(date, assistant, includeDeparture, &read))
        list.AddEntry(g.Time, list.ListItemsCount() + 1, {g.Routine, g.Assistant});
    // Rows count from 1 in this control, whereas the list box overload below selects its first
    // entry with 0.
    if (list.ListItemsCount() > 0)
        list.setListIndex(1);
    return read;
}

void FillDayRoutineList(QvListBase& list, const QString& date, const QString& assistant, bool includeDeparture) {
    // No read flag is passed and nothing is returned, so a caller that must tell an unread day
    // from an empty one needs the rows form.
    for (const ScheduleGroup& g : DayRoutinesForPlanning(date, assistant, includeDeparture))
        list.AddItem(DayRoutineItem(g));
    if (list.ListCount() > 0)
        list.setListIndex(0);
}

// ---- Documents ----

void ShowDayInstructions(QWidget* form, const vb::Variant& date) {
    QString dateText;
    try {
        // A value that cannot be turned into text is logged and ends the command before any
        // schedule is read.
        dateText = vb::CStr(date);
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
        return;
    }
    QString assistant;
    // An ordinary user with option_1 off gets their own page without the schedule being consulted.
    // Master, or anyone with option_1 on, goes on to the assistants scheduled that day.
    if (!SameText(modMain::gstrCurrentUser, QStringLiteral("Master")) && !modMain::gudtOptions.option_1) {
        assistant = modMain::gstrCurrentUser;
    } else {
        std::optional<QStringList> read;
        {
            // The inner block ends the busy pointer before the selection dialog can open.
            vb::Hourglass busy;
            read = ScheduledAssistantsOrSay(dateText);
        }
        // Whose instructions the day holds is not known: none are written.
        if (!read)
            return;
        const QStringList& scheduled = *read;
        modMain::AssistantChoice choice;
        // The number of names decides: none gives the page for all assistants, one gives that
        // assistant, and three, for example, opens the dialog. The first two fill in "OK"
        // themselves so that the test below treats all cases alike.
        if (scheduled.isEmpty()) {
            choice = {true, kAllAssistants, QStringLiteral("OK")};
        } else if (scheduled.size() == 1) {
            choice = {true, scheduled.first(), QStringLiteral("OK")};
        } else {
            choice = ScheduleDialogs().selectInstructionsAssistant(dateText, form);
            if (form)
                form->repaint();
        }
        // A cancelled dialog or a blank name ends the command with no page written.
        if (!SameText(choice.response, QStringLiteral("OK")) || modValidation::IsBlank(choice.assistant))
            return;
        assistant = choice.assistant;
    }
    vb::Hourglass busy;
    WriteDayInstructions(dateText, assistant);
}

void ShowDayInstructions(QWidget* form, QvDT3& date) {
    ShowDayInstructions(form, date.Value());
}

QString BuildMonthlyScheduleHtml(const QString& code, const QString& assistantText, const QString& date,
                                 const MonthScheduleSink& grid, const QvCboList3& assistant, const QvDT3& month) {
    MonthlyScheduleChoice choice{assistant.ListIndex(), ChoiceText(assistant), QString()};
    // Index 0 and the -1 of an empty selection get no address; index 2, for example, has its name
    // looked up.
    if (choice.index >= 1)
        choice.email = modUserMail::GetEmailForName(choice.text);
    QString monthText;
    try {
        monthText = vb::FormatDate(vb::CDate(month.Value()), QStringLiteral("m/d/yyyy"));
    } catch (const std::exception& caught) {
        // A month picker without a date is logged and leaves monthText empty, and the page is
        // still built.
        modFileIO::LogCaught(caught);
    }
    // The argument types lead to the window-free overload, which receives the grid as finished
    // table rows and needs no control.
    return BuildMonthlyScheduleHtml(code, assistantText, date, grid.OutputHTMLTableRows(), choice, monthText);
}

} // namespace modProbDomainScheduleRoutines
