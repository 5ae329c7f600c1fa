/*
 * Builds the employer header and the footer of a generated page. GetDocumentHeaderHtml reads the
 * category's options, then the Master row's contact texts, and passes both to
 * BuildDocumentHeaderHtml, which uses nothing but its arguments. Failures while reading options or
 * contact texts are logged and leave a preference off or a text empty, so the page is still
 * produced. The footer and date line depend on the clock alone.
 */
#include "core/appoptions.h"
#include "core/datafile.h"
#include "core/formatters.h"
#include "core/validation.h"
#include "documents/docinternal.h"
#include "core/errorlog.h"
#include "documents/html.h"
#include "platform/format.h"
#include "platform/vbdate.h"

namespace modHTML {

namespace {

// Every CRLF as ", ", then one trailing ", " removed.
QString OneLine(QString text) {
    // "12 Main St\r\nSpringfield\r\n" becomes "12 Main St, Springfield, " and then loses the last
    // two characters.
    text.replace(QLatin1String("\r\n"), QLatin1String(", "));
    if (text.endsWith(QLatin1String(", ")))
        text.chop(2);
    return text;
}

} // namespace

bool GetDocumentOption(const QString& name) {
    try {
        return modMain::gAppOptions.IsTrue(name);
    } catch (...) {
        modFileIO::LogCaught();
        return false; // options that cannot be read leave the preference off
    }
}

std::optional<MasterContactTexts> ReadMasterContactTexts() {
    const dao::RecordsetPtr rs = modMain::grcsMaster;
    if (!rs)
        return std::nullopt;
    MasterContactTexts texts;
    // Each part that fails stays empty; the header is written all the same.
    auto read = [](auto&& step) {
        // Each part gets its own try, so a failing address does not cost the phone lines that
        // follow.
        try {
            step();
        } catch (...) {
            modFileIO::LogCaught();
        }
    };
    read([&] {
        if (rs->RecordCount() != 0 && !rs->IsBOF())
            rs->MoveFirst();
    });
    read([&] { texts.fullName = modDataOps::FormatFullName(*rs, true); });
    read([&] { texts.address = modDataOps::FormatAddress(*rs, true); });
    read([&] {
        // The flag starts true and is set before the line is formatted. If the field cannot be
        // read, the header leaves the e-mail out; if the formatting fails, the line is empty and
        // is dropped later as a blank part.
        texts.emailBlank = modValidation::IsBlank(rs->Get(QStringLiteral("email")).toDisplayString());
        texts.emailLine = modDataOps::FormatEmailLine(*rs, false);
    });
    read([&] { texts.dayPhoneLine = modDataOps::FormatDayPhoneLine(*rs, false); });
    read([&] { texts.nightPhoneLine = modDataOps::FormatNightPhoneLine(*rs, false); });
    return texts;
}

DocumentHeaderOptions ReadDocumentHeaderOptions(const QString& category) {
    DocumentHeaderOptions o;
    o.header = GetDocumentOption(category + QLatin1String("Header"));
    o.email = GetDocumentOption(category + QLatin1String("Email"));
    o.address = GetDocumentOption(category + QLatin1String("Address"));
    o.dayPhone = GetDocumentOption(category + QLatin1String("DayPhone"));
    o.nightPhone = GetDocumentOption(category + QLatin1String("NightPhone"));
    return o;
}

QString BuildDocumentHeaderHtml(const DocumentHeaderOptions& options, const std::optional<MasterContactTexts>& master) {
    if (!options.header)
        return QString();
    using modValidation::IsBlank;
    // Both table rows are always written, so a line without content holds a blank rather than an
    // empty cell. Without a Master both keep this value.
    QString firstLine = QStringLiteral("&nbsp;");
    QString secondLine = QStringLiteral("&nbsp;");
    if (master) {
        const QString name = OneLine(master->fullName);
        // With the address option off the address is "", which leads to the branch that writes the
        // name alone.
        const QString address = options.address ? OneLine(master->address) : QString();
        if (!IsBlank(name) && !IsBlank(address))
            firstLine = EscapeHtml(name) + QLatin1String(", ") + EscapeHtml(address);
        else if (!IsBlank(name))
            firstLine = EscapeHtml(name);
        else if (!IsBlank(address))
            firstLine = EscapeHtml(address);

        QStringList parts;
        // TextToHtml escapes the text itself, so EscapeHtml must not be applied as well or its
        // entities would show as text.
        if (options.email && !master->emailBlank)
            parts << TextToHtml(master->emailLine); // the address becomes a mailto link
        // A formatter says "unknown" when the area code is missing: such a line is left out.
        if (options.dayPhone && !master->dayPhoneLine.contains(QLatin1String("unknown")))
            parts << EscapeHtml(master->dayPhoneLine);
        // An empty line passes this test, since it does not contain "unknown"; the blank check in
        // the loop below removes it.
        if (options.nightPhone && !master->nightPhoneLine.contains(QLatin1String("unknown")))
            parts << EscapeHtml(master->nightPhoneLine);
        QString contacts;
        for (const QString& part : parts) {
            if (!IsBlank(part))
                contacts += part + QLatin1String(", ");
        }
        // Two parts give "a, b, " and end as "a, b". With no parts the text stays empty and the
        // second line keeps its blank.
        if (contacts.endsWith(QLatin1String(", ")))
            contacts.chop(2);
        if (!contacts.isEmpty())
            secondLine = contacts;
    }
    // Both lines are already HTML here, so they go in as they are.
    return QStringLiteral("<table width='100%' cellspacing=0>\r\n<tr><td align=left><span class=master>") + firstLine +
           QStringLiteral("</span></td></tr><tr><td class=\"headerblankline\" align=right><span class=master>") +
           secondLine + QStringLiteral("</span></td></tr>\r\n</table>");
}

QString GetDocumentHeaderHtml(const QString& category) {
    const DocumentHeaderOptions options = ReadDocumentHeaderOptions(category);
    // Leaving here also keeps grcsMaster where it stands, because ReadMasterContactTexts would
    // move it to its first row.
    if (!options.header)
        return QString();
    return BuildDocumentHeaderHtml(options, ReadMasterContactTexts());
}

QString GetDocumentFooter() {
    return QStringLiteral("<br>Created with Quorvane, home care employer software. Copyright &copy; ") +
           QString::number(vb::Year(vb::Now())) + QStringLiteral(" <a class=copyright target=\"_blank\" href=\"") +
           kMakerWebAddress + QStringLiteral("\">Quorvane</a>");
}

QString GetDocumentDateLine() {
    // The footer goes inside the paragraph, so it is part of the printdate element and starts on a
    // new line through its own "<br>".
    return QStringLiteral("<p class=printdate>Generated ") + vb::FormatDateTime(vb::Today(), vb::vbShortDate) +
           GetDocumentFooter() + QStringLiteral("</p>");
}

} // namespace modHTML
