/*
 * Shows a week as seven one-column trees, one for each day, and lets the user edit their rows with
 * two combo boxes, a time editor and a button laid over the row being edited. Input generally
 * changes m_model first, and Refresh then copies the day's rows into its tree; a selection made in
 * a tree goes back to the model unless m_refreshing is set. An open edit is held in m_editing,
 * m_editDay and m_editKey, by key because row numbers shift as the model changes. Model rows count
 * from 1, with 0 for none, while tree items count from 0. Positions are worked out in twips and
 * turned into pixels at the widget calls.
 */
#include "routines/worksheet_grid/aowrksht.h"

#include "controls/columnfit.h"
#include "core/validation.h"
#include "platform/msgbox.h"
#include "platform/ui/popupmenu.h"
#include "routines/worksheet_grid/aowrkshtcbo.h"

#include <QApplication>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QScrollBar>
#include <QTreeWidget>

using namespace modWorksheetGrid;
using modControls::PixelsToTwipsX;
using modControls::PixelsToTwipsY;
using modControls::TwipsToPixelsX;
using modControls::TwipsToPixelsY;

namespace {

// Item data role under which Refresh keeps a row's key beside its text.
constexpr int kKeyRole = Qt::UserRole + 1;
// Key numbers as modControls::VbKeyCode returns them, not Qt::Key values, so a key event has to be
// translated before it is compared with these.
constexpr int16_t kEnter = 13, kSpace = 32, kEscape = 27, kDelete = 46, kLeft = 37, kRight = 39, kAlt = 18,
                  kApps = 93;

// The index is the handle by which mnu() and MenuClick know an item. A tag of 0 or more is the
// string number of its caption, and shown is only the starting state, which PrepareMenu may
// change.
struct MenuItem {
    int index;
    int tag; // -1: a separator
    bool shown;
};
// The menu follows the order of this table. A new command needs a row here and a case in
// MenuClick; items 80, 90 and 100 start hidden until PrepareMenu finds cell commands for them.
const MenuItem kMenuItems[] = {{10, 1, true},     {15, -1, true},    {20, 401, true},   {30, 402, true},
                               {40, 403, true},   {50, 404, true},   {60, 405, true},   {70, -1, true},
                               {80, 406, false},  {90, 407, false},  {100, -1, false},  {110, 408, true},
                               {120, 409, true},  {130, 410, true},  {133, -1, true},   {140, 411, true},
                               {150, 412, true},  {160, 413, true},  {161, -1, true},   {162, 0, true}};

// Takes its text by value, so the caller's string keeps its ampersands. It turns a menu caption
// such as "&Open" into "Open" for use as a title or row text.
QString WithoutAmpersand(QString text) { return text.remove(QLatin1Char('&')); }

QFont Verdana(double points, bool bold = false) {
    QFont f(QStringLiteral("Verdana"));
    f.setPointSizeF(points);
    f.setBold(bold);
    return f;
}

} // namespace

aoWrkSht::aoWrkSht(QWidget* parent) : QvControl(QStringLiteral("aoWrkSht"), 16, true, parent) {
    setFont(Verdana(7.5));
    // Tab reaches the grid itself, which hands the focus on to the day column that had it last.
    setFocusPolicy(Qt::TabFocus);
    for (int d = 0; d < WorksheetGridModel::kDays; ++d) {
        auto* lv = new QTreeWidget(this);
        lv->setColumnCount(1);
        lv->setHeaderLabels({DayName(d)});
        lv->setRootIsDecorated(false);
        lv->setSelectionMode(QAbstractItemView::SingleSelection);
        // Cells are edited by the overlaid editors, so the tree's own in-place editing has to stay
        // off.
        lv->setEditTriggers(QAbstractItemView::NoEditTriggers);
        lv->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        lv->header()->setSectionsClickable(false);
        modControls::ElideHeadings(lv);
        // Both objects are watched because keys and focus reach the tree while mouse releases
        // reach its viewport; DayOf maps either one to the day.
        lv->installEventFilter(this);
        lv->viewport()->installEventFilter(this);
        m_lv[size_t(d)] = lv;
        // The first item, index 0, becomes model row 1, and no current item becomes 0. Without the
        // m_refreshing test, Refresh would write its own passing selections back into the model.
        connect(lv, &QTreeWidget::currentItemChanged, this, [this, d, lv](QTreeWidgetItem* item) {
            if (!m_refreshing)
                m_model.Select(d, item ? lv->indexOfTopLevelItem(item) + 1 : 0);
        });
        // Clicking the row that is already current raises no currentItemChanged, so clicks need a
        // handler of their own.
        connect(lv, &QTreeWidget::itemClicked, this,
                [this, d, lv](QTreeWidgetItem* item) { ItemClick(d, lv->indexOfTopLevelItem(item) + 1); });
        connect(lv, &QTreeWidget::itemDoubleClicked, this, [this, d] { DblClick(d); });
    }
    // The position in m_cbo has a meaning used throughout: 0 serves Routine rows and 1 serves
    // Assistant rows.
    for (int i = 0; i < 2; ++i) {
        auto* c = new aoWrkShtCbo(this);
        c->setFontObject(Verdana(7.5));
        c->hide();
        // The three keys that end an edit are set to 0 in the sender's own variable; other keys
        // are left as they came.
        connect(c, &QvControl::KeyDown, this, [this](int16_t& keyCode, int16_t&) {
            const int16_t code = keyCode;
            HandleEditorKey(code);
            if (code == kEnter || code == kSpace || code == kEscape)
                keyCode = 0;
        });
        m_cbo[size_t(i)] = c;
    }
    m_dt = new QDateTimeEdit(this);
    m_dt->setDisplayFormat(QStringLiteral("h:mm AP"));
    m_dt->setTime(QTime(7, 0));
    m_dt->setFont(Verdana(7.5));
    m_dt->resize(TwipsToPixelsX(975), TwipsToPixelsY(255));
    m_dt->installEventFilter(this);
    m_dt->hide();
    m_cmd = new QPushButton(QStringLiteral("..."), this);
    m_cmd->setFont(Verdana(7.5, true));
    m_cmd->setToolTip(QStringLiteral(" "));
    m_cmd->resize(TwipsToPixelsX(270), TwipsToPixelsY(252));
    m_cmd->installEventFilter(this);
    m_cmd->hide();
    connect(m_cmd, &QPushButton::clicked, this, &aoWrkSht::CmdClick);

    m_menu = new QMenu(this);
    m_menu->setTitle(QStringLiteral("mnuPopup"));
    // Separators are stored in m_mnu too, since PrepareMenu hides some of them by index. The
    // lambda copies the index rather than holding on to the loop's reference.
    for (const MenuItem& item : kMenuItems) {
        QAction* a = item.tag < 0 ? m_menu->addSeparator() : m_menu->addAction(WorksheetString(item.tag));
        a->setVisible(item.shown);
        m_mnu[item.index] = a;
        if (item.tag >= 0)
            connect(a, &QAction::triggered, this, [this, index = item.index] { MenuClick(index); });
    }
    // The focus can sit on a combo box's inner widget, so that widget is watched as well;
    // otherwise FocusMoved would miss the focus entering or leaving there.
    for (aoWrkShtCbo* c : m_cbo)
        c->Inner()->installEventFilter(this);
    // Esc in an open cell editor cancels that edit alone, never the window.
    for (QWidget* editor : {static_cast<QWidget*>(m_cbo[0]), static_cast<QWidget*>(m_cbo[1]),
                            static_cast<QWidget*>(m_dt), static_cast<QWidget*>(m_cmd)})
        editor->setProperty(modControls::kOwnsEscapeProperty, true);
    // The design order of the children; a day column taking the focus moves to the front.
    for (QTreeWidget* lv : m_lv)
        m_tabOrder.append(lv);
    m_tabOrder << m_cbo[0] << m_cbo[1] << m_dt << m_cmd;
    ApplyChildTabOrder();
    RefreshAll();
    // 7 * 1440 + 90 is 10170 twips, from which Layout's (w - 90) / 7 gives columns of 1440, apart
    // from pixel rounding.
    resize(TwipsToPixelsX(7 * 1440 + 90), TwipsToPixelsY(3000));
}

// Gives null for an unknown index. PrepareMenu uses the result unchecked, so the indexes it names
// must stay in kMenuItems.
QAction* aoWrkSht::mnu(int index) const {
    const auto it = m_mnu.find(index);
    return it == m_mnu.end() ? nullptr : it->second;
}

// ---- Showing the model ---------------------------------------------------------

void aoWrkSht::Refresh(int day) {
    QTreeWidget* lv = m_lv.at(size_t(day));
    // Held over the whole rewrite, because removing rows and setting the current item both raise
    // currentItemChanged.
    m_refreshing = true;
    const int scroll = lv->verticalScrollBar()->value();
    // Items are rewritten in place, so that an item whose click is being handled stays alive.
    const QList<GridRow>& rows = m_model.Rows(day);
    // Only the difference in length is removed or added at the end: 5 items for 3 rows lose the
    // last two, 3 items for 5 rows gain two. takeTopLevelItem gives up ownership, hence the
    // delete.
    while (lv->topLevelItemCount() > rows.size())
        delete lv->takeTopLevelItem(lv->topLevelItemCount() - 1);
    while (lv->topLevelItemCount() < rows.size())
        new QTreeWidgetItem(lv);
    for (int i = 0; i < rows.size(); ++i) {
        QTreeWidgetItem* item = lv->topLevelItem(i);
        if (item->text(0) != rows[i].text)
            item->setText(0, rows[i].text);
        item->setData(0, kKeyRole, rows[i].key);
    }
    const int selected = m_model.Selected(day);
    if (selected > 0) {
        QTreeWidgetItem* item = lv->topLevelItem(selected - 1);
        lv->setCurrentItem(item);
        lv->scrollToItem(item);
    } else {
        // Qt keeps the current item and the selection apart, so both are cleared. The old scroll
        // position is then put back, as there is no row to bring into view.
        lv->setCurrentItem(nullptr);
        lv->clearSelection();
        lv->verticalScrollBar()->setValue(scroll);
    }
    m_refreshing = false;
}

void aoWrkSht::RefreshAll() {
    for (int d = 0; d < WorksheetGridModel::kDays; ++d)
        Refresh(d);
}

void aoWrkSht::SelectRow(int day, int row) {
    m_model.Select(day, row);
    Refresh(day);
}

// Looked up afresh at each call, since inserting or deleting rows can move the edited row. Gives 0
// when no edit is open.
int aoWrkSht::EditRow() const { return m_editing ? m_model.RowOfKey(m_editDay, m_editKey) : 0; }

// ---- Layout ------------------------------------------------------------------

void aoWrkSht::resizeEvent(QResizeEvent* event) {
    QvControl::resizeEvent(event);
    Layout();
}

// Estimates from the row count whether a scroll bar takes up room, instead of asking the tree.
// With rows of 240 twips, 11 rows count as 12 * 240 = 2880: a column 2800 high yields 240, one
// 2880 high yields 0. A row height of 16 pixels stands in when the tree offers no size hint.
int16_t aoWrkSht::ScrollBarAllowance(int day) const {
    const QTreeWidget* lv = m_lv.at(size_t(day));
    if (lv->topLevelItemCount() == 0)
        return 0;
    const double rowHeight = PixelsToTwipsY(lv->sizeHintForRow(0) > 0 ? lv->sizeHintForRow(0) : 16);
    return PixelsToTwipsY(lv->height()) < (m_model.RowCount(day) + 1) * rowHeight ? 240 : 0;
}

void aoWrkSht::Layout() {
    const double w = PixelsToTwipsX(width());
    const double h = PixelsToTwipsY(height());
    // A column never gets narrower than 240 twips, so in a very narrow control the last columns
    // run past the right edge: a width of 1000 would give 130 and is raised to 240.
    m_colWidth = std::max(240.0, (w - 90) / 7);
    m_colHeight = h - 85;
    for (int d = 0; d < WorksheetGridModel::kDays; ++d) {
        QTreeWidget* lv = m_lv[size_t(d)];
        // Each left edge is computed from the day number rather than added up from rounded widths,
        // so rounding errors do not pile up towards the last column.
        lv->setGeometry(TwipsToPixelsX(d * m_colWidth), 0, TwipsToPixelsX(m_colWidth),
                        std::max(0, TwipsToPixelsY(m_colHeight)));
        lv->header()->resizeSection(0, TwipsToPixelsX(m_colWidth));
    }
    const int a = ScrollBarAllowance(0);
    // The editors follow the column of the current day sideways but keep their y, which BeginEdit
    // took from the row.
    const double left = m_model.CurrentDay() * m_colWidth;
    const double dtWidth = m_colWidth - a > 1 ? m_colWidth - a : 0;
    m_dt->setGeometry(TwipsToPixelsX(left), m_dt->y(), TwipsToPixelsX(dtWidth), m_dt->height());
    const double cmdWidth = PixelsToTwipsX(m_cmd->width());
    const double cboWidth = m_colWidth - cmdWidth - a > 1 ? m_colWidth - cmdWidth - a : 1;
    for (aoWrkShtCbo* c : m_cbo)
        c->setGeometry(TwipsToPixelsX(left), c->y(), TwipsToPixelsX(cboWidth), c->height());
    if (m_cbo[0]->isVisible())
        m_cmd->move(m_cbo[0]->x() + m_cbo[0]->width(), m_cmd->y());
    else if (m_cbo[1]->isVisible())
        m_cmd->move(m_cbo[1]->x() + m_cbo[1]->width(), m_cmd->y());
}

// The result is measured from the top of the whole control, since the editors are its children,
// and so includes the tree's heading. It is negative for a row scrolled out above, and 0 when the
// row does not exist, as for row 0.
int aoWrkSht::RowTopTwips(int day, int row) const {
    const QTreeWidget* lv = m_lv.at(size_t(day));
    const QTreeWidgetItem* item = lv->topLevelItem(row - 1);
    if (!item)
        return 0;
    const QRect r = lv->visualItemRect(item);
    return int(PixelsToTwipsY(lv->viewport()->mapTo(this, r.topLeft()).y()));
}

// ---- Editing -------------------------------------------------------------------

void aoWrkSht::HideEditors() {
    // Puts away the widgets only. The three edit fields stay, and a caller that ends the edit
    // resets them afterwards, because HideEditor still needs m_editDay to choose the column that
    // takes the focus.
    HideEditor(m_dt);
    for (aoWrkShtCbo* c : m_cbo)
        HideEditor(c);
    HideEditor(m_cmd);
}

// An editor hidden with the focus would hand it on to the next control of the window,
// outside the grid (the main window's first button): the day's column takes it first.
void aoWrkSht::HideEditor(QWidget* editor) {
    // isAncestorOf covers a combo box whose inner widget holds the focus.
    QWidget* focus = QApplication::focusWidget();
    if (editor->isVisible() && focus && (focus == editor || editor->isAncestorOf(focus))) {
        // Moving the focus off m_cmd raises a FocusOut, on which eventFilter would send it back to
        // the combo box; the flag holds that off while the editor is being hidden.
        m_parkingFocus = true;
        FocusColumn(m_editDay >= 0 ? m_editDay : m_model.CurrentDay());
        m_parkingFocus = false;
    }
    editor->hide();
}

// A day outside 0 to 6, or a column that is not visible, leaves the focus where it is.
void aoWrkSht::FocusColumn(int day) {
    if (day < 0 || day >= WorksheetGridModel::kDays)
        return;
    QTreeWidget* lv = m_lv[size_t(day)];
    if (lv->isVisible())
        lv->setFocus();
}

// The key of the selected row decides what happens: Assistant and Routine open a combo box with
// the button, the two time keys open m_dt, and the two insert keys add a visit at once. Any other
// row, or none, only makes the day current.
void aoWrkSht::BeginEdit(int day) {
    const int r = m_model.Selected(day);
    const GridRow row = m_model.Row(day, r);
    const double left = day * m_colWidth;
    if (r > 0 && (KeyIs(row.key, QStringLiteral("Assistant")) || KeyIs(row.key, QStringLiteral("Routine")))) {
        aoWrkShtCbo* chooser = m_cbo[KeyIs(row.key, QStringLiteral("Assistant")) ? 1 : 0];
        m_editing = true;
        m_editDay = day;
        m_editKey = row.key;
        m_model.SetCurrentDay(day);
        // Combo box and button share the column: with a column of 1440, a button of 270 and an
        // allowance of 240, the combo box gets 930 twips.
        const double width = m_colWidth - PixelsToTwipsX(m_cmd->width()) - ScrollBarAllowance(day);
        const int top = TwipsToPixelsY(RowTopTwips(day, r));
        chooser->setGeometry(TwipsToPixelsX(left), top, TwipsToPixelsX(std::max(1.0, width)), chooser->height());
        chooser->show();
        chooser->raise();
        chooser->setFocus();
        m_cmd->move(chooser->x() + chooser->width(), top);
        m_cmd->show();
        m_cmd->raise();
        return;
    }
    // One time editor serves both keys; m_editKey tells CommitEdit which of the two rows the time
    // belongs to.
    if (r > 0 && (KeyIs(row.key, QStringLiteral("Start Time")) || KeyIs(row.key, QStringLiteral("End Time")))) {
        m_editing = true;
        m_editDay = day;
        m_editKey = row.key;
        m_model.SetCurrentDay(day);
        const double width = m_colWidth - ScrollBarAllowance(day);
        m_dt->setGeometry(TwipsToPixelsX(left), TwipsToPixelsY(RowTopTwips(day, r)), TwipsToPixelsX(std::max(0.0, width)),
                          m_dt->height());
        m_dt->show();
        m_dt->raise();
        m_dt->setFocus();
        return;
    }
    m_model.SetCurrentDay(day);
    // These rows open no editor. The second caption comes with a menu's ampersand, which is taken
    // out before it becomes row text.
    if (r > 0 && KeyIs(row.key, QStringLiteral("Add Visit"))) {
        m_model.InsertVisit(day, WorksheetString(438));
        Refresh(day);
    } else if (r > 0 && KeyIs(row.key, WorksheetString(434))) {
        m_model.InsertVisit(day, WithoutAmpersand(WorksheetString(4)));
        Refresh(day);
    }
}

void aoWrkSht::CommitEdit(int day) {
    // The day committed is m_editDay, where the edit was opened, whatever day the caller passes.
    // With no edit open only the state fields are reset, so a second call changes nothing more.
    Q_UNUSED(day);
    if (m_editDay >= 0 && !m_editKey.isEmpty()) {
        // A copy of the row is kept, because its key is still needed after the model has changed,
        // to tell which editors to hide.
        const GridRow row = m_model.Row(m_editDay, m_model.RowOfKey(m_editDay, m_editKey));
        // Stays without a value for time rows and when nothing is picked in the combo box, so the
        // model can tell no choice from an empty text.
        std::optional<QString> choice;
        if (KeyIs(row.key, QStringLiteral("Assistant")) || KeyIs(row.key, QStringLiteral("Routine"))) {
            aoWrkShtCbo* chooser = m_cbo[KeyIs(row.key, QStringLiteral("Assistant")) ? 1 : 0];
            if (chooser->ListIndex() != -1)
                choice = chooser->List(chooser->ListIndex());
        }
        m_model.CommitEdit(m_editDay, m_editKey, choice, m_dt->time());
        // The editors are hidden before m_editDay is reset below, so that the focus lands in the
        // edited column.
        if (KeyIs(row.key, QStringLiteral("Assistant")))
            HideEditor(m_cbo[1]), HideEditor(m_cmd);
        else if (KeyIs(row.key, QStringLiteral("Routine")))
            HideEditor(m_cbo[0]), HideEditor(m_cmd);
        else
            HideEditor(m_dt);
        Refresh(m_editDay);
    }
    m_editing = false;
    m_editDay = -1;
    m_editKey.clear();
}

// Ends an edit from whichever editor has the focus: Enter and Space commit it, Escape drops it
// without touching the row's content. Other keys do nothing here.
void aoWrkSht::HandleEditorKey(int16_t keyCode) {
    if (keyCode == kEnter || keyCode == kSpace) {
        CommitEdit(m_model.CurrentDay());
        HideEditor(m_dt);
        FocusColumn(m_model.CurrentDay());
    } else if (keyCode == kEscape) {
        HideEditors();
        FocusColumn(m_model.CurrentDay());
        // Puts the selection back on the edited row, which must be looked up before its key is
        // cleared below.
        if (m_editing) {
            m_model.Select(m_editDay, m_model.RowOfKey(m_editDay, m_editKey));
            Refresh(m_editDay);
        }
        m_editing = false;
        m_editDay = -1;
        m_editKey.clear();
    }
}

void aoWrkSht::CmdClick() {
    if (!m_editing)
        return;
    int16_t day = int16_t(m_model.CurrentDay());
    // The edit fields stay set when the signal goes out: the answer may come back through
    // SetRoutine, whose CommitEdit finds the row by m_editKey.
    int16_t item = int16_t(EditRow());
    if (KeyIs(m_editKey, QStringLiteral("Assistant"))) {
        HideEditor(m_cbo[1]);
        HideEditor(m_cmd);
        emit AttendantClick(day, item);
    } else if (KeyIs(m_editKey, QStringLiteral("Routine"))) {
        HideEditor(m_cbo[0]);
        HideEditor(m_cmd);
        emit RoutineClick(day, item);
    }
    FocusColumn(m_model.CurrentDay());
}

// ---- Mouse and keys ------------------------------------------------------------

void aoWrkSht::ItemClick(int day, int row) {
    m_model.SetHistory(day, row);
    m_model.Select(day, row);
    if (m_editing) {
        // A click on the very row being edited leaves its editor open.
        if (day == m_model.CurrentDay() && day == m_editDay && row == EditRow())
            return;
        // The key is read before the commit, which can shift rows; looking it up again afterwards
        // shows whether the clicked row has moved.
        const QString clickedKey = m_model.Row(day, row).key;
        CommitEdit(m_model.CurrentDay());
        const int now = m_model.RowOfKey(day, clickedKey);
        if (now != row && now > 1) {
            m_model.Select(day, now - 1);
            Refresh(day);
        }
    }
    // The current day changes only after the commit above, and the hiding comes before m_editDay
    // is reset, as HideEditor reads it.
    m_model.SetCurrentDay(day);
    HideEditors();
    m_editing = false;
    m_editDay = -1;
    m_editKey.clear();
}

// No row is passed on: pressing the mouse has already selected it in the model, where BeginEdit
// reads it.
void aoWrkSht::DblClick(int day) { BeginEdit(day); }

void aoWrkSht::MoveToColumn(int from, int to) {
    // The row being left is noted first, so that coming back to this column finds it again. In the
    // new column the remembered row is cut to the rows there: 9 remembered in a column of 6 rows
    // selects row 6.
    m_model.SetHistory(from, m_model.Selected(from));
    FocusColumn(to);
    const int wanted = m_model.History(to);
    m_model.Select(to, wanted <= m_model.RowCount(to) ? wanted : m_model.RowCount(to));
    m_model.SetCurrentDay(to);
    Refresh(to);
}

// Serves the keyboard and also menu items 80 and 90, which send Enter and Delete through here so
// that both ways act alike.
void aoWrkSht::DayKeyDown(int day, int16_t keyCode) {
    m_model.SetCurrentDay(day);
    switch (keyCode) {
    case kSpace:
    case kEnter:
        if (!m_editing)
            BeginEdit(day);
        break;
    case kDelete:
        // DeleteEdit reports whether it changed anything; the column is redrawn only then.
        if (m_model.DeleteEdit(day))
            Refresh(day);
        break;
    case kRight:
        // Moving stops at the last column, as it does at day 0 on the left; there is no wrapping
        // round.
        if (day < 6)
            MoveToColumn(day, day + 1);
        break;
    case kLeft:
        if (day > 0)
            MoveToColumn(day, day - 1);
        break;
    case kAlt:
    case kApps: {
        const int s = m_model.Selected(day);
        // The menu opens four fifths across the column, at 1152 of 1440 twips, level with the
        // selected row or at the top when none is selected.
        PopupAt(day, float(0.8 * m_colWidth), float(s > 0 ? RowTopTwips(day, s) : 0));
        break;
    }
    default:
        break;
    }
}

// Gives -1 for anything that is not a day's tree or its viewport, the editors included.
int aoWrkSht::DayOf(QObject* watched) const {
    for (int d = 0; d < WorksheetGridModel::kDays; ++d)
        if (watched == m_lv[size_t(d)] || watched == m_lv[size_t(d)]->viewport())
            return d;
    return -1;
}

// Rewrites both the control tab indexes and Qt's own chain from m_tabOrder. setTabOrder only links
// one pair, so the pairs have to be set from front to back.
void aoWrkSht::ApplyChildTabOrder() {
    for (int i = 0; i < m_tabOrder.size(); ++i) {
        modControls::SetControlTabIndex(m_tabOrder[i], i);
        if (i > 0)
            QWidget::setTabOrder(m_tabOrder[i - 1], m_tabOrder[i]);
    }
}

void aoWrkSht::focusInEvent(QFocusEvent* event) {
    QvControl::focusInEvent(event);
    // The grid does not filter its own events, so its focus changes are handed on here; those of
    // its children come through eventFilter.
    FocusMoved(this, event);
}

void aoWrkSht::focusOutEvent(QFocusEvent* event) {
    QvControl::focusOutEvent(event);
    FocusMoved(this, event);
}

void aoWrkSht::FocusMoved(QWidget* widget, QFocusEvent* event) {
    if (event->type() == QEvent::FocusIn) {
        const int day = DayOf(widget);
        // Position 0 needs no move, and -1 means the widget is not in the list.
        if (day >= 0 && m_tabOrder.indexOf(widget) > 0) {
            m_tabOrder.removeOne(widget);
            m_tabOrder.prepend(widget);
            ApplyChildTabOrder();
        }
        // Only the first arrival from outside may be redirected; later moves between the children
        // are left alone.
        if (m_focusWithin)
            return;
        m_focusWithin = true;
        // Entering the control: the host's SetFocus on the control itself, or the Tab key
        // landing on a child, goes on to the column that had the focus last. A click keeps
        // what it clicked, and an editor focused by the grid itself stays focused.
        const bool byTab = event->reason() == Qt::TabFocusReason || event->reason() == Qt::BacktabFocusReason;
        if (widget == this || (byTab && widget != m_lv[size_t(m_focusReturnDay)]))
            FocusColumn(m_focusReturnDay);
        return;
    }
    // A pop-up menu borrows the keyboard without the focus leaving.
    if (event->reason() == Qt::PopupFocusReason || !m_focusWithin)
        return;
    // Qt has already switched focusWidget() when FocusOut arrives, so this is the widget gaining
    // the focus. Null, as when the application loses the focus, counts as leaving the grid.
    QWidget* now = QApplication::focusWidget();
    if (now && (now == this || isAncestorOf(now)))
        return;
    m_focusWithin = false;
    m_focusReturnDay = m_model.CurrentDay();
}

bool aoWrkSht::eventFilter(QObject* watched, QEvent* event) {
    // Focus events are only noted here for the grid's descendants and then travel on; nothing is
    // consumed at this step.
    if ((event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) && watched->isWidgetType() &&
        isAncestorOf(static_cast<QWidget*>(watched)))
        FocusMoved(static_cast<QWidget*>(watched), static_cast<QFocusEvent*>(event));
    const int day = DayOf(watched);
    if (day >= 0 && watched == m_lv[size_t(day)]) {
        // Alt opens the menu only when released with no key between: Alt and a
        // letter is an access key of the window.
        if (m_altKey.Released(event)) {
            DayKeyDown(day, kAlt);
            return true;
        }
        if (event->type() == QEvent::KeyPress) {
            auto* e = static_cast<QKeyEvent*>(event);
            const int16_t code = modControls::VbKeyCode(e->key());
            if (code == kAlt)
                return false;
            // These keys are consumed, so the tree does not act on them as well. Others, such as
            // Up and Down, go on to the tree, and its new current row reaches the model through
            // currentItemChanged.
            if (code == kSpace || code == kEnter || code == kDelete || code == kLeft || code == kRight ||
                code == kApps) {
                DayKeyDown(day, code);
                return true;
            }
            m_model.SetCurrentDay(day);
            return false;
        }
        return false;
    }
    if (day >= 0 && event->type() == QEvent::MouseButtonRelease) {
        auto* e = static_cast<QMouseEvent*>(event);
        if (e->button() == Qt::RightButton) {
            // The event counts from the viewport but PopupAt from the top of the column. With a
            // heading 20 pixels high, a y of 5 becomes 25, any frame aside.
            const QPoint p = m_lv[size_t(day)]->viewport()->mapTo(m_lv[size_t(day)], e->position().toPoint());
            PopupAt(day, PixelsToTwipsX(p.x()), PixelsToTwipsY(p.y()));
            return true;
        }
        return false;
    }
    // Only the keys that end the edit are swallowed; digits and arrows still reach the time
    // editor.
    if (watched == m_dt && event->type() == QEvent::KeyPress) {
        const int16_t code = modControls::VbKeyCode(static_cast<QKeyEvent*>(event)->key());
        HandleEditorKey(code);
        return code == kEnter || code == kSpace || code == kEscape;
    }
    if (watched == m_cmd) {
        if (event->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(event)->key() == Qt::Key_Escape) {
            HandleEditorKey(kEscape);
            return true;
        }
        // While an edit is open, focus leaving the button goes back to the combo box beside it,
        // unless HideEditor is moving the focus on purpose.
        if (event->type() == QEvent::FocusOut && m_editing && !m_parkingFocus) {
            aoWrkShtCbo* chooser = KeyIs(m_editKey, QStringLiteral("Assistant")) ? m_cbo[1] : m_cbo[0];
            if (chooser->isVisible())
                chooser->setFocus();
        }
    }
    return QvControl::eventFilter(watched, event);
}

// ---- The pop-up menu -----------------------------------------------------------

void aoWrkSht::PrepareMenu(int day) {
    // Brings captions, enabled states and visibility up to date for this day, so it has to run
    // before each showing of the menu.
    const QString name = DayName(day);
    mnu(30)->setEnabled(!m_model.Clipboard().isEmpty());
    mnu(10)->setEnabled(m_model.CanUndo());
    mnu(10)->setText(m_model.UndoCaption());
    mnu(20)->setText(WorksheetString(416) + QLatin1Char(' ') + name);
    mnu(30)->setText(WorksheetString(417) + QLatin1Char(' ') + name);
    mnu(40)->setText(WorksheetString(418) + QLatin1Char(' ') + name);
    mnu(50)->setText(WorksheetString(419) + QLatin1Char(' ') + name);
    mnu(60)->setText(WorksheetString(420) + QLatin1Char(' ') + name);
    const CellMenu cell = m_model.CellMenuFor(day);
    mnu(80)->setVisible(!cell.item80.isEmpty());
    mnu(80)->setText(cell.item80);
    mnu(90)->setVisible(!cell.item90.isEmpty());
    mnu(90)->setText(cell.item90);
    // The separator belongs to item 80 and comes and goes with it.
    mnu(100)->setVisible(!cell.item80.isEmpty());
    // The help entry needs both the switch and a help number above 0; MenuClick tests the number
    // again.
    const bool whatsThis = ShowWhatsThisMenu() && WhatsThisHelpId() > 0;
    mnu(161)->setVisible(whatsThis);
    mnu(162)->setVisible(whatsThis);
}

void aoWrkSht::PopupAt(int day, float xTwips, float yTwips) {
    // The current day must be set before the menu opens, because MenuClick takes the day from the
    // model and not from the menu.
    m_model.SetCurrentDay(day);
    PrepareMenu(day);
    // Turns an offset in the column into one in the control: day 2 with columns of 1440 and an x
    // of 1152 gives 2880 + 1152 = 4032 twips.
    const QPoint local(TwipsToPixelsX(day * m_colWidth + xTwips), TwipsToPixelsY(yTwips));
    vb::PopupMenu(m_menu, mapToGlobal(local));
}

void aoWrkSht::MenuClick(int index) {
    const int d = m_model.CurrentDay();
    switch (index) {
    case 10:
        if (m_model.CanUndo()) {
            // The day is read before Undo changes the undo state. It may differ from the current
            // day, and it is the column that needs redrawing.
            const int day = m_model.UndoState().day.toInt();
            m_model.Undo();
            Refresh(day);
        }
        break;
    case 20:
        m_model.CopyDay(d);
        break;
    case 30:
        m_model.PasteDay(d);
        Refresh(d);
        break;
    case 40:
        m_model.ResetDay(d);
        Refresh(d);
        break;
    case 50:
        m_model.ClearDay(d);
        Refresh(d);
        break;
    case 60:
        ValidateDay(d, true);
        break;
    case 80:
        DayKeyDown(d, kEnter);
        break;
    case 90:
        DayKeyDown(d, kDelete);
        break;
    case 110:
    case 120:
        // The return day is fixed before the signal goes out, since a slot may move the focus
        // elsewhere; the column is focused again afterwards.
        m_focusReturnDay = d;
        if (index == 110)
            emit Save();
        else
            emit SaveAs();
        FocusColumn(m_focusReturnDay);
        break;
    case 130:
        m_focusReturnDay = d;
        emit PrintSend();
        break;
    case 140:
    case 150: {
        // Both commands share the question and the clean-up and differ only in texts and model
        // call. Any answer but OK leaves the worksheet and an open edit as they were.
        const bool reset = index == 140;
        const int answer = vb::MsgBox(LoadWorksheetMessage(reset ? 441 : 442, QString()),
                                      vb::vbOKCancel | vb::vbQuestion,
                                      WithoutAmpersand(WorksheetString(reset ? 411 : 412)));
        if (answer != vb::vbOK)
            break;
        // The edit is dropped, not committed, before the rows are replaced, since its key may no
        // longer name a row afterwards.
        HideEditors();
        m_editing = false;
        m_editDay = -1;
        m_editKey.clear();
        if (reset)
            m_model.ResetWorksheet();
        else
            m_model.ClearWorksheet();
        RefreshAll();
        FocusColumn(0);
        break;
    }
    case 160:
        ValidateWorksheet();
        break;
    case 162:
        if (WhatsThisHelpId() > 0) {
            const QRect r(mapToGlobal(QPoint(0, 0)), size());
            // Finds the centre of the control on the screen. QRect::right() is one less than left
            // plus width, hence the + 1: left 100 and width 200 give right 299 and a centre of
            // 200.
            float x = float(r.left() + (r.right() + 1 - r.left()) / 2.0);
            float y = float(r.top() + (r.bottom() + 1 - r.top()) / 2.0);
            emit WhatsThis(x, y);
        }
        break;
    default:
        break;
    }
}

// ---- Validation ----------------------------------------------------------------

bool aoWrkSht::ValidateDay(int day, bool showMessages) {
    // Without messages this is a plain check that leaves focus and selection alone. With them, the
    // faulty row is focused and selected once the message has been closed.
    const DayFault fault = m_model.ValidateDay(day);
    if (fault.valid())
        return true;
    if (showMessages) {
        vb::MsgBox(LoadWorksheetMessage(fault.resourceId, DayName(day)), vb::vbOKOnly | vb::vbCritical);
        FocusColumn(day);
        m_model.Select(day, fault.row);
        Refresh(day);
    }
    return false;
}

bool aoWrkSht::ValidateWorksheet() {
    // Stops at the first faulty day, which stays current with its bad row selected. A week in
    // which each day passes still fails when it holds no visit.
    for (int d = 0; d < WorksheetGridModel::kDays; ++d) {
        FocusColumn(d);
        m_model.SetCurrentDay(d);
        if (!ValidateDay(d, true))
            return false;
    }
    if (m_model.HasVisit())
        return true;
    vb::MsgBox(EmptyWorksheetMessage(), vb::vbOKOnly | vb::vbExclamation);
    return false;
}

// ---- Content from outside ------------------------------------------------------

void aoWrkSht::SetItemText(const QString& sDay, int16_t index, const QString& sText, const QString& sKey) {
    m_model.SetItemText(sDay, index, sText, sKey);
    // An unknown day name has a negative index; column 0 is redrawn then, which keeps the index in
    // range.
    Refresh(std::max(DayIndex(sDay), 0));
}

void aoWrkSht::InitializeWithBarDelimitedString(const QString& sDay, const QString& sBarDelimitedSchedule) {
    const int d = DayIndex(sDay);
    if (d < 0)
        return;
    // Only an edit in the day being refilled is dropped, as its row is about to be replaced; an
    // edit in another day stays open.
    if (m_editing && m_editDay == d) {
        HideEditors();
        m_editing = false;
        m_editDay = -1;
        m_editKey.clear();
    }
    m_model.FillDay(d, sBarDelimitedSchedule);
    Refresh(d);
}

void aoWrkSht::SetAttendant(int16_t dayIndex, int16_t itemIndex, const QString& Attendant) {
    aoWrkShtCbo* chooser = m_cbo[1];
    bool found = false;
    // Case is ignored, so a name that differs only in case is not listed a second time.
    for (int i = 0; i < chooser->ListCount() && !found; ++i)
        found = chooser->List(i).compare(Attendant, Qt::CaseInsensitive) == 0;
    if (!found)
        chooser->AddItem(Attendant);
    // Unlike a routine, the attendant is written straight into the given row, without CommitEdit,
    // so this also works when no edit is open.
    if (m_model.SetAttendant(dayIndex, itemIndex, Attendant))
        Refresh(dayIndex);
    // The answer ends the edit as the routine answer does.
    HideEditors();
    m_editing = false;
    m_editDay = -1;
    m_editKey.clear();
    FocusColumn(dayIndex);
}

void aoWrkSht::SetRoutine(int16_t dayIndex, int16_t itemIndex, const QString& routine) {
    // The target row comes from the open edit. With none open, the routine is merely listed and
    // picked in the combo box.
    Q_UNUSED(itemIndex);
    aoWrkShtCbo* chooser = m_cbo[0];
    auto find = [&] {
        for (int i = 0; i < chooser->ListCount(); ++i)
            if (chooser->List(i).compare(routine, Qt::CaseInsensitive) == 0)
                return i;
        return -1;
    };
    int at = find();
    if (at < 0) {
        chooser->AddItem(routine);
        // Searched again after adding, so that nothing depends on where the list puts a new entry.
        at = find();
    }
    // Must come before CommitEdit, which reads the choice from the combo box's ListIndex.
    chooser->setListIndex(at);
    CommitEdit(dayIndex);
    FocusColumn(dayIndex);
}

void aoWrkSht::NewWorkSheet() {
    // An open edit is thrown away first, because its key refers to rows of the old worksheet.
    HideEditors();
    m_editing = false;
    m_editDay = -1;
    m_editKey.clear();
    m_model.NewWorkSheet();
    RefreshAll();
    FocusColumn(0);
}

void aoWrkSht::AddAttendant(const QString& atten) { m_cbo[1]->AddItem(atten); }
void aoWrkSht::ClearAttendants() { m_cbo[1]->Clear(); }
void aoWrkSht::AddRoutine(const QString& routine) { m_cbo[0]->AddItem(routine); }
void aoWrkSht::ClearRoutines() { m_cbo[0]->Clear(); }

QList<int16_t> aoWrkSht::GetLeftRightNavHistory() const {
    const auto h = m_model.GetLeftRightNavHistory();
    return QList<int16_t>(h.begin(), h.end());
}

// The columns, combo boxes and time editor take the font; the button is not set here and keeps its
// bold one.
void aoWrkSht::setFontObject(const QFont& f) {
    setFont(f);
    for (QTreeWidget* lv : m_lv)
        lv->setFont(f);
    for (aoWrkShtCbo* c : m_cbo)
        c->setFontObject(f);
    m_dt->setFont(f);
    ReportChange(QStringLiteral("Font"));
}

float aoWrkSht::FontSize() const { return float(font().pointSizeF()); }

void aoWrkSht::setFontSize(float size) {
    // Qt rejects point sizes of 0 or less, so those become 1.
    const qreal points = size > 0 ? size : 1;
    for (QTreeWidget* lv : m_lv) {
        // Each font is copied and only its size changed, which keeps the family and weight of each
        // child.
        QFont f = lv->font();
        f.setPointSizeF(points);
        lv->setFont(f);
    }
    for (aoWrkShtCbo* c : m_cbo)
        c->setFontSize(float(points));
    QFont f = m_dt->font();
    f.setPointSizeF(points);
    m_dt->setFont(f);
    QFont own = font();
    own.setPointSizeF(points);
    setFont(own);
    ReportChange(QStringLiteral("FontSize"));
}

void aoWrkSht::InitProperties() {
    QvControl::InitProperties();
    setFontObject(AmbientFont());
    setShowWhatsThisMenu(true);
    setToolTipTextID(0);
    setObjectID(16);
}

void aoWrkSht::ReadProperties(const PropertyBag& bag) {
    const QVariant f = bag.ReadProperty(QStringLiteral("Font"), AmbientFont());
    setFontObject(f.value<QFont>());
    QFont own = font();
    // Applied after Font, which brings a size of its own that this one overrides. The lower limit
    // of 0.1 keeps the point size positive.
    own.setPointSizeF(std::max(0.1, bag.ReadProperty(QStringLiteral("FontSize"), 6.0).toDouble()));
    setFont(own);
    setShowWhatsThisMenu(bag.ReadProperty(QStringLiteral("ShowWhatsThisMenu"), true).toBool());
    setToolTipTextID(bag.ReadProperty(QStringLiteral("ToolTipTextID"), 0).toInt());
    setObjectID(bag.ReadProperty(QStringLiteral("ObjectID"), 16).toInt());
}

void aoWrkSht::WriteProperties(PropertyBag& bag) const {
    // The last argument repeats the default used in ReadProperties. The two must stay equal, or a
    // value left out of the bag as a default would be read back as a different one.
    bag.WriteProperty(QStringLiteral("Font"), font(), AmbientFont());
    // Narrowed to float first, so the stored number is the one FontSize() reports.
    bag.WriteProperty(QStringLiteral("FontSize"), double(float(font().pointSizeF())), 6.0);
    bag.WriteProperty(QStringLiteral("ShowWhatsThisMenu"), ShowWhatsThisMenu(), true);
    bag.WriteProperty(QStringLiteral("ToolTipTextID"), ToolTipTextID(), 0);
    bag.WriteProperty(QStringLiteral("ObjectID"), ObjectID(), 16);
}
