// The check stub as one HTML table, for the Wage Statement page. Every caption
// and cell is escaped before its line breaks become "<br>"; the fillers stay.
#include "payroll/paycheck/aopaycheck.h"

#include "documents/html.h"

#include <QLabel>
#include <QTreeWidget>

namespace {
const QString CRLF = QStringLiteral("\r\n");
// Already markup, so it goes into a row as it stands; passed through Cell its ampersand would be
// escaped.
const QString kBlank = QStringLiteral("&nbsp;");

QString Cell(const QString& text) { return modHTML::EscapeHtml(text); }
// The breaks go in after the escaping, since the angle brackets of "<br>" would otherwise be
// escaped with the text. Only a CR LF pair is turned into a break.
QString Block(const QString& text) {
    return modHTML::EscapeHtml(text).replace(QStringLiteral("\r\n"), QStringLiteral("<br>"));
}
// A stub is handed out and often kept loosely: when the employee text ends in a US
// social security number (nine digits, grouped by any spaces or dashes, with or
// without invisible marks and line breaks around it), the page shows only its last
// four digits. Every other last line, an "ID: " number among them, stays.
bool IsLineBreak(QChar c) {
    return c == QLatin1Char('\n') || c == QLatin1Char('\r') || c == QLatin1Char('\v') || c == QLatin1Char('\f') ||
           c == QChar(0x0085) || c == QChar(QChar::LineSeparator) || c == QChar(QChar::ParagraphSeparator);
}
// Blanks, breaks and marks that show nothing (direction marks, zero-width spaces).
bool ShowsNothing(QChar c) { return c.isSpace() || c.category() == QChar::Other_Format; }
// The tab and U+2212 are named one by one because Unicode files the tab under control characters
// and the minus sign under mathematical symbols, so the category tests miss both.
bool IsGroupSeparator(QChar c) {
    return c == QLatin1Char('\t') || c.category() == QChar::Separator_Space ||
           c.category() == QChar::Punctuation_Dash || c == QChar(0x2212) || c.category() == QChar::Other_Format;
}
// Works on the last line that shows anything, from start up to end. "Ann\r\n123-45-6789\r\n" puts
// end behind the 9 and start behind the first line break, and gives "Ann\r\nXXX-XX-6789\r\n".
QString MaskedEmployeeText(const QString& text) {
    qsizetype end = text.size();
    while (end > 0 && ShowsNothing(text[end - 1]))
        --end;
    qsizetype start = end;
    while (start > 0 && !IsLineBreak(text[start - 1]))
        --start;
    QString digits;
    for (qsizetype i = start; i < end; ++i) {
        const QChar c = text[i];
        // Digits of any script count, and are gathered as ASCII digits.
        if (c.category() == QChar::Number_DecimalDigit)
            digits += QChar(u'0' + c.digitValue());
        else if (!IsGroupSeparator(c))
            return text;
    }
    // An empty text arrives here too, with start and end at 0 and no digits, and goes back
    // unchanged.
    if (digits.size() != 9)
        return text;
    return text.left(start) + QStringLiteral("XXX-XX-") + digits.right(4) + text.mid(end);
}
} // namespace

// The outer table has a single cell with two tables in it, the heading and then the payroll items.
// The heading table is closed before the items begin, so the last two closing lines belong to the
// items and to the outer table.
QString aoPayCheck::OutputHTMLTable() const {
    QString s;
    s += QStringLiteral("<table class=paycheck cellspacing=0>") + CRLF;
    s += QStringLiteral("<tr><td style=\"padding:0px;\"><table class=paycheckheading cellspacing=0>") + CRLF;
    s += QStringLiteral("<tr><td valign=top>") + Block(m_lbl[0]->text()) + QStringLiteral("</td>") + CRLF;
    QString employee = m_lbl[1]->text();
    const QString caption = Text(101) + QLatin1Char(' ');
    // The caption is set aside first: with a number on the same line, a letter of the caption
    // would end the digit test and leave the number unmasked.
    if (employee.startsWith(caption))
        employee = caption + MaskedEmployeeText(employee.mid(caption.size()));
    s += QStringLiteral("<td valign=top>") + Block(employee) + QStringLiteral("</td>") + CRLF;
    s += QStringLiteral("<td class=checkdate valign=top><span class=checknumber>") + Cell(m_lbl[2]->text()) +
         QStringLiteral("</span><br>") + Cell(m_lbl[3]->text()) + CRLF;
    s += QStringLiteral("<br>") + Cell(m_lbl[4]->text()) + QStringLiteral("<br>") + Cell(m_lbl[5]->text()) + CRLF;
    s += QStringLiteral("</td></tr></table>") + CRLF;
    s += QStringLiteral("<table class=payrollitems cellspacing=0>") + CRLF;
    if (Void())
        s += QStringLiteral("<tr><td align=center colspan=8 class=void>V O I D</td></tr>") + CRLF;
    s += QStringLiteral("<tr class=top><th colspan=5>") + Text(116) + QStringLiteral("</th><th colspan=3>") +
         Text(117) + QStringLiteral("</th></tr>") + CRLF;
    s += QStringLiteral("<tr><th width='8%'>") + Text(110);
    // With 110 above, five captions stand over the Earnings cells and three over the Deductions;
    // 113 and 114 serve both sides.
    for (int id : {111, 112, 113, 114, 115, 113, 114})
        s += QStringLiteral("</th><th width='8%'>") + Text(id);
    s += QStringLiteral("</th></tr>") + CRLF;
    const QTreeWidget* earnings = m_lv[0];
    const QTreeWidget* deductions = m_lv[1];
    // The longer list sets the number of rows. With 3 earnings and 5 deductions n is 5, and the
    // last two rows have five blank cells on the left.
    const int n = std::max(earnings->topLevelItemCount(), deductions->topLevelItemCount());
    for (int i = 0; i < n; ++i) {
        QStringList cells;
        for (int c = 0; c < 5; ++c)
            cells << (i < earnings->topLevelItemCount() ? Cell(earnings->topLevelItem(i)->text(c)) : kBlank);
        for (int c = 0; c < 3; ++c)
            cells << (i < deductions->topLevelItemCount() ? Cell(deductions->topLevelItem(i)->text(c)) : kBlank);
        s += QStringLiteral("<tr><td class=text>") + cells[0] + QStringLiteral("</td><td>") + cells[1] +
             QStringLiteral("</td><td>") + cells[2] + QStringLiteral("</td><td>") + cells[3] +
             QStringLiteral("</td><td>") + cells[4] + QStringLiteral("</td><td class=text>") + cells[5] +
             QStringLiteral("</td><td>") + cells[6] + QStringLiteral("</td><td>") + cells[7] +
             QStringLiteral("</td></tr>") + CRLF;
    }
    // With both lists empty, six blank rows stand between the headings and the totals.
    if (n == 0)
        for (int i = 0; i < 6; ++i)
            s += CRLF + QStringLiteral("<tr><td>&nbsp;</td><td>&nbsp;</td><td>&nbsp;</td><td>&nbsp;</td><td>&nbsp;"
                                       "</td><td>&nbsp;</td><td>&nbsp;</td><td>&nbsp;</td></tr>") +
                 CRLF;
    // The labels are not in index order here: 9 and 10 go under the Earnings columns, 11 and 8
    // under the Deductions.
    s += QStringLiteral("<tr><td class=totals colspan=5>") + Cell(m_lbl[9]->text()) +
         QStringLiteral("&nbsp;&nbsp;&nbsp;") + Cell(m_lbl[10]->text()) +
         QStringLiteral("&nbsp;</td><td class=totals colspan=3>") + Cell(m_lbl[11]->text()) +
         QStringLiteral("&nbsp;&nbsp;&nbsp;") + Cell(m_lbl[8]->text()) + QStringLiteral("&nbsp;</td></tr>") + CRLF;
    s += QStringLiteral("</table>") + CRLF;
    s += QStringLiteral("</td></tr></table>") + CRLF;
    return s;
}
