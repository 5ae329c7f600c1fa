/*
 * Sends synthetic clicks and keys to the Qt widgets inside the program's controls, so the
 * controls' own event handling runs. The date-box helpers build on one another: ClickAtCaret
 * selects a part, TypeIntoDateBox types over it, ExpectMonthsTyped checks each case, and
 * ExpectDocumentMonthsListed brings up the pane and feeds in the cases. Keys go to whichever
 * widget has the focus, so the window must be shown and active first. The box is not reset between
 * cases, which makes their order matter.
 */
#include "textclick.h"

#include "controls/qvcombo.h"
#include "controls/qvdt3.h"
#include "controls/qvlist3.h"
#include "controls/qvlv3.h"
#include "documents/fileio.h"
#include "testsupport.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QListWidget>
#include <QRegularExpression>
#include <QStyle>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>

namespace quorvtest {

void ClickListItem(QvListCheck3* list, int item, bool onBox) {
    QListWidget* inner = list->InnerList();
    // Scrolling comes first because visualItemRect is in viewport coordinates and changes with the
    // scroll position. Items count from 0, and the item must exist.
    inner->scrollToItem(inner->item(item));
    const QRect row = inner->visualItemRect(inner->item(item));
    const int margin = inner->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, inner) + 1;
    const int box = inner->style()->pixelMetric(QStyle::PM_IndicatorWidth, nullptr, inner);
    // The row is taken as margin, box, margin, text. With a margin of 3 and a box 13 wide, the
    // box's middle is 9 from the row's left and the text starts at 19.
    const int textLeft = row.left() + 2 * margin + box;
    const int textWidth = inner->fontMetrics().horizontalAdvance(inner->item(item)->text());
    const QPoint at = onBox ? QPoint(row.left() + margin + box / 2, row.center().y())
                            : QPoint(std::min(textLeft + std::max(textWidth / 2, 2), row.right() - 1), row.center().y());
    QTest::mouseClick(inner->viewport(), Qt::LeftButton, {}, at);
}

void ClickReportRow(QvLV3* list, int row) {
    QTreeWidget* view = list->InnerView();
    QTreeWidgetItem* item = list->ListItem(row);
    // ASSERT_NE leaves only this function, so the caller carries on after a missing row.
    ASSERT_NE(item, nullptr) << "no row " << row;
    view->scrollToItem(item);
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, view->visualItemRect(item).center());
    QApplication::processEvents();
}

bool ChooseByKeys(QvCboList3* combo, const QString& text) {
    QComboBox* box = combo->InnerBox();
    box->setFocus(Qt::TabFocusReason);
    QTest::keyClick(box, Qt::Key_Home);
    // Bounded by the entry count, so a text that is not in the list ends the loop. Of duplicate
    // entries the first is chosen.
    for (int i = 0; i < box->count() && box->currentText() != text; ++i)
        QTest::keyClick(box, Qt::Key_Down);
    QApplication::processEvents();
    EXPECT_EQ(box->currentText(), text) << "the keys never chose it";
    return box->currentText() == text;
}

bool ClickAtCaret(QLineEdit* field, int position, bool twice) {
    const int y = field->height() / 2;
    for (int x = 0; x < field->width(); ++x) {
        if (field->cursorPositionAt(QPoint(x, y)) != position)
            continue;
        if (twice)
            QTest::mouseDClick(field, Qt::LeftButton, {}, QPoint(x, y));
        else
            QTest::mouseClick(field, Qt::LeftButton, {}, QPoint(x, y));
        QApplication::processEvents();
        return true;
    }
    return false;
}

bool TypeIntoDateBox(QvDT3* box, int part, const QString& typed, Qt::Key endingKey) {
    QLineEdit* field = box->Picker()->findChild<QLineEdit*>();
    if (!field) {
        ADD_FAILURE() << "the date box has no text field";
        return false;
    }
    const QString text = field->text();
    QList<QRegularExpressionMatch> parts;
    // A part is an unbroken run of ASCII letters or digits: "11/5/2026" has parts 0 to 2,
    // "November 2026" has two.
    for (auto it = QRegularExpression("[0-9A-Za-z]+").globalMatch(text); it.hasNext();)
        parts << it.next();
    if (part < 0 || part >= parts.size()) {
        ADD_FAILURE() << "no part " << part << " in \"" << text.toStdString() << "\"";
        return false;
    }
    const QRegularExpressionMatch& match = parts[part];
    // One past the part's start, so the click falls on its first character and not on the
    // separator before it: in "11/5/2026" part 1 starts at 3 and position 4 is clicked.
    if (!ClickAtCaret(field, int(match.capturedStart()) + 1)) {
        ADD_FAILURE() << "no point of \"" << text.toStdString() << "\" gives part " << part;
        return false;
    }
    // The selection must be exactly the part, since the typed keys are meant to replace it and
    // nothing else.
    if (QApplication::focusWidget() != box->Picker() || field->selectedText() != match.captured()) {
        ADD_FAILURE() << "the click on \"" << match.captured().toStdString() << "\" of \"" << text.toStdString()
                      << "\" selected \"" << field->selectedText().toStdString() << "\"";
        return false;
    }
    // The focus is looked up again for each key, as typing may move it. Characters must be
    // Latin-1; toLatin1 turns others into 0.
    for (const QChar c : typed)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    QApplication::processEvents();
    QTest::keyClick(QApplication::focusWidget(), endingKey);
    QApplication::processEvents();
    return true;
}

void ExpectMonthsTyped(QvDT3* box, ScriptedMsgBox& boxes, const std::function<QString()>& listed,
                       const std::vector<MonthTyped>& cases) {
    for (const MonthTyped& c : cases) {
        SCOPED_TRACE(c.typed);
        // Boxes of earlier cases would otherwise be counted against this one.
        boxes.clear();
        EXPECT_TRUE(TypeIntoDateBox(box, c.part, c.typed));
        EXPECT_EQ(boxes.size(), c.refused ? 1u : 0u) << boxes.prompts().join(" | ").toStdString();
        if (c.refused)
            EXPECT_TRUE(boxes.shown("Invalid month."));
        EXPECT_EQ(listed(), c.listed);
    }
}

QString FirstColumnText(QvLV3* list) {
    QStringList texts;
    for (int i = 1; i <= list->ListItemsCount(); ++i)
        texts << QvLV3::SubItem(list->ListItem(i), 0);
    return texts.join(',');
}

const std::vector<MonthTyped>& DocumentMonthCases() {
    // Each case starts from the month the one before left: November 2026, then "10" makes October
    // 2026 with nothing listed, "25" makes October 2025, the refused "Smarch" keeps it, and "Nov
    // 26" returns to November 2026.
    static const std::vector<MonthTyped> cases = {{0, "November 2026", "Nov", false},
                                                  {0, "10", "", false},
                                                  {1, "25", "Oct", false},
                                                  {0, "Smarch", "Oct", true},
                                                  {0, "Nov 26", "Nov", false}};
    return cases;
}

bool WriteDocumentMonths(const QString& folder, const QString& type) {
    for (const auto& [name, day] : {std::pair{"Nov", "11/5/2026"}, std::pair{"Oct", "10/3/2025"}})
        if (!WriteFile(folder + "/" + name + ".htm", "<html><head>" +
                                                         modFileIO::GetDocumentMetaTags(type, "All Assistants", day) +
                                                         "</head><body>x</body></html>"))
            return false;
    return true;
}

void ExpectDocumentMonthsListed(QWidget* window, QWidget* paneButton, QAbstractButton* byType, QvDT3* month,
                                QvLV3* list, ScriptedMsgBox& boxes) {
    window->show();
    QApplication::setActiveWindow(window);
    QApplication::processEvents();
    QTest::mouseClick(paneButton, Qt::LeftButton, {}, paneButton->rect().center());
    QApplication::processEvents();
    QTest::mouseClick(byType, Qt::LeftButton, {}, byType->rect().center());
    QApplication::processEvents();
    // Stops here with one failure instead of one or more for each case.
    if (!month->isVisible() || !month->isEnabled()) {
        ADD_FAILURE() << "the month box is not there to type into";
        return;
    }
    ExpectMonthsTyped(
        month, boxes, [list] { return FirstColumnText(list); }, DocumentMonthCases());
}

} // namespace quorvtest
