#include "controls/qvlabel3.h"

#include "controls/captiontext.h"
#include "controls/tabkeys.h"

#include <QHash>
#include <QLabel>
#include <QMouseEvent>
#include <QTextLayout>

using namespace modControls;

namespace {

const QStringList kPassedOver = {"Image", "Inet", "qvLabel3", "Line", "CommonDialog", "Frame", "Menu"};

// Text as rich text shows it as it reads, its lines kept. Rich text folds a run
// of blanks into one; captions keep theirs ("-    Calendar").
QString PlainHtml(const QString& s) {
    QString out = s.toHtmlEscaped().replace('\n', "<br>");
    for (int i = out.indexOf(QStringLiteral("  ")); i >= 0; i = out.indexOf(QStringLiteral("  "), i))
        out.replace(i + 1, 1, QStringLiteral("&nbsp;"));
    return out;
}

// The caption as the label shows it: the first "&" underlines the next character.
QString CaptionHtml(const QString& caption) {
    const int amp = caption.indexOf('&');
    const auto esc = PlainHtml;
    if (amp < 0 || amp + 1 >= caption.size())
        return esc(caption);
    // "&&" shows one "&"; the first single "&" underlines the letter after it.
    QString out, run;
    bool underlined = false;
    for (int i = 0; i < caption.size(); ++i) {
        if (caption[i] != '&' || i + 1 >= caption.size()) {
            run += caption[i];
            continue;
        }
        if (caption[i + 1] == '&') {
            run += '&';
            ++i;
        } else if (!underlined) {
            out += esc(run) + "<u>" + esc(caption.mid(i + 1, 1)) + "</u>";
            run.clear();
            underlined = true;
            ++i;
        } else {
            run += caption[i];
        }
    }
    return out + esc(run);
}

// Laying out a rich-text caption to learn its size is the dearest step of
// building a window, and a window is built anew at every show with the same
// captions in the same fonts: the size is measured once per caption, font and
// wrap width, and looked up after that.
struct CaptionKey {
    QString html, font;
    int wrapWidth;  // -1 unwrapped
    int alignment, dpi;
    bool operator==(const CaptionKey& o) const {
        return wrapWidth == o.wrapWidth && alignment == o.alignment && dpi == o.dpi && html == o.html &&
               font == o.font;
    }
};

size_t qHash(const CaptionKey& k, size_t seed = 0) {
    return qHashMulti(seed, k.html, k.font, k.wrapWidth, k.alignment, k.dpi);
}

QSize CaptionSize(const QLabel* label) {
    static QHash<CaptionKey, QSize> sizes;
    const bool wrap = label->wordWrap();
    const CaptionKey key{label->text(), label->font().toString(), wrap ? label->width() : -1,
                         int(label->alignment()), label->logicalDpiY()};
    if (const auto it = sizes.constFind(key); it != sizes.constEnd())
        return *it;
    const QSize size = wrap ? QSize(label->width(), label->heightForWidth(label->width())) : label->sizeHint();
    // Captions that carry data (names, amounts) come and go; the cache stays small.
    if (sizes.size() >= 4096)
        sizes.clear();
    sizes.insert(key, size);
    return size;
}

} // namespace

QvLabel3::QvLabel3(QWidget* parent) : QvControl(QStringLiteral("qvLabel3"), 6, true, parent), m_lbl(new QLabel(this)) {
    m_lbl->setObjectName(QStringLiteral("lbl"));
    m_lbl->setTextFormat(Qt::RichText);
    // The caption reads from the top of its frame, whatever the frame's height.
    m_lbl->setAlignment(HorizontalAlignment(m_alignment) | Qt::AlignTop);
    m_lbl->setMouseTracking(true);
    m_lbl->setAutoFillBackground(true);
    m_lbl->installEventFilter(this);
    setMouseTracking(true);
    setAutoFillBackground(true);
    setEdgeRule(true, 720, 720);
    resize(TwipsToPixelsX(2640), TwipsToPixelsY(510));
    InitProperties();
}

void QvLabel3::InitProperties() {
    QvControl::InitProperties();
    m_rolloverColor = 0;
    m_rolloverActive = true;
    setForeColor(0);
    setBackColor(AmbientBackColor());
    m_autoSize = true;
    setEdgeRule(true, 720, 720);
    GiveCaption(m_caption);
}

void QvLabel3::ShowLabelColor(long color) {
    m_labelColor = color;
    QPalette p = m_lbl->palette();
    const QColor c = VbColorToQColor(color);
    p.setColor(QPalette::Active, QPalette::WindowText, c);
    p.setColor(QPalette::Inactive, QPalette::WindowText, c);
    p.setColor(QPalette::Disabled, QPalette::WindowText, c);
    m_lbl->setPalette(p);
}

void QvLabel3::setForeColor(long color) {
    if (m_lbl->isEnabled())
        ShowLabelColor(color);
    m_foreColor = color;
    ReportChange(QStringLiteral("ForeColor"));
}

bool QvLabel3::Enabled() const { return m_lbl->isEnabled(); }

void QvLabel3::setEnabledState(bool on) {
    m_lbl->setEnabled(on);
    ShowLabelColor(on ? m_foreColor : vbButtonFace);
    ReportChange(QStringLiteral("Enabled"));
}

QFont QvLabel3::Font() const { return m_lbl->font(); }

void QvLabel3::ApplyFont(const QFont& f, const QString& reportName) {
    m_lbl->setFont(f);
    GiveCaption(m_caption);
    ReportChange(reportName);
}

void QvLabel3::setAlignment(int16_t a) {
    m_alignment = a;
    m_lbl->setAlignment(HorizontalAlignment(a) | Qt::AlignTop);
    ReportChange(QStringLiteral("Alignment"));
}

void QvLabel3::setCaption(const QString& text) { GiveCaption(text); }

void QvLabel3::ShowCaptionText() {
    m_lbl->setText(CaptionHtml(m_caption));
    FitCaptionToHeight();
}

// A caption that a label of fixed size cannot show whole shows what fits: a
// line wider than the label (a word too long to wrap, as an e-mail address, or
// a line of a label that does not wrap) ends in "…" where the label ends, and
// of a wrapped caption taller than the label the lines that fit whole, the
// last ending in "…". The whole caption, as it reads, is the tool tip.
void QvLabel3::FitCaptionToHeight() {
    const int w = m_lbl->width(), h = m_lbl->height();
    const bool wrap = m_lbl->wordWrap();
    const bool measured = !m_autoSize && w > 0 && h > 0;
    const QString whole = ShownCaption(m_caption);
    QStringList lines;
    bool tooWide = false;
    if (measured) {
        QTextOption option;
        option.setWrapMode(wrap ? QTextOption::WordWrap : QTextOption::NoWrap);
        for (QString paragraph : whole.split(QLatin1Char('\n'))) {
            if (paragraph.endsWith(QLatin1Char('\r')))
                paragraph.chop(1);
            QTextLayout layout(paragraph, m_lbl->font());
            layout.setTextOption(option);
            layout.beginLayout();
            for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
                line.setLineWidth(w);
                lines << paragraph.mid(line.textStart(), line.textLength());
                tooWide = tooWide || line.naturalTextWidth() > w;
            }
            layout.endLayout();
            if (paragraph.isEmpty())
                lines << QString();
        }
    }
    const bool fits = !measured || (!tooWide && (!wrap || CaptionSize(m_lbl).height() <= h));
    m_lbl->setToolTip(fits ? ContainerToolTipText() : whole);
    if (fits)
        return;
    const QFontMetricsF metrics(m_lbl->font());
    const QString ellipsis = QStringLiteral("…");
    const auto shortened = [&](QString line) {
        line = line.trimmed();
        while (!line.isEmpty() && metrics.horizontalAdvance(line + ellipsis) > w)
            line.chop(1);
        return line + ellipsis;
    };
    for (QString& line : lines)
        if (metrics.horizontalAdvance(line.trimmed()) > w)
            line = shortened(line);
    m_lbl->setText(PlainHtml(lines.join(QLatin1Char('\n'))));
    if (!wrap || CaptionSize(m_lbl).height() <= h)
        return;
    for (qsizetype shown = lines.size() - 1; shown >= 1; --shown) {
        QStringList kept = lines.mid(0, shown);
        kept.last() = shortened(kept.last().endsWith(ellipsis) ? kept.last().chopped(1) : kept.last());
        m_lbl->setText(PlainHtml(kept.join(QLatin1Char('\n'))));
        if (CaptionSize(m_lbl).height() <= h)
            return;
    }
    m_lbl->setText(PlainHtml(ellipsis));
}

int QvLabel3::WholeCaptionHeight() const {
    QLabel whole;
    whole.setTextFormat(m_lbl->textFormat());
    whole.setFont(m_lbl->font());
    whole.setAlignment(m_lbl->alignment());
    whole.setWordWrap(m_lbl->wordWrap());
    whole.setText(CaptionHtml(m_caption));
    // The inner label's width, which a hidden control learns only once shown.
    whole.resize(std::max(0, width() - TwipsToPixelsX(60)), whole.height());
    return CaptionSize(&whole).height() + TwipsToPixelsY(60);
}

// The caption is given: the label repaints and, with AutoSize on, sizes itself to
// the text; the control follows at the label's size plus 60 twips.
void QvLabel3::GiveCaption(const QString& text) {
    m_caption = text;
    ShowCaptionText();
    if (m_autoSize) {
        const int off = TwipsToPixelsX(60), offY = TwipsToPixelsY(60);
        const QSize s = CaptionSize(m_lbl);
        m_lbl->setGeometry(off, offY, s.width(), s.height());
        m_laying = true;
        resize(s.width() + off, s.height() + offY);
        m_laying = false;
    }
    ReportChange(QStringLiteral("Caption"));
}

void QvLabel3::resizeEvent(QResizeEvent*) {
    const int off = TwipsToPixelsX(60), offY = TwipsToPixelsY(60);
    if (m_autoSize) {
        if (!m_laying) {
            m_lbl->move(off, offY);
            GiveCaption(m_caption);
        }
    } else {
        m_lbl->setGeometry(off, offY, std::max(0, width() - off), std::max(0, height() - offY));
        ShowCaptionText();
    }
}

void QvLabel3::setToolTipText(const QString& text) {
    m_lbl->setToolTip(text);
    setContainerToolTipText(text);
    ShowCaptionText();
    ReportChange(QStringLiteral("ToolTipText"));
}

bool QvLabel3::WordWrap() const { return m_lbl->wordWrap(); }

void QvLabel3::setWordWrap(bool on) {
    m_lbl->setWordWrap(on);
    ShowCaptionText();
    ReportChange(QStringLiteral("WordWrap"));
}

void QvLabel3::setAutoSize(bool on) {
    m_autoSize = on;
    setEdgeRule(on, 720, 720);
    GiveCaption(m_caption);
    if (!on)
        resizeEvent(nullptr);
    ReportChange(QStringLiteral("AutoSize"));
}

void QvLabel3::setRolloverColor(long color) {
    m_rolloverColor = color;
    ReportChange(QStringLiteral("RolloverColor"));
}

void QvLabel3::setRolloverActive(bool on) {
    m_rolloverActive = on;
    ReportChange(QStringLiteral("RolloverActive"));
}

void QvLabel3::ApplyLabelBackground() {
    QPalette p = palette();
    p.setColor(QPalette::Window, VbColorToQColor(m_backColor));
    setPalette(p);
    QPalette lp = m_lbl->palette();
    lp.setColor(QPalette::Window, VbColorToQColor(m_backColor));
    m_lbl->setPalette(lp);
    m_lbl->setAutoFillBackground(m_labelBackStyle != 0);
    setAutoFillBackground(true);
}

void QvLabel3::setBackColor(long color) {
    m_backColor = color;
    ApplyLabelBackground();
    ReportChange(QStringLiteral("BackColor"));
}

void QvLabel3::MouseMoveOut() {
    if (m_labelColor != m_foreColor)
        ShowLabelColor(m_foreColor);
}

// The control the window names for the label takes the focus; a label without
// one names the control whose TabIndex is exactly one more, in its own window
// (a module window shown in the main window is its own, the main window's bars
// no part of it).
void QvLabel3::FocusNext() {
    if (m_buddy) {
        if (m_buddy->isVisible() && m_buddy->isEnabled() && FocusTaker(m_buddy)->isEnabled())
            m_buddy->setFocus(Qt::OtherFocusReason);
        return;
    }
    const int target = TabIndex() + 1;
    for (QWidget* w : WindowControls(HostingWindow(this))) {
        if (kPassedOver.contains(ControlTypeName(w), Qt::CaseInsensitive))
            continue;
        const std::optional<int> t = ControlTabIndex(w);
        if (!t || *t != target || !w->isVisible() || !w->isEnabled())
            continue;
        w->setFocus(Qt::OtherFocusReason);
        return;
    }
}

// A move over the surface outside the label ends the rollover, whatever the enabled state.
void QvLabel3::mouseMoveEvent(QMouseEvent*) { MouseMoveOut(); }

bool QvLabel3::eventFilter(QObject* watched, QEvent* event) {
    if (watched != m_lbl)
        return QvControl::eventFilter(watched, event);
    switch (event->type()) {
    case QEvent::MouseButtonPress:
        ForwardInnerMouse(m_lbl, static_cast<QMouseEvent*>(event));
        return true;
    case QEvent::MouseMove:
        ForwardInnerMouse(m_lbl, static_cast<QMouseEvent*>(event));
        if (m_rolloverActive && m_labelColor != m_rolloverColor && isEnabled())
            ShowLabelColor(m_rolloverColor);
        return true;
    case QEvent::MouseButtonRelease: {
        auto* me = static_cast<QMouseEvent*>(event);
        const QPoint at = m_lbl->mapTo(this, me->position().toPoint());
        const int16_t button = ForwardInnerMouse(m_lbl, me);
        if (button == vbRightButton && ShowWhatsThisMenu())
            OpenWhatsThisMenu(at);
        if (button == vbLeftButton)
            FocusNext();
        if (me->button() == Qt::LeftButton && m_lbl->rect().contains(me->position().toPoint()))
            emit Click();
        return true;
    }
    case QEvent::MouseButtonDblClick:
        emit DblClick();
        return true;
    default:
        return false;
    }
}

void QvLabel3::ReadProperties(const PropertyBag& bag) {
    setForeColor(bag.ReadProperty("ForeColor", qlonglong(vbButtonText)).toLongLong());
    m_lbl->setEnabled(bag.ReadProperty("Enabled", true).toBool());
    m_lbl->setFont(bag.ReadProperty("Font", AmbientFont()).value<QFont>());
    m_alignment = int16_t(bag.ReadProperty("Alignment", 0).toInt());
    m_lbl->setAlignment(HorizontalAlignment(m_alignment) | Qt::AlignTop);
    m_caption = bag.ReadProperty("Caption", QString()).toString();
    if (m_caption == " ")
        m_caption.clear();  // a one-space caption is the saving default
    ShowCaptionText();
    setToolTipText(bag.ReadProperty("ToolTipText", QString()).toString());
    m_lbl->setWordWrap(bag.ReadProperty("WordWrap", false).toBool());
    m_autoSize = bag.ReadProperty("AutoSize", false).toBool();
    setEdgeRule(m_autoSize, 720, 720);
    m_rolloverColor = bag.ReadProperty("RolloverColor", 0).toLongLong();
    m_rolloverActive = bag.ReadProperty("RolloverActive", true).toBool();
    m_labelBackStyle = int16_t(bag.ReadProperty("BackStyle", 1).toInt());
    m_backStyle = 1;
    setBackColor(bag.ReadProperty("BackColor", qlonglong(0xC0C0C0)).toLongLong());
    ReadSkeleton(bag, true);
    resizeEvent(nullptr);
}

void QvLabel3::WriteProperties(PropertyBag& bag) const {
    const QFont ambient = AmbientFont();
    const QFont f = m_lbl->font();
    bag.WriteProperty("ForeColor", qlonglong(m_foreColor), qlonglong(vbButtonText));
    bag.WriteProperty("Enabled", m_lbl->isEnabled(), true);
    bag.WriteProperty("Font", f, ambient);
    bag.WriteProperty("Alignment", m_alignment, 0);
    bag.WriteProperty("Caption", m_caption, " ");
    WriteFontEntries(bag, f);
    bag.WriteProperty("ToolTipText", ContainerToolTipText(), QString());
    bag.WriteProperty("WordWrap", m_lbl->wordWrap(), false);
    bag.WriteProperty("AutoSize", m_autoSize, false);
    bag.WriteProperty("RolloverColor", qlonglong(m_rolloverColor), 0);
    bag.WriteProperty("RolloverActive", m_rolloverActive, true);
    bag.WriteProperty("BackColor", qlonglong(m_backColor), qlonglong(0xC0C0C0));
    bag.WriteProperty("BackStyle", m_backStyle, 1);
    WriteSkeleton(bag, true);
}
