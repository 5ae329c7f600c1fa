#include "core/validation.h"
#include "documents/docinternal.h"
#include "documents/html.h"

#include <QRegularExpression>
#include <QUrl>

namespace modHTML {

namespace {

// Spaces of converted text become "&nbsp;" outside the markup TextToHtml adds
// (a link's "<a href=...>" keeps its blanks).
QString NbspOutsideTags(const QString& html) {
    QString out;
    out.reserve(html.size() * 2);
    bool inTag = false;
    for (QChar c : html) {
        if (c == u'<')
            inTag = true;
        else if (c == u'>')
            inTag = false;
        if (c == u' ' && !inTag)
            out += QStringLiteral("&nbsp;");
        else
            out += c;
    }
    return out;
}

QString CellHtml(const QString& text) {
    return NbspOutsideTags(TextToHtml(text));
}

} // namespace

QString TableRowsHtml(const QList<QStringList>& rows, bool classColNumber, int firstRow) {
    QString out;
    for (int i = qMax(1, firstRow); i <= rows.size(); ++i) {
        const QStringList& cells = rows.at(i - 1);
        out += i % 2 == 0 ? QStringLiteral("<tr class=\"e\">") : QStringLiteral("<tr>");
        // A row always has its first cell, even when it was given no text.
        const int count = qMax(1, int(cells.size()));
        for (int j = 0; j < count; ++j) {
            const QString cell = CellHtml(cells.value(j));
            if (modValidation::IsBlank(cell))
                out += QStringLiteral("<td>&nbsp;</td>");
            else if (classColNumber)
                out += QStringLiteral("<td class=col%1>").arg(j + 1) + cell + QStringLiteral("</td>");
            else
                out += QStringLiteral("<td>") + cell + QStringLiteral("</td>");
        }
        out += QStringLiteral("</tr>\r\n");
    }
    return out;
}

QString EscapeHtml(const QString& text) {
    return text.toHtmlEscaped();
}

QString EscapeHtmlAttribute(const QString& text) {
    // toHtmlEscaped leaves the apostrophe, which ends an attribute quoted with it.
    return EscapeHtml(text).replace(QLatin1Char('\''), QLatin1String("&#39;"));
}

QString UnescapeHtml(const QString& text) {
    static const QRegularExpression entity(
        QStringLiteral("&(?:(amp|lt|gt|quot|apos)|#([0-9]{1,7})|#[xX]([0-9A-Fa-f]{1,6}));"),
        QRegularExpression::CaseInsensitiveOption);
    if (!text.contains(QLatin1Char('&')))
        return text;
    QString out;
    qsizetype last = 0;
    auto it = entity.globalMatch(text);
    while (it.hasNext()) {
        const auto m = it.next();
        out += QStringView(text).mid(last, m.capturedStart() - last);
        last = m.capturedEnd();
        if (m.hasCaptured(1)) {
            const QString name = m.captured(1).toLower();
            out += name == QLatin1String("amp")    ? QLatin1Char('&')
                   : name == QLatin1String("lt")   ? QLatin1Char('<')
                   : name == QLatin1String("gt")   ? QLatin1Char('>')
                   : name == QLatin1String("quot") ? QLatin1Char('"')
                                                   : QLatin1Char('\'');
            continue;
        }
        const uint code = m.hasCaptured(2) ? m.captured(2).toUInt() : m.captured(3).toUInt(nullptr, 16);
        if (code == 0 || code > 0x10FFFF || (code >= 0xD800 && code <= 0xDFFF)) {
            out += m.captured(0); // not a character: keep the text as it stands
            continue;
        }
        const char32_t ucs4 = code;
        out += QString::fromUcs4(&ucs4, 1);
    }
    out += QStringView(text).mid(last);
    return out;
}

namespace {

// Replaces every match of re in the plain-text pieces of the text by the
// markup make() returns, where it stands. Pieces already turned into markup
// are never searched again, so one address never ends up inside another's link.
struct Piece {
    QString text;
    bool markup = false;
};

void LinkMatches(QList<Piece>& pieces, const QRegularExpression& re,
                 const std::function<QString(const QString& address, qsizetype& keepAfter)>& make) {
    QList<Piece> out;
    for (const Piece& piece : pieces) {
        if (piece.markup) {
            out << piece;
            continue;
        }
        qsizetype last = 0;
        auto it = re.globalMatch(piece.text);
        while (it.hasNext()) {
            const auto m = it.next();
            qsizetype trailing = 0;
            const QString link = make(m.captured(0), trailing);
            if (link.isEmpty())
                continue;
            const qsizetype start = m.capturedStart();
            const qsizetype end = m.capturedEnd() - trailing;
            if (start > last)
                out << Piece{piece.text.mid(last, start - last), false};
            out << Piece{link, true};
            last = end;
        }
        if (last < piece.text.size())
            out << Piece{piece.text.mid(last), false};
    }
    pieces = out;
}

// Where a web address found in escaped text ends: marks that close the sentence
// around it (a full stop, comma, colon, quote) and a closing bracket that opens
// nowhere in it stay outside; an "&amp;" is the typed "&" of a query.
qsizetype WebAddressTrailing(const QString& address) {
    qsizetype end = address.size();
    while (end > 0) {
        const QChar c = address.at(end - 1);
        if (c == u';' && QStringView(address).left(end).endsWith(u"&amp;"))
            break;
        if (QStringLiteral(".,;:!?'").contains(c)) {
            --end;
            continue;
        }
        const QChar open = c == u')' ? u'(' : c == u']' ? u'[' : QChar();
        if (!open.isNull()) {
            const QStringView kept = QStringView(address).left(end);
            if (kept.count(open) < kept.count(c)) {
                --end;
                continue;
            }
        }
        break;
    }
    return address.size() - end;
}

} // namespace

QString TextToHtml(const QString& text) {
    if (modValidation::IsBlank(text))
        return QString();
    // Escaped first: every link below is found in text that holds no markup
    // of the user's, and an "&" typed in a query reads "&amp;" as an
    // attribute wants it; "&lt;", "&quot;" and "&nbsp;" end an address.
    QString html = EscapeHtml(text);

    static const QRegularExpression paragraphRun(QStringLiteral("(\\r\\n){2,255}"));
    if (paragraphRun.match(html).hasMatch()) {
        html = QLatin1String("<p>") + html + QLatin1String("</p>");
        html.replace(paragraphRun, QStringLiteral("</p><p>"));
    }
    html.replace(QLatin1String("\r\n"), QLatin1String("<br>"));
    html.replace(QLatin1Char('\t'), QLatin1String("&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;"));

    QList<Piece> pieces{Piece{html, false}};
    // "http:" or "https:", "//", a host of two or more characters, a port, and
    // the path, query and fragment.
    static const QRegularExpression web(
        QStringLiteral("https?://[A-Za-z0-9_.\\-]{2,255}(?::[0-9]{1,5})?"
                       "(?:[/?#](?:[A-Za-z0-9\\-._~:/?#\\[\\]@!$'()*+,;=%]|&amp;|[\\p{L}\\p{N}])*)?"),
        QRegularExpression::CaseInsensitiveOption);
    LinkMatches(pieces, web, [](const QString& found, qsizetype& trailing) {
        trailing = WebAddressTrailing(found);
        const QString address = found.left(found.size() - trailing);
        static const QRegularExpression host(QStringLiteral("^https?://[A-Za-z0-9_.\\-]{2,}"),
                                             QRegularExpression::CaseInsensitiveOption);
        if (!host.match(address).hasMatch())
            return QString();
        return QStringLiteral("<a target=\"_blank\" href=\"") + address + QStringLiteral("\">") + address +
               QStringLiteral("</a>");
    });
    // The whole address or none: a local part of letters, digits and
    // ". _ % + -" that no such character stands before, "@", and a domain of
    // two or more labels that no further label or letter follows. A part or
    // label of one character, or a first label over 20, makes no link.
    static const QRegularExpression mail(
        QStringLiteral("(?<![A-Za-z0-9_%+\\-])[A-Za-z0-9_%+\\-][A-Za-z0-9._%+\\-]{1,63}"
                       "@[A-Za-z0-9_\\-]{2,20}(?:\\.[A-Za-z0-9_\\-]{2,63})+"
                       "(?![A-Za-z0-9_\\-]|\\.[A-Za-z0-9_\\-])"));
    LinkMatches(pieces, mail, [](const QString& found, qsizetype& trailing) {
        trailing = 0;
        return QStringLiteral("<a href=\"mailto:") + found + QStringLiteral("\">") + found + QStringLiteral("</a>");
    });

    QString out;
    for (const Piece& piece : pieces)
        out += piece.text;
    return out;
}

QString UrlEncode(QString& text) {
    // Letters, digits and "_" stay; every other character, "-", "." and "~"
    // among them, becomes the percent codes of its UTF-8 bytes.
    text = QString::fromLatin1(QUrl::toPercentEncoding(text, QByteArray(), QByteArrayLiteral("-.~")));
    return text;
}

QString UnescapeText(QString& text) {
    text.replace(QLatin1String("\\\""), QLatin1String("\""));
    text.replace(QLatin1String("\\'"), QLatin1String("'"));
    text.replace(QLatin1String("\\\\"), QLatin1String("\\"));
    return text;
}

} // namespace modHTML
