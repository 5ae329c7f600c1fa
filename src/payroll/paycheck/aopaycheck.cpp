#include "payroll/paycheck/aopaycheck.h"

#include "controls/columnfit.h"
#include "model/payroll/financial.h"
#include "platform/format.h"

#include <QApplication>
#include <QCoreApplication>
#include <QFrame>
#include <QHeaderView>
#include <QLabel>
#include <QMouseEvent>
#include <QPainter>
#include <QRandomGenerator>
#include <QStyleOptionFocusRect>
#include <QToolTip>
#include <QTreeWidget>
#include <algorithm>
#include <cmath>

using modControls::PixelsToTwipsX;
using modControls::PixelsToTwipsY;
using modControls::TwipsToPixelsX;
using modControls::TwipsToPixelsY;

namespace {
const QString kNoText;

using modControls::TwipsRect;
const auto& L = modControls::TwipsLeft;
const auto& T = modControls::TwipsTop;
const auto& W = modControls::TwipsWidth;
const auto& H = modControls::TwipsHeight;

QString Money(vb::Currency amount) { return vb::FormatCurrency(amount); }

std::optional<vb::Currency> Amount(const QString& text) {
    return modProbDomainFinancial::ParseAmount(text.trimmed());
}

// The pieces of a "|"-terminated list in whole groups of n; an incomplete last group is dropped.
QList<QStringList> Groups(const QString& text, int n) {
    const QStringList pieces = text.split(QLatin1Char('|'));
    QList<QStringList> groups;
    for (int i = 0; i + n <= pieces.size(); i += n)
        groups << pieces.mid(i, n);
    return groups;
}

// The employer's or employee's block: each line of its text (name, street, city,
// ID) on a line of its own, a line too long for the block ending in "…", and
// the whole block in the tool tip when a line is cut. The layout gives the block
// the height of all its lines.
class BlockLabel : public QLabel {
public:
    using QLabel::QLabel;

    QStringList Lines() const {
        QString flat = text();
        flat.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
        flat.replace(QLatin1Char('\r'), QLatin1Char('\n'));
        return flat.split(QLatin1Char('\n'));
    }
    // Pixels all its lines take.
    int LinesHeight() const { return int(Lines().size()) * fontMetrics().lineSpacing(); }

protected:
    void paintEvent(QPaintEvent*) override {
        const QRect r = contentsRect();
        QPainter painter(this);
        painter.setPen(palette().color(foregroundRole()));
        const QFontMetrics fm(font());
        const QStringList lines = Lines();
        const int shown = Shown(lines.size());
        for (int i = 0; i < shown; ++i) {
            QString line = lines[i];
            // The last line there is room for tells that more follows.
            if (i == shown - 1 && shown < lines.size())
                line += QStringLiteral(" \u2026");
            painter.drawText(QPointF(r.x(), r.y() + i * fm.lineSpacing() + fm.ascent()),
                             fm.elidedText(line, Qt::ElideRight, r.width()));
        }
    }
    bool event(QEvent* event) override {
        if (event->type() == QEvent::ToolTip && Cut()) {
            QToolTip::showText(static_cast<QHelpEvent*>(event)->globalPos(), text(), this);
            return true;
        }
        return QLabel::event(event);
    }

private:
    // The lines there is room for, of n.
    int Shown(int n) const {
        const QFontMetrics fm(font());
        int shown = 0;
        while (shown < n && shown * fm.lineSpacing() + fm.height() <= contentsRect().height())
            ++shown;
        return std::max(1, shown);
    }
    bool Cut() const {
        const QStringList lines = Lines();
        if (Shown(lines.size()) < lines.size())
            return true;
        const QFontMetrics fm(font());
        return std::any_of(lines.begin(), lines.end(), [&](const QString& line) {
            return fm.elidedText(line, Qt::ElideRight, contentsRect().width()) != line;
        });
    }
};

// The width a cell needs to show the text whole, or its first three characters and "…".
int ThreeCharacters(const QTreeWidget* lv, const QString& text) {
    return std::min(modControls::CellWidth(lv, text), modControls::CellWidth(lv, text.left(3) + QChar(0x2026)));
}

QString RowText(const QTreeWidgetItem* item, int columns) {
    QString text;
    for (int c = 0; c < columns; ++c)
        text += item->text(c) + QLatin1Char('|');
    return text;
}
} // namespace

QString aoPayCheck::Text(int id) {
    switch (id) {
    case 100: return QStringLiteral("Employer:");
    case 101: return QStringLiteral("Employee:");
    case 102: return QStringLiteral("Check No.:");
    case 103: return QStringLiteral("Check Date:");
    case 104: return QStringLiteral("Start Date:");
    case 105: return QStringLiteral("End Date:");
    case 106: return QStringLiteral("Current:");
    case 107: return QStringLiteral("Gross YTD:");
    case 108: return QStringLiteral("Net YTD:");
    case 109: return QStringLiteral("Overtime");
    case 110: return QStringLiteral("Type");
    case 111: return QStringLiteral("Hours");
    case 112: return QStringLiteral("Rate");
    case 113: return QStringLiteral("Current");
    case 114: return QStringLiteral("YTD");
    case 115: return QStringLiteral("Deduction");
    case 116: return QStringLiteral("Earnings");
    case 117: return QStringLiteral("Deductions");
    default: return QString();
    }
}

aoPayCheck::aoPayCheck(QWidget* parent) : QvControl(QStringLiteral("aoPayCheck"), 11, false, parent) {
    setFocusPolicy(Qt::StrongFocus);
    setEdgeRule(false);  // What's This at the control's centre
    setAttribute(Qt::WA_OpaquePaintEvent, false);
    setAutoFillBackground(true);
    QPalette p = palette();
    p.setColor(QPalette::Window, Qt::white);
    setPalette(p);
    QFont f(QStringLiteral("Verdana"));
    f.setPointSizeF(7.5);
    setFont(f);
    const QRect places[12] = {TwipsRect(36, 0, 2340, 972),    TwipsRect(2400, 0, 2340, 972),  TwipsRect(4920, 30, 1995, 195),
                              TwipsRect(4920, 210, 1995, 165), TwipsRect(4800, 405, 1995, 165), TwipsRect(4800, 600, 1995, 165),
                              TwipsRect(36, 1080, 1332, 252),  TwipsRect(3360, 1080, 1332, 252), TwipsRect(6120, 2640, 0, 0),
                              TwipsRect(0, 2640, 0, 0),        TwipsRect(1080, 2640, 0, 0),     TwipsRect(5280, 2640, 0, 0)};
    const QString captions[12] = {Text(100), Text(101), Text(102), Text(103), QStringLiteral("Start Date"),
                                  QStringLiteral("End Date: 02/02/2005"), Text(116), Text(117), Text(106),
                                  Text(107), Text(106), Text(108)};
    for (int i = 0; i < 12; ++i) {
        auto* l = i <= 1 ? new BlockLabel(this) : new QLabel(this);
        l->setObjectName(QStringLiteral("lbl(%1)").arg(i));
        l->setText(captions[i]);
        l->setTextFormat(Qt::PlainText);
        l->setAttribute(Qt::WA_TranslucentBackground);
        l->installEventFilter(this);
        if (i <= 1) {
            l->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        } else if (i <= 5) {
            l->setAlignment(Qt::AlignRight | Qt::AlignTop);
            if (i <= 4) {
                QFont small = l->font();
                small.setPointSizeF(6.75);
                l->setFont(small);
            }
        }
        if (i >= 8) {
            l->move(places[i].topLeft());
            l->adjustSize();
        } else {
            l->setGeometry(places[i]);
        }
        m_lbl[size_t(i)] = l;
    }
    const QStringList earningsTitles = {Text(110), Text(111), Text(112), Text(113), Text(114)};
    const QStringList deductionTitles = {Text(115), Text(113), Text(114)};
    for (int i = 0; i < 2; ++i) {
        auto* lv = new QTreeWidget(this);
        lv->setObjectName(QStringLiteral("lv(%1)").arg(i));
        lv->setRootIsDecorated(false);
        lv->setHeaderLabels(i == 0 ? earningsTitles : deductionTitles);
        lv->header()->setSectionsMovable(false);
        // Each column keeps the width the fit gives it: a last column stretched to the
        // view would be cut when the vertical bar comes and takes its width.
        lv->header()->setStretchLastSection(false);
        lv->setSelectionBehavior(QAbstractItemView::SelectRows);
        lv->setGeometry(i == 0 ? TwipsRect(36, 1320, 3252, 972) : TwipsRect(3360, 1320, 3492, 972));
        lv->installEventFilter(this);
        lv->viewport()->installEventFilter(this);
        lv->header()->viewport()->installEventFilter(this);
        modControls::ShowCutTextsInToolTips(lv);
        // A stamp shown moves off the rows as they come and go.
        for (auto rows : {&QAbstractItemModel::rowsInserted, &QAbstractItemModel::rowsRemoved})
            connect(lv->model(), rows, this, [this] {
                if (m_paid || m_void)
                    PlaceStamps();
            });
        connect(lv->model(), &QAbstractItemModel::dataChanged, this, [this] {
            if (m_paid || m_void)
                PlaceStamps();
        });
        m_lv[size_t(i)] = lv;
        auto* rule = new QFrame(this);
        rule->setFrameShape(QFrame::HLine);
        rule->setObjectName(QStringLiteral("hline(%1)").arg(i));
        m_hline[size_t(i)] = rule;
        auto* stamp = new QLabel(this);
        stamp->setObjectName(QStringLiteral("img(%1)").arg(i));
        const QString file = QCoreApplication::applicationDirPath() +
                             (i == 0 ? QStringLiteral("/pictures/stamppaid.png") : QStringLiteral("/pictures/stampvoid.png"));
        QPixmap picture(file);
        if (picture.isNull()) {
            // Drawn where the shipped picture is missing: the word in bold capitals.
            picture = QPixmap(134, 37);
            picture.fill(Qt::transparent);
            QPainter painter(&picture);
            QFont bold(QStringLiteral("Verdana"));
            bold.setBold(true);
            bold.setPixelSize(28);
            painter.setFont(bold);
            painter.setPen(i == 0 ? Qt::black : Qt::red);
            painter.drawText(picture.rect(), Qt::AlignCenter, i == 0 ? QStringLiteral("PAID") : QStringLiteral("VOID"));
        }
        stamp->setPixmap(picture);
        m_stampPicture[size_t(i)] = picture;
        stamp->setAttribute(Qt::WA_TranslucentBackground);
        // The stamp is ink on the stub: a click on it reaches what lies under it
        // (a list's scroll bar, its rows, the surface).
        stamp->setAttribute(Qt::WA_TransparentForMouseEvents);
        stamp->setGeometry(i == 0 ? TwipsRect(360, 360, 2010, kStampHeight) : TwipsRect(2040, 0, 2010, kStampHeight));
        stamp->installEventFilter(this);
        stamp->hide();
        m_img[size_t(i)] = stamp;
        m_stampPlace[size_t(i)] = i == 0 ? QPoint(360, 360) : QPoint(2040, 0);
    }
    // Tab, a click on the surface and code that focuses the check land on the
    // earnings list, where the keys move the rows (Right goes on to the deductions).
    setFocusProxy(m_lv[0]);
    resize(TwipsToPixelsX(7005), TwipsToPixelsY(2925));
    Clear();
    Layout();
}

// ---- Captions ----

void aoPayCheck::Clear() {
    for (QTreeWidget* lv : m_lv)
        lv->clear();
    m_lbl[0]->setText(Text(100));
    m_lbl[1]->setText(Text(101));
    for (int i = 2; i <= 5; ++i)
        m_lbl[size_t(i)]->clear();
    m_lbl[8]->setText(Text(106));
    m_lbl[9]->setText(Text(107));
    m_lbl[10]->setText(Text(106));
    m_lbl[11]->setText(Text(108));
    for (int i = 8; i <= 11; ++i)
        m_lbl[size_t(i)]->adjustSize();
    m_payee.clear();
    m_paid = m_void = false;
    m_img[0]->hide();
    m_img[1]->hide();
    FitColumns(0);
    FitColumns(1);
    if (TotalsCrowded() != m_totalsOnTwoLines)
        Layout();
}

// The blocks' height may give way to the lists on a short check: laid out again.
void aoPayCheck::setEmployerInfo(const QString& text) {
    m_lbl[0]->setText(Text(100) + QLatin1Char(' ') + text);
    Layout();
}
void aoPayCheck::setEmployeeInfo(const QString& text) {
    m_lbl[1]->setText(Text(101) + QLatin1Char(' ') + text);
    Layout();
}
// The number and dates stand beside the employee's block, which ends short of them.
void aoPayCheck::setCheckNumber(const QString& text) {
    m_lbl[2]->setText(Text(102) + QLatin1Char(' ') + text + QStringLiteral("    "));
    FitBlockBesideDates();
}
void aoPayCheck::setCheckDate(const QString& text) {
    m_lbl[3]->setText(Text(103) + QLatin1Char(' ') + text);
    FitBlockBesideDates();
}
void aoPayCheck::setPeriodStartDate(const QString& text) {
    m_lbl[4]->setText(Text(104) + QLatin1Char(' ') + text);
    FitBlockBesideDates();
}
void aoPayCheck::setPeriodEndDate(const QString& text) {
    m_lbl[5]->setText(Text(105) + QLatin1Char(' ') + text);
    FitBlockBesideDates();
}

// The check number and dates, each whole: a text wider than its line as
// designed (a date at the Large font) widens it to the left. The employee's
// block as wide as the layout gives it, less what would reach their text: a
// line cut to "…" keeps a gap from them at every font. Stamps shown are placed afresh.
void aoPayCheck::FitBlockBesideDates() {
    QLabel* block = m_lbl[1];
    int width = m_blockWidth;
    const int gap = TwipsToPixelsX(60);
    for (int i = 2; i <= 5; ++i) {
        QLabel* l = m_lbl[size_t(i)];
        const int right = l->geometry().right();
        const int wide = std::max(TwipsToPixelsX(kDatesWidth), l->fontMetrics().horizontalAdvance(l->text()) + 1);
        if (l->width() != wide)
            l->setGeometry(right + 1 - wide, l->y(), wide, l->height());
        const QRect g = l->geometry();
        if (l->isHidden() || l->text().trimmed().isEmpty() || g.top() > block->geometry().bottom() ||
            g.bottom() < block->y())
            continue;
        const int text = g.right() + 1 - l->fontMetrics().horizontalAdvance(l->text());
        width = std::min(width, text - gap - block->x());
    }
    width = std::max(0, width);
    if (block->width() != width) {
        block->resize(width, block->height());
        if (m_paid || m_void)
            PlaceStamps();
    }
}

QString aoPayCheck::After(int label, const QString& prefix) const {
    const QString caption = m_lbl[size_t(label)]->text();
    if (!caption.startsWith(prefix) || caption.size() <= prefix.size() + 1)
        return QString();
    return caption.mid(prefix.size() + 1);
}

QString aoPayCheck::EmployerInfo() const { return After(0, Text(100)); }
QString aoPayCheck::EmployeeInfo() const { return After(1, Text(101)); }
QString aoPayCheck::CheckNumber() const { return After(2, Text(102)).trimmed(); }
QString aoPayCheck::CheckDate() const { return After(3, Text(103)); }
QString aoPayCheck::PeriodStartDate() const { return After(4, Text(104)); }
QString aoPayCheck::PeriodEndDate() const { return After(5, Text(105)); }

// ---- Amounts ----

vb::Currency aoPayCheck::AmountOf(int label, const QString& prefix, int minimumLength) const {
    const QString caption = m_lbl[size_t(label)]->text();
    if (caption.size() < minimumLength)
        return vb::Currency();
    return Amount(caption.mid(prefix.size())).value_or(vb::Currency());
}

void aoPayCheck::PlaceAmount(int label) {
    QLabel* l = m_lbl[size_t(label)];
    l->adjustSize();
    const int w = W(this);
    switch (label) {
    case 10:
    case 9:
        m_lbl[10]->move(TwipsToPixelsX(W(m_lbl[9]) + 150), m_lbl[10]->y());
        break;
    case 8:
        m_lbl[8]->move(TwipsToPixelsX(w - W(m_lbl[8]) - 120), m_lbl[8]->y());
        [[fallthrough]];
    case 11:
        m_lbl[11]->move(TwipsToPixelsX(L(m_lbl[8]) - W(m_lbl[11]) - 120), m_lbl[11]->y());
        break;
    default:
        break;
    }
    if (TotalsCrowded() != m_totalsOnTwoLines)
        Layout();
}

// Twips a list needs for its headings, one row and a horizontal scroll bar.
int aoPayCheck::ListLeastHeight() const {
    const QTreeWidget* lv = m_lv[0];
    const int row = QFontMetrics(lv->font()).height() + 2;
    const int bar = lv->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, lv);
    return int(PixelsToTwipsY(lv->header()->sizeHint().height() + row + bar + 2 * lv->frameWidth()));
}

// The gross pair from the left and the net pair from the right, each with the
// wider gaps the amount setters leave (the layout's are narrower), would stand
// less than the layout's gap apart: the net pair goes to a line of its own.
bool aoPayCheck::TotalsCrowded() const {
    const int gross = W(m_lbl[9]) + 150 + W(m_lbl[10]);
    const int net = W(m_lbl[11]) + 120 + W(m_lbl[8]) + 120;
    return gross + 60 + net > W(this);
}

void aoPayCheck::setGrossPay(vb::Currency amount) {
    m_lbl[10]->setText(Text(106) + QLatin1Char(' ') + Money(amount));
    PlaceAmount(10);
}
void aoPayCheck::setGrossYTD(vb::Currency amount) {
    m_lbl[9]->setText(Text(107) + QLatin1Char(' ') + Money(amount));
    PlaceAmount(9);
}
void aoPayCheck::setNetPay(vb::Currency amount) {
    m_lbl[8]->setText(Text(106) + QLatin1Char(' ') + Money(amount));
    PlaceAmount(8);
}
void aoPayCheck::setNetYTD(vb::Currency amount) {
    m_lbl[11]->setText(Text(108) + QLatin1Char(' ') + Money(amount));
    PlaceAmount(11);
}
vb::Currency aoPayCheck::GrossPay() const { return AmountOf(10, Text(106), 10); }
vb::Currency aoPayCheck::NetPay() const { return AmountOf(8, Text(106), 10); }
vb::Currency aoPayCheck::GrossYTD() const { return AmountOf(9, Text(107), 12); }

// ---- Lists ----

void aoPayCheck::PutRow(int list, int at, const QStringList& cells) {
    auto* item = new QTreeWidgetItem(cells);
    for (int c = 1; c < cells.size(); ++c)
        item->setTextAlignment(c, Qt::AlignRight | Qt::AlignVCenter);
    m_lv[size_t(list)]->insertTopLevelItem(at, item);
}

void aoPayCheck::AddEarning(const QString& strType, float strHours, vb::Currency strRate, vb::Currency strCurrent,
                            vb::Currency strYTD) {
    PutRow(0, m_lv[0]->topLevelItemCount(),
           {strType, vb::FormatNumber(double(strHours), 2), Money(strRate), Money(strCurrent), Money(strYTD)});
    FitColumns(0);
}

void aoPayCheck::AddDeduction(const QString& strName, vb::Currency strCurrent, vb::Currency strYTD) {
    QTreeWidget* lv = m_lv[1];
    PutRow(1, lv->topLevelItemCount(), {strName, Money(strCurrent), Money(strYTD)});
    // FIT first, then Soc. Sec., then Medicare; the others keep the order they came in.
    int p = 0;
    const auto pass = [&](const QString& name, int grow) {
        const int count = lv->topLevelItemCount();
        for (int i = 0; i < count; ++i) {
            if (lv->topLevelItem(i)->text(0).compare(name, Qt::CaseInsensitive) != 0)
                continue;
            if (i != p)
                lv->insertTopLevelItem(p, lv->takeTopLevelItem(i));
            p = grow < 0 ? 1 : p + grow;
        }
    };
    pass(QStringLiteral("FIT"), -1);
    pass(QStringLiteral("Soc. Sec."), 1);
    pass(QStringLiteral("Medicare"), 0);
    FitColumns(1);
}

void aoPayCheck::setEarnings(const QString& list) {
    for (const QStringList& g : Groups(list, 5)) {
        const auto hours = Amount(g[1]);
        const auto rate = Amount(g[2]);
        const auto current = Amount(g[3]);
        const auto ytd = Amount(g[4]);
        if (!hours || !rate || !current || !ytd)
            continue;
        AddEarning(g[0], float(hours->toDouble()), *rate, *current, *ytd);
    }
    FitColumns(0);
}

void aoPayCheck::setDeductions(const QString& list) {
    for (const QStringList& g : Groups(list, 3)) {
        const auto current = Amount(g[1]);
        const auto ytd = Amount(g[2]);
        if (!current || !ytd)
            continue;
        AddDeduction(g[0], *current, *ytd);
    }
    FitColumns(1);
}

QString aoPayCheck::Earnings() const {
    QString text;
    for (int i = 0; i < m_lv[0]->topLevelItemCount(); ++i)
        text += RowText(m_lv[0]->topLevelItem(i), 5);
    return text;
}

QString aoPayCheck::Deductions() const {
    QString text;
    for (int i = 0; i < m_lv[1]->topLevelItemCount(); ++i)
        text += RowText(m_lv[1]->topLevelItem(i), 3);
    return text;
}

vb::Currency aoPayCheck::GrossOvertime() const {
    vb::Currency sum;
    for (int i = 0; i < m_lv[0]->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* row = m_lv[0]->topLevelItem(i);
        if (row->text(0).compare(Text(109), Qt::CaseInsensitive) == 0)
            sum = sum + Amount(row->text(3)).value_or(vb::Currency());
    }
    return sum;
}

// The Part's equal shares, then the one rule of every list: the amounts and
// hours whole, the type or deduction name shortened with "…".
void aoPayCheck::FitColumns(int list) {
    QTreeWidget* lv = m_lv[size_t(list)];
    const int n = list == 0 ? 5 : 3;
    const double m = list == 0 ? 268 : 260;
    const int rows = lv->topLevelItemCount();
    const double width = PixelsToTwipsX(lv->width());
    bool scroll = false;
    if (rows >= 2) {
        const int rowHeight = lv->visualItemRect(lv->topLevelItem(0)).height();
        scroll = rowHeight > 0 && lv->height() < (rows + 1) * rowHeight;
    }
    double w = scroll ? width / n - m / n : (width - 90) / n;
    if (w < 0)
        w = 0;
    // The one rule of every list, with the stub's own floor: every heading, and
    // every type or deduction name, keeps its first three characters and "…" in
    // every state, where other lists may take a word down to "…" alone. Where the
    // figures whole and those characters do not fit, the list scrolls sideways.
    QList<modControls::ColumnRoom> columns;
    for (int c = 0; c < n; ++c) {
        const modControls::ColumnKind kind = c == 0 ? modControls::ColumnKind::Word : modControls::ColumnKind::Figure;
        int floor = modControls::HeadingFewCharactersWidth(lv, c);
        if (kind == modControls::ColumnKind::Word)
            for (int row = 0; row < rows; ++row)
                floor = std::max(floor, ThreeCharacters(lv, lv->topLevelItem(row)->text(c)));
        const int widest = kind == modControls::ColumnKind::Word ? 0 : modControls::WidestCellWidth(lv, c);
        columns << modControls::ColumnRoom{std::max(TwipsToPixelsX(w), floor), kind, widest, floor, floor};
    }
    modControls::FitTreeColumns(lv, columns);
}

// ---- Stamps ----

void aoPayCheck::SetStamp(int index, bool on) {
    (index == 0 ? m_paid : m_void) = on;
    // Each stamp lands a little askew, as a hand stamp does.
    if (on)
        m_stampOffset[size_t(index)] = int(QRandomGenerator::global()->bounded(361));
    PlaceStamps();
}

// A stamp aims at the body of the stub, below the employer and employee blocks and
// the upper rule, and lands where it covers no name, address, ID, word or figure
// of the check: the nearest place that is clear (a list's scroll bar, which the
// stamp lets clicks through to, among them), the stamp made smaller as far as
// needed to find one. A voided check shows VOID alone, never both stamps over each other.
void aoPayCheck::PlaceStamps() {
    const int blocks = std::max({m_upperRuleY, T(m_lbl[0]) + H(m_lbl[0]), T(m_lbl[1]) + H(m_lbl[1])});
    const int top = blocks + 75;
    const int room = std::max(0, m_lowerRuleY - kStampHeight - top);
    for (int index = 0; index < 2; ++index) {
        const int r = m_stampOffset[size_t(index)];
        const QPoint aim((index == 0 ? 360 : 2040) + r, top + std::min(r, room));
        QLabel* stamp = m_img[size_t(index)];
        const bool shown = index == 0 ? m_paid && !m_void : m_void;
        const QSize full = TwipsRect(0, 0, 2010, kStampHeight).size();
        QRect place(QPoint(TwipsToPixelsX(aim.x()), TwipsToPixelsY(aim.y())), full);
        // Where no place is clear even of the smallest stamp that still reads, none shows.
        bool placed = !shown;
        if (shown) {
            const QList<QRect> keep = ReadableRects();
            for (int percent = 100; percent >= kLeastStampPercent && !placed; percent -= 5) {
                const QSize size(full.width() * percent / 100, full.height() * percent / 100);
                if (const QRect clear = ClearPlace(size, place.topLeft(), keep); !clear.isEmpty()) {
                    place = clear;
                    placed = true;
                }
            }
        }
        if (stamp->size() != place.size()) {
            const QPixmap& picture = m_stampPicture[size_t(index)];
            stamp->setPixmap(place.size() == full ? picture
                                                  : picture.scaled(place.size(), Qt::KeepAspectRatio,
                                                                   Qt::SmoothTransformation));
        }
        stamp->setGeometry(place);
        m_stampPlace[size_t(index)] = QPoint(int(PixelsToTwipsX(place.x())), int(PixelsToTwipsY(place.y())));
        stamp->setVisible(shown && placed);
        if (shown && placed)
            stamp->raise();
    }
}

QList<QRect> aoPayCheck::ReadableRects() const {
    QList<QRect> keep{m_lbl[0]->geometry(), m_lbl[1]->geometry()};
    for (size_t i = 2; i < m_lbl.size(); ++i) {
        const QLabel* l = m_lbl[i];
        if (l->isHidden() || l->text().trimmed().isEmpty())
            continue;
        const QRect g = l->geometry();
        const int w = std::min(g.width(), l->fontMetrics().horizontalAdvance(l->text()) + 2);
        keep << ((l->alignment() & Qt::AlignRight) ? QRect(g.right() - w + 1, g.y(), w, g.height())
                                                   : QRect(g.x(), g.y(), w, g.height()));
    }
    for (const QTreeWidget* lv : m_lv) {
        // The column headings ("Hours", "Rate"...) are words of the check too.
        if (const QHeaderView* header = lv->header(); header && !lv->isHidden() && !header->isHidden()) {
            const QPoint at = header->viewport()->mapTo(this, QPoint(0, 0));
            const QRect strip(at, header->viewport()->size());
            const QTreeWidgetItem* titles = lv->headerItem();
            for (int column = 0; column < lv->columnCount(); ++column) {
                if (!titles || titles->text(column).trimmed().isEmpty() || header->isSectionHidden(column))
                    continue;
                const QRect section(at.x() + header->sectionViewportPosition(column), at.y(),
                                    header->sectionSize(column), strip.height());
                if (const QRect seen = section.intersected(strip); !seen.isEmpty())
                    keep << seen;
            }
        }
        const QRect view(lv->viewport()->mapTo(this, QPoint(0, 0)), lv->viewport()->size());
        const QFontMetrics fm(lv->font());
        // A list that scrolls sideways brings other words into each row's band: the band is kept whole.
        const bool sideways = lv->header()->length() > lv->viewport()->width();
        for (int row = 0; row < lv->topLevelItemCount(); ++row) {
            const QTreeWidgetItem* item = lv->topLevelItem(row);
            if (sideways) {
                const QRect band = lv->visualItemRect(item).translated(view.topLeft());
                if (const QRect seen = QRect(view.x(), band.y(), view.width(), band.height()).intersected(view);
                    !seen.isEmpty())
                    keep << seen;
                continue;
            }
            for (int column = 0; column < lv->columnCount(); ++column) {
                const QString text = item->text(column);
                if (text.trimmed().isEmpty())
                    continue;
                const QRect cell = lv->visualRect(lv->model()->index(row, column)).translated(view.topLeft());
                const int w = std::min(cell.width(), fm.horizontalAdvance(text) + 8);
                const QRect words = (item->textAlignment(column) & Qt::AlignRight)
                                        ? QRect(cell.right() - w + 1, cell.y(), w, cell.height())
                                        : QRect(cell.x(), cell.y(), w, cell.height());
                if (const QRect seen = words.intersected(view); !seen.isEmpty())
                    keep << seen;
            }
        }
    }
    return keep;
}

QRect aoPayCheck::ClearPlace(QSize size, QPoint preferred, const QList<QRect>& keep) const {
    QRect best;
    long bestDistance = 0;
    for (int y = 0; y + size.height() <= height(); ++y)
        for (int x = 0; x + size.width() <= width();) {
            const QRect r(QPoint(x, y), size);
            int past = -1;
            for (const QRect& k : keep)
                if (r.intersects(k))
                    past = std::max(past, k.right() + 1);
            if (past >= 0) {
                x = past;
                continue;
            }
            const long distance = std::abs(x - preferred.x()) + std::abs(y - preferred.y());
            if (best.isEmpty() || distance < bestDistance)
                best = r, bestDistance = distance;
            ++x;
        }
    return best;
}

void aoPayCheck::setPaid(bool on) { SetStamp(0, on); }
void aoPayCheck::setVoid(bool on) { SetStamp(1, on); }
bool aoPayCheck::Paid() const { return m_paid; }
bool aoPayCheck::Void() const { return m_void; }
QPoint aoPayCheck::StampPlace(int index) const { return m_stampPlace[size_t(index)]; }

// ---- Fonts ----

void aoPayCheck::setFontName(const QString& name) {
    for (QLabel* l : m_lbl) {
        QFont f = l->font();
        f.setFamily(name);
        l->setFont(f);
    }
    for (QTreeWidget* lv : m_lv) {
        QFont f = lv->font();
        f.setFamily(name);
        lv->setFont(f);
    }
}

void aoPayCheck::setFontBold(bool bold) {
    for (QLabel* l : m_lbl) {
        QFont f = l->font();
        f.setBold(bold);
        l->setFont(f);
    }
    for (QTreeWidget* lv : m_lv) {
        QFont f = lv->font();
        f.setBold(bold);
        lv->setFont(f);
    }
}

void aoPayCheck::setFontSize(float size) {
    if (size <= 0)
        return;
    for (QLabel* l : m_lbl) {
        QFont f = l->font();
        f.setPointSizeF(size);
        l->setFont(f);
    }
    for (QTreeWidget* lv : m_lv) {
        QFont f = lv->font();
        f.setPointSizeF(size);
        lv->setFont(f);
        lv->update();
    }
    for (int i = 8; i <= 11; ++i)
        m_lbl[size_t(i)]->adjustSize();
    Layout();
}

// ---- Layout ----

void aoPayCheck::Layout() {
    const int w = W(this);
    const int h = H(this);
    const int c = (w - 2090) / 2;
    const auto place = [](QWidget* x, int left, int top, std::optional<int> width = std::nullopt,
                          std::optional<int> height = std::nullopt) {
        x->setGeometry(TwipsToPixelsX(left), TwipsToPixelsY(top),
                       width ? std::max(0, TwipsToPixelsX(*width)) : x->width(),
                       height ? std::max(0, TwipsToPixelsY(*height)) : x->height());
    };
    place(m_lbl[0], 60, 30, c, 972);
    place(m_lbl[1], L(m_lbl[0]) + W(m_lbl[0]) + 30, 30, c, 972);
    place(m_lbl[2], 2 * c, 30, kDatesWidth);
    for (int i = 3; i <= 5; ++i)
        place(m_lbl[size_t(i)], 2 * c, T(m_lbl[size_t(i - 1)]) + H(m_lbl[size_t(i - 1)]) + 15, kDatesWidth);
    const int b = T(m_lbl[5]) + H(m_lbl[5]);
    m_totalsOnTwoLines = TotalsCrowded();
    // The blocks as high as designed, or as all their lines where those take more.
    const int lines = int(std::ceil(PixelsToTwipsY(std::max(static_cast<const BlockLabel*>(m_lbl[0])->LinesHeight(),
                                                            static_cast<const BlockLabel*>(m_lbl[1])->LinesHeight()))));
    int block = std::max(972, lines);
    // The room between the parts of the stub, as designed.
    int ruleAbove = 60, ruleBelow = 60, heading = kHeadingHeight, headingGap = 5, totalsGap = 90, lineGap = 15;
    const auto listHeight = [&] {
        const int top = std::max(b, block) + ruleAbove + ruleBelow + heading + headingGap;
        const int bottom = h - 265 - totalsGap - (m_totalsOnTwoLines ? H(m_lbl[9]) + lineGap : 0);
        return bottom - top;
    };
    // A short check gives its lists the room for their headings, a row and the
    // bar they scroll sideways with: first the blocks' room below their lines,
    // down to the check number and dates beside them, then the room between the
    // parts of the stub. Every line of the blocks stays in view.
    if (const int lacking = ListLeastHeight() - listHeight(); lacking > 0 && h > 1350) {
        block -= std::clamp(block - std::max(lines, b), 0, lacking);
        if (ListLeastHeight() > listHeight()) {
            ruleAbove = 45;
            ruleBelow = 30;
            heading = int(std::ceil(PixelsToTwipsY(m_lbl[6]->fontMetrics().height())));
            headingGap = 0;
            totalsGap = 45;
            lineGap = 0;
        }
    }
    for (int i = 0; i <= 1; ++i)
        place(m_lbl[size_t(i)], L(m_lbl[size_t(i)]), 30, std::nullopt, block);
    m_blockWidth = TwipsToPixelsX(c);
    FitBlockBesideDates();
    m_upperRuleY = std::max(b, block) + ruleAbove;
    place(m_hline[0], 0, m_upperRuleY, w, 15);
    const int u = (w - 90) / 8;
    place(m_lbl[6], L(m_lbl[6]), m_upperRuleY + ruleBelow, std::nullopt, heading);
    // A narrow check gives the net pair a line under the gross pair: the lists
    // are a line shorter, and no total covers another.
    if (h > 1350)
        place(m_lv[0], 30, T(m_lbl[6]) + heading + headingGap, 5 * u, listHeight());
    place(m_lv[1], W(m_lv[0]) + 15, T(m_lv[0]), 3 * u, H(m_lv[0]));
    place(m_lbl[7], L(m_lv[1]), T(m_lbl[6]), std::nullopt, heading);
    m_lowerRuleY = T(m_lv[1]) + H(m_lv[1]) + totalsGap / 3;
    place(m_hline[1], 0, m_lowerRuleY, w, 15);
    const int totals = T(m_lv[1]) + H(m_lv[1]) + totalsGap;
    const int line = m_totalsOnTwoLines ? H(m_lbl[9]) + lineGap : 0;
    place(m_lbl[8], w - W(m_lbl[8]) - 60, totals + line);
    place(m_lbl[9], 30, totals);
    place(m_lbl[10], W(m_lbl[9]) + 90, totals);
    place(m_lbl[11], L(m_lbl[8]) - W(m_lbl[11]) - 60, totals + line);
    FitColumns(0);
    FitColumns(1);
    PlaceStamps();
    update();
}

void aoPayCheck::resizeEvent(QResizeEvent* event) {
    QvControl::resizeEvent(event);
    Layout();
}

void aoPayCheck::paintEvent(QPaintEvent* event) {
    QvControl::paintEvent(event);
    if (!m_focus)
        return;
    QPainter painter(this);
    QStyleOptionFocusRect option;
    option.initFrom(this);
    option.rect = QRect(1, 1, width() - 4, height() - 4);
    style()->drawPrimitive(QStyle::PE_FrameFocusRect, &option, &painter, this);
}

bool aoPayCheck::eventFilter(QObject* watched, QEvent* event) {
    auto* w = qobject_cast<QWidget*>(watched);
    // The parent is watched too (for its colours); a click on it is not the check's.
    // X and Y in the control's twips: the point within the element plus the element's place.
    // Reported once: a list's rows and headings act on the release themselves; a caption
    // or a list's frame would leave it to the control's surface, which reports its own,
    // so it ends here. A stamp takes no click: it reaches what lies under the stamp.
    if (w && w != this && isAncestorOf(w) && event->type() == QEvent::MouseButtonRelease) {
        ForwardInnerMouse(w, static_cast<QMouseEvent*>(event));
        const bool rows = std::any_of(m_lv.begin(), m_lv.end(), [w](const QTreeWidget* lv) {
            return w == lv->viewport() || w == lv->header()->viewport();
        });
        if (!rows)
            return true;
    }
    // The focus rectangle shows while either list has the focus.
    if ((event->type() == QEvent::FocusIn || event->type() == QEvent::FocusOut) &&
        (watched == m_lv[0] || watched == m_lv[1])) {
        const QWidget* focus = QApplication::focusWidget();
        const bool inside = focus && isAncestorOf(focus);
        if (inside != m_focus) {
            m_focus = inside;
            update();
        }
    }
    if (event->type() == QEvent::KeyRelease && modControls::PressedIn(static_cast<QKeyEvent*>(event), w)) {
        auto* key = static_cast<QKeyEvent*>(event);
        if (watched == m_lv[0] && key->key() == Qt::Key_Right && m_lv[1]->isVisible())
            m_lv[1]->setFocus();
        else if (watched == m_lv[1] && key->key() == Qt::Key_Left && m_lv[0]->isVisible())
            m_lv[0]->setFocus();
    }
    return QvControl::eventFilter(watched, event);
}

void aoPayCheck::mouseReleaseEvent(QMouseEvent* event) {
    ForwardInnerMouse(this, event);
}

void aoPayCheck::ApplyFont(const QFont& f, const QString& reportName) {
    if (reportName == QLatin1String("FontName"))
        setFontName(f.family());
    else if (reportName == QLatin1String("FontBold"))
        setFontBold(f.bold());
    else if (reportName == QLatin1String("FontSize"))
        setFontSize(float(f.pointSizeF()));
    ReportChange(reportName);
}

// ---- Stored properties ----

namespace {
constexpr int32_t kDefaultObjectID = 11;
constexpr qlonglong kWhite = 0xFFFFFF;
} // namespace

void aoPayCheck::setAppearance(int16_t appearance) {
    m_appearance = appearance;
    ReportChange(QStringLiteral("Appearance"));
}

void aoPayCheck::setBackColor(long color) {
    m_backColor = color;
    QvControl::setBackColor(color);
}

void aoPayCheck::setForeColor(long color) {
    m_foreColor = color;
    for (QFrame* rule : m_hline) {
        QPalette p = rule->palette();
        p.setColor(QPalette::WindowText, modControls::VbColorToQColor(color));
        rule->setPalette(p);
    }
    ReportChange(QStringLiteral("ForeColor"));
}

void aoPayCheck::setToolTipText(const QString& text) {
    for (QLabel* l : m_lbl)
        l->setToolTip(text);
    for (QTreeWidget* lv : m_lv)
        lv->setToolTip(text);
    for (QLabel* stamp : m_img)
        stamp->setToolTip(text);
    ReportChange(QStringLiteral("ToolTipText"));
}

void aoPayCheck::InitProperties() {
    QvControl::InitProperties();
    m_enabled = false;
}

void aoPayCheck::ReadProperties(const PropertyBag& bag) {
    setAppearance(int16_t(bag.ReadProperty(QStringLiteral("Appearance"), 1).toInt()));
    setBackColor(long(bag.ReadProperty(QStringLiteral("BackColor"), kWhite).toLongLong()));
    setToolTipText(bag.ReadProperty(QStringLiteral("ToolTipText"), QString()).toString());
    setForeColor(long(bag.ReadProperty(QStringLiteral("ForeColor"), qlonglong(0)).toLongLong()));
    setEnabledFlag(bag.ReadProperty(QStringLiteral("Enabled"), false).toBool());
    setObjectID(bag.ReadProperty(QStringLiteral("ObjectID"), kDefaultObjectID).toInt());
    setToolTipTextID(bag.ReadProperty(QStringLiteral("ToolTipTextID"), 0).toInt());
}

void aoPayCheck::WriteProperties(PropertyBag& bag) const {
    bag.WriteProperty(QStringLiteral("BackColor"), qlonglong(BackColor()), kWhite);
    // The tool tip as the setter gave it to the elements: the getter reads the window's.
    bag.WriteProperty(QStringLiteral("ToolTipText"), m_lv[0]->toolTip(), QString());
    bag.WriteProperty(QStringLiteral("Enabled"), m_enabled, false);
    bag.WriteProperty(QStringLiteral("Appearance"), int(m_appearance), 1);
    bag.WriteProperty(QStringLiteral("ForeColor"), qlonglong(ForeColor()), qlonglong(0));
    bag.WriteProperty(QStringLiteral("ObjectID"), ObjectID(), kDefaultObjectID);
    bag.WriteProperty(QStringLiteral("ToolTipTextID"), ToolTipTextID(), 0);
}
