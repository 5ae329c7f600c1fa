// Every window and dialog the program registers, opened offscreen at its
// opening size with the Normal and the Large font: its visible controls lie
// inside the client area and inside their frames, no two visible sibling
// controls overlap, no caption is cut, every input shows its whole text
// (CutInput) whether a layout or its twips place it, also after a module
// window placed its controls for its size, the lists meant to show all their
// rows show each whole (kAllRowsShown), the window is wide enough for its
// caption and fits a 1024 x 768 screen. Windows with tabs are checked on every tab; a window
// that shows its text only once the program gives it (kOpenedWithContent) is given it first. A
// screenshot of each is written to "layout" in the test's working folder (the build folder).
#include "cutcaption.h"
#include "controls/qvchoice.h"
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvcontrol.h"
#include "controls/inputfit.h"
#include "controls/qvdt3.h"
#include "controls/qvlabel3.h"
#include "controls/qvlv3.h"
#include "controls/qvtext3.h"
#include "core/appoptions.h"
#include "core/folders.h"
#include "core/programrun.h"
#include "core/sessionuser.h"
#include "core/ui/locindephotkeys.h"
#include "core/ui/styleform.h"
#include "payroll/payrolldialogfixture.h"
#include "shell/managerwindow.h"
#include "shell/frmmdimain.h"
#include "platform/ui/captionfit.h"
#include "program/sessionhooks.h"
#include "recruiting/sheetcontrols.h"
#include "recruiting/window/frminterview.h"
#include "assistant/frmfillin.h"
#include "shell/shellservices.h"

#include <QFile>
#include <QAbstractButton>
#include <QAbstractItemView>
#include <QSignalBlocker>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QScrollBar>
#include <QPlainTextEdit>
#include <QSpinBox>
#include <QStyleOptionComboBox>
#include <QStyleOptionFrame>
#include <QTextEdit>
#include <QDir>
#include <QFontMetrics>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTextDocument>
#include <QTreeWidget>
#include <cmath>
#include <functional>
#include <map>
#include <memory>
#include <set>

namespace {

using registrywalk::CutCaption;

// Controls a window places partly outside its parent on purpose: the login and
// passcode frames hide their top border line above the window's edge.
const std::set<std::pair<QString, QString>> kPlacedOutside = {
    {"frmLogin", "fra"},
};

// Sibling controls a window stacks on one place on purpose (form, control, control):
// the tax editor's copy and paste buttons stand over the corner of its table tabs.
const std::set<std::tuple<QString, QString, QString>> kStacked = {
    {"frmFederalTaxes", "qvcmd(0)", "fra(2)"},
    {"frmFederalTaxes", "qvcmd(1)", "fra(2)"},
    {"frmFederalTaxes", "qvcmd(0)", "fra(5)"},
    {"frmFederalTaxes", "qvcmd(1)", "fra(5)"},
    // The time span's "Every" and "Every Other:" options: their places overlap by 15 twips.
    {"frmTimeSpan", "opt(0)", "opt(1)"},
    // The payroll tax tool bar floats over the pane shown (kFloating).
    {"frmMDIPaymentManager", "fra(1000)", "fra(0)"},
    {"frmMDIPaymentManager", "fra(1000)", "fra(1)"},
    {"frmMDIPaymentManager", "fra(1000)", "fra(2)"},
    {"frmMDIPaymentManager", "fra(1000)", "fra(3)"},
    {"frmMDIPaymentManager", "fra(1000)", "fra(4)"},
};

// Controls that float over a frame they are stacked on (kStacked): they must
// still leave every control of that frame uncovered.
const std::set<std::pair<QString, QString>> kFloating = {
    {"frmMDIPaymentManager", "fra(1000)"},
};

// Windows given the content the program gives them before they show, where they
// show little without it: the Fill In Wizard's explanation with a long name and
// the longest day's long date.
const std::map<QString, std::function<void(QWidget*)>> kOpenedWithContent = {
    {"frmFillIn",
     [](QWidget* w) { qobject_cast<frmFillIn*>(w)->InitForm("Margaret Whitmore-Alexandersen", "12/16/2026"); }},
};

// The size a manager window is checked at: it is shown maximised in the main
// window's work area on a 1024 x 768 screen.
const QSize kManagerWorkArea(1000, 700);

// Controls moved or made wider than their twips place so that their caption
// fits the desktop's font at the Large size. Each must still exist.
const std::set<std::pair<QString, QString>> kWidened = {
    {"frmTimeSpan", "qvlbl(2)"}, // 90 twips higher, clear of the list below
    {"frmTimeSpan", "qvlbl(3)"},
};

// Inputs filled with the longest text they ordinarily hold, which must show
// whole (form, control, text): a state's 8-digit reporting number; a paid
// check's line with a four-digit number and a five-figure amount, in the open
// list of the paid checks.
const std::map<std::pair<QString, QString>, QString> kLongestContent = {
    {{"frmTaxSettings", "qvtxt(22)"}, "88888888"},
    {{"frmMDIPaymentManager", "qvcbol(102)"}, "1001 12/13/2026 $55,555.55"},
    {{"frmWriteMemo", "qvtxt(1)"}, "Please call me before Friday about the new key"},
};

// Lists given a row of the widest texts each figure and date column ordinarily
// holds, which must show whole in its column (form, control, the row): the
// widest date, clock times, hours of a week-long visit. A word may end in "…".
const std::map<std::pair<QString, QString>, QStringList> kWidestRows = {
    {{"frmMDIAssistantTimeSheet", "qvlv(300)"}, {"12/28/2026", "12:58 AM", "12:58 PM", "168.00", "24.00", "168.00"}},
    {{"frmMDIPaymentManager", "qvlv(300)"}, {"12/28/2026", "12:58 AM", "12:58 PM", "168.00", "24.00", "168.00"}},
    {{"frmMDIPaymentManager", "qvlv(501)"}, {"12/28/2026", "1001", "$55,555.55"}},
    {{"frmInbox", "qvlv(400)"}, {" ", " ", "12/28/2026"}},
};

// Lists that show at least one whole row at the main window's opening size, on their
// pane (form, control): the filed check stubs and the filed time sheets.
const std::set<std::pair<QString, QString>> kRowShownAtOpeningSize = {
    {"frmMDIPaymentManager", "qvlv(100)"},
    {"frmMDIPaymentManager", "qvlv(301)"},
};

// Lists whose column headings show whole at the main window's opening size, on their
// pane (form, control). None now: a heading longer than its column ends in "…".
const std::set<std::pair<QString, QString>> kHeadingsWholeAtOpeningSize = {};

// Lists that show every row they hold whole, without scrolling (form, control).
const std::set<std::pair<QString, QString>> kAllRowsShown = {
    {"frmTimeSpan", "lst(0)"}, // the seven weekdays
    {"frmTimeSpan", "lst(1)"},
};

// The rows of a list that its view does not show whole: descriptions, or none.
// A row is as high as the letters of its font, so the lowest must also leave a
// pixel of the list clear below it: letters on the frame line look cut.
QStringList CutRows(QWidget* w) {
    auto* view = qobject_cast<QListWidget*>(w);
    if (!view)
        view = w->findChild<QListWidget*>();
    if (!view)
        return {QStringLiteral("no list inside")};
    QStringList faults;
    // Rows wider than the list scroll sideways, as designed: only their height counts.
    const int bottom = view->viewport()->height() - 1;
    for (int row = 0; row < view->count(); ++row) {
        const QRect place = view->visualItemRect(view->item(row));
        if (place.top() < 0 || place.bottom() >= bottom)
            faults << QStringLiteral("row \"%1\" from %2 to %3 px is not inside the list's %4 px with one clear below")
                          .arg(view->item(row)->text())
                          .arg(place.top())
                          .arg(place.bottom() + 1)
                          .arg(view->viewport()->height());
    }
    if (view->verticalScrollBar()->maximum() > 0)
        faults << QStringLiteral("the list scrolls by %1").arg(view->verticalScrollBar()->maximum());
    return faults;
}

// Where a listed report list cuts its widest row: descriptions, or none. The row
// is added at the end, each of its cells is read as the list draws it (its text
// a focus margin and a pixel in from each side of the cell), and it is taken out again.
QStringList CutWidestRow(const QString& form, QWidget* w) {
    const auto listed = kWidestRows.find({form, w->objectName()});
    auto* list = qobject_cast<QvLV3*>(w);
    if (listed == kWidestRows.end() || !list)
        return {};
    const QStringList row = listed->second;
    QTreeWidget* view = list->InnerView();
    QStringList more = row.mid(1);
    while (more.size() < view->columnCount() - 1)
        more << QStringLiteral(" ");
    list->AddEntry(row.value(0), std::nullopt, more);
    QApplication::processEvents();
    QStringList faults;
    QTreeWidgetItem* item = view->topLevelItem(view->topLevelItemCount() - 1);
    const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
    const QFontMetrics fm(view->font());
    for (int c = 0; c < row.size() && item; ++c) {
        const QRect cell = view->visualRect(view->indexFromItem(item, c));
        const int room = cell.width() - 2 * margin;
        if (fm.elidedText(row[c], Qt::ElideRight, room) != row[c])
            faults << QStringLiteral("column %1 cuts \"%2\": needs %3 px, has %4")
                          .arg(c + 1)
                          .arg(row[c])
                          .arg(fm.horizontalAdvance(row[c]))
                          .arg(room);
    }
    if (item) {
        int16_t index = int16_t(view->topLevelItemCount());
        list->RemoveItem(index);
    }
    return faults;
}

// The Telephone Interviewer given a sheet of the sample sheets' longest questions,
// as it opens without a kept place: each question shows whole in its column, and
// eight of them under the heading without scrolling. Faults, or none.
QStringList CutInterviewQuestions(const QString& form, QWidget* window) {
    auto* interviewer = qobject_cast<modRecruiting::frmInterview*>(window);
    if (form != QLatin1String("frmInterview") || !interviewer)
        return {};
    const QStringList questions = {
        "1.  Are you still looking for work as a personal care assistant?",
        "2.  Were you the applicant's direct employer or supervisor?",
        "4.  Did the applicant call ahead when late or unable to come?",
        "5.  Was the applicant careful and gentle with personal care?",
        "6.  Have you worked as a personal care assistant before?",
        "7.  Have you done transfers from a bed to a wheelchair?",
        "8.  Are you comfortable helping with bathing and toileting?",
        "9.  Would you like to come for an interview in person?"};
    QString sheet = QStringLiteral("Questions|Heading0.1|");
    for (const QString& q : questions)
        sheet += q + QStringLiteral("|Question0.2||Yes0.3||No0.4||Notes0.5|");
    sheet += QStringLiteral("*|*");
    interviewer->SetInterview(sheet, QStringLiteral("Margaret Whitmore"));
    interviewer->Form_Resize();
    QApplication::processEvents();
    QTreeWidget* list = interviewer->qvInterview->List();
    const int margin = list->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, list) + 1;
    const QFontMetrics fm(list->font());
    QStringList faults;
    for (int row = 0; row < list->topLevelItemCount(); ++row) {
        QTreeWidgetItem* item = list->topLevelItem(row);
        const int index = int(questions.indexOf(item->text(0)));
        if (index < 0)
            continue;
        const QRect cell = list->visualRect(list->indexFromItem(item, 0));
        if (fm.elidedText(item->text(0), Qt::ElideRight, cell.width() - 2 * margin) != item->text(0))
            faults << QStringLiteral("question \"%1\" needs %2 px, has %3")
                          .arg(item->text(0))
                          .arg(fm.horizontalAdvance(item->text(0)))
                          .arg(cell.width() - 2 * margin);
        if (index < 8 && !list->viewport()->rect().contains(cell))
            faults << QStringLiteral("question %1 is out of sight (%2 to %3 px of %4)")
                          .arg(index + 1)
                          .arg(cell.top())
                          .arg(cell.bottom())
                          .arg(list->viewport()->height());
    }
    return faults;
}

// A control that a layout places (not a place in twips).
bool PlacedByLayout(const QWidget* w) {
    return w->parentWidget() && w->parentWidget()->layout() && w->parentWidget()->layout()->indexOf(w) >= 0;
}

// The widest text a date or time box's format gives over a year's days, at a
// time with the widest hours (12:59:59 PM).
QString WidestDateText(const QDateTimeEdit* box) {
    const QFontMetrics fm(box->font());
    QString widest;
    for (QDate d(2026, 1, 1); d.year() == 2026; d = d.addDays(1)) {
        const QString text = QLocale::c().toString(QDateTime(d, QTime(12, 59, 59)), box->displayFormat());
        if (fm.horizontalAdvance(text) > fm.horizontalAdvance(widest))
            widest = text;
    }
    return widest;
}

// Where an input does not show its content: descriptions, or none. Every input
// holds one line of its font in height (the font's line height with the
// style's frame and margins, as the style asks); date and time boxes hold the
// widest text of their format beside their buttons; a combo box placed by a
// layout holds its longest item. Free-text boxes are checked for height only.
QStringList CutInput(QWidget* w) {
    QWidget* inner = w;
    if (auto* text = qobject_cast<QvText3*>(w))
        inner = text->InnerBox();
    else if (auto* memo = qobject_cast<QvTextMultiline3*>(w))
        inner = memo->InnerBox();
    else if (auto* combo = qobject_cast<QvComboBase*>(w))
        inner = combo->InnerBox();
    else if (auto* dt = qobject_cast<QvDT3*>(w))
        inner = dt->Picker();
    else if (qobject_cast<QvControl*>(w))
        return {};
    if (!inner || (inner != w && !inner->isVisibleTo(w)))
        return {};
    // The inner box as far as its control shows it.
    const QRect shown = inner == w ? w->rect() : QRect(inner->mapTo(w, QPoint(0, 0)), inner->size()).intersected(w->rect());
    QStringList faults;
    const auto need = [&](const char* what, int needed, int has) {
        if (needed > has)
            faults << QStringLiteral("%1 needs %2 px, has %3").arg(QLatin1String(what)).arg(needed).arg(has);
    };
    if (auto* memo = qobject_cast<QPlainTextEdit*>(inner)) {
        if (memo->isReadOnly())
            return {};
        const int margin = int(std::ceil(memo->document()->documentMargin()));
        need("height for a line", QFontMetrics(memo->font()).lineSpacing() + 2 * memo->frameWidth() + 2 * margin,
             shown.height());
    } else if (auto* rich = qobject_cast<QTextEdit*>(inner)) {
        if (rich->isReadOnly())
            return {};
        const int margin = int(std::ceil(rich->document()->documentMargin()));
        need("height for a line", QFontMetrics(rich->font()).lineSpacing() + 2 * rich->frameWidth() + 2 * margin,
             shown.height());
    } else if (auto* box = qobject_cast<QLineEdit*>(inner)) {
        need("height for a line", box->minimumSizeHint().height(), shown.height());
    } else if (auto* combo = qobject_cast<QComboBox*>(inner)) {
        need("height for a line", combo->minimumSizeHint().height(), shown.height());
        if (PlacedByLayout(w) && combo->count() > 0) {
            const QFontMetrics fm(combo->font());
            int widest = 0;
            for (int i = 0; i < combo->count(); ++i)
                widest = std::max(widest, fm.horizontalAdvance(combo->itemText(i)));
            QStyleOptionComboBox option;
            option.initFrom(combo);
            option.editable = combo->isEditable();
            option.frame = combo->hasFrame();
            const int needed =
                combo->style()->sizeFromContents(QStyle::CT_ComboBox, &option, QSize(widest, fm.height()), combo).width();
            need("width for the longest item", needed, shown.width());
        }
    } else if (auto* dt = qobject_cast<QDateTimeEdit*>(inner)) {
        need("height for a line", dt->minimumSizeHint().height(), shown.height());
        // The edit field beside the buttons: its text lies 2 px in from each side.
        if (auto* field = dt->findChild<QLineEdit*>()) {
            const QString widest = WidestDateText(dt);
            const int needed = QFontMetrics(dt->font()).horizontalAdvance(widest) + 4;
            if (needed > field->contentsRect().width())
                faults << QStringLiteral("width for \"%1\" needs %2 px, has %3")
                              .arg(widest)
                              .arg(needed)
                              .arg(field->contentsRect().width());
        }
    } else if (auto* spin = qobject_cast<QAbstractSpinBox*>(inner)) {
        need("height for a line", spin->minimumSizeHint().height(), shown.height());
    }
    return faults;
}

// Where a listed input cut its longest ordinary text: descriptions, or none. A
// text box is filled with it (and given back its text after); a drop-down list
// is given it as a line and shows it whole in its open list.
QStringList CutLongestContent(const QString& form, QWidget* w) {
    const auto listed = kLongestContent.find({form, w->objectName()});
    if (listed == kLongestContent.end())
        return {};
    const QString sample = listed->second;
    QStringList faults;
    if (auto* text = qobject_cast<QvText3*>(w)) {
        QLineEdit* box = text->InnerBox();
        const QString was = text->Text();
        text->setText(sample);
        QApplication::processEvents();
        if (box->text() != sample)
            faults << QStringLiteral("holds \"%1\" of \"%2\"").arg(box->text(), sample);
        QStyleOptionFrame option;
        option.initFrom(box);
        option.rect = box->rect();
        option.lineWidth = box->hasFrame() ? box->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &option, box) : 0;
        // The text lies 2 px in from each side of the contents, the caret after it.
        const QRect contents =
            box->style()->subElementRect(QStyle::SE_LineEditContents, &option, box).marginsRemoved(box->textMargins());
        const int hidden = box->width() - QRect(box->mapTo(w, QPoint(0, 0)), box->size()).intersected(w->rect()).width();
        const int room = contents.width() - hidden;
        const int needed = box->fontMetrics().horizontalAdvance(sample) + 4 + 1;
        if (needed > room)
            faults << QStringLiteral("width for \"%1\" needs %2 px, has %3").arg(sample).arg(needed).arg(room);
        text->setText(was);
    } else if (auto* list = qobject_cast<QvComboBase*>(w)) {
        // The line added to the list for the time of the check, without a choice made.
        QComboBox* combo = list->InnerBox();
        {
            const QSignalBlocker quiet(combo);
            const int was = combo->currentIndex();
            combo->addItem(sample);
            combo->setCurrentIndex(was);
        }
        combo->showPopup();
        QApplication::processEvents();
        QAbstractItemView* view = combo->view();
        const QModelIndex index = combo->model()->index(combo->count() - 1, 0);
        view->scrollTo(index);
        const int margin = view->style()->pixelMetric(QStyle::PM_FocusFrameHMargin, nullptr, view) + 1;
        const int room = std::min(view->visualRect(index).width(), view->viewport()->width()) - 2 * margin;
        const QFontMetrics fm(view->font());
        if (fm.elidedText(sample, Qt::ElideRight, room) != sample)
            faults << QStringLiteral("the open list's line \"%1\" needs %2 px, has %3")
                          .arg(sample)
                          .arg(fm.horizontalAdvance(sample))
                          .arg(room);
        combo->hidePopup();
        const QSignalBlocker quiet(combo);
        combo->removeItem(combo->count() - 1);
    }
    return faults;
}

class LayoutTest : public PayrollDialogFixture, public ::testing::WithParamInterface<QString> {
protected:
    void SetUp() override {
        PayrollDialogFixture::SetUp();
        modMain::gstrCurrentUser = "Master";
        modMain::gintColorScheme = 20;
        modMain::gbMainLoading = false;
        modMain::gAppOptions.Init("RecallDialogState`True`");
        modShell::ResetServices();
        modProgram::InstallSessionHooks();
        // As the program does at its start: a window opens wide enough for its caption.
        vb::WidenWindowsToCaptions();
    }
    void TearDown() override {
        modShell::ResetServices();
        PayrollDialogFixture::TearDown();
    }

    // Checks the window as it shows now; returns the faults found.
    QStringList Check(QWidget* window) {
        QStringList faults;
        const QString form = GetParam();
        QApplication::processEvents();
        const QRect client = window->rect();
        if (window->width() > 1024 || window->height() + 32 > 768)
            faults << QStringLiteral("window of %1 x %2 px does not fit a 1024 x 768 screen")
                          .arg(window->width())
                          .arg(window->height());
        if (const int needed = vb::CaptionWidth(window); window->isWindow() && needed > window->width())
            faults << QStringLiteral("caption \"%1\" needs a window of %2 px, has %3")
                          .arg(window->windowTitle())
                          .arg(needed)
                          .arg(window->width());
        QList<QWidget*> shown;
        for (QWidget* w : modControls::WindowControls(window))
            if (w->isVisibleTo(window) && !w->size().isEmpty())
                shown << w;
        for (QWidget* w : shown) {
            const QString name =
                w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
            const QRect place(w->mapTo(window, QPoint(0, 0)), w->size());
            const bool outsideAllowed = kPlacedOutside.count({form, w->objectName()}) > 0;
            if (!outsideAllowed && !client.contains(place))
                faults << QStringLiteral("%1 at (%2, %3, %4 x %5) lies outside the client area")
                              .arg(name)
                              .arg(place.x())
                              .arg(place.y())
                              .arg(place.width())
                              .arg(place.height());
            else if (!outsideAllowed && w->parentWidget() != window &&
                     !w->parentWidget()->rect().contains(w->geometry()))
                faults << QStringLiteral("%1 is cut by its frame %2").arg(name, w->parentWidget()->objectName());
            if (kAllRowsShown.count({form, w->objectName()}))
                for (const QString& cut : CutRows(w))
                    faults << QStringLiteral("%1: %2").arg(name, cut);
            if (const QString cut = CutCaption(w); !cut.isEmpty())
                faults << QStringLiteral("%1: %2").arg(name, cut);
            for (const QString& cut : CutInput(w))
                faults << QStringLiteral("%1: %2").arg(name, cut);
            for (const QString& cut : CutLongestContent(form, w))
                faults << QStringLiteral("%1: %2").arg(name, cut);
            for (const QString& cut : CutWidestRow(form, w))
                faults << QStringLiteral("%1: %2").arg(name, cut);
            // A program input placed by its twips is as high as it asks, its own margins included,
            // also after the window placed its controls for its size.
            if (const int need = modControls::InputHeightNeeded(w); need > w->height() && !PlacedByLayout(w))
                faults << QStringLiteral("%1 needs %2 px of height, has %3").arg(name).arg(need).arg(w->height());
        }
        for (int i = 0; i < shown.size(); ++i)
            for (int j = i + 1; j < shown.size(); ++j) {
                QWidget* a = shown[i];
                QWidget* b = shown[j];
                if (a->parentWidget() != b->parentWidget() || !a->geometry().intersects(b->geometry()))
                    continue;
                if (kStacked.count({form, a->objectName(), b->objectName()}) ||
                    kStacked.count({form, b->objectName(), a->objectName()}))
                    continue;
                faults << QStringLiteral("%1 and %2 overlap").arg(a->objectName(), b->objectName());
            }
        for (QWidget* floating : shown) {
            if (!kFloating.count({form, floating->objectName()}))
                continue;
            const QRect over(floating->mapTo(window, QPoint(0, 0)), floating->size());
            for (QWidget* w : shown) {
                if (w == floating || floating->isAncestorOf(w) || w->isAncestorOf(floating) ||
                    kStacked.count({form, floating->objectName(), w->objectName()}))
                    continue;
                if (over.intersects(QRect(w->mapTo(window, QPoint(0, 0)), w->size())))
                    faults << QStringLiteral("%1 covers %2").arg(floating->objectName(), w->objectName());
            }
        }
        return faults;
    }

    void Screenshot(QWidget* window, const QString& fileName) {
        const QString folder = QDir::current().absoluteFilePath(QStringLiteral("layout"));
        QDir().mkpath(folder);
        EXPECT_TRUE(window->grab().save(folder + "/" + fileName)) << fileName.toStdString();
    }
};

// The work area of the main window at the size it opens with: the least place a
// module window is shown in.
QSize OpeningWorkArea() {
    static QSize size;
    if (size.isEmpty()) {
        std::unique_ptr<QWidget> main(modShell::RegisteredForm(QStringLiteral("frmMDIMain"))(nullptr));
        main->show();
        QApplication::processEvents();
        if (const QWidget* area = main->findChild<QWidget*>(QStringLiteral("workArea")))
            size = area->size();
    }
    return size;
}

// The listed controls of a module window (form, control), each shown on its pane with
// the window at the main window's opening work area, handed to check in turn: the
// faults it finds, or none.
QStringList CheckAtOpeningSize(const QString& form, QWidget* window,
                               const std::set<std::pair<QString, QString>>& listed,
                               const std::function<QStringList(QWidget*)>& check) {
    bool any = false;
    for (const auto& [place, control] : listed)
        any = any || place == form;
    if (!any || !qobject_cast<modShell::QvModuleWindow*>(window))
        return {};
    const QSize area = OpeningWorkArea();
    if (area.isEmpty())
        return {QStringLiteral("the main window has no work area")};
    window->resize(area);
    QApplication::processEvents();
    auto* manager = qobject_cast<modShell::QvManagerWindow*>(window);
    QStringList faults;
    for (const auto& [place, control] : listed) {
        QWidget* w = place == form ? window->findChild<QWidget*>(control) : nullptr;
        if (!w)
            continue;
        for (int pane = 0; manager && pane < manager->PaneCount() && !w->isVisibleTo(window); ++pane) {
            manager->SelectPane(pane);
            QApplication::processEvents();
        }
        for (const QString& fault : check(w))
            faults << QStringLiteral("%1 x %2, %3: %4").arg(area.width()).arg(area.height()).arg(control, fault);
    }
    return faults;
}

// The listed widest rows of a module window, checked at the main window's opening
// work area on the pane of each list: faults, or none.
QStringList CutWidestRowsAtOpeningSize(const QString& form, QWidget* window) {
    std::set<std::pair<QString, QString>> lists;
    for (const auto& [place, row] : kWidestRows)
        lists.insert(place);
    return CheckAtOpeningSize(form, window, lists, [&form](QWidget* w) { return CutWidestRow(form, w); });
}

// A list that shows no whole row: the fault, or none. An empty list is given a row for
// the check. The row must lie whole inside the list's view and every frame around it.
QStringList HiddenFirstRow(QWidget* w) {
    auto* list = qobject_cast<QvLV3*>(w);
    if (!list)
        return {QStringLiteral("no list")};
    QWidget* window = w->window();
    QTreeWidget* view = list->InnerView();
    const bool added = view->topLevelItemCount() == 0;
    if (added)
        list->AddEntry(QStringLiteral("Margaret Whitmore 12 28 26"));
    QApplication::processEvents();
    view->scrollToTop();
    const QRect row = view->visualItemRect(view->topLevelItem(0));
    QRect shown(view->viewport()->mapTo(window, row.topLeft()), row.size());
    for (QWidget* p = view->viewport(); p && p != window; p = p->parentWidget())
        shown = shown.intersected(QRect(p->mapTo(window, QPoint(0, 0)), p->size()));
    QStringList faults;
    if (row.isEmpty() || shown.height() < row.height())
        faults << QStringLiteral("shows %1 px of its first row's %2").arg(std::max(0, shown.height())).arg(row.height());
    if (added)
        list->RemoveItem(1);
    return faults;
}

// The column headings of a list that do not show whole: faults, or none. A heading's
// text lies the style's header margin in from each side of its section.
QStringList CutHeadings(QWidget* w) {
    auto* view = w->findChild<QTreeWidget*>();
    if (!view)
        return {QStringLiteral("no list")};
    QHeaderView* header = view->header();
    const int margin = header->style()->pixelMetric(QStyle::PM_HeaderMargin, nullptr, header);
    const QFontMetrics fm(header->font());
    QStringList faults;
    for (int c = 0; c < view->columnCount(); ++c) {
        const QString text = view->headerItem()->text(c);
        const int needed = fm.horizontalAdvance(text) + 2 * margin;
        if (!header->isSectionHidden(c) && needed > header->sectionSize(c))
            faults << QStringLiteral("heading \"%1\" needs %2 px, has %3").arg(text).arg(needed).arg(header->sectionSize(c));
    }
    return faults;
}

// The registered names, read once for the list of test cases.
std::vector<QString> RegisteredNames() {
    modProgram::InstallSessionHooks();
    const QStringList names = modShell::RegisteredFormNames();
    return {names.begin(), names.end()};
}

TEST_P(LayoutTest, FitsAtNormalAndLargeFont) {
    const QString form = GetParam();
    for (const auto& [size, sizeName] : {std::pair{modMain::gsngNormalFontSize, QStringLiteral("Normal")},
                                         std::pair{modMain::gsngLargeFontSize, QStringLiteral("Large")}}) {
        SCOPED_TRACE(sizeName.toStdString());
        modMain::gsngFontSize = size;
        modShell::FormFactory factory = modShell::RegisteredForm(form);
        ASSERT_TRUE(factory);
        std::unique_ptr<QWidget> window(factory(nullptr));
        ASSERT_NE(window, nullptr);
        if (const auto content = kOpenedWithContent.find(form); content != kOpenedWithContent.end())
            content->second(window.get());
        window->show();
        QApplication::processEvents();

        // Every pane of a manager window, each shown as its pane button shows it,
        // at the size of the main window's work area the manager fills. A window
        // of one content frame is checked below, as the other windows are.
        if (auto* manager = qobject_cast<modShell::QvManagerWindow*>(window.get()); manager && manager->PaneCount() > 0) {
            manager->resize(kManagerWorkArea);
            QApplication::processEvents();
            for (int pane = 0; pane < manager->PaneCount(); ++pane) {
                manager->SelectPane(pane);
                QApplication::processEvents();
                const QString shot = QStringLiteral("%1-%2-pane%3.png").arg(form, sizeName).arg(pane + 1);
                // The check first: it lets the pane's pending font and layout events run, so the
                // screenshot shows what was checked.
                const QStringList faults = Check(window.get());
                Screenshot(window.get(), shot);
                EXPECT_TRUE(faults.isEmpty()) << shot.toStdString() << ":\n  " << faults.join("\n  ").toStdString();
            }
            const QStringList cut = CutWidestRowsAtOpeningSize(form, window.get());
            EXPECT_TRUE(cut.isEmpty()) << cut.join("\n  ").toStdString();
            for (const QStringList& faults : {CheckAtOpeningSize(form, window.get(), kRowShownAtOpeningSize, HiddenFirstRow),
                                              CheckAtOpeningSize(form, window.get(), kHeadingsWholeAtOpeningSize, CutHeadings)})
                EXPECT_TRUE(faults.isEmpty()) << faults.join("\n  ").toStdString();
            window->hide();
            continue;
        }
        if (qobject_cast<modShell::QvModuleWindow*>(window.get())) {
            window->resize(kManagerWorkArea);
            QApplication::processEvents();
        }
        // Every page of a window with tabs; the page shown at opening first.
        QTabBar* bar = window->findChild<QTabBar*>();
        const int pages = bar && bar->isVisibleTo(window.get()) ? bar->count() : 1;
        const int opening = pages > 1 ? bar->currentIndex() : 0;
        for (int k = 0; k < pages; ++k) {
            const int page = (opening + k) % pages;
            if (pages > 1) {
                bar->setCurrentIndex(page);
                QApplication::processEvents();
            }
            const QString shot = pages > 1 ? QStringLiteral("%1-%2-tab%3.png").arg(form, sizeName).arg(page + 1)
                                           : QStringLiteral("%1-%2.png").arg(form, sizeName);
            Screenshot(window.get(), shot);
            const QStringList faults = Check(window.get());
            EXPECT_TRUE(faults.isEmpty()) << shot.toStdString() << ":\n  " << faults.join("\n  ").toStdString();
        }
        const QStringList questions = CutInterviewQuestions(form, window.get());
        EXPECT_TRUE(questions.isEmpty()) << questions.join("\n  ").toStdString();
        if (form == QLatin1String("frmInterview")) {
            Screenshot(window.get(), QStringLiteral("%1-%2-questions.png").arg(form, sizeName));
            const QStringList filled = Check(window.get());
            EXPECT_TRUE(filled.isEmpty()) << "with questions:\n  " << filled.join("\n  ").toStdString();
        }
        const QStringList cut = CutWidestRowsAtOpeningSize(form, window.get());
        EXPECT_TRUE(cut.isEmpty()) << cut.join("\n  ").toStdString();
        for (const QStringList& faults : {CheckAtOpeningSize(form, window.get(), kRowShownAtOpeningSize, HiddenFirstRow),
                                          CheckAtOpeningSize(form, window.get(), kHeadingsWholeAtOpeningSize, CutHeadings)})
            EXPECT_TRUE(faults.isEmpty()) << faults.join("\n  ").toStdString();
        window->hide();
    }
    // Every picture the window asks for ships with the program.
    QFile log(modMain::gstrDataPath + QStringLiteral("/err.log"));
    if (log.open(QIODevice::ReadOnly)) {
        const QString text = QString::fromUtf8(log.readAll());
        EXPECT_FALSE(text.contains(QStringLiteral("Missing picture"))) << text.toStdString();
    }
    // A listed control exists.
    for (const auto& [listed, control] : kAllRowsShown)
        if (listed == form) {
            std::unique_ptr<QWidget> window(modShell::RegisteredForm(form)(nullptr));
            EXPECT_NE(window->findChild<QWidget*>(control), nullptr) << control.toStdString();
        }
    for (const auto* listed : {&kRowShownAtOpeningSize, &kHeadingsWholeAtOpeningSize})
        for (const auto& [place, control] : *listed)
            if (place == form) {
                std::unique_ptr<QWidget> window(modShell::RegisteredForm(form)(nullptr));
                EXPECT_NE(window->findChild<QWidget*>(control), nullptr) << control.toStdString();
            }
    for (const auto& [listed, row] : kWidestRows)
        if (listed.first == form) {
            std::unique_ptr<QWidget> window(modShell::RegisteredForm(form)(nullptr));
            EXPECT_NE(window->findChild<QvLV3*>(listed.second), nullptr) << listed.second.toStdString();
        }
    for (const auto& [listed, text] : kLongestContent)
        if (listed.first == form) {
            std::unique_ptr<QWidget> window(modShell::RegisteredForm(form)(nullptr));
            EXPECT_NE(window->findChild<QWidget*>(listed.second), nullptr) << listed.second.toStdString();
        }
    for (const auto& [listed, control] : kWidened)
        if (listed == form) {
            std::unique_ptr<QWidget> window(modShell::RegisteredForm(form)(nullptr));
            EXPECT_NE(window->findChild<QWidget*>(control), nullptr) << control.toStdString();
        }
}

// Places a manager's layout rule gives at sizes the opening check does not show: the
// Routine Manager's worksheet buttons in its smallest normal window, where its frames are
// narrower than the row, and then in a wide one, and the assistant's search result list
// under its count label.
TEST_F(LayoutTest, RuledPlacesHoldAtTheSmallestNormalSizeAndInTheSearchPane) {
    using modControls::TwipsHeight;
    using modControls::TwipsLeft;
    using modControls::TwipsTop;
    using modControls::TwipsWidth;
    const int pixel = 15; // twips, the rounding of one place
    std::unique_ptr<QWidget> routines(modShell::RegisteredForm(QStringLiteral("frmMDIRoutineManager"))(nullptr));
    ASSERT_NE(routines, nullptr);
    auto* manager = qobject_cast<modShell::QvManagerWindow*>(routines.get());
    ASSERT_NE(manager, nullptr);
    routines->show();
    manager->SelectPane(4);
    // A window of its own, made smaller than it may be, and a wide one.
    for (const int width : {100, 1000}) {
        routines->resize(width, 100);
        QApplication::processEvents();
        const QWidget* frame = routines->findChild<QWidget*>(QStringLiteral("fra(4)"));
        ASSERT_NE(frame, nullptr);
        const int frameW = TwipsWidth(frame);
        SCOPED_TRACE("frame of " + std::to_string(frameW) + " twips");
        const QWidget* last = routines->findChild<QWidget*>(QStringLiteral("qvcmd(406)"));
        ASSERT_NE(last, nullptr);
        if (width == 100) {
            // The frame is narrower than the row: each button stands whole inside it, in
            // their order, none over the next, each caption whole.
            EXPECT_LT(frameW, 8080);
            for (int i = 401; i <= 406; ++i) {
                const QWidget* b = routines->findChild<QWidget*>(QStringLiteral("qvcmd(%1)").arg(i));
                EXPECT_GE(TwipsLeft(b), 0) << i;
                EXPECT_LE(TwipsLeft(b) + TwipsWidth(b), frameW + pixel) << i;
                EXPECT_EQ(CutCaption(const_cast<QWidget*>(b)), QString()) << i;
                if (i < 406)
                    EXPECT_LE(TwipsLeft(b) + TwipsWidth(b),
                              TwipsLeft(routines->findChild<QWidget*>(QStringLiteral("qvcmd(%1)").arg(i + 1))))
                        << i;
            }
            continue;
        }
        // The row ends at the frame's half width + 4040, 20 between neighbours.
        EXPECT_NEAR(TwipsLeft(last), frameW - TwipsWidth(last) - (frameW - 8080) / 2, pixel);
        for (int i = 401; i <= 405; ++i) {
            const QWidget* b = routines->findChild<QWidget*>(QStringLiteral("qvcmd(%1)").arg(i));
            const QWidget* next = routines->findChild<QWidget*>(QStringLiteral("qvcmd(%1)").arg(i + 1));
            EXPECT_NEAR(TwipsLeft(b) + TwipsWidth(b) + 20, TwipsLeft(next), pixel) << i;
        }
    }

    std::unique_ptr<QWidget> schedule(modShell::RegisteredForm(QStringLiteral("frmMDIAssistantSchedule"))(nullptr));
    ASSERT_NE(schedule, nullptr);
    auto* assistant = qobject_cast<modShell::QvManagerWindow*>(schedule.get());
    ASSERT_NE(assistant, nullptr);
    schedule->resize(kManagerWorkArea);
    schedule->show();
    assistant->qvcmd_click(2);
    for (const bool advanced : {false, true}) {
        SCOPED_TRACE(advanced ? "advanced" : "normal");
        if (advanced)
            assistant->qvcmd_click(303);
        QApplication::processEvents();
        const QWidget* label = schedule->findChild<QWidget*>(QStringLiteral("qvlbl(306)"));
        const QWidget* list = schedule->findChild<QWidget*>(QStringLiteral("qvlv(300)"));
        ASSERT_TRUE(label && list);
        // 30 below the count label, as high as the pane below the label less 60.
        const int paneH = TwipsHeight(list->parentWidget());
        const int labelBottom = TwipsTop(label) + TwipsHeight(label);
        EXPECT_NEAR(TwipsTop(list), labelBottom + 30, pixel);
        EXPECT_NEAR(TwipsHeight(list), paneH - labelBottom - 60, pixel);
    }
}

// A module window restyled to the Large font and back, as the main window's
// font buttons do it (the styler, the window's UpdateFont, then its
// Form_Resize), gives every input on every pane the height it has when the
// window opens at Normal: nothing grown for the Large font stays, and each
// still holds a line of its font.
TEST_P(LayoutTest, ModuleWindowRestyledBackToNormalHasTheInputHeightsOfOpeningAtNormal) {
    const QString form = GetParam();
    modMain::gsngFontSize = modMain::gsngNormalFontSize;
    const auto open = [&] {
        std::unique_ptr<QWidget> window(modShell::RegisteredForm(form)(nullptr));
        window->show();
        window->resize(kManagerWorkArea);
        QApplication::processEvents();
        return window;
    };
    std::unique_ptr<QWidget> window = open();
    auto* module = qobject_cast<modShell::QvModuleWindow*>(window.get());
    if (!module)
        GTEST_SKIP() << "not a module window";
    for (float size : {modMain::gsngLargeFontSize, modMain::gsngNormalFontSize}) {
        modMain::gsngFontSize = size;
        modUI::StyleForm(module, module->LocIndepHK());
        module->UpdateFont();
        module->Form_Resize();
        QApplication::processEvents();
    }
    std::unique_ptr<QWidget> fresh = open();
    auto* manager = qobject_cast<modShell::QvManagerWindow*>(window.get());
    const int panes = manager ? std::max(manager->PaneCount(), 1) : 1;
    for (int pane = 0; pane < panes; ++pane) {
        if (manager && manager->PaneCount() > 0) {
            manager->SelectPane(pane);
            qobject_cast<modShell::QvManagerWindow*>(fresh.get())->SelectPane(pane);
            QApplication::processEvents();
        }
        const QList<QvControl*> controls = window->findChildren<QvControl*>(),
                                freshControls = fresh->findChildren<QvControl*>();
        ASSERT_EQ(controls.size(), freshControls.size());
        for (int i = 0; i < controls.size(); ++i) {
            if (!controls[i]->isVisibleTo(window.get()) || modControls::InputHeightNeeded(controls[i]) == 0)
                continue;
            EXPECT_EQ(controls[i]->height(), freshControls[i]->height())
                << "pane " << pane + 1 << ": " << controls[i]->objectName().toStdString();
            EXPECT_GE(controls[i]->height(), modControls::InputHeightNeeded(controls[i]))
                << "pane " << pane + 1 << ": " << controls[i]->objectName().toStdString();
        }
    }
}

// Dialogs that a fresh opening through the registry cannot match after a
// restyle, and why. Each must still differ: a difference mended leaves the table.
const std::map<QString, QString> kRestyleDiffers = {
    {"frmFillIn", "it styles itself in InitForm only once it has the assistant to fill in for; opened without one it "
                  "keeps the platform's font, which a restyle replaces"},
};

// A dialog (any registered window but the main and the module windows)
// restyled to the Large font and back, as the main window restyles every
// loaded window (the styler with the window's own hot keys, then its
// UpdateFont when it has one), has the size, and every control shown on every
// tab the place and size, that it has when it opens at Normal.
TEST_P(LayoutTest, DialogRestyledBackToNormalIsAsOpenedAtNormal) {
    const QString form = GetParam();
    modMain::gsngFontSize = modMain::gsngNormalFontSize;
    const auto open = [&] {
        std::unique_ptr<QWidget> window(modShell::RegisteredForm(form)(nullptr));
        window->show();
        QApplication::processEvents();
        return window;
    };
    std::unique_ptr<QWidget> window = open();
    if (qobject_cast<modShell::QvModuleWindow*>(window.get()) || form == QLatin1String("frmMDIMain"))
        GTEST_SKIP() << "the main window and the module windows are checked elsewhere";
    auto* hotKeys = window->findChild<clsLocIndepHotKeys*>(QString(), Qt::FindDirectChildrenOnly);
    for (float size : {modMain::gsngLargeFontSize, modMain::gsngNormalFontSize}) {
        modMain::gsngFontSize = size;
        modUI::StyleForm(window.get(), hotKeys);
        if (window->metaObject()->indexOfMethod("UpdateFont()") >= 0)
            QMetaObject::invokeMethod(window.get(), "UpdateFont");
        QApplication::processEvents();
    }
    std::unique_ptr<QWidget> fresh = open();
    const auto place = [](QWidget* w, QWidget* window) {
        const QRect r(w->mapTo(window, QPoint(0, 0)), w->size());
        return QStringLiteral("(%1, %2, %3 x %4)").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
    };
    QStringList faults;
    if (window->size() != fresh->size())
        faults << QStringLiteral("window %1 x %2, fresh %3 x %4")
                      .arg(window->width())
                      .arg(window->height())
                      .arg(fresh->width())
                      .arg(fresh->height());
    QTabBar* bar = window->findChild<QTabBar*>();
    QTabBar* freshBar = fresh->findChild<QTabBar*>();
    const int pages = bar && bar->isVisibleTo(window.get()) ? bar->count() : 1;
    for (int page = 0; page < pages; ++page) {
        if (pages > 1) {
            bar->setCurrentIndex(page);
            freshBar->setCurrentIndex(page);
            QApplication::processEvents();
        }
        const QList<QWidget*> controls = modControls::WindowControls(window.get()),
                              freshControls = modControls::WindowControls(fresh.get());
        ASSERT_EQ(controls.size(), freshControls.size());
        for (int i = 0; i < controls.size(); ++i) {
            if (!controls[i]->isVisibleTo(window.get()) && !freshControls[i]->isVisibleTo(fresh.get()))
                continue;
            const QString was = place(controls[i], window.get()), is = place(freshControls[i], fresh.get());
            if (was != is)
                faults << QStringLiteral("tab %1: %2 %3, fresh %4")
                              .arg(page + 1)
                              .arg(controls[i]->objectName().isEmpty()
                                       ? QString::fromLatin1(controls[i]->metaObject()->className())
                                       : controls[i]->objectName(),
                                   was, is);
        }
    }
    if (const auto known = kRestyleDiffers.find(form); known != kRestyleDiffers.end()) {
        EXPECT_FALSE(faults.isEmpty()) << "no longer differs: take it out of kRestyleDiffers";
        GTEST_SKIP() << "known difference: " << known->second.toStdString() << ":\n  "
                     << faults.join("\n  ").toStdString();
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.join("\n  ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Registered, LayoutTest, ::testing::ValuesIn(RegisteredNames()),
                         [](const ::testing::TestParamInfo<QString>& info) { return info.param.toStdString(); });

} // namespace
