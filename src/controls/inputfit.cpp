#include "controls/inputfit.h"

#include "controls/qvcombo.h"
#include "controls/qvdt3.h"
#include "controls/qvlist3.h"
#include "controls/qvtext3.h"

#include <QAbstractScrollArea>
#include <QAbstractSpinBox>
#include <QDialog>
#include <QFrame>
#include <QGroupBox>
#include <QStyle>
#include <QStyleOptionGroupBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QFontMetrics>
#include <QLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextDocument>
#include <algorithm>
#include <cmath>

namespace modControls {

namespace {

// The place the window gave a widget, and the place the fit gave it in turn.
const char* const kGivenPlace = "quorvGivenPlace";
const char* const kFittedPlace = "quorvFittedPlace";

// The height a control placed by its twips needs for its content: an input one
// line of its font, a list that shows its rows whole those rows; 0 for others.
int HeightNeeded(const QWidget* w) {
    if (auto* list = qobject_cast<const QvListBase*>(w); list && list->RowsShown() > 0)
        return list->HeightForRows(list->RowsShown());
    return InputHeightNeeded(w);
}

bool PlacedByLayout(const QWidget* w) {
    const QWidget* parent = w->parentWidget();
    return parent && parent->layout() && parent->layout()->indexOf(const_cast<QWidget*>(w)) >= 0;
}

// One line of a plain text box with its frame and the document's margins.
int MemoLineHeight(const QPlainTextEdit* memo) {
    const int margin = int(std::ceil(memo->document()->documentMargin()));
    return QFontMetrics(memo->font()).lineSpacing() + 2 * memo->frameWidth() + 2 * margin;
}

QRect PlaceOf(const QWidget* w) { return w->isWindow() ? QRect(QPoint(0, 0), w->size()) : w->geometry(); }

// A window keeps its position and, when it has a fixed size, stays fixed.
void SetPlace(QWidget* w, const QRect& place) {
    if (w->isWindow()) {
        if (w->minimumSize() == w->maximumSize())
            w->setFixedSize(place.size());
        else
            w->resize(place.size());
    } else {
        w->setGeometry(place);
    }
}

void Put(QWidget* w, const QRect& place) {
    if (!w->property(kGivenPlace).isValid())
        w->setProperty(kGivenPlace, PlaceOf(w));
    SetPlace(w, place);
    w->setProperty(kFittedPlace, PlaceOf(w));
}

// Puts back the places the window gave, where the window has not placed the widget anew since.
// The fit moves a widget down and makes it higher: each of the two is taken back while it
// holds what the fit set. A control that sized itself since (a label to its caption at the
// new font) is still moved back; one the window moved keeps its place.
void TakeBack(QWidget* window) {
    QList<QWidget*> widgets = window->findChildren<QWidget*>();
    widgets.prepend(window);
    for (QWidget* w : widgets) {
        const QVariant fitted = w->property(kFittedPlace);
        if (!fitted.isValid())
            continue;
        const QRect given = w->property(kGivenPlace).toRect();
        const QRect now = PlaceOf(w), fit = fitted.toRect();
        if (now == fit) {
            SetPlace(w, given);
        } else if (now.topLeft() == fit.topLeft()) {
            const int height = now.height() == fit.height() ? given.height() : now.height();
            SetPlace(w, QRect(given.topLeft(), QSize(now.width(), height)));
        }
        w->setProperty(kFittedPlace, QVariant());
        w->setProperty(kGivenPlace, QVariant());
    }
}

// A container the window places controls in: frames, group boxes, plain pages;
// not the program's controls nor the platform's lists, whose parts are their own.
bool IsFrame(const QWidget* w) {
    if (qobject_cast<const QvControl*>(w) || qobject_cast<const QAbstractScrollArea*>(w))
        return false;
    return qobject_cast<const QFrame*>(w) || qobject_cast<const QGroupBox*>(w) ||
           w->metaObject() == &QWidget::staticMetaObject;
}

// A list, table or sheet: a control that scrolls what it shows, so that it
// can give up height. Inputs, buttons, labels and frames cannot.
bool IsStretchy(const QWidget* w) {
    if (HeightNeeded(w) > 0 || IsFrame(w))
        return false;
    if (qobject_cast<const QAbstractScrollArea*>(w))
        return true;
    // The program's lists hold a platform list that fills them.
    return w->findChild<QAbstractScrollArea*>(QString(), Qt::FindDirectChildrenOnly) != nullptr;
}

// The least height a list keeps when inputs above it grow, in twips.
constexpr int kLeastStretchy = 900;

// The room below a frame's content that its growth keeps, in twips.
constexpr int kKeptMargin = 240;

struct Band {
    int top, bottom, grow;
};

// Fits the children of a frame (or window) that its twips place; returns how
// much higher the frame must grow to hold them.
int FitChildren(QWidget* parent) {
    QList<QWidget*> kids;
    for (QObject* o : parent->children()) {
        auto* w = qobject_cast<QWidget*>(o);
        if (w && !w->isWindow())
            kids << w;
    }
    QList<Band> bands;
    QList<int> grows;
    for (QWidget* w : kids) {
        int grow = 0;
        if (const int need = HeightNeeded(w); need > 0) {
            grow = std::max(0, need - w->height());
        } else if (IsFrame(w)) {
            // A frame or a page: what it holds first.
            grow = FitChildren(w);
        }
        if (PlacedByLayout(w))
            grow = 0; // its layout places it
        grows << grow;
        // A hidden control (an advanced-search frame parked far above) moves nothing.
        if (grow > 0 && !w->isHidden())
            bands << Band{w->y(), w->y() + w->height(), grow};
    }
    if (bands.isEmpty())
        return 0;
    // Inputs on one row move what lies below them once, by the most any of them grew.
    std::sort(bands.begin(), bands.end(), [](const Band& a, const Band& b) { return a.top < b.top; });
    QList<Band> rows;
    for (const Band& b : bands) {
        if (!rows.isEmpty() && b.top < rows.last().bottom) {
            rows.last().bottom = std::max(rows.last().bottom, b.bottom);
            rows.last().grow = std::max(rows.last().grow, b.grow);
        } else {
            rows << b;
        }
    }
    const int bottomBand = TwipsToPixelsY(kKeptMargin);
    int oldBottom = 0, newBottom = 0;
    for (int i = 0; i < kids.size(); ++i) {
        QWidget* w = kids[i];
        if (PlacedByLayout(w))
            continue;
        int shift = 0;
        for (const Band& row : rows)
            if (row.bottom <= w->y())
                shift += row.grow;
        const QRect old = w->geometry();
        QRect place(old.x(), old.y() + shift, old.width(), old.height() + grows[i]);
        // A list that fills its frame to the bottom keeps its bottom: it gives up
        // the height rather than push the frame beyond its window.
        if (shift > 0 && grows[i] == 0 && IsStretchy(w) && old.bottom() + 1 >= parent->height() - bottomBand &&
            old.bottom() < parent->height() && old.height() - shift >= TwipsToPixelsY(kLeastStretchy))
            place.setBottom(old.bottom());
        if (!w->isHidden()) {
            oldBottom = std::max(oldBottom, old.bottom() + 1);
            newBottom = std::max(newBottom, place.bottom() + 1);
        }
        if (place != old)
            Put(w, place);
    }
    // The frame grows where what it holds now reaches beyond it, keeping the
    // room it left below its content up to a margin; room to spare (a pane
    // that fills its window) takes the growth first.
    // A frame whose content already reached beyond it clips it on purpose (a
    // window at its least size): it does not grow.
    if (oldBottom > parent->height())
        return 0;
    const int margin = std::clamp(parent->height() - oldBottom, 0, TwipsToPixelsY(kKeptMargin));
    return std::max(0, newBottom + margin - parent->height());
}

} // namespace

int InputHeightNeeded(const QWidget* w) {
    if (auto* text = qobject_cast<const QvText3*>(w)) {
        const QLineEdit* box = text->InnerBox();
        // The box lies 2 px in and is as high as its font asks.
        return box ? box->y() + box->sizeHint().height() : 0;
    }
    if (auto* memo = qobject_cast<const QvTextMultiline3*>(w)) {
        const QPlainTextEdit* box = memo->InnerBox();
        return box && !box->isReadOnly() ? std::max(0, box->y()) + MemoLineHeight(box) : 0;
    }
    if (auto* combo = qobject_cast<const QvComboBase*>(w))
        return combo->InnerBox() ? combo->InnerBox()->sizeHint().height() : 0;
    if (auto* dt = qobject_cast<const QvDT3*>(w))
        return dt->minimumSizeHint().height();
    if (qobject_cast<const QvControl*>(w))
        return 0;
    if (auto* memo = qobject_cast<const QPlainTextEdit*>(w))
        return memo->isReadOnly() ? 0 : MemoLineHeight(memo);
    if (qobject_cast<const QLineEdit*>(w) || qobject_cast<const QComboBox*>(w) ||
        qobject_cast<const QAbstractSpinBox*>(w))
        return w->minimumSizeHint().height();
    return 0;
}

void TakeBackInputFit(QWidget* window) {
    if (window)
        TakeBack(window);
}

void FitInputsToFonts(QWidget* window) {
    if (!window)
        return;
    TakeBack(window);
    FitPlacedInputs(window);
}

void FitPlacedInputs(QWidget* window) {
    if (!window)
        return;
    const int grow = FitChildren(window);
    // A dialog placed by its own twips grows with its content; a window that a
    // layout sizes or that fills the main window's work area keeps its size.
    if (grow > 0 && window->isWindow() && !window->layout() &&
        (qobject_cast<QDialog*>(window) || window->minimumSize() == window->maximumSize()))
        Put(window, QRect(0, 0, window->width(), window->height() + grow));
}

QRect CaptionPlace(const QWidget* frame) {
    const auto* box = qobject_cast<const QGroupBox*>(frame);
    if (!box || box->title().isEmpty())
        return QRect();
    QStyleOptionGroupBox option;
    option.initFrom(box);
    option.text = box->title();
    option.lineWidth = 1;
    option.textAlignment = box->alignment();
    option.subControls = QStyle::SC_GroupBoxFrame | QStyle::SC_GroupBoxLabel;
    if (box->isCheckable())
        option.subControls |= QStyle::SC_GroupBoxCheckBox;
    option.features = box->isFlat() ? QStyleOptionFrame::Flat : QStyleOptionFrame::None;
    return box->style()->subControlRect(QStyle::CC_GroupBox, &option, QStyle::SC_GroupBoxLabel, box);
}

int CaptionBottom(const QWidget* frame) {
    const QRect place = CaptionPlace(frame);
    return place.isEmpty() ? 0 : place.bottom() + 1;
}

} // namespace modControls
