/*
 * A chooser control built around one inner combo box, which holds the items, the selection, the
 * font and the tooltip; the wrapper itself keeps only the colours and the appearance value.
 * Setters act on the inner box and then report the property by name through ReportChange. User
 * actions travel the other way: the inner box's signals, popup and keys come back out as the
 * wrapper's own events. The inner box is created first in the constructor, because nearly
 * everything after that relies on it.
 */
#include "routines/worksheet_grid/aowrkshtcbo.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QKeyEvent>
#include <QStyle>

namespace {

// A combo box that tells its owner before its drop-down part opens.
class DropDownCombo : public QComboBox {
public:
    explicit DropDownCombo(aoWrkShtCbo* owner) : QComboBox(owner), m_owner(owner) {}
    void showPopup() override {
        // The view gets its minimum width before the base class shows it, so the width already
        // applies to this opening.
        m_owner->AdjustDropDownWidth();
        emit m_owner->DropDown();
        QComboBox::showPopup();
    }

private:
    aoWrkShtCbo* m_owner;
};

} // namespace

aoWrkShtCbo::aoWrkShtCbo(QWidget* parent) : QvControl(QStringLiteral("aoWrkShtCbo"), 0, false, parent) {
    m_cbo = new DropDownCombo(this);
    m_cbo->setEditable(false);
    QFont verdana(QStringLiteral("Verdana"));
    verdana.setPointSizeF(8.25);
    m_cbo->setFont(verdana);
    m_cbo->installEventFilter(this);
    InitProperties();
    resize(modControls::TwipsToPixelsX(2415), modControls::TwipsToPixelsY(285));
    setFocusProxy(m_cbo);
    // Qt sends activated for a choice by the user, even of the item already chosen. No text change
    // follows in that case, so the tooltip is refreshed here too, replacing one set through
    // setToolTipText.
    connect(m_cbo, &QComboBox::activated, this, [this] {
        m_cbo->setToolTip(m_cbo->currentText());
        emit Click();
    });
    // This also runs when code moves the selection, so Change is not proof of a user's action;
    // Click is.
    connect(m_cbo, &QComboBox::currentTextChanged, this, [this] {
        m_cbo->setToolTip(m_cbo->currentText());
        emit Change();
    });
}

void aoWrkShtCbo::InitProperties() {
    QvControl::InitProperties();
    setBackColor(AmbientBackColor());
    m_foreColor = modControls::vbButtonText;
}

// Shows the colour without reporting a change, which lets the ambient path share it with
// setBackColor. A child widget paints its Window colour only with autoFillBackground on.
void aoWrkShtCbo::ShowBackColor(long color) {
    m_backColor = color;
    QPalette p = palette();
    p.setColor(QPalette::Window, modControls::VbColorToQColor(color));
    setPalette(p);
    setAutoFillBackground(true);
}

void aoWrkShtCbo::setBackColor(long color) {
    ShowBackColor(color);
    ReportChange(QStringLiteral("BackColor"));
}

void aoWrkShtCbo::setEnabled(bool on) {
    QWidget::setEnabled(on);
    // isEnabled() gives the effective state: under a disabled parent it stays false even after
    // setEnabled(true), and the inner box follows that.
    m_cbo->setEnabled(isEnabled());
    ReportChange(QStringLiteral("Enabled"));
}

void aoWrkShtCbo::setFontObject(const QFont& f) {
    m_cbo->setFont(f);
    ReportChange(QStringLiteral("Font"));
}

void aoWrkShtCbo::FitHeight() { resize(width(), m_cbo->sizeHint().height()); }

float aoWrkShtCbo::FontSize() const { return float(m_cbo->font().pointSizeF()); }

// The font is copied, altered and set back because the box hands out only a read-only reference. A
// new font changes the size hint, so the height is fitted before the report.
void aoWrkShtCbo::ChangeFont(const QString& property, const std::function<void(QFont&)>& change) {
    QFont f = m_cbo->font();
    change(f);
    m_cbo->setFont(f);
    FitHeight();
    ReportChange(property);
}

void aoWrkShtCbo::setFontSize(float size) {
    // Qt accepts only point sizes above zero, so zero or less becomes 1.
    ChangeFont(QStringLiteral("FontSize"), [size](QFont& f) { f.setPointSizeF(size > 0 ? size : 1); });
}

void aoWrkShtCbo::setFontBold(bool on) {
    ChangeFont(QStringLiteral("FontBold"), [on](QFont& f) { f.setBold(on); });
}

void aoWrkShtCbo::setFontItalic(bool on) {
    ChangeFont(QStringLiteral("FontItalic"), [on](QFont& f) { f.setItalic(on); });
}

void aoWrkShtCbo::setFontName(const QString& name) {
    ChangeFont(QStringLiteral("FontName"), [&name](QFont& f) { f.setFamily(name); });
}

void aoWrkShtCbo::setFontUnderline(bool on) {
    ChangeFont(QStringLiteral("FontUnderline"), [on](QFont& f) { f.setUnderline(on); });
}

void aoWrkShtCbo::AddItem(const QString& item, std::optional<int> index) {
    if (index) {
        // An index equal to the count appends; one outside the range is ignored.
        if (*index >= 0 && *index <= m_cbo->count())
            m_cbo->insertItem(*index, item);
        return;
    }
    // Passes every item that sorts before or equal to the new one, ignoring case, so a duplicate
    // lands after its twin. Adding "Bob" to "apple", "Cat" stops at position 1.
    int at = 0;
    while (at < m_cbo->count() && m_cbo->itemText(at).compare(item, Qt::CaseInsensitive) <= 0)
        ++at;
    // Qt selects the first item put into an empty box. Signals are held back while the old
    // selection is restored, so filling the list raises no Change.
    const QSignalBlocker block(m_cbo);
    const int chosen = m_cbo->currentIndex();
    m_cbo->insertItem(at, item);
    // An item at or after the insertion point has moved down by one: with "Cat" chosen at 1 and
    // "Bob" inserted at 1, the selection becomes 2. No selection, -1, stays -1.
    m_cbo->setCurrentIndex(chosen >= at ? chosen + 1 : chosen);
}

void aoWrkShtCbo::Clear() { m_cbo->clear(); }

QString aoWrkShtCbo::List(int index) const { return m_cbo->itemText(index); }

void aoWrkShtCbo::setList(int index, const QString& text) {
    if (index >= 0 && index < m_cbo->count())
        m_cbo->setItemText(index, text);
    ReportChange(QStringLiteral("List"));
}

int aoWrkShtCbo::ListCount() const { return m_cbo->count(); }

int aoWrkShtCbo::ListIndex() const { return m_cbo->currentIndex(); }

void aoWrkShtCbo::setListIndex(int index) {
    // -1 is allowed and clears the selection. Other values out of range leave it alone, though the
    // property is still reported.
    if (index >= -1 && index < m_cbo->count())
        m_cbo->setCurrentIndex(index);
    ReportChange(QStringLiteral("ListIndex"));
}

void aoWrkShtCbo::RemoveItem(int index) {
    if (index >= 0 && index < m_cbo->count())
        m_cbo->removeItem(index);
}

QString aoWrkShtCbo::Text() const { return m_cbo->currentIndex() < 0 ? QString() : m_cbo->currentText(); }

QString aoWrkShtCbo::ToolTipText() const { return m_cbo->toolTip(); }

void aoWrkShtCbo::setToolTipText(const QString& text) {
    m_cbo->setToolTip(text);
    ReportChange(QStringLiteral("ToolTipText"));
}

void aoWrkShtCbo::setForeColor(long color) {
    m_foreColor = color;
    // The colour is always remembered but goes into the palette only while the box is enabled.
    if (m_cbo->isEnabled()) {
        QPalette p = m_cbo->palette();
        p.setColor(QPalette::ButtonText, modControls::VbColorToQColor(color));
        p.setColor(QPalette::Text, modControls::VbColorToQColor(color));
        m_cbo->setPalette(p);
    }
    ReportChange(QStringLiteral("ForeColor"));
}

void aoWrkShtCbo::setAppearance(int16_t value) {
    m_appearance = value;
    m_cbo->setFrame(value != 0);
    ReportChange(QStringLiteral("Appearance"));
}

void aoWrkShtCbo::AdjustDropDownWidth() {
    QString longest;
    int greatest = 0;
    const int count = m_cbo->count();
    for (int i = 0; i < count; ++i) {
        const QString text = m_cbo->itemText(i);
        // Strictly greater, so the first of several equally long items is the one measured.
        if (text.size() > greatest) {
            greatest = int(text.size());
            longest = text;
        }
    }
    int width = longest.isEmpty() ? 0 : m_cbo->fontMetrics().horizontalAdvance(longest);
    if (width == 0)
        return;
    // For a text of 120 pixels and a scroll bar of 17, the width is 120 + 2 + 17 + 4 = 143, cut to
    // the screen's width if that is smaller.
    width += 2;
    const int scrollBar = m_cbo->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, m_cbo);
    if (scrollBar != 0)
        width += scrollBar + 4;
    const int screen = modControls::ScreenSizePixels().width();
    if (screen != 0 && screen < width)
        width = screen;
    m_cbo->view()->setMinimumWidth(width);
}

void aoWrkShtCbo::resizeEvent(QResizeEvent* event) {
    QvControl::resizeEvent(event);
    m_cbo->move(0, 0);
    // The box takes the control's width but keeps its own preferred height, whatever height the
    // control was given.
    m_cbo->resize(width(), m_cbo->sizeHint().height());
}

bool aoWrkShtCbo::eventFilter(QObject* watched, QEvent* event) {
    // The result of ForwardInnerKey decides whether the inner box still receives the key, since
    // true from an event filter stops delivery.
    if (watched == m_cbo && (event->type() == QEvent::KeyPress || event->type() == QEvent::KeyRelease))
        return ForwardInnerKey(m_cbo, static_cast<QKeyEvent*>(event), false);
    return QvControl::eventFilter(watched, event);
}

void aoWrkShtCbo::mousePressEvent(QMouseEvent* event) { ForwardInnerMouse(this, event); }
void aoWrkShtCbo::mouseMoveEvent(QMouseEvent* event) { ForwardInnerMouse(this, event); }
void aoWrkShtCbo::mouseReleaseEvent(QMouseEvent* event) { ForwardInnerMouse(this, event); }
