/*
 * Builds the check stub page as one HTML string, appending its pieces in document order from the
 * doctype to the closing tags. The caller's kind code, assistant and date go into the head's meta
 * tags, and the pay check supplies its own table for the body.
 */
#include "model/payroll/wagestatement.h"

#include "documents/fileio.h"
#include "core/errorlog.h"
#include "documents/html.h"
#include "model/payroll/financial.h"
#include "model/payroll/paycheckview.h"
#include "platform/vbdate.h"

#include <functional>

namespace modProbDomainFinancial {

QString BuildWageStatementHtml(const QString& kindCode, const QString& assistant, const QString& date,
                               const PayCheckView& check) {
    const QString crlf = QStringLiteral("\r\n");
    QString page;
    // A piece that fails is left out; the page holds what could be built.
    auto add = [&page](const std::function<QString()>& piece) {
        try {
            // The piece runs to its end before anything is appended, so one that throws leaves no
            // half-written text in the page.
            page += piece();
        } catch (const std::exception& caught) {
            modFileIO::LogCaught(caught);
        }
    };
    add([] { return modFileIO::GetHtmlDoctype(); });
    add([] { return QStringLiteral("<html><head>"); });
    add([] { return modFileIO::GetHtmlMetaTags(); });
    add([&] { return crlf; });
    add([&] { return modFileIO::GetDocumentMetaTags(kindCode, assistant, date); });
    add([&] { return crlf + QStringLiteral("<title>Wage Statement</title>") + crlf; });
    add([] { return modHTML::GetDocumentStyleSheet(QStringLiteral("paycheck")); });
    add([&] { return crlf + QStringLiteral("</head>") + crlf; });
    add([&] { return QStringLiteral("<body class=paycheck>") + crlf; });
    add([&] { return modHTML::GetDocumentHeaderHtml(QStringLiteral("CheckStubs")) + crlf; });
    add([&] { return QStringLiteral("<h1>WAGE STATEMENT</h1>") + crlf; });
    add([&] { return QStringLiteral("<table class=paycheckframe cellspacing=0>") + crlf; });
    // The row's opening and closing tags share one piece with the check's table: if the table
    // throws, the whole row is dropped and no cell stays open.
    add([&] { return QStringLiteral("<tr><td>") + check.OutputHTMLTable() + QStringLiteral("</td></tr>") + crlf; });
    add([] { return QStringLiteral("</table>"); });
    add([&] {
        // Shows the day the page is built, not the date passed in.
        return QStringLiteral("<p class=printdate>Generated ") + ShortDateText(vb::Today()) +
               modHTML::GetDocumentFooter() + QStringLiteral("</p>") + crlf;
    });
    add([] { return QStringLiteral("</body></html>"); });
    return page;
}

} // namespace modProbDomainFinancial
