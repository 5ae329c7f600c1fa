#pragma once
// A real mouse click in a line of text where the caret would fall at a position,
// on a check-box list's item, a date box filled in and a choice list's entry
// chosen by keys as a person does it.
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvdt3.h"
#include "platform/variant.h"

#include <QString>
#include <QTest>

#include <functional>
#include <vector>

class QAbstractButton;
class QLineEdit;
class QWidget;
class QvCboList3;
class QvDT3;
class QvLV3;
class QvListCheck3;

namespace quorvtest {

class ScriptedMsgBox;

// Clicks (or double-clicks) the field at the first point whose caret position is
// `position`, mid-height; false when no point of the field gives that position.
bool ClickAtCaret(QLineEdit* field, int position, bool twice = false);

// A real left click on an item of a check-box list, scrolled into view: in the
// middle of its check box, or on its text.
void ClickListItem(QvListCheck3* list, int item, bool onBox);

// A real left click in the middle of a report list's row (from 1), scrolled into view.
void ClickReportRow(QvLV3* list, int row);

// The choice list's entry of the text chosen as the keyboard chooses it: the
// box focused, Home, then Down until it shows; false, with a test failure,
// when it never does.
bool ChooseByKeys(QvCboList3* combo, const QString& text);

// An advanced search run as a person runs it in a schedule search pane (the
// Schedule Manager's or the assistant's, whose controls have the same
// numbers): Advanced clicked, the routine, the option and the assistant chosen
// by keys, the two dates set, then Go clicked. False when a choice was not made.
template <class Window>
bool RunAdvancedSearchByHand(Window& w, const QString& routine, const QString& option, const QString& assistant,
                             const vb::Date& start, const vb::Date& end) {
    QTest::mouseClick(w.qvcmd[303], Qt::LeftButton);
    const bool chosen = ChooseByKeys(w.qvcbol[300], routine) && ChooseByKeys(w.qvcbol[310], option) &&
                        ChooseByKeys(w.qvcbol[320], assistant);
    w.qvdt[300]->setValue(vb::Variant(start));
    w.qvdt[301]->setValue(vb::Variant(end));
    QTest::mouseClick(w.qvcmd[300], Qt::LeftButton);
    return chosen;
}

// A click inside part `part` of the date box's text (0 its first: the month, the
// hour...), then `typed` key by key to the widget with the focus, then Tab (or
// the key given) to end the typing. A test failure when the part is not there
// or the click does not select it; false then.
bool TypeIntoDateBox(QvDT3* box, int part, const QString& typed, Qt::Key endingKey = Qt::Key_Tab);

// A month typed into a month box from one of its parts, and what the window
// lists afterwards.
struct MonthTyped {
    int part;
    const char* typed;
    QString listed;
    bool refused;
};

// Each case typed in turn (TypeIntoDateBox): a refused month shows one box
// saying "Invalid month.", any other none, and `listed()` then gives the
// case's text.
void ExpectMonthsTyped(QvDT3* box, ScriptedMsgBox& boxes, const std::function<QString()>& listed,
                       const std::vector<MonthTyped>& cases);

// The texts of the list's first column, row by row, joined by commas: what a
// list of documents shows, for ExpectMonthsTyped.
QString FirstColumnText(QvLV3* list);

// The cases for a documents pane holding two documents, "Nov" of 11/5/2026 and
// "Oct" of 10/3/2025, searched by type and month: "25" in the year's part is
// 2025, a number in the month's part is that month.
const std::vector<MonthTyped>& DocumentMonthCases();

// Those two documents, of the type code `type` for All Assistants, written into
// `folder`; false when one cannot be written.
bool WriteDocumentMonths(const QString& folder, const QString& type);

// A manager's documents pane searched by month, as a person does it: the window
// shown and active, its pane button clicked, the search by type chosen by a click
// on its option, then DocumentMonthCases typed into `month` (ExpectMonthsTyped),
// `list`'s first column read after each.
void ExpectDocumentMonthsListed(QWidget* window, QWidget* paneButton, QAbstractButton* byType, QvDT3* month,
                                QvLV3* list, ScriptedMsgBox& boxes);

} // namespace quorvtest
