// Every list with columns of every window of a running session (a module window
// inside the main window at the size it opens with, a dialog at its opening
// size over it, the assistant's windows in Ann's session), in every state the
// window shows, at the Normal and the Large font: each list given a row of the
// longest name, the largest amount and the widest date or time each of its
// columns can show. Every column ends inside the list's view (or the list is
// named as scrolling sideways because its figures and dates with three
// characters of each heading are wider than it), every figure and date shows whole in its column, and at least one
// whole row shows under the headings. A word may end in "…", keeping three
// characters where the list scrolls anyway; a heading keeps its first three
// characters and "…" (or shows whole) in every state, with the session's rows
// and with a row of the smallest values a user can enter as well, whole in the
// tool tip the pointer resting on it shows where it is cut. No list scrolls sideways with the rows
// the session gave it where their values fit it. The pay check is filled as a check of
// the largest amounts, and none of its texts lies over another. And, in the
// session's own rows, every column whose values all read as figures, dates or
// times is fitted as figures or dates.
#include "sessionwalk.h"

#include "controls/columnfit.h"
#include "controls/qvlv3.h"
#include "listcells.h"
#include "payroll/paycheck/aopaycheck.h"
#include "recruiting/sheetcontrols.h"

#include <QHeaderView>
#include <QLabel>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTreeWidget>
#include <algorithm>
#include <map>
#include <set>
#include <tuple>

using namespace registrywalk;

namespace {

// The widest value a column can show, by its heading; where one window's column
// of that heading shows more, by the window and the heading.
const std::map<QString, QString> kWidestByHeading = {
    {"Date", "12/28/2026"},
    {"Time", "12:58 PM"},
    {"Time In", "12:58 PM"},
    {"Time Out", "12:58 PM"},
    {"Date & Time", "12/28/2026  12:58 PM"},
    {"Hours", "168.00"},
    {"Regular", "168.00"},
    {"O.T.", "168.00"},
    {"Check No.", "10001"},
    {"Amount", "$132,900.00"},
    {"Rate", "$99.99"},
    {"Current", "$132,900.00"},
    {"YTD", "$132,900.00"},
};
const std::map<std::pair<QString, QString>, QString> kWidestInWindow = {
    {{"frmMDIRoutineManager", "Time In"}, "12/28/2026 12:58 PM"},
    {{"frmMDIRoutineManager", "Time Out"}, "12/28/2026 12:58 PM"},
    // The evaluation report's average minutes late, to fifteen digits.
    {{"frmMDIEmployees", "Value"}, "4.33333333333333 mins."},
};
// The narrowest value a column can show, by its heading: a figure or date
// column keeps its heading's three characters also where its values are narrower.
const std::map<QString, QString> kSmallestByHeading = {
    {"Date", "1/1/2026"},     {"Time", "1:00 AM"},  {"Time In", "1:00 AM"}, {"Time Out", "1:00 AM"},
    {"Date & Time", "1/1/2026  1:00 AM"}, {"Hours", "2.00"}, {"Regular", "2.00"}, {"O.T.", "0.00"},
    {"Check No.", "1"},       {"Amount", "$1.00"},  {"Rate", "$1.00"},     {"Current", "$1.00"},
    {"YTD", "$1.00"},
};
const QString kShortestWord = "Al";
const QString kSmallestFigure = "1";
const QString kLongestWord = "Margaret Whitmore-Alexandersen Time Sheet 12 28 26";
const QString kWidestDate = "12/28/2026";
const QString kLargestAmount = "$132,900.00";

// Lists whose figures and dates alone are wider than the list, so that it
// scrolls sideways with each of them whole (form, control, font).
const std::set<std::tuple<QString, QString, QString>> kScrollsSideways = {
    // Date, Time In, Time Out and three hours columns: 315 px in 269.
    {"frmMDIPaymentManager", "qvlv(300)", "Large"},
    {"frmMDIAssistantTimeSheet", "qvlv(300)", "Large"},
    // Two dates with their times and the hours: 309 px in 269; at Normal, those
    // and the name's heading "Nam…" 285 px in 269.
    {"frmMDIRoutineManager", "qvlv(600)", "Normal"},
    {"frmMDIRoutineManager", "qvlv(600)", "Large"},
    // The stub's hours, rate, current and year-to-date amounts: 209 px in 189
    // (Large about 245); the deductions' two amounts 126 px in 107 (Large 152).
    {"frmMDIPaymentManager", "lv(0)", "Normal"},
    {"frmMDIPaymentManager", "lv(1)", "Normal"},
    {"frmMDIPaymentManager", "lv(0)", "Large"},
    {"frmMDIPaymentManager", "lv(1)", "Large"},
    // The Transaction Viewer's stub: "Soc…" and the deductions' two largest
    // amounts, 178 px in 151.
    {"frmTransDetails", "lv(1)", "Normal"},
    {"frmTransDetails", "lv(1)", "Large"},
};

struct Column {
    QString heading;
    bool measured; // a figure or a date: never cut
    QString widest;
};

QList<Column> Columns(const QString& form, const QTreeWidget* view, const QList<modControls::ColumnKind>& kinds) {
    QList<Column> columns;
    for (int c = 0; c < view->columnCount(); ++c) {
        const QString heading = view->headerItem()->text(c);
        const modControls::ColumnKind kind = kinds.value(c, modControls::ColumnKind::Word);
        Column column{heading, kind != modControls::ColumnKind::Word, kLongestWord};
        if (const auto in = kWidestInWindow.find({form, heading}); in != kWidestInWindow.end())
            column = {heading, true, in->second};
        else if (const auto by = kWidestByHeading.find(heading); by != kWidestByHeading.end())
            column = {heading, true, by->second};
        else if (kind == modControls::ColumnKind::Date)
            column.widest = kWidestDate;
        else if (kind == modControls::ColumnKind::Figure)
            column.widest = kLargestAmount;
        columns << column;
    }
    return columns;
}

// The row as the user reaches it: every frame around the list cuts it.
QRect Shown(QWidget* viewport, const QRect& r) {
    QWidget* window = viewport->window();
    QRect shown(viewport->mapTo(window, r.topLeft()), r.size());
    for (QWidget* p = viewport; p && p != window; p = p->parentWidget())
        shown = shown.intersected(QRect(p->mapTo(window, QPoint(0, 0)), p->size()));
    return shown;
}

// Where a heading the list shortens shows no tool tip of it whole: faults, or none.
QStringList HeadingFaults(QTreeWidget* view) {
    QStringList faults;
    QHeaderView* header = view->header();
    if (view->isHeaderHidden())
        return faults;
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    for (int c = 0; c < view->columnCount(); ++c) {
        const QString heading = view->headerItem()->text(c);
        if (header->isSectionHidden(c) || header->sectionSize(c) == 0 || heading.isEmpty())
            continue;
        // The style leaves the label its section less a margin at each side; a
        // fraction of a pixel over it shortens the heading.
        const QString shown =
            header->fontMetrics().elidedText(heading, Qt::ElideRight, header->sectionSize(c) - 2 * margin);
        if (shown == heading)
            continue;
        if (!shown.endsWith(QChar(0x2026)) || !shown.startsWith(heading.left(3)))
            faults << QStringLiteral("heading \"%1\" reads \"%2\" in %3 px, less than three characters")
                          .arg(heading, shown)
                          .arg(header->sectionSize(c));
        const QString tip = quorvtest::TipOverHeading(header, c);
        if (tip != heading)
            faults << QStringLiteral("heading \"%1\" in %2 px shows the tip \"%3\"")
                          .arg(heading)
                          .arg(header->sectionSize(c))
                          .arg(tip);
    }
    view->horizontalScrollBar()->setValue(0);
    return faults;
}

// Where a list breaks the rule, its row of widest values (when given) in it: faults, or none.
// The pay check's words keep three characters and "…" whether or not the list
// scrolls (`wordsKeepThree`): those count with the figures as what it needs.
QStringList ColumnFaults(QTreeWidget* view, const QList<Column>& columns, const QTreeWidgetItem* row, bool scrolls,
                         bool wordsKeepThree = false) {
    QApplication::processEvents();
    QStringList faults = HeadingFaults(view);
    const QHeaderView* header = view->header();
    const int room = view->viewport()->width();
    int measuredNeed = 0;
    const bool scrolled = header->length() > room;
    for (int c = 0; c < view->columnCount(); ++c) {
        if (header->isSectionHidden(c))
            continue;
        const int right = header->sectionPosition(c) + header->sectionSize(c);
        if (!scrolls && right > room)
            faults << QStringLiteral("column \"%1\" ends at %2 px, the list shows %3")
                          .arg(columns.value(c).heading)
                          .arg(right)
                          .arg(room);
        // A list that scrolls anyway leaves each word three characters and "…", or its whole text.
        if (row && (scrolled || wordsKeepThree) && !columns.value(c).measured && header->sectionSize(c) > 0) {
            const QString word = row->text(c);
            const int floor = std::min(modControls::CellWidth(view, word.left(3) + QStringLiteral("\u2026")),
                                       modControls::CellWidth(view, word));
            if (wordsKeepThree)
                measuredNeed += std::max(floor, modControls::HeadingFewCharactersWidth(view, c));
            if (view->columnWidth(c) < floor)
                faults << QStringLiteral("column \"%1\" shows %2 px of \"%3\", less than three characters")
                              .arg(columns.value(c).heading)
                              .arg(view->columnWidth(c))
                              .arg(word);
        }
        // Every heading keeps three characters and "…": that counts with the figures.
        const int heading = modControls::HeadingFewCharactersWidth(view, c);
        if (!row || !columns.value(c).measured) {
            if (row && !wordsKeepThree && header->sectionSize(c) > 0)
                measuredNeed += heading;
            continue;
        }
        const int need = modControls::CellWidth(view, row->text(c));
        measuredNeed += std::max(need, heading);
        if (need > view->columnWidth(c))
            faults << QStringLiteral("column \"%1\" cuts \"%2\": needs %3 px, has %4")
                          .arg(columns[c].heading, row->text(c))
                          .arg(need)
                          .arg(view->columnWidth(c));
    }
    if (scrolls && row && measuredNeed <= room)
        faults << QStringLiteral("named as scrolling, but its figures, dates and headings need %1 px of its %2")
                      .arg(measuredNeed)
                      .arg(room);
    if (view->topLevelItemCount() > 0) {
        view->scrollToTop();
        QApplication::processEvents();
        const QRect first = view->visualItemRect(view->topLevelItem(0));
        const QRect inView = first.intersected(QRect(QPoint(0, 0), view->viewport()->size()));
        if (first.isEmpty() || Shown(view->viewport(), inView).height() < first.height())
            faults << QStringLiteral("shows %1 px of its first row's %2")
                          .arg(std::max(0, Shown(view->viewport(), inView).height()))
                          .arg(first.height());
    }
    return faults;
}

// A list that scrolls sideways with the rows it holds though its values fit it:
// each figure or date column as wide as its widest value, each word column down
// to "…", every column at least its heading's first three characters and "…".
// The fault, or none.
QStringList ScrollsThoughItsValuesFit(QTreeWidget* view, const QList<modControls::ColumnKind>& kinds) {
    QApplication::processEvents();
    const QHeaderView* header = view->header();
    const int room = view->viewport()->width();
    if (view->topLevelItemCount() == 0 || header->length() <= room)
        return {};
    int need = 0;
    for (int c = 0; c < view->columnCount(); ++c) {
        if (header->isSectionHidden(c))
            continue;
        need += std::max(kinds.value(c, modControls::ColumnKind::Word) == modControls::ColumnKind::Word
                             ? modControls::EllipsisWidth(view)
                             : modControls::WidestCellWidth(view, c),
                         modControls::HeadingFewCharactersWidth(view, c));
    }
    if (need > room)
        return {};
    return {QStringLiteral("scrolls sideways with columns of %1 px in %2, its values need %3")
                .arg(header->length())
                .arg(room)
                .arg(need)};
}

// Where a label's text is drawn in the pay check.
QRect TextPlace(const QLabel* label, const QWidget* check) {
    const QRect r(label->mapTo(check, QPoint(0, 0)), label->size());
    const int flags = int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
    return label->fontMetrics().boundingRect(r, flags, label->text()).intersected(r);
}

class ColumnsInView : public SessionWalk {
protected:
    QString font;
    bool Scrolls(const QString& form, const QString& control) const {
        return kScrollsSideways.count({form, control, font}) > 0;
    }
    // The faults of one list: in the rows it holds, no sideways bar where its
    // values fit; then its control's row of widest values added, checked, taken out.
    QStringList CheckReportList(const QString& form, QvLV3* lv) {
        QTreeWidget* view = lv->InnerView();
        const QList<Column> columns = Columns(form, view, lv->ColumnKinds());
        QStringList faults = ScrollsThoughItsValuesFit(view, lv->ColumnKinds());
        faults << HeadingFaults(view);
        faults << CheckSmallestValues(form, lv, columns);
        QStringList texts;
        for (const Column& c : columns)
            texts << c.widest;
        lv->AddEntry(texts.value(0), std::nullopt, texts.mid(1));
        QTreeWidgetItem* row = nullptr;
        for (int i = 0; i < view->topLevelItemCount() && !row; ++i)
            if (view->topLevelItem(i)->text(0) == texts.value(0) &&
                view->topLevelItem(i)->text(view->columnCount() - 1) == texts.last())
                row = view->topLevelItem(i);
        faults << ColumnFaults(view, columns, row, Scrolls(form, lv->objectName()));
        if (row)
            lv->RemoveItem(QvLV3::ItemIndex(row));
        return faults;
    }

    // The list holding only a row of the smallest values a user can enter, its
    // own rows taken out for the while and put back after: every heading keeps
    // three characters, every figure and date shows whole.
    QStringList CheckSmallestValues(const QString& form, QvLV3* lv, const QList<Column>& columns) {
        QTreeWidget* view = lv->InnerView();
        QList<QTreeWidgetItem*> own;
        QTreeWidgetItem* selected = view->currentItem();
        {
            const QSignalBlocker quiet(view);
            while (view->topLevelItemCount() > 0)
                own << view->takeTopLevelItem(0);
        }
        QStringList texts;
        for (const Column& c : columns)
            texts << (!c.measured                                      ? kShortestWord
                      : kSmallestByHeading.count(c.heading) > 0        ? kSmallestByHeading.at(c.heading)
                                                                       : kSmallestFigure);
        lv->AddEntry(texts.value(0), std::nullopt, texts.mid(1));
        QTreeWidgetItem* row = view->topLevelItem(0);
        // It may scroll sideways only where its headings' characters and these values do not fit.
        QStringList faults;
        for (const QString& f : ColumnFaults(view, columns, row, true) + ScrollsThoughItsValuesFit(view, lv->ColumnKinds()))
            if (!f.startsWith("named as scrolling"))
                faults << QStringLiteral("with the smallest values, ") + f;
        if (row)
            lv->RemoveItem(QvLV3::ItemIndex(row));
        {
            const QSignalBlocker quiet(view);
            view->addTopLevelItems(own);
            if (selected && own.contains(selected))
                view->setCurrentItem(selected);
        }
        return faults;
    }

    // The pay check filled with the largest amounts: its two lists and its texts.
    QStringList CheckPayCheck(const QString& form, aoPayCheck* check) {
        check->Clear();
        check->setEmployerInfo("Margaret Whitmore-Alexandersen\n1234 Whispering Pines Boulevard");
        check->setEmployeeInfo(kLongestWord);
        check->setCheckNumber("10001");
        check->setCheckDate(kWidestDate);
        check->setPeriodStartDate(kWidestDate);
        check->setPeriodEndDate(kWidestDate);
        const vb::Currency largest = vb::Currency::fromCents(13290000);
        check->AddEarning("Regular", 168.0f, vb::Currency::fromCents(9999), largest, largest);
        check->AddEarning("Overtime", 24.0f, vb::Currency::fromCents(14999), largest, largest);
        check->AddDeduction("Soc. Sec.", largest, largest);
        check->AddDeduction("Medicare", largest, largest);
        check->setGrossPay(largest);
        check->setGrossYTD(largest);
        check->setNetPay(largest);
        check->setNetYTD(largest);
        QApplication::processEvents();
        QStringList faults;
        for (QTreeWidget* view : check->findChildren<QTreeWidget*>()) {
            QList<modControls::ColumnKind> kinds;
            const QList<Column> columns = Columns(form, view, kinds);
            for (const QString& f :
                 ColumnFaults(view, columns, view->topLevelItem(0), Scrolls(form, view->objectName()), true))
                faults << view->objectName() + ": " + f;
        }
        QList<QLabel*> texts;
        for (QLabel* l : check->findChildren<QLabel*>(Qt::FindDirectChildrenOnly))
            if (l->isVisibleTo(check) && !l->text().trimmed().isEmpty())
                texts << l;
        for (int i = 0; i < texts.size(); ++i)
            for (int j = i + 1; j < texts.size(); ++j)
                if (TextPlace(texts[i], check).intersects(TextPlace(texts[j], check)))
                    faults << QStringLiteral("\"%1\" lies over \"%2\"").arg(texts[i]->text(), texts[j]->text());
        check->Clear();
        return faults;
    }

    // Every list with columns the window shows now: faults, each named.
    QStringList CheckLists(const QString& form, QWidget* window) {
        QStringList faults;
        const auto name = [](const QWidget* w) { return w->objectName(); };
        for (QTreeWidget* view : window->findChildren<QTreeWidget*>()) {
            if (!view->isVisible() || view->viewport()->size().isEmpty())
                continue;
            QWidget* owner = view->parentWidget();
            if (qobject_cast<aoPayCheck*>(owner))
                continue; // checked whole below
            // The worksheet grid's day columns keep their widths; its lines may be shortened.
            if (owner->inherits("aoWrkSht")) {
                for (const QString& f : HeadingFaults(view))
                    faults << name(owner) + ": " + f;
                continue;
            }
            QStringList found;
            if (auto* lv = qobject_cast<QvLV3*>(owner)) {
                found = CheckReportList(form, lv);
            } else {
                QList<modControls::ColumnKind> none;
                found = ColumnFaults(view, Columns(form, view, none), nullptr, Scrolls(form, name(owner)));
            }
            for (const QString& f : found)
                faults << name(owner) + ": " + f;
        }
        for (aoPayCheck* check : window->findChildren<aoPayCheck*>())
            if (check->isVisible())
                for (const QString& f : CheckPayCheck(form, check))
                    faults << name(check) + ": " + f;
        return faults;
    }
};

TEST_P(ColumnsInView, EveryColumnInViewFiguresAndDatesWholeAndARowShown) {
    const bool shown = ForEachStateAtEachFont([&](QWidget* window, const QString& size, const QString& state) {
        font = size;
        ExpectNoFaults(window, "COLUMNS_SHOTS", Form(), font, state, CheckLists(Form(), window));
    });
    if (!shown)
        GTEST_SKIP() << "not shown in the session";
}

// A value that reads as a number, an amount, a percentage, hours, a date or a
// time, with or without a unit after it ("4.5 mins.").
bool ReadsAsFigure(const QString& value) {
    static const QRegularExpression figure(R"(^\(?[-+]?\$?[-+]?\d[\d,]*(\.\d*)?\)?%?(\s+[A-Za-z.]+)?$)");
    static const QRegularExpression when(R"(^(\d{1,2}/\d{1,2}/\d{2,4})?\s*(\d{1,2}:\d{2}(:\d{2})?\s*([AP]M)?)?$)",
                                         QRegularExpression::CaseInsensitiveOption);
    const QString text = value.trimmed();
    return !text.isEmpty() && (figure.match(text).hasMatch() || when.match(text).hasMatch());
}

// Columns of figures fitted as words on purpose (form, control, heading), and why.
const std::map<std::tuple<QString, QString, QString>, QString> kFiguresAsWords = {};

TEST_P(ColumnsInView, ColumnsOfFiguresAndDatesAreFittedAsThem) {
    const bool shown = WithFormShown([&](QWidget* window) {
        ForEachState(window, [&](const QString& state) {
            QStringList faults;
            for (QvLV3* lv : window->findChildren<QvLV3*>()) {
                QTreeWidget* view = lv->InnerView();
                if (!lv->isVisible())
                    continue;
                for (int c = 0; c < view->columnCount(); ++c) {
                    QStringList values;
                    for (int i = 0; i < view->topLevelItemCount(); ++i)
                        if (const QString text = view->topLevelItem(i)->text(c); !text.trimmed().isEmpty())
                            values << text;
                    const QString heading = view->headerItem()->text(c);
                    if (values.isEmpty() || !std::all_of(values.begin(), values.end(), ReadsAsFigure) ||
                        lv->ColumnKinds().value(c, modControls::ColumnKind::Word) != modControls::ColumnKind::Word ||
                        kFiguresAsWords.count({Form(), lv->objectName(), heading}))
                        continue;
                    faults << QStringLiteral("%1: column \"%2\" holds figures (\"%3\") but is fitted as words")
                                  .arg(lv->objectName(), heading, values.first());
                }
            }
            EXPECT_TRUE(faults.isEmpty()) << state.toStdString() << ":\n  " << faults.join("\n  ").toStdString();
        });
    });
    if (!shown)
        GTEST_SKIP() << "not shown in the session";
}

INSTANTIATE_TEST_SUITE_P(Session, ColumnsInView, ::testing::ValuesIn(SessionForms()), ParamName);

} // namespace
