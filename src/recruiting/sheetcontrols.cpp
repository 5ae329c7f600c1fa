/*
 * Shows a sheet model as a list of rows with answer columns and a notes box, for two kinds of
 * sheet, the interview and the preferences worksheet. The event filter turns keys and mouse events
 * into calls of the list's handlers, which work in key codes and twips and change the model; Show
 * then fills the widgets again from it. The model therefore holds the truth, and m_filling keeps
 * the widgets' signals from writing back while they are filled. Model rows count from 1, with 0
 * for none, but list items count from 0. Column widths are fitted again after each fill, layout
 * and font change.
 */
#include "recruiting/sheetcontrols.h"

#include "controls/columnfit.h"

#include "model/recruiting/sheetlayout.h"
#include "model/recruiting/sheettexts.h"
#include "platform/format.h"
#include "platform/ui/popupmenu.h"
#include "platform/vbdate.h"

#include <QAbstractItemDelegate>
#include <QApplication>
#include <QHeaderView>
#include <algorithm>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QTimer>
#include <QTreeWidget>

using namespace modControls;
using namespace modSheets;

namespace {
const QString kCrLf = QStringLiteral("\r\n");

// The notes box shows line feeds; the sheet keeps CR LF.
QString ToBox(const QString& notes) { return QString(notes).replace(kCrLf, QStringLiteral("\n")); }
// Expects bare line feeds, as the box gives them; a text that already had CR LF would end up with
// a doubled CR.
QString FromBox(const QString& text) { return QString(text).replace(QStringLiteral("\n"), kCrLf); }
// A caret of the sheet's notes as a position in the box.
int BoxPosition(const QString& notes, int pos) { return pos - int(notes.left(pos).count(kCrLf)); }

QFont Verdana(double points) {
    QFont f(QStringLiteral("Verdana"));
    f.setPointSizeF(points);
    return f;
}

// Qt's values for these keys are the codes of the capital letters, so a key can be handed on as
// 'W' or 'Y' whatever the state of Shift.
bool IsLetterKey(int qtKey) { return qtKey >= Qt::Key_A && qtKey <= Qt::Key_Z; }
} // namespace

QList<QWidget*> QvSheetControl::TabParts() const { return {m_list, m_notes}; }

QvSheetControl::QvSheetControl(SheetKind kind, const QString& typeName, int32_t objectID, SheetModel::Random random,
                               QWidget* parent)
    : QvControl(typeName, objectID, false, parent), m_model(kind, std::move(random)) {
    setEdgeRule(false);
    m_list = new QTreeWidget(this);
    modControls::ElideHeadings(m_list);
    m_list->setRootIsDecorated(false);
    // ListOverflows measures the first row and takes its height for all of them, so the rows have
    // to be equally high.
    m_list->setUniformRowHeights(true);
    m_list->setSelectionMode(QAbstractItemView::SingleSelection);
    // The view must not open an editor by itself: StartEdit does it, after noting the row in
    // m_editing, and without that note the new text would be ignored.
    m_list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_list->setFont(Verdana(7.5));
    m_list->header()->setStretchLastSection(false);
    // ColumnEdge adds the widths up in column order, which a moved column would make wrong.
    m_list->header()->setSectionsMovable(false);
    // The first column is the row's text and the rest are the answers: three for the interview,
    // four for the worksheet. ListMouseDown keeps its letters in the same order, so the two must
    // change together.
    QStringList headers;
    if (Interview())
        headers = {SheetText(29), SheetText(30), SheetText(31), SheetText(32)};
    else
        headers = {SheetText(206), SheetText(207), SheetText(208), SheetText(209), SheetText(32)};
    m_list->setHeaderLabels(headers);
    for (int c = 1; c < headers.size(); ++c)
        m_list->headerItem()->setTextAlignment(c, Qt::AlignCenter);
    // Starting widths in twips. FitColumns later takes a column's present width as its share where
    // the layout gives it none.
    const QList<int> designWidths = Interview() ? QList<int>{1440, 720, 720, 720} : QList<int>{1440, 720, 720, 720, 720};
    for (int c = 0; c < designWidths.size(); ++c)
        m_list->setColumnWidth(c, TwipsToPixelsX(designWidths[c]));
    // Keys reach the list itself but mouse events reach its viewport, so both are watched. Without
    // mouse tracking, moves with no button down would not arrive and the tool tips would not
    // follow the pointer.
    m_list->installEventFilter(this);
    m_list->viewport()->installEventFilter(this);
    m_list->viewport()->setMouseTracking(true);
    // Code gives the sheet the focus where Tab enters it: at the list, so that
    // the arrows and the letter keys act at once.
    setFocusProxy(m_list);

    m_notes = new QPlainTextEdit(this);
    m_notes->setFont(Verdana(7.5));
    m_notes->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    // Tab leaves the notes as it leaves the program's other multi-line boxes.
    m_notes->setTabChangesFocus(true);
    m_notes->installEventFilter(this);
    m_label = new QLabel(QStringLiteral("Notes:"), this);
    m_label->setFont(Verdana(8.25));
    m_label->adjustSize();
    BuildMenus();

    // The row the keys act on shows selected: also the one the list makes current
    // as it takes the focus with none, and one a Ctrl+click took the selection off.
    const auto showCurrentSelected = [this] {
        // Selecting the item raises the selection signal and so calls this again; the test for a
        // selected item ends it there.
        if (QTreeWidgetItem* item = m_list->currentItem(); item && !item->isSelected())
            item->setSelected(true);
    };
    connect(m_list, &QTreeWidget::currentItemChanged, this, [this, showCurrentSelected](QTreeWidgetItem* item) {
        // Clearing and refilling the list changes the current item too; passed on, that would
        // overwrite the model's selected row.
        if (m_filling)
            return;
        m_model.Select(item ? m_list->indexOfTopLevelItem(item) + 1 : 0);
        showCurrentSelected();
    });
    connect(m_list, &QTreeWidget::itemSelectionChanged, this, [this, showCurrentSelected] {
        if (!m_filling)
            showCurrentSelected();
    });
    connect(m_list, &QTreeWidget::itemClicked, this, [this] { ListItemClick(); });
    // A double click edits through a queued Enter, as the keyboard would.
    connect(m_list, &QTreeWidget::itemDoubleClicked, this,
            [this] { QTimer::singleShot(0, this, [this] { ListKeyDown(vbKeyReturn); }); });
    connect(m_list, &QTreeWidget::itemChanged, this, [this](QTreeWidgetItem* item, int column) {
        // The signal comes for every change to an item, so only column 0 of the row being edited
        // is taken as typed text.
        if (m_filling || column != 0 || m_editing == 0 || m_list->indexOfTopLevelItem(item) + 1 != m_editing)
            return;
        const int row = m_editing;
        // The row is kept in a local and the mark cleared first, so that a further change signal
        // is not taken for the same edit.
        m_editing = 0;
        m_model.SetRowText(row, item->text(0));
        // Show deletes all items, among them the one whose change is being reported while its
        // editor is still closing, so it waits for the event loop.
        QTimer::singleShot(0, this, [this] { Show(); });
    });
    // The delegate commits the text before it closes the editor, so an accepted edit has been
    // handled by now; after a cancelled one this clears the mark.
    connect(m_list->itemDelegate(), &QAbstractItemDelegate::closeEditor, this, [this] { m_editing = 0; });
    connect(m_notes, &QPlainTextEdit::textChanged, this, [this] {
        if (!m_filling)
            m_model.TypeNotes(FromBox(m_notes->toPlainText()));
    });

    resize(TwipsToPixelsX(Interview() ? 4740 : 4770), TwipsToPixelsY(Interview() ? 3945 : 4005));
}

// ---- Menus ----

void QvSheetControl::BuildMenus() {
    // The two kinds share item indexes and commands; only the titles and single captions differ.
    m_questionMenu = new QMenu(Interview() ? QStringLiteral("Popup") : QString(), this);
    m_headingMenu = new QMenu(Interview() ? QStringLiteral("&Popup2") : QString(), this);
    // Item index and the number of its caption text; -1 is a separator.
    const std::pair<int, int> question[] = {{5, 1},   {9, -1},  {10, 5},  {20, 6},  {30, Interview() ? 4 : 7},
                                            {40, 8},  {42, -1}, {50, 9},  {55, 10}, {57, -1},
                                            {58, 11}, {60, 12}, {65, -1}, {70, 13}, {80, -1},
                                            {90, 0}};
    const std::pair<int, int> heading[] = {{5, 1},  {7, -1}, {10, 14}, {20, 15}, {30, -1},
                                           {40, Interview() ? 16 : 200}, {50, -1}, {60, 0}};
    // Each entry is kept under its index, separators included, because ListMouseUp reaches them by
    // that number to set caption, state and visibility. The index also travels in the action's
    // data, where RunMenu reads it back.
    auto build = [this](QMenu* menu, auto& items, auto& table, SheetMenu::Which which) {
        for (const auto& [index, id] : table) {
            QAction* action = id < 0 ? menu->addSeparator() : menu->addAction(SheetText(id));
            action->setData(index);
            items[index] = action;
            if (id >= 0)
                connect(action, &QAction::triggered, this, [this, which, action] { RunMenu(which, action); });
        }
    };
    build(m_questionMenu, m_questionItems, question, SheetMenu::QuestionMenu);
    build(m_headingMenu, m_headingItems, heading, SheetMenu::HeadingMenu);
}

QMenu* QvSheetControl::Menu(SheetMenu::Which menu) const {
    return menu == SheetMenu::HeadingMenu ? m_headingMenu : menu == SheetMenu::QuestionMenu ? m_questionMenu : nullptr;
}

QMenu* QvSheetControl::MenuOfCurrentRow() const {
    // Asks the model the same question as ListMouseUp, so the event filter can tell beforehand
    // whether a menu is going to open.
    return ReadOnly() ? nullptr : Menu(m_model.PrepareMenu(WhatsThisHelpId() > 0).which);
}

QAction* QvSheetControl::MenuItem(SheetMenu::Which menu, int index) const {
    const auto& items = menu == SheetMenu::HeadingMenu ? m_headingItems : m_questionItems;
    auto it = items.find(index);
    return it == items.end() ? nullptr : it->second;
}

void QvSheetControl::RunMenu(SheetMenu::Which which, QAction* chosen) {
    const int index = chosen->data().toInt();
    // These are the What's This entries of the two menus; the control answers them itself, and the
    // model neither sees them nor needs showing again.
    if ((which == SheetMenu::QuestionMenu && index == 90) || (which == SheetMenu::HeadingMenu && index == 60)) {
        FireWhatsThis();
        return;
    }
    // The model's answer says whether the command wants an edit to follow, which Show then queues.
    Show(m_model.RunMenuItem(which, index));
}

// ---- Showing the model ----

void QvSheetControl::Show(EditStart edit) {
    // Stays set until the notes are in place too, since both the list and the box send signals
    // while they are filled.
    m_filling = true;
    m_list->clear();
    QList<QTreeWidgetItem*> items;
    for (int r = 1; r <= m_model.RowCount(); ++r) {
        const SheetRow& row = m_model.Row(r);
        auto* item = new QTreeWidgetItem;
        item->setText(0, row.text);
        for (int c = 0; c < m_model.CellCount(); ++c) {
            // A row may hold fewer cells than the sheet has answer columns; the rest are shown
            // empty.
            item->setText(c + 1, c < row.cells.size() ? row.cells[c].text : QString());
            item->setTextAlignment(c + 1, Qt::AlignCenter);
        }
        // Needed even with the edit triggers off: editItem refuses an item without this flag.
        item->setFlags(item->flags() | Qt::ItemIsEditable);
        items << item;
    }
    m_list->addTopLevelItems(items);
    // The rows may bring or take the scroll bar, which takes its width from the columns.
    FitColumns();
    // The model has already chosen the row, so this only shows it; the handler for the current
    // item is held off by m_filling.
    if (m_model.Selected() > 0) {
        QTreeWidgetItem* selected = m_list->topLevelItem(m_model.Selected() - 1);
        m_list->setCurrentItem(selected);
        m_list->scrollToItem(selected);
    }
    // Setting the text throws away the caret and the undo steps, so the box is touched only when
    // its text really differs.
    if (FromBox(m_notes->toPlainText()) != m_model.Notes())
        m_notes->setPlainText(ToBox(m_model.Notes()));
    m_filling = false;
    // Queued so that the event or menu command now running ends first. It goes through
    // ListKeyDown, so the read-only and spacer tests apply to it as well.
    if (edit == EditStart::EnterRight)
        QTimer::singleShot(0, this, [this] { ListKeyDown(vbKeyReturn); });
}

void QvSheetControl::StartEdit() {
    QTreeWidgetItem* item = m_list->currentItem();
    if (!item)
        return;
    // Noted before the editor opens; the itemChanged handler accepts a text only for this row.
    m_editing = m_list->indexOfTopLevelItem(item) + 1;
    // The letters typed next belong to the editor. The menu that asked for the
    // edit may have taken the window's activation with it when it closed; then
    // the keyboard would reach no control of the window but its hot keys.
    if (QWidget* top = window(); top && !top->isActiveWindow())
        top->activateWindow();
    m_list->setFocus();
    m_list->editItem(item, 0);
    // The queued Right arrow: the caret after the text, nothing selected.
    QTimer::singleShot(0, this, [this] {
        if (auto* editor = m_list->viewport()->findChild<QLineEdit*>()) {
            editor->setFocus();
            editor->end(false);
        }
    });
}

void QvSheetControl::ApplyCaret() {
    if (const std::optional<int> caret = m_model.NotesCaret())
        PlaceNotesCaret(*caret);
}

void QvSheetControl::PlaceNotesCaret(int caret) {
    QTextCursor cursor = m_notes->textCursor();
    // The model counts CR LF as two characters and the box counts a break as one. With notes "ab",
    // CR LF, "cd" and caret 4 there is one break before it, so the box position is 3, just before
    // the "c". A caret past the end is held at the end, as the cursor would refuse it.
    cursor.setPosition(std::min(BoxPosition(m_model.Notes(), caret), int(m_notes->toPlainText().size())));
    m_notes->setTextCursor(cursor);
    m_notes->ensureCursorVisible();
}

// ---- The list's handlers ----

int QvSheetControl::ColumnEdge(int column) const {
    // Gives the right edge of a column in twips from the list's left, less what is scrolled out of
    // view. At 15 twips per pixel, columns of 96 and 48 pixels put the edge of column 1 at 144
    // pixels, or 2160 twips.
    int pixels = 0;
    for (int c = 0; c <= column; ++c)
        pixels += m_list->columnWidth(c);
    return int(PixelsToTwipsX(pixels - m_list->header()->offset()));
}

int QvSheetControl::RowAt(float y) const {
    // Takes y from the top of the list, heading included, and moves it into the viewport where the
    // rows are. The fixed x of 1 makes the whole width of a row count; below the last row the
    // result is 0.
    const QPoint inViewport = m_list->viewport()->mapFrom(m_list, QPoint(1, TwipsToPixelsY(y)));
    QTreeWidgetItem* item = m_list->itemAt(QPoint(1, inViewport.y()));
    return item ? m_list->indexOfTopLevelItem(item) + 1 : 0;
}

// The common way in for real keys, double clicks, clicks on an answer column and queued edits, so
// that the tests for a read-only sheet and a missing row stand in one place.
void QvSheetControl::ListKeyDown(int16_t keyCode) {
    if (ReadOnly())
        return;
    const int r = m_model.Selected();
    if (r == 0)
        return;
    switch (keyCode) {
    case vbKeyReturn:
    case vbKeySpace:
        // A spacer has nothing to edit, but the key is used up just the same.
        if (m_model.KindOf(r) != RowKind::Spacer)
            StartEdit();
        return;
    case 'W':
        // Show must come before the caret is placed: it may replace the text of the box, which
        // would put the caret back at the start. The focus follows only when the notes box is
        // visible.
        if (m_model.WriteNote()) {
            Show();
            ApplyCaret();
            if (m_notes->isVisible())
                m_notes->setFocus();
        }
        return;
    case vbKeyDelete:
        m_model.DeleteRow();
        Show();
        FitColumns();
        return;
    case 18: // Alt
    case vbKeyApps:
        ShowMenu();
        FitColumns();
        return;
    default:
        // When the model refuses the letter nothing has changed, so the list is not rebuilt.
        if (keyCode >= 'A' && keyCode <= 'Z' && m_model.MarkKey(keyCode)) {
            Show();
            FitColumns();
        }
    }
}

void QvSheetControl::ListMouseDown(int16_t button, float x, float y) {
    if (ReadOnly() || button != vbLeftButton || m_model.Selected() == 0)
        return;
    // A press below the rows leaves the old row selected; without this test it would mark that
    // row.
    if (RowAt(y) != m_model.Selected())
        return;
    // The answer column under the pointer acts as its letter key.
    const QList<int> letters = Interview() ? QList<int>{'Y', 'N', 'O'} : QList<int>{'E', 'I', 'N', 'A'};
    // Runs from the right, so the first edge passed names the column. In the interview an x past
    // edge 1 but not past edge 2 fails for c = 3 and fits c = 2, which gives 'N'. In the text
    // column no edge is passed and nothing is marked.
    for (int c = int(letters.size()); c >= 1; --c)
        if (x > ColumnEdge(c - 1)) {
            ListKeyDown(int16_t(letters[c - 1]));
            return;
        }
}

void QvSheetControl::ListMouseUp(int16_t button, int16_t shift, float x, float y) {
    const float listLeft = PixelsToTwipsX(m_list->x());
    const float listTop = PixelsToTwipsY(m_list->y());
    int16_t b = button, s = shift;
    float cx = x + listLeft, cy = y + listTop;
    // Sent before the tests below, so listeners hear of each release that comes here, also on a
    // read-only sheet and for any button. The point is measured from the control, not from the
    // list.
    emit MouseUp(b, s, cx, cy);
    if (ReadOnly() || button != vbRightButton)
        return;
    const SheetMenu prepared = m_model.PrepareMenu(WhatsThisHelpId() > 0);
    QMenu* menu = Menu(prepared.which);
    if (!menu)
        return;
    // Captions and states depend on the selected row, so they are set each time just before the
    // menu opens. Every index the model names must be one that BuildMenus stored, as the action is
    // used without a test for null.
    for (const auto& [index, state] : prepared.items) {
        QAction* action = MenuItem(prepared.which, index);
        action->setText(state.caption);
        action->setEnabled(state.enabled);
        action->setVisible(state.visible);
    }
    // The separator above What's This goes with it.
    const bool whatsThis = WhatsThisHelpId() > 0;
    if (QAction* separator = MenuItem(prepared.which, prepared.which == SheetMenu::HeadingMenu ? 50 : 80))
        separator->setVisible(whatsThis);
    // The interview opens at the release point of the control; the worksheet at the
    // list's left plus x, with y as it came.
    const QPoint at(TwipsToPixelsX(listLeft + x), TwipsToPixelsY(Interview() ? listTop + y : y));
    vb::PopupMenu(menu, mapToGlobal(at));
}

void QvSheetControl::ShowMenu() {
    const int r = m_model.Selected();
    // ListMouseUp adds the list's top for the interview but uses the worksheet's y as it comes.
    // The worksheet's offset therefore has to be put in here, and the interview's must not be.
    const float listLeft = Interview() ? 0.0f : PixelsToTwipsX(m_list->x());
    const float listTop = Interview() ? 0.0f : PixelsToTwipsY(m_list->y());
    if (r == 0) {
        // With no row to hang the menu on, it opens 240 twips below the top of the list.
        ListMouseUp(vbRightButton, 0, listLeft, listTop + 240);
        return;
    }
    // Acts as a right-button release one pixel below the selected row and 120 twips in from its
    // left, so that the menu does not cover the row it is for.
    const QRect band = m_list->visualItemRect(m_list->topLevelItem(r - 1));
    const QPoint bottom = m_list->viewport()->mapTo(m_list, band.bottomLeft() + QPoint(0, 1));
    ListMouseUp(vbRightButton, 0, listLeft + PixelsToTwipsX(bottom.x()) + 120, listTop + PixelsToTwipsY(bottom.y()));
}

void QvSheetControl::ListMouseMove(float x, float y) {
    const int r = RowAt(y);
    if (r == 0) {
        // Off the rows the tip is a general hint, chosen by whether the sheet is read-only and by
        // its kind.
        m_list->setToolTip(ReadOnly() ? SheetText(17) : SheetText(Interview() ? 19 : 201));
        return;
    }
    const SheetRow& row = m_model.Row(r);
    const int columns = m_model.CellCount();
    // Searched from the right as in ListMouseDown. The tip is the whole text of the cell, which
    // the column may show cut short.
    for (int c = columns; c >= 1; --c)
        if (x > ColumnEdge(c - 1)) {
            m_list->setToolTip(c - 1 < row.cells.size() ? row.cells[c - 1].text : QString());
            return;
        }
    if (x < ColumnEdge(0))
        m_list->setToolTip(row.text);
}

void QvSheetControl::ListItemClick() {
    if (ReadOnly() || m_model.Selected() == 0)
        return;
    // Only the caret moves, bringing the row's note into view; the focus stays in the list, so the
    // letter keys go on marking.
    if (const std::optional<int> caret = m_model.NoteCaretForRow(m_model.Selected()))
        PlaceNotesCaret(*caret);
}

bool QvSheetControl::IsNotesKeyToList(const QKeyEvent* release) const {
    if (release->type() != QEvent::KeyRelease || !modControls::PressedIn(release, m_notes))
        return false;
    // Ctrl must be the only modifier and still be down when F is let go, whereas F2 counts with
    // any modifiers.
    return (release->key() == Qt::Key_F && release->modifiers() == Qt::ControlModifier) || release->key() == Qt::Key_F2;
}

bool QvSheetControl::eventFilter(QObject* watched, QEvent* event) {
    // Alt opens the menu only when released with no key between: Alt and a
    // letter is an access key of the window.
    if (watched == m_list && m_altKey.Released(event)) {
        // Stands for a press of Alt in ListKeyDown, which opens the menu of the selected row.
        ListKeyDown(18);
        return true;
    }
    if (watched == m_list && event->type() == QEvent::KeyPress) {
        auto* key = static_cast<QKeyEvent*>(event);
        // A key the line's editor left unused (its Enter, which ends the edit
        // through the view) goes up to the list: it is no key of the list's.
        if (const QWidget* focus = QApplication::focusWidget(); focus && m_list->viewport()->isAncestorOf(focus))
            return false;
        // A letter with Alt or Ctrl is the window's (an access key, a shortcut), never the sheet's mark.
        const bool command = key->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier);
        // Zero means that the sheet has no use for the key.
        int16_t code = 0;
        if (IsLetterKey(key->key()) && !command)
            code = int16_t(key->key());
        else if (key->key() == Qt::Key_Return || key->key() == Qt::Key_Enter)
            code = vbKeyReturn;
        else if (key->key() == Qt::Key_Space)
            code = vbKeySpace;
        else if (key->key() == Qt::Key_Delete)
            code = vbKeyDelete;
        else if (key->key() == Qt::Key_Menu)
            code = vbKeyApps;
        // Worked out at the first press, before ListKeyDown opens the menu; the repeats of a held
        // key leave the answer alone.
        if (key->key() == Qt::Key_Menu && !key->isAutoRepeat()) {
            // A spacer of the worksheet has no menu: the key's release then opens the window's.
            m_menuKeyOpened = m_model.Selected() != 0 && MenuOfCurrentRow() != nullptr;
        }
        // An arrow key has no code here and no printable text, so it passes on to the list, which
        // moves the current row.
        if (code != 0)
            ListKeyDown(code);
        // No typed character reaches the list: it does no search by typing.
        return code != 0 || (!key->text().isEmpty() && key->text().at(0).isPrint());
    }
    if (watched == m_list->viewport()) {
        if (event->type() == QEvent::MouseButtonPress || event->type() == QEvent::MouseButtonRelease ||
            event->type() == QEvent::MouseMove) {
            auto* mouse = static_cast<QMouseEvent*>(event);
            // Positions come measured from the viewport, but the handlers count from the corner of
            // the list, above the headings.
            const QPoint p = m_list->viewport()->mapTo(m_list, mouse->position().toPoint());
            const float x = PixelsToTwipsX(p.x()), y = PixelsToTwipsY(p.y());
            if (event->type() == QEvent::MouseMove) {
                ListMouseMove(x, y);
            } else if (event->type() == QEvent::MouseButtonPress) {
                // The row under the pointer is selected before the press acts on it.
                if (QTreeWidgetItem* item = m_list->itemAt(mouse->position().toPoint()))
                    m_list->setCurrentItem(item);
                // Relies on the selection made just above: ListMouseDown acts only when the
                // selected row is the one under the pointer.
                ListMouseDown(VbButton(mouse->button()), x, y);
            } else {
                // A release that pops the sheet's menu is used up by it: the view
                // would select the row under the pointer, which the command chosen
                // may have moved or deleted.
                const bool pops = mouse->button() == Qt::RightButton && MenuOfCurrentRow() != nullptr;
                // Whether a menu opens was settled before this call, because the command chosen in
                // it may change the row.
                ListMouseUp(VbButton(mouse->button()), VbShift(mouse->modifiers()), x, y);
                if (pops)
                    return true;
            }
        }
        // The view still gets the event, so its own selecting and its double click go on working.
        return false;
    }
    // The release is not used up; the base class sees it as well.
    if (watched == m_notes && event->type() == QEvent::KeyRelease && IsNotesKeyToList(static_cast<QKeyEvent*>(event)))
        m_list->setFocus();
    return QvControl::eventFilter(watched, event);
}

// ---- Modes, colours and fonts ----

long QvSheetControl::EnabledTextColor() const { return Interview() ? 0 : vbButtonText; }

void QvSheetControl::SetTextColor(QWidget* w, long vbColor) {
    QPalette p = w->palette();
    const QColor c = VbColorToQColor(vbColor);
    // The disabled group is set as well, or Qt's own grey would replace the chosen colour on a
    // disabled sheet. The list and the box draw with Text, the label with WindowText.
    for (auto group : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        p.setColor(group, QPalette::Text, c);
        p.setColor(group, QPalette::WindowText, c);
    }
    w->setPalette(p);
}

void QvSheetControl::setEnabledFlag(bool on) {
    m_enabled = on;
    const long color = on ? EnabledTextColor() : vbGrayText;
    for (QWidget* w : {static_cast<QWidget*>(m_list), static_cast<QWidget*>(m_notes), static_cast<QWidget*>(m_label)})
        SetTextColor(w, color);
    m_listForeColor = color;
    // Reaches the inner widgets too, as Qt disables children along with their parent.
    QWidget::setEnabled(on);
    ReportChange(QStringLiteral("Enabled"));
}

void QvSheetControl::setEditMode(bool mode) {
    m_editMode = mode;
    setEnabledFlag(mode);
    // A child disabled by its own call stays so when its parent is enabled: after
    // setEditMode(false), setEnabledFlag(true) alone does not open the notes again.
    m_notes->setEnabled(mode);
    if (mode) {
        QPalette p = m_notes->palette();
        p.setColor(QPalette::Base, VbColorToQColor(vbWindowBackground));
        m_notes->setPalette(p);
        m_listForeColor = EnabledTextColor();
    } else {
        m_listForeColor = vbGrayText;
    }
    SetTextColor(m_list, m_listForeColor);
}

void QvSheetControl::setForeColor(long color) {
    m_foreColor = color;
    // A disabled sheet keeps its grey; the colour is then only noted in m_foreColor, and the
    // change is reported either way.
    if (m_enabled) {
        for (QWidget* w :
             {static_cast<QWidget*>(m_list), static_cast<QWidget*>(m_notes), static_cast<QWidget*>(m_label)})
            SetTextColor(w, color);
        m_listForeColor = color;
    }
    ReportChange(QStringLiteral("ForeColor"));
}

void QvSheetControl::Refresh() {
    update();
    // The list and the notes draw on viewports, widgets of their own, so each is asked to repaint
    // as well.
    m_list->viewport()->update();
    m_notes->viewport()->update();
}

void QvSheetControl::ApplyFont(const QFont& f, const QString& reportName) {
    QWidget::setFont(f);
    // Which inner controls a font change reaches: the interview's notes box keeps its font name.
    auto apply = [&](QWidget* w, bool name, bool size, bool bold) {
        QFont inner = w->font();
        // "Font" replaces the whole font, while the other names change a single trait. With
        // "FontSize" and a bold font of 9 points, an inner control takes the 9 points but keeps
        // its own family and weight.
        if (reportName == QLatin1String("Font")) {
            inner = f;
        } else {
            if (name)
                inner.setFamily(f.family());
            if (size)
                inner.setPointSizeF(f.pointSizeF());
            if (bold)
                inner.setBold(f.bold());
        }
        w->setFont(inner);
    };
    const bool fontName = reportName == QLatin1String("FontName");
    const bool fontSize = reportName == QLatin1String("FontSize");
    const bool fontBold = reportName == QLatin1String("FontBold");
    apply(m_list, fontName, fontSize && m_list->font().pointSizeF() != f.pointSizeF(), fontBold);
    apply(m_notes, fontName && !Interview(), fontSize, fontBold);
    apply(m_label, fontName, fontSize, fontBold);
    // The label was sized to its text in the old font and would cut off a larger one.
    m_label->adjustSize();
    // The headings' characters and the rows take the new font's room.
    FitColumns();
    ReportChange(reportName);
}

// ---- Layout ----

int QvSheetControl::ListOverflows() const {
    const int rows = m_list->topLevelItemCount();
    // An empty list has no row to measure, so its row height is given as 0.
    const int rowHeight = rows > 0 ? int(PixelsToTwipsY(m_list->visualItemRect(m_list->topLevelItem(0)).height())) : 0;
    return SheetListOverflows(rows, int(PixelsToTwipsY(m_list->height())), rowHeight);
}

void QvSheetControl::FitColumns() {
    // The widths depend on whether the rows overflow the list, so the rows and the list's height
    // must be in place before this runs.
    const QList<int> widths = SheetColumnWidths(m_model.Kind(), int(PixelsToTwipsX(width())), ListOverflows() != 0);
    // Every column stays in view, a shown sheet being disabled and unable to scroll:
    // a heading or answer longer than its column ends in "…".
    QList<int> shares;
    // A width of zero or less from the layout means that the column keeps its present one as its
    // share.
    for (int c = 0; c < widths.size(); ++c)
        shares << (widths[c] > 0 ? TwipsToPixelsX(widths[c]) : m_list->columnWidth(c));
    modControls::FitTreeColumns(m_list, shares, {});
}

void QvSheetControl::ApplyLayout() {
    // Stops a layout from starting inside another one while the parts are being moved.
    if (m_layingOut)
        return;
    m_layingOut = true;
    auto twips = [](const QRect& r) {
        return QRect(int(PixelsToTwipsX(r.x())), int(PixelsToTwipsY(r.y())), int(PixelsToTwipsX(r.width())),
                     int(PixelsToTwipsY(r.height())));
    };
    auto pixels = [](const QRect& r) {
        return QRect(TwipsToPixelsX(r.x()), TwipsToPixelsY(r.y()), TwipsToPixelsX(r.width()), TwipsToPixelsY(r.height()));
    };
    const int w = int(PixelsToTwipsX(width()));
    // The layout is worked out in twips from the control's size and the present place of the
    // notes. It may give nothing at all, or leave out the notes or the label; such parts stay
    // where they are.
    const std::optional<SheetLayout> layout =
        LayoutSheet(m_model.Kind(), w, int(PixelsToTwipsY(height())), w, int(TwipsPerPixelX()), twips(m_notes->geometry()));
    if (layout) {
        m_list->setGeometry(pixels(layout->list));
        // Comes after the list has its new size, because its height decides whether the rows
        // overflow.
        FitColumns();
        if (layout->notes)
            m_notes->setGeometry(pixels(*layout->notes));
        if (layout->label)
            m_label->move(TwipsToPixelsX(layout->label->x()), TwipsToPixelsY(layout->label->y()));
    }
    m_layingOut = false;
}

void QvSheetControl::resizeEvent(QResizeEvent* event) {
    QvControl::resizeEvent(event);
    ApplyLayout();
}

// ---- Stored properties ----

void QvSheetControl::InitProperties() {
    QvControl::InitProperties();
    if (Interview()) {
        setEnabledFlag(true);
        m_list->setFont(AmbientFont());
    } else {
        // Only the flag is set here, not through setEnabledFlag, so no colour changes and no
        // change is reported.
        m_enabled = false;
        QWidget::setFont(AmbientFont());
    }
    setToolTipTextID(0);
}

void QvSheetControl::ReadProperties(const PropertyBag& bag) {
    QPalette p = palette();
    p.setColor(QPalette::Window,
               VbColorToQColor(bag.ReadProperty(QStringLiteral("BackColor"), qlonglong(AmbientBackColor())).toLongLong()));
    setPalette(p);
    // Without this Qt would not paint the background colour just put in the palette.
    setAutoFillBackground(true);
    setForeColor(long(bag.ReadProperty(QStringLiteral("ForeColor"), qlonglong(vbButtonText)).toLongLong()));
    const QVariant font = bag.ReadProperty(QStringLiteral("Font"), AmbientFont());
    if (Interview()) {
        // The default must agree with the one in WriteProperties, true for the interview and false
        // for the worksheet, as it stands in for a value that was not stored.
        setEnabledFlag(bag.ReadProperty(QStringLiteral("Enabled"), true).toBool());
        ApplyFont(font.value<QFont>(), QStringLiteral("Font"));
    } else {
        // The worksheet's stored font is its own; the inner controls keep theirs.
        QWidget::setFont(font.value<QFont>());
        setEnabledFlag(bag.ReadProperty(QStringLiteral("Enabled"), false).toBool());
    }
    QvControl::ReadSkeleton(bag, false);
}

void QvSheetControl::WriteProperties(PropertyBag& bag) const {
    bag.WriteProperty(QStringLiteral("BackColor"), qlonglong(BackColor()), qlonglong(AmbientBackColor()));
    bag.WriteProperty(QStringLiteral("ForeColor"), qlonglong(m_listForeColor), qlonglong(vbButtonText));
    bag.WriteProperty(QStringLiteral("Enabled"), m_enabled, Interview());
    const QFont ambient = AmbientFont();
    // Each kind stores the font that ReadProperties gives back to it: the interview the one its
    // list shows, the worksheet the one of the control itself.
    if (Interview()) {
        const QFont f = m_list->font();
        bag.WriteProperty(QStringLiteral("Font"), f, ambient);
        bag.WriteProperty(QStringLiteral("FontSize"), f.pointSizeF(), ambient.pointSizeF());
        bag.WriteProperty(QStringLiteral("FontName"), f.family(), ambient.family());
        bag.WriteProperty(QStringLiteral("FontBold"), f.bold(), ambient.bold());
    } else {
        const QFont f = font();
        bag.WriteProperty(QStringLiteral("Font"), f, ambient);
        bag.WriteProperty(QStringLiteral("FontSize"), f.pointSizeF(), 6.5);
        bag.WriteProperty(QStringLiteral("FontName"), f.family(), QString());
        bag.WriteProperty(QStringLiteral("FontBold"), f.bold(), false);
    }
    bag.WriteProperty(QStringLiteral("ObjectID"), ObjectID(), DefaultObjectID());
    bag.WriteProperty(QStringLiteral("ToolTipTextID"), ToolTipTextID(), 0);
}

// ---- Members both controls offer under their own names ----

void QvSheetControl::LoadRowsPart(const QString& rows) {
    m_model.LoadRows(rows);
    Show();
}

void QvSheetControl::SetSheetString(const QString& sheet) {
    m_model.SetSheet(sheet);
    Show();
}

void QvSheetControl::ClearSheetRows() {
    m_model.ClearSheet();
    Show();
}

void QvSheetControl::AddHeading(const QString& heading, std::optional<int> position) {
    // The model's answer goes straight to Show, so an added heading can open for editing at once.
    // A missing position is left to the model to settle.
    Show(m_model.AddHeading(heading, position));
}

// ---- The two controls ----

aoInterview::aoInterview(QWidget* parent, SheetModel::Random random)
    : QvSheetControl(SheetKind::Interview, QStringLiteral("aoInterview"), 5, std::move(random), parent) {}

void aoInterview::SetIntervieweeNameAndDate(const QString& name) {
    // The date is today's, in the short format, taken at the moment of the call.
    m_model.SetIntervieweeNameAndDate(name, vb::FormatDateTime(vb::Today(), vb::vbShortDate));
    Show();
}

aoPreferences::aoPreferences(QWidget* parent, SheetModel::Random random)
    : QvSheetControl(SheetKind::Preferences, QStringLiteral("aoPreferences"), 12, std::move(random), parent) {}

void aoPreferences::AddPreference(const QString& preference, std::optional<int> position) {
    m_model.AddPreference(preference, position);
    Show();
}
