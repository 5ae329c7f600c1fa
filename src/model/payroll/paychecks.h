#pragma once
// The window-free side of the pay check commands: the unpaid span of an
// assistant's time sheet, the pay period of each preset, the filed checks'
// lines, what each command refuses in each state of the shown check, and paying
// and voiding a check, each in one transaction.
#include "core/dataops.h"
#include "platform/currency.h"
#include "platform/vbdate.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

class clsTransaction;

namespace modProbDomainFinancial {

// The earliest day of an unpaid entry of the assistant before today (today
// when none lies before it), as "m/d/yyyy", and the latest after the inception date
// (the inception date itself when none lies after it); "" when the lookup fails.
QString GetEarliestUnpaidDate(const QString& assistant, vb::Date today);
QString GetLatestUnpaidDate(const QString& assistant, const QString& inceptionDate);

// The texts a preset gives the period pickers; a missing one leaves its picker alone.
struct PresetPeriod {
    std::optional<QString> start;
    std::optional<QString> end;
};
PresetPeriod PeriodOfPreset(const QString& preset, const QString& assistant, const modUI::PayCalendar& calendar,
                            const QDateTime& now, const QString& inceptionDate);

// One line per Payment Journal row, newest first (equal dates by descending id):
// check number, date, net pay as currency and payee, each followed by a blank but the last.
// With ids, the rows' ids in the same order (a line whose number could not be
// read still names its row).
QStringList CheckListLines(std::vector<int32_t>* ids = nullptr);
// The line of a check as that list writes it.
QString CheckListLine(const QString& checkNumber, const QString& date, vb::Currency netPay, const QString& payee);

// The commands on the shown check and what each refuses.
enum class CheckCommand { Pay, Void, AddSupplementalPay, OpenStub };
struct CheckState {
    bool paid = false;
    bool isVoid = false;
    bool payeeBlank = true;
    vb::Currency grossPay;
};
// The refusal message of a command in a state; nothing when the command may run.
std::optional<QString> CheckCommandRefusal(CheckCommand command, const CheckState& state);
// The error (stop icon) refusals, as against the warnings.
bool IsCheckRefusalError(const QString& message);

// The check number as a whole number in range, or nothing.
std::optional<int32_t> CheckNumberOf(const QString& text);
// No Payment Journal row has the number (voided rows count); false when the lookup fails.
bool IsCheckNumberFree(int32_t number);

// Posts the computed check and, when its hours came from the time sheet, marks
// exactly the entries it was computed from paid on the posting day by this check
// (PaymentId), all in one transaction. Nothing is posted, and the check must be
// computed again, when what it was computed from no longer holds: the payee's
// unpaid entries of the period are no longer those (one added, removed, paid
// elsewhere or changed): TimeSheetChanged; the payee's valid checks of the year are
// no longer those (another copy of the program posted one, and maybe voided others):
// YearToDateChanged; one or more of them were voided and none posted: YearToDateVoided;
// the check was computed in an earlier year than the one it would be paid in:
// YearChanged. NotPosted, with nothing changed, when anything else fails (a number in
// use, a check that was not computed, a failed read or write).
enum class PostOutcome { Posted, NotPosted, TimeSheetChanged, YearToDateChanged, YearToDateVoided, YearChanged };
PostOutcome PostPayment(clsTransaction& transaction);

// Voids the check of that number: its row is marked void and the entries it paid
// (their PaymentId) become unpaid again, in one transaction. Entries paid before
// entries recorded their check (no PaymentId) are found by payee, period and
// posting day, and keep their payment when another valid check of that day also
// covers them. False, with nothing changed, when the row is missing or a write fails.
bool VoidPayment(int32_t checkNumber);

// The messages of the commands, exactly.
QString PayFailedMessage();
QString VoidFailedMessage();
// Paying found the time sheet changed since the check was computed.
QString TimeSheetChangedMessage();
// Paying found what the check was computed from changed (TimeSheetChanged,
// YearToDateChanged, YearToDateVoided, YearChanged): the message that tells the check was computed
// again; none for the other outcomes.
std::optional<QString> ComputedAgainMessage(PostOutcome outcome);

} // namespace modProbDomainFinancial
