// The pay check control: its captions, list codecs, stamps and HTML table.
#include "payroll/paycheck/aopaycheck.h"

#include "controls/columnfit.h"

#include "support/testsupport.h"

#include <QApplication>
#include <QLabel>
#include <QPushButton>
#include <QWindow>
#include <QHeaderView>
#include <QTest>
#include <QTreeWidget>
#include <gtest/gtest.h>
#include <utility>
#include <vector>

namespace {
using vb::Currency;

class PayCheckControl : public quorvtest::Fixture {
protected:
    QStringList Column(int list, int column) const {
        QStringList cells;
        for (int i = 0; i < check.lv(list)->topLevelItemCount(); ++i)
            cells << check.lv(list)->topLevelItem(i)->text(column);
        return cells;
    }
    // A row of each list and every total at the largest amounts the stub shows.
    void FillLargestAmounts() {
        const Currency largest = Currency::fromCents(13290000);
        check.AddEarning("Regular", 168.0f, Currency::fromCents(1875), largest, largest);
        check.AddDeduction("Soc. Sec.", largest, largest);
        check.setGrossPay(largest);
        check.setGrossYTD(largest);
        check.setNetPay(largest);
        check.setNetYTD(largest);
    }
    aoPayCheck check;
};
} // namespace

TEST_F(PayCheckControl, EarningsTextsTakeWholeGroupsAndReadBackAsShown) {
    struct Case {
        const char* text;
        int rows;
    } cases[] = {{"", 0},
                 {"Regular|40|12.5|500|6000", 1},
                 {"Regular|40|12.5|500|", 0},
                 {"Regular|40|12.5|500|6000|Overtime|2|18.75|37.5|37.5|", 2},
                 {"Regular|forty|12.5|500|6000|Overtime|2|18.75|37.5|37.5|", 1}};
    for (const Case& c : cases) {
        check.Clear();
        check.setEarnings(c.text);
        EXPECT_EQ(check.lv(0)->topLevelItemCount(), c.rows) << c.text;
    }
    check.Clear();
    check.setEarnings("Regular|40|12.5|500|6000|");
    EXPECT_EQ(check.Earnings(), "Regular|40.00|$12.50|$500.00|$6,000.00|");
    // What is read back sets again to the same row; the setter appends.
    check.setEarnings(check.Earnings());
    EXPECT_EQ(check.Earnings(), "Regular|40.00|$12.50|$500.00|$6,000.00|Regular|40.00|$12.50|$500.00|$6,000.00|");
}

TEST_F(PayCheckControl, DeductionsPutFitSocialSecurityAndMedicareFirst) {
    check.setDeductions("SIT|10|100|Medicare|7.25|72.5|fit|30|300|Soc. Sec.|31|310|");
    EXPECT_EQ(Column(1, 0), QStringList({"fit", "Soc. Sec.", "Medicare", "SIT"}));
    EXPECT_EQ(check.Deductions(), "fit|$30.00|$300.00|Soc. Sec.|$31.00|$310.00|Medicare|$7.25|$72.50|SIT|$10.00|$100.00|");
    check.Clear();
    check.setDeductions("SIT|10|100|Medicare|7.25|72.5|");
    EXPECT_EQ(Column(1, 0), QStringList({"Medicare", "SIT"}));
}

TEST_F(PayCheckControl, ValuesReadBackFromTheirCaptions) {
    check.setNetPay(Currency::fromDouble(123.4567));
    EXPECT_EQ(check.lbl(8)->text(), "Current: $123.46");
    EXPECT_EQ(check.NetPay(), Currency::fromCents(12346));
    check.setCheckNumber("1045");
    EXPECT_EQ(check.lbl(2)->text(), "Check No.: 1045    ");
    EXPECT_EQ(check.CheckNumber(), "1045");
    check.setPayee("Ann");
    check.setRegHours(12.5f);
    check.setHasSuppPay(true);
    check.setPaid(true);
    check.setVoid(true);
    EXPECT_TRUE(check.Paid());
    EXPECT_TRUE(check.Void());
    const QPoint place = check.StampPlace(0);
    EXPECT_GE(place.x(), 360);
    EXPECT_LE(place.x(), 720);
    check.Clear();
    EXPECT_EQ(check.NetPay(), Currency());
    EXPECT_EQ(check.CheckNumber(), "");
    EXPECT_EQ(check.Payee(), "");
    EXPECT_FALSE(check.Paid());
    EXPECT_FALSE(check.Void());
    // Clear keeps the stored hours and flag.
    EXPECT_FLOAT_EQ(check.RegHours(), 12.5f);
    EXPECT_TRUE(check.HasSuppPay());
    EXPECT_EQ(check.EmployerInfo(), "");
    check.setEarnings("Regular|40|12.5|500|6000|overtime|2|18.75|37.5|37.5|Overtime|1|18.75|18.75|18.75|");
    EXPECT_EQ(check.GrossOvertime(), Currency::fromCents(5625));
}

// A stamp never covers the employer's or the employee's block, wherever it lands, and
// a voided check shows VOID alone; the check stays paid underneath.
TEST_F(PayCheckControl, StampsStandClearOfTheBlocksAndVoidHidesPaid) {
    check.resize(modControls::TwipsToPixelsX(7005), modControls::TwipsToPixelsY(2925));
    check.setEmployerInfo("Jane Doe\r\n1 Main St\r\nSpringfield, IL 62701\r\nEIN 12-3456789");
    check.setEmployeeInfo("Ann Lee\r\n12 Elm St\r\nSpringfield, IL 62701\r\n123-45-6789");
    check.show();
    auto clear = [&](int stamp) {
        const QRect r = check.img(stamp)->geometry();
        EXPECT_FALSE(r.intersects(check.lbl(0)->geometry())) << stamp;
        EXPECT_FALSE(r.intersects(check.lbl(1)->geometry())) << stamp;
        EXPECT_TRUE(check.rect().contains(r)) << stamp;
    };
    for (int i = 0; i < 25; ++i) {
        check.setPaid(true);
        EXPECT_TRUE(check.img(0)->isVisible());
        EXPECT_FALSE(check.img(1)->isVisible());
        clear(0);
        check.setVoid(true);
        EXPECT_FALSE(check.img(0)->isVisible());
        EXPECT_TRUE(check.img(1)->isVisible());
        EXPECT_TRUE(check.Paid());
        EXPECT_TRUE(check.Void());
        clear(1);
        check.setVoid(false);
    }
    EXPECT_TRUE(check.img(0)->isVisible());
    // A larger font moves the rule down; the stamps follow it.
    check.setVoid(true);
    check.setFontSize(12);
    clear(1);
    check.setPaid(false);
    check.setVoid(false);
    EXPECT_FALSE(check.img(0)->isVisible());
    EXPECT_FALSE(check.img(1)->isVisible());
}

TEST_F(PayCheckControl, EmptyStubAsHtmlTable) {
    const QString CRLF = "\r\n";
    QString filler;
    for (int i = 0; i < 6; ++i)
        filler += CRLF + "<tr><td>&nbsp;</td><td>&nbsp;</td><td>&nbsp;</td><td>&nbsp;</td><td>&nbsp;</td><td>&nbsp;"
                         "</td><td>&nbsp;</td><td>&nbsp;</td></tr>" +
                  CRLF;
    const QString expected =
        "<table class=paycheck cellspacing=0>" + CRLF +
        "<tr><td style=\"padding:0px;\"><table class=paycheckheading cellspacing=0>" + CRLF +
        "<tr><td valign=top>Employer:</td>" + CRLF + "<td valign=top>Employee:</td>" + CRLF +
        "<td class=checkdate valign=top><span class=checknumber></span><br>" + CRLF + "<br><br>" + CRLF +
        "</td></tr></table>" + CRLF + "<table class=payrollitems cellspacing=0>" + CRLF +
        "<tr class=top><th colspan=5>Earnings</th><th colspan=3>Deductions</th></tr>" + CRLF +
        "<tr><th width='8%'>Type</th><th width='8%'>Hours</th><th width='8%'>Rate</th><th width='8%'>Current"
        "</th><th width='8%'>YTD</th><th width='8%'>Deduction</th><th width='8%'>Current</th><th width='8%'>YTD"
        "</th></tr>" +
        CRLF + filler +
        "<tr><td class=totals colspan=5>Gross YTD:&nbsp;&nbsp;&nbsp;Current:&nbsp;</td><td class=totals colspan=3>"
        "Net YTD:&nbsp;&nbsp;&nbsp;Current:&nbsp;</td></tr>" +
        CRLF + "</table>" + CRLF + "</td></tr></table>" + CRLF;
    EXPECT_EQ(check.OutputHTMLTable(), expected);
}

TEST_F(PayCheckControl, ItemRowsVoidLineAndEscapedNames) {
    const QString CRLF = "\r\n";
    check.setEmployerInfo("Jane <Doe>\r\n1 Main St & Co");
    check.setEarnings("Regular|40|12.5|500|6000|Overtime|2|18.75|37.5|37.5|");
    check.setDeductions("FIT|30|300|Soc. Sec.|31|310|Medicare|7.25|72.5|");
    check.setVoid(true);
    const QString html = check.OutputHTMLTable();
    EXPECT_TRUE(html.contains("<tr><td valign=top>Employer: Jane &lt;Doe&gt;<br>1 Main St &amp; Co</td>" + CRLF));
    EXPECT_TRUE(html.contains("<table class=payrollitems cellspacing=0>" + CRLF +
                              "<tr><td align=center colspan=8 class=void>V O I D</td></tr>" + CRLF +
                              "<tr class=top>"));
    EXPECT_TRUE(html.contains("<tr><td class=text>Regular</td><td>40.00</td><td>$12.50</td><td>$500.00</td>"
                              "<td>$6,000.00</td><td class=text>FIT</td><td>$30.00</td><td>$300.00</td></tr>" +
                              CRLF));
    // The third row has no earnings: five fillers.
    EXPECT_TRUE(html.contains("<tr><td class=text>&nbsp;</td><td>&nbsp;</td><td>&nbsp;</td><td>&nbsp;</td>"
                              "<td>&nbsp;</td><td class=text>Medicare</td><td>$7.25</td><td>$72.50</td></tr>" +
                              CRLF));
    EXPECT_EQ(html.count("<tr><td class=text>"), 3);
    check.setVoid(false);
    check.setPaid(true);
    EXPECT_FALSE(check.OutputHTMLTable().contains("V O I D"));
}

// Only the written page masks a US social security number; the control keeps it whole.
TEST_F(PayCheckControl, PageMasksAUsSocialSecurityNumberOnTheLastLine) {
    const QString address = "Ann Lee\r\n12 Elm St\r\nSpringfield, IL 62701\r\n";
    struct Case {
        QString info, shown;
    } cases[] = {
        {address + "123-45-6789", "Ann Lee<br>12 Elm St<br>Springfield, IL 62701<br>XXX-XX-6789"},
        {address + "123456789", "Ann Lee<br>12 Elm St<br>Springfield, IL 62701<br>XXX-XX-6789"},
        {address + "123 45 6789\r\n", "Ann Lee<br>12 Elm St<br>Springfield, IL 62701<br>XXX-XX-6789<br>"},
        // No number: the address is the last line, and stays.
        {"Ann Lee\r\n12 Elm St\r\nSpringfield, IL 62701", "Ann Lee<br>12 Elm St<br>Springfield, IL 62701"},
        {address + "12-345-6789", "Ann Lee<br>12 Elm St<br>Springfield, IL 62701<br>XXX-XX-6789"},
        {address + "123-45-678", "Ann Lee<br>12 Elm St<br>Springfield, IL 62701<br>123-45-678"},
        // Outside the United States the number is written with "ID: " and stays as it is.
        {"Ann Lee\r\n12 Elm St\r\nToronto ON\r\nID: 123 456 789",
         "Ann Lee<br>12 Elm St<br>Toronto ON<br>ID: 123 456 789"},
        {address + "1234-56-7890", "Ann Lee<br>12 Elm St<br>Springfield, IL 62701<br>1234-56-7890"},
    };
    for (const Case& c : cases) {
        check.setEmployeeInfo(c.info);
        EXPECT_TRUE(check.OutputHTMLTable().contains("<td valign=top>Employee: " + c.shown + "</td>"))
            << c.info.toStdString() << "\n" << check.OutputHTMLTable().toStdString();
        EXPECT_EQ(check.EmployeeInfo(), c.info);
    }
}

// The number as a pasted or imported text may carry it: Unicode spaces, dashes and
// hyphens between its groups, invisible direction marks, a line break after it.
// None of these lets the whole number through to the page.
TEST_F(PayCheckControl, PageMasksTheNumberWhateverBlanksDashesAndMarksItCarries) {
    const QString address = "Ann Lee\r\n12 Elm St\r\n";
    const QString masked = "Ann Lee<br>12 Elm St<br>XXX-XX-6789";
    const struct {
        const char16_t* number;
        const char16_t* after;  // what follows the masked number on the page
    } cases[] = {
        {u"123\u00a045\u00a06789", u""},            // no-break spaces
        {u"123\u202f45\u202f6789", u""},            // narrow no-break spaces
        {u"123\u200345\u20096789", u""},            // em and thin spaces
        {u"123\u300045\u30006789", u""},            // ideographic spaces
        {u"123\u201345\u20146789", u""},            // en and em dashes
        {u"123\u201045\u20116789", u""},            // hyphen, non-breaking hyphen
        {u"123\u221245\ufe636789", u""},            // minus sign, small hyphen-minus
        {u"123\uff0d45\u20126789", u""},            // fullwidth hyphen-minus, figure dash
        {u"123-45-6789\u00ad", u"\u00ad"},          // a soft hyphen after it
        {u"\u200e123-45-6789\u200e", u"\u200e"},    // left-to-right marks around it
        {u"\u202a123-45-6789\u202c", u"\u202c"},    // an embedding around it
        {u"\u2066123-45-6789\u2069", u"\u2069"},    // an isolate around it
        {u"123\u200f-45-\u200e6789", u""},          // marks inside it
        {u"123\u200b45\u200b6789", u""},            // zero-width spaces inside it
        {u"\ufeff123456789", u""},                  // a byte-order mark before it
        {u"123-45-6789\n", u"\n"},                  // a line break after it, in any form
        {u"123-45-6789\r", u"\r"},
        {u"123-45-6789\u2028", u"\u2028"},
        {u"123-45-6789\u2029", u"\u2029"},
        {u"123-45-6789\u0085", u"\u0085"},
        {u"123-45-6789 \r\n\r\n", u" <br><br>"},
        {u"123\u00a0\u201345\u00a0\u20136789\u200e\n", u"\u200e\n"},
    };
    for (const auto& c : cases) {
        const QString info = address + QString::fromUtf16(c.number);
        SCOPED_TRACE(info.toStdString());
        check.setEmployeeInfo(info);
        const QString html = check.OutputHTMLTable();
        EXPECT_TRUE(html.contains("<td valign=top>Employee: " + masked + QString::fromUtf16(c.after) + "</td>"))
            << html.toStdString();
        EXPECT_FALSE(html.contains("123")) << html.toStdString();
        EXPECT_EQ(check.EmployeeInfo(), info);
    }
    // A line with letters, or a digit short, stays as it is.
    for (const char16_t* kept : {u"ID:\u00a0123\u00a045\u00a06789", u"123\u201345\u2013678\u200e",
                                 u"Apt\u00a0123-45-6789"}) {
        check.setEmployeeInfo(address + QString::fromUtf16(kept));
        EXPECT_FALSE(check.OutputHTMLTable().contains("XXX-XX-")) << QString::fromUtf16(kept).toStdString();
    }
}

TEST_F(PayCheckControl, StoredPropertiesKeepTheirDefaultsOutAndRoundTrip) {
    // A new stub writes nothing: every value is at its default.
    PropertyBag empty;
    check.WriteProperties(empty);
    EXPECT_TRUE(empty.Names().isEmpty()) << empty.Names().join(",").toStdString();
    EXPECT_EQ(check.Appearance(), 1);
    EXPECT_EQ(check.BackColor(), 0xFFFFFF);
    EXPECT_FALSE(check.Enabled());
    EXPECT_EQ(check.ObjectID(), 11);
    EXPECT_EQ(check.ToolTipTextID(), 0);

    check.setAppearance(0);
    check.setBackColor(0x8000000FL);  // a system colour is written back as such
    check.setToolTipText("Check stub");
    check.setForeColor(0x80000008L);
    check.setEnabledFlag(true);
    check.setObjectID(4);
    check.setToolTipTextID(77);
    PropertyBag bag;
    check.WriteProperties(bag);
    EXPECT_EQ(bag.Names(), QStringList({"BackColor", "ToolTipText", "Enabled", "Appearance", "ForeColor", "ObjectID",
                                        "ToolTipTextID"}));

    aoPayCheck other;
    QStringList changed;
    QObject::connect(&other, &QvControl::PropertyChanged, [&](const QString& name) { changed << name; });
    other.ReadProperties(bag);
    EXPECT_EQ(other.Appearance(), 0);
    EXPECT_EQ(other.BackColor(), 0x8000000FL);
    EXPECT_EQ(other.lv(0)->toolTip(), "Check stub");
    EXPECT_EQ(other.ForeColor(), 0x80000008L);
    EXPECT_TRUE(other.Enabled());
    EXPECT_EQ(other.ObjectID(), 4);
    EXPECT_EQ(other.ToolTipTextID(), 77);
    // Applied in the stored order, each through its setter.
    EXPECT_EQ(changed.mid(0, 5), QStringList({"Appearance", "BackColor", "ToolTipText", "ForeColor", "Enabled"}));
    PropertyBag again;
    other.WriteProperties(again);
    for (const QString& name : bag.Names())
        EXPECT_EQ(again.ReadProperty(name, QVariant()), bag.ReadProperty(name, QVariant())) << name.toStdString();

    // An empty bag brings every default back.
    other.ReadProperties(PropertyBag());
    PropertyBag cleared;
    other.WriteProperties(cleared);
    EXPECT_TRUE(cleared.Names().isEmpty()) << cleared.Names().join(",").toStdString();
    EXPECT_EQ(other.lbl(0)->toolTip(), "");
}

TEST_F(PayCheckControl, StoredPropertiesReachTheElementsTheyName) {
    check.setToolTipText("Check stub");
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(check.lbl(i)->toolTip(), "Check stub") << i;
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(check.lv(i)->toolTip(), "Check stub");
        EXPECT_EQ(check.img(i)->toolTip(), "Check stub");
        EXPECT_EQ(check.hline(i)->toolTip(), "");
    }
    // Read back, the tool tip is the one the hosting window gives the control.
    EXPECT_EQ(check.ToolTipText(), "");
    check.setContainerToolTipText("From the window");
    EXPECT_EQ(check.ToolTipText(), "From the window");
    PropertyBag bag;
    check.WriteProperties(bag);
    EXPECT_EQ(bag.ReadProperty("ToolTipText", QString()).toString(), "Check stub");

    // The fore colour draws the rules and leaves the captions alone.
    const QColor before = check.lbl(0)->palette().color(QPalette::WindowText);
    check.setForeColor(0x0000FF);  // red
    for (int i = 0; i < 2; ++i)
        EXPECT_EQ(check.hline(i)->palette().color(QPalette::WindowText), QColor(Qt::red)) << i;
    EXPECT_EQ(check.lbl(0)->palette().color(QPalette::WindowText), before);

    // The back colour fills the control's surface.
    check.setBackColor(0x00FF00);
    EXPECT_EQ(check.palette().color(QPalette::Window), QColor(Qt::green));
    EXPECT_TRUE(check.autoFillBackground());

    // Enabled is a stored flag only: the stub and its lists stay usable.
    check.setEnabledFlag(false);
    EXPECT_TRUE(check.isEnabled());
    EXPECT_TRUE(check.lv(0)->isEnabled());
}

namespace {
// Where the check shows words and figures, in its pixels: each caption's text
// and each list cell's text as drawn by its alignment.
QList<QRect> TextPlaces(const aoPayCheck& check) {
    QList<QRect> places;
    for (int i = 2; i < 12; ++i) {
        const QLabel* l = check.lbl(i);
        if (l->isHidden() || l->text().trimmed().isEmpty())
            continue;
        const QRect g = l->geometry();
        const int w = std::min(g.width(), l->fontMetrics().horizontalAdvance(l->text()));
        places << ((l->alignment() & Qt::AlignRight) ? QRect(g.right() - w + 1, g.y(), w, g.height())
                                                     : QRect(g.x(), g.y(), w, g.height()));
    }
    for (int list = 0; list < 2; ++list) {
        const QTreeWidget* lv = check.lv(list);
        // The column headings, each word where its section draws it.
        const QHeaderView* header = lv->header();
        if (lv->isVisible() && header->isVisible()) {
            const QPoint top = header->viewport()->mapTo(&check, QPoint(0, 0));
            for (int column = 0; column < lv->columnCount(); ++column) {
                const QString text = lv->headerItem()->text(column);
                if (text.trimmed().isEmpty())
                    continue;
                const QRect section(top.x() + header->sectionViewportPosition(column), top.y(),
                                    header->sectionSize(column), header->height());
                const int w = std::min(section.width(), QFontMetrics(header->font()).horizontalAdvance(text));
                const Qt::Alignment align = lv->headerItem()->data(column, Qt::TextAlignmentRole).isValid()
                                                ? Qt::Alignment(lv->headerItem()->textAlignment(column))
                                                : header->defaultAlignment();
                const QRect place = (align & Qt::AlignRight)
                                        ? QRect(section.right() - w - 2, section.y(), w, section.height())
                                        : QRect(section.x() + 2, section.y(), w, section.height());
                if (const QRect seen = place.intersected(QRect(top, header->viewport()->size())); !seen.isEmpty())
                    places << seen;
            }
        }
        // Each cell's text as far as the list shows it: a row or column scrolled
        // out of its view shows nothing there.
        const QPoint at = lv->viewport()->mapTo(&check, QPoint(0, 0));
        const QRect view(at, lv->viewport()->size());
        for (int row = 0; row < lv->topLevelItemCount(); ++row)
            for (int column = 0; column < lv->columnCount(); ++column) {
                const QString text = lv->topLevelItem(row)->text(column);
                if (text.trimmed().isEmpty())
                    continue;
                const QRect cell = lv->visualRect(lv->model()->index(row, column)).translated(at);
                const int w = std::min(cell.width(), QFontMetrics(lv->font()).horizontalAdvance(text));
                const QRect place = (lv->topLevelItem(row)->textAlignment(column) & Qt::AlignRight)
                                        ? QRect(cell.right() - w - 2, cell.y(), w, cell.height())
                                        : QRect(cell.x() + 2, cell.y(), w, cell.height());
                if (const QRect seen = place.intersected(view); !seen.isEmpty())
                    places << seen;
            }
    }
    return places;
}

// Each stamp in turn, eight times as each placement aims anew: shown within the
// check, over neither block nor any text it shows. The places taken, by stamp.
std::vector<std::pair<int, QRect>> ExpectStampsClearOfText(aoPayCheck& check) {
    std::vector<std::pair<int, QRect>> places;
    for (int round = 0; round < 8; ++round)
        for (int stamp : {0, 1}) {
            SCOPED_TRACE(testing::Message() << "stamp " << stamp << ", round " << round);
            check.setVoid(false);
            check.setPaid(false);
            stamp == 0 ? check.setPaid(true) : check.setVoid(true);
            QApplication::processEvents();
            const QRect r = check.img(stamp)->geometry();
            EXPECT_TRUE(check.img(stamp)->isVisible());
            EXPECT_TRUE(check.rect().contains(r));
            EXPECT_FALSE(r.intersects(check.lbl(0)->geometry()));
            EXPECT_FALSE(r.intersects(check.lbl(1)->geometry()));
            for (const QRect& text : TextPlaces(check))
                EXPECT_FALSE(r.intersects(text)) << r.x() << "," << r.y() << " " << r.width() << " x " << r.height()
                                                 << " over " << text.x() << "," << text.y() << " " << text.width()
                                                 << " x " << text.height();
            places.emplace_back(stamp, r);
        }
    return places;
}
} // namespace

// The PAID and VOID stamps stand clear of every word and figure of a full stub
// (the hours and the column headings among them), at the control's own size and at the Payroll
// Manager's, wherever their askew landing aims them.
TEST_F(PayCheckControl, StampsStandClearOfEveryFigure) {
    check.setEmployerInfo("Jane Doe\r\n1 Main St\r\nSpringfield, IL 62701\r\nEIN 12-3456789");
    check.setEmployeeInfo("Ann Lee\r\n12 Elm St\r\nSpringfield, IL 62701\r\n123-45-6789");
    check.setCheckNumber("1001");
    check.setCheckDate("12/13/2026");
    check.setPeriodStartDate("11/30/2026");
    check.setPeriodEndDate("12/13/2026");
    check.setEarnings("Regular|80|12.5|1000|24000|Overtime|12.25|18.75|229.69|2297.5|");
    check.setDeductions("FIT|55.55|1333.2|Soc. Sec.|76.22|1829.28|Medicare|17.83|427.92|SIT|25|600|SDI|9.99|239.76|");
    check.setGrossPay(Currency::fromCents(122969));
    check.setNetPay(Currency::fromCents(5555555));
    check.setGrossYTD(Currency::fromCents(2629750));
    check.setNetYTD(Currency::fromCents(2260000));
    check.show();
    for (const QSize twips : {QSize(7005, 2925), QSize(10000, 2616), QSize(8700, 3500)}) {
        check.resize(modControls::TwipsToPixelsX(twips.width()), modControls::TwipsToPixelsY(twips.height()));
        QApplication::processEvents();
        SCOPED_TRACE(testing::Message() << twips.width() << " x " << twips.height());
        for (const auto& [stamp, r] : ExpectStampsClearOfText(check))
            EXPECT_GE(r.width(), check.img(stamp)->pixmap().width() / 2);
    }
}

// The widest check a user can file (40 h at $99.99 and 128 h at $149.99,
// year-to-date figures up to $999,999.99, blocks of five lines), as narrow and
// short as the Check Stubs pane shows it at the main window's first size, in
// both fonts: wherever the stamp is aimed, it lands on no word or figure, made
// smaller or put over a bar where no place of its full size is clear; and the
// employee's lines, cut to "…", end short of the number and dates beside them.
TEST_F(PayCheckControl, TheStampOfTheWidestCheckCoversNoWordAtEitherFont) {
    check.show();
    check.resize(334, 164);
    for (const float font : {7.5f, 8.5f}) {
        check.setFontSize(font);
        check.Clear();
        check.setEmployerInfo("Whitmore, Margaret\r\n1234 Whispering Pines Blvd\r\nApt 3\r\nSpringfield, IL 62701\r\n"
                              "Employer ID: Pending");
        check.setEmployeeInfo("Coraline Alexandersen-Whitmore\r\n12 Elm Street, Apartment 3B\r\nRural Route 1, Box 1234567\r\n"
                              "Springfield Township, IL 62701-1234\r\nSSN 123-45-6789 (on file)");
        check.setCheckNumber("10004");
        check.setCheckDate("12/28/2026");
        check.setPeriodStartDate("12/22/2026");
        check.setPeriodEndDate("12/28/2026");
        check.setGrossPay(Currency::fromCents(2319832));
        check.setGrossYTD(Currency::fromCents(144444430));
        check.setEarnings("Regular|40.00|$99.99|$3,999.60|$999,999.99|Overtime|128.00|$149.99|$19,198.72|$444,444.31|");
        check.setDeductions("FIT|$10,000.00|$999,999.99|Soc. Sec.|$1,438.30|$999,999.99|Medicare|$336.23|$999,999.99|");
        check.setNetPay(Currency::fromCents(1142379));
        check.setNetYTD(Currency::fromCents(137777777));
        QApplication::processEvents();
        SCOPED_TRACE(testing::Message() << font << " pt");
        ExpectStampsClearOfText(check);
        // The employee's block, whose lines are cut, ends a gap short of the texts
        // beside it, each of them whole.
        for (int i = 2; i <= 5; ++i) {
            const QLabel* l = check.lbl(i);
            const int text = std::max(l->x(), l->geometry().right() + 1 - l->fontMetrics().horizontalAdvance(l->text()));
            EXPECT_LT(check.lbl(1)->geometry().right() + 1, text) << font << " pt, " << l->text().toStdString();
            EXPECT_GE(l->contentsRect().width(), l->fontMetrics().horizontalAdvance(l->text()))
                << font << " pt, " << l->text().toStdString() << " is cut";
            EXPECT_TRUE(check.rect().contains(l->geometry())) << font << " pt, " << l->text().toStdString();
        }
    }
}

TEST_F(PayCheckControl, AClickOnTheWindowAroundTheCheckIsNotTheChecks) {
    QWidget window;
    window.resize(900, 400);
    auto* check = new aoPayCheck(&window);
    check->move(100, 100);
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    QList<QPoint> ups;
    QObject::connect(check, &QvControl::MouseUp, [&ups](int16_t&, int16_t&, float& x, float& y) {
        ups << QPoint(modControls::TwipsToPixelsX(x), modControls::TwipsToPixelsY(y));
    });
    // Beside the check, a click and a double click go to the window alone.
    QTest::mouseClick(&window, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    QTest::mouseDClick(&window, Qt::LeftButton, Qt::NoModifier, QPoint(20, 20));
    EXPECT_TRUE(ups.isEmpty());
    // On one of its captions the check tells where, in its own place.
    QLabel* caption = check->lbl(0);
    const QPoint at = caption->geometry().center();
    QTest::mouseClick(caption, Qt::LeftButton, Qt::NoModifier, caption->rect().center());
    ASSERT_EQ(ups.size(), 1);
    EXPECT_NEAR(ups[0].x(), at.x(), 2);
    EXPECT_NEAR(ups[0].y(), at.y(), 2);
}

// A press and release of either button anywhere on the check (a caption, a list's
// rows or the room below them, its headings, the surface between them, and through
// a stamp what lies under it) is reported once, where it lies: the window pops its
// menu once for a right click.
TEST_F(PayCheckControl, EachClickOnTheCheckIsReportedOnceWhereItLies) {
    QWidget window;
    window.resize(modControls::TwipsToPixelsX(7400), modControls::TwipsToPixelsY(3300));
    auto* check = new aoPayCheck(&window);
    check->move(10, 10);
    check->resize(modControls::TwipsToPixelsX(7005), modControls::TwipsToPixelsY(2925));
    check->setEmployerInfo("Jane Doe");
    check->setEmployeeInfo("Ann Lee");
    check->setCheckNumber("1045");
    check->setCheckDate("1/17/24");
    check->setPeriodStartDate("1/1/24");
    check->setPeriodEndDate("1/14/24");
    check->setEarnings("Regular|40|12.5|500|6000|");
    check->setDeductions("FIT|30|300|");
    check->setGrossPay(Currency::fromCents(50000));
    check->setGrossYTD(Currency::fromCents(600000));
    check->setNetPay(Currency::fromCents(47000));
    check->setNetYTD(Currency::fromCents(570000));
    window.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
    struct Up {
        int16_t button;
        QPoint at;
    };
    QList<Up> ups;
    QObject::connect(check, &QvControl::MouseUp, [&ups](int16_t& b, int16_t&, float& x, float& y) {
        ups << Up{b, QPoint(modControls::TwipsToPixelsX(x), modControls::TwipsToPixelsY(y))};
    });
    QWindow* handle = window.windowHandle();
    const auto clickOn = [&](const QString& name, QWidget* target, QPoint at) {
        const QPoint inCheck = target->mapTo(check, at);
        QWidget* hit = check->childAt(inCheck);
        ASSERT_TRUE(target == check ? !hit : hit && (hit == target || target->isAncestorOf(hit)))
            << name.toStdString() << " is covered by " << (hit ? hit->objectName().toStdString() : "nothing");
        for (const Qt::MouseButton button : {Qt::LeftButton, Qt::RightButton}) {
            ups.clear();
            const QPoint point = handle->mapFromGlobal(target->mapToGlobal(at));
            QTest::mousePress(handle, button, Qt::NoModifier, point);
            QTest::mouseRelease(handle, button, Qt::NoModifier, point);
            QApplication::processEvents();
            ASSERT_EQ(ups.size(), 1) << name.toStdString() << ", button " << int(button);
            EXPECT_EQ(ups[0].button, button == Qt::LeftButton ? 1 : 2) << name.toStdString();
            EXPECT_NEAR(ups[0].at.x(), inCheck.x(), 2) << name.toStdString();
            EXPECT_NEAR(ups[0].at.y(), inCheck.y(), 2) << name.toStdString();
        }
    };
    for (int i = 0; i < 12; ++i) {
        QLabel* l = check->lbl(i);
        // Right-aligned captions hold their text at the right.
        const QPoint at = (l->alignment() & Qt::AlignRight) ? QPoint(l->width() - 4, l->height() / 2) : QPoint(4, l->height() / 2);
        clickOn(l->objectName(), l, at);
    }
    for (int list = 0; list < 2; ++list) {
        QTreeWidget* lv = check->lv(list);
        clickOn(lv->objectName() + " row", lv->viewport(), lv->visualItemRect(lv->topLevelItem(0)).center());
        clickOn(lv->objectName() + " below the rows", lv->viewport(), QPoint(4, lv->viewport()->height() - 4));
        clickOn(lv->objectName() + " headings", lv->header()->viewport(), QPoint(4, lv->header()->height() / 2));
        clickOn(lv->objectName() + " frame", lv, QPoint(0, lv->height() / 2));
    }
    // Between the upper rule and the Earnings heading.
    clickOn("the surface", check, QPoint(check->lbl(6)->x() + check->lbl(6)->width() + 20, check->hline(0)->y() + check->hline(0)->height() + 2));
    // A stamp is ink on the stub: a click on it reaches what lies under it.
    const auto clickOnStamp = [&](const QString& name, QLabel* stamp) {
        const QPoint at = stamp->geometry().center();
        QWidget* under = check->childAt(at);
        ASSERT_NE(under, stamp) << name.toStdString() << " takes the click";
        QWidget* target = under ? under : check;
        clickOn(name + " on " + target->objectName(), target, target->mapFrom(check, at));
    };
    check->setPaid(true);
    clickOnStamp("the PAID stamp", check->img(0));
    check->setVoid(true);
    clickOnStamp("the VOID stamp", check->img(1));
}

// Focused as Tab or code focuses it, the check leaves the focus on its earnings
// list: Down moves the row there, Right goes to the deductions list, where Down
// and End reach the deductions below the fold, and Left goes back; with the
// deductions list hidden, the earnings list keeps the focus.
TEST_F(PayCheckControl, TheFocusLandsOnTheEarningsAndTheArrowsGoBetweenTheLists) {
    QWidget window;
    window.resize(400, 240);
    auto* before = new QPushButton("Before", &window);
    auto* check = new aoPayCheck(&window);
    check->setGeometry(10, 40, 334, 164);
    check->setEarnings("Regular|40|12.5|500|6000|Overtime|2|18.75|37.5|75|Holiday|8|12.5|100|100|");
    check->setDeductions("FIT|30|300|Soc. Sec.|31|310|Medicare|7.25|72.5|SIT|10|100|Local|2|20|Union|5|50|");
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    before->setFocus();
    QTreeWidget* earnings = check->lv(0);
    QTreeWidget* deductions = check->lv(1);
    check->setFocus(Qt::TabFocusReason);
    ASSERT_EQ(QApplication::focusWidget(), earnings);
    // The list entered has its first row current; Down goes on to the second.
    QTest::keyClick(earnings, Qt::Key_Down);
    EXPECT_EQ(earnings->indexOfTopLevelItem(earnings->currentItem()), 1);
    QTest::keyClick(earnings, Qt::Key_Right);
    ASSERT_EQ(QApplication::focusWidget(), deductions);
    QTest::keyClick(deductions, Qt::Key_End);
    QApplication::processEvents();
    const int last = deductions->topLevelItemCount() - 1;
    ASSERT_EQ(deductions->indexOfTopLevelItem(deductions->currentItem()), last);
    const QRect row = deductions->visualItemRect(deductions->topLevelItem(last));
    EXPECT_TRUE(row.top() >= 0 && row.bottom() < deductions->viewport()->height())
        << "the last deduction at " << row.y() << "+" << row.height() << " in " << deductions->viewport()->height();
    QTest::keyClick(deductions, Qt::Key_Left);
    EXPECT_EQ(QApplication::focusWidget(), earnings);
    // A click on the check's surface focuses it as Tab does.
    before->setFocus();
    QTest::mouseClick(check, Qt::LeftButton, Qt::NoModifier, QPoint(check->width() - 4, check->hline(0)->y() + 3));
    EXPECT_EQ(QApplication::focusWidget(), earnings);
    deductions->hide();
    QTest::keyClick(earnings, Qt::Key_Right);
    EXPECT_EQ(QApplication::focusWidget(), earnings);
}

// A check as narrow and short as the Check Stubs pane shows it at the main
// window's first size, of the largest amounts: the rate and every amount whole
// in its column (the lists scroll sideways, a row above their bar), and the
// net totals on a line of their own rather than over the gross ones; a check
// of small amounts keeps them on one line.
TEST_F(PayCheckControl, ANarrowCheckShowsEveryFigureWholeAndNoTextOverAnother) {
    check.resize(334, 164);
    check.show();
    FillLargestAmounts();
    QApplication::processEvents();
    for (int list = 0; list < 2; ++list) {
        QTreeWidget* lv = check.lv(list);
        const QTreeWidgetItem* row = lv->topLevelItem(0);
        const QFontMetrics fm(lv->font());
        for (int c = 1; c < lv->columnCount(); ++c)
            EXPECT_EQ(fm.elidedText(row->text(c), Qt::ElideRight, lv->columnWidth(c) - 6), row->text(c))
                << list << " " << c;
        const QRect first = lv->visualItemRect(row);
        EXPECT_TRUE(first.top() >= 0 && first.bottom() < lv->viewport()->height())
            << list << ": row " << first.height() << " px in " << lv->viewport()->height();
    }
    const auto label = [&](int i) { return check.findChild<QLabel*>(QStringLiteral("lbl(%1)").arg(i)); };
    const auto text = [&](int i) {
        QLabel* l = label(i);
        return QRect(l->pos(), QSize(l->fontMetrics().horizontalAdvance(l->text()), l->height()));
    };
    for (const auto& [a, b] : {std::pair{10, 11}, std::pair{9, 11}, std::pair{10, 8}})
        EXPECT_FALSE(text(a).intersects(text(b))) << label(a)->text().toStdString() << " / "
                                                  << label(b)->text().toStdString();
    EXPECT_GT(label(11)->y(), label(10)->y());
    check.Clear();
    check.setGrossPay(Currency::fromCents(50000));
    check.setNetPay(Currency::fromCents(45000));
    QApplication::processEvents();
    EXPECT_EQ(label(11)->y(), label(10)->y());
}


// As short as the Check Stubs pane shows it at the main window's first size, in
// the Large font, with blocks longer than their room: the blocks give way down to
// the dates beside them, their last line ending in "…" and the whole text in the
// tool tip, so that each list shows a whole row under its headings; a taller
// check keeps the blocks' full height.
TEST_F(PayCheckControl, AShortCheckAtTheLargeFontShowsARowUnderEachListsHeadings) {
    const QString employer = "Margaret Whitmore-Alexandersen\r\n1234 Whispering Pines Boulevard\r\nSpringfield, IL 62701";
    check.show();
    check.setFontSize(8.5f);
    check.setEmployerInfo(employer);
    check.setEmployeeInfo("Margaret Whitmore-Alexandersen\r\n12 Elm St\r\n123-45-6789");
    check.setCheckNumber("10001");
    check.setCheckDate("12/28/2026");
    check.setPeriodStartDate("12/28/2026");
    check.setPeriodEndDate("12/28/2026");
    FillLargestAmounts();
    const int designBlock = modControls::TwipsToPixelsY(972);
    for (const int height : {164, 260}) {
        SCOPED_TRACE(height);
        check.resize(334, height);
        QApplication::processEvents();
        for (int list = 0; list < 2; ++list) {
            QTreeWidget* lv = check.lv(list);
            const QRect first = lv->visualItemRect(lv->topLevelItem(0));
            EXPECT_TRUE(first.top() >= 0 && first.bottom() < lv->viewport()->height())
                << list << ": row " << first.height() << " px in " << lv->viewport()->height();
        }
        for (int block = 0; block < 2; ++block)
            EXPECT_LT(check.lbl(block)->geometry().bottom(), check.hline(0)->y());
        EXPECT_GE(check.lbl(0)->geometry().bottom(), check.lbl(5)->geometry().bottom());
        if (height == 260)
            EXPECT_EQ(check.lbl(0)->height(), designBlock);
    }
    // Cut short, the block tells its whole text, which reads back whole.
    check.resize(334, 164);
    QApplication::processEvents();
    ASSERT_LT(check.lbl(0)->height(), designBlock);
    EXPECT_EQ(quorvtest::ToolTipShown(check.lbl(0), QPoint(5, 5)), "Employer: " + employer);
    EXPECT_EQ(check.EmployerInfo(), employer);
}

// The totals line at every width of a check and at the Normal and the Large
// font, its amounts set in either order as a new and a filed check set them:
// "Gross YTD:", its "Current:", "Net YTD:" and its "Current:" stand apart, each
// whole inside the check, on one line where they fit and the net pair under
// the gross one where they do not.
TEST_F(PayCheckControl, TheFourTotalsStandApartAtEveryWidthAndFont) {
    check.show();
    const auto label = [&](int i) { return check.findChild<QLabel*>(QStringLiteral("lbl(%1)").arg(i)); };
    const auto text = [&](int i) {
        QLabel* l = label(i);
        return QRect(l->pos(), QSize(l->fontMetrics().horizontalAdvance(l->text()), l->fontMetrics().height()));
    };
    struct Amounts {
        Currency grossPay, grossYtd, netPay, netYtd;
    };
    const Amounts amounts[] = {{Currency::fromCents(4500), Currency::fromCents(81000), Currency::fromCents(4500),
                                Currency::fromCents(72636)},
                               {Currency::fromCents(13290000), Currency::fromCents(13290000),
                                Currency::fromCents(13290000), Currency::fromCents(13290000)}};
    QStringList faults;
    for (const float font : {7.0f, 8.5f}) {
        check.setFontSize(font);
        for (const Amounts& a : amounts)
            for (const bool grossFirst : {true, false})
                for (int width = 300; width <= 720; ++width) {
                    check.resize(width, 164);
                    const auto gross = [&] {
                        check.setGrossPay(a.grossPay);
                        check.setGrossYTD(a.grossYtd);
                    };
                    const auto net = [&] {
                        check.setNetPay(a.netPay);
                        check.setNetYTD(a.netYtd);
                    };
                    grossFirst ? (gross(), net()) : (net(), gross());
                    const QString at = QStringLiteral("%1 pt, %2 px, %3: ")
                                           .arg(font)
                                           .arg(width)
                                           .arg(grossFirst ? "gross first" : "net first");
                    for (int i = 8; i <= 11; ++i) {
                        if (!check.rect().contains(text(i)))
                            faults << at + label(i)->text() + " is cut";
                        for (int j = i + 1; j <= 11; ++j)
                            if (text(i).intersects(text(j)))
                                faults << at + label(i)->text() + " over " + label(j)->text();
                    }
                }
    }
    EXPECT_TRUE(faults.isEmpty()) << faults.size() << " faults, the first:\n"
                                  << faults.mid(0, 10).join('\n').toStdString();
}

// At the Large font the stub's lists scroll sideways with their amounts whole:
// each name column then keeps three characters and "…" (or its whole name),
// also where its share of the width is less.
TEST_F(PayCheckControl, ANameColumnOfAListThatScrollsKeepsThreeCharacters) {
    check.show();
    check.resize(334, 164);
    check.setFontSize(8.5f);
    FillLargestAmounts();
    check.AddDeduction("Medicare", Currency::fromCents(1290000), Currency::fromCents(13290000));
    check.AddDeduction("FIT", Currency::fromCents(1290000), Currency::fromCents(13290000));
    QApplication::processEvents();
    for (int list = 0; list < 2; ++list) {
        SCOPED_TRACE(list);
        QTreeWidget* lv = check.lv(list);
        ASSERT_GT(lv->header()->length(), lv->viewport()->width()) << "the list no longer scrolls sideways";
        for (int row = 0; row < lv->topLevelItemCount(); ++row) {
            const QString name = lv->topLevelItem(row)->text(0);
            const int floor = std::min(modControls::CellWidth(lv, name.left(3) + QStringLiteral("\u2026")),
                                       modControls::CellWidth(lv, name));
            EXPECT_GE(lv->columnWidth(0), floor) << name.toStdString();
        }
    }
}

// A small check as short and narrow as the Check Stubs pane shows it at the
// main window's first size, in both fonts: each type and deduction name keeps
// three characters and "…" (or shows whole) also where cutting it to less would
// keep the list from scrolling sideways; the figures stay whole.
TEST_F(PayCheckControl, ANameColumnKeepsThreeCharactersWhereTheListNeedNotScroll) {
    check.show();
    check.resize(334, 164);
    for (const float font : {7.5f, 8.5f}) {
        SCOPED_TRACE(font);
        check.setFontSize(font);
        check.Clear();
        check.setEarnings("Regular|20|18.5|370|370|");
        check.setDeductions("FIT|0|0|Soc. Sec.|0|0|Medicare|0|0|");
        QApplication::processEvents();
        for (int list = 0; list < 2; ++list) {
            QTreeWidget* lv = check.lv(list);
            for (int row = 0; row < lv->topLevelItemCount(); ++row) {
                const QString name = lv->topLevelItem(row)->text(0);
                const int floor = std::min(modControls::CellWidth(lv, name.left(3) + QStringLiteral("\u2026")),
                                           modControls::CellWidth(lv, name));
                EXPECT_GE(lv->columnWidth(0), floor) << name.toStdString();
                for (int c = 1; c < lv->columnCount(); ++c)
                    EXPECT_GE(lv->columnWidth(c), modControls::CellWidth(lv, lv->topLevelItem(row)->text(c)))
                        << lv->topLevelItem(row)->text(c).toStdString();
            }
        }
    }
}
