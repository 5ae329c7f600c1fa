#include "core/validation.h"
#include "documents/docinternal.h"
#include "documents/html.h"

#include <QRegularExpression>
#include <QUrl>

#include <cctype>
#include <cstring>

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

// One character of the user's in escaped text: an entity stands for the
// character it escapes, a tag ("<br>", "<p>") for none.
struct TypedChar {
    char32_t ch;
    qsizetype start, end; // where it stands in the piece
};

constexpr char32_t kNoChar = 0xFFFFFFFF; // a tag, or an entity that is no one character

QList<TypedChar> TypedChars(const QString& html) {
    QList<TypedChar> out;
    qsizetype i = 0;
    while (i < html.size()) {
        const qsizetype start = i;
        const QChar c = html.at(i);
        if (c == u'<') {
            const qsizetype close = html.indexOf(u'>', i);
            i = close < 0 ? html.size() : close + 1;
            out << TypedChar{kNoChar, start, i};
        } else if (c == u'&' && html.indexOf(u';', i) > i) {
            i = html.indexOf(u';', i) + 1;
            const QList<uint> decoded = UnescapeHtml(html.mid(start, i - start)).toUcs4();
            out << TypedChar{decoded.size() == 1 ? char32_t(decoded.first()) : kNoChar, start, i};
        } else if (c.isHighSurrogate() && i + 1 < html.size() && html.at(i + 1).isLowSurrogate()) {
            i += 2;
            out << TypedChar{QChar::surrogateToUcs4(c, html.at(start + 1)), start, i};
        } else {
            ++i;
            out << TypedChar{c.unicode(), start, i};
        }
    }
    return out;
}

// What a local part may hold: letters of any script with their marks, digits,
// and the marks of an address.
bool IsLocalPartChar(char32_t c) {
    if (c == kNoChar)
        return false;
    if (QChar::isLetter(c) || QChar::isMark(c) || QChar::isDigit(c))
        return true;
    return c > 0 && c < 128 && std::strchr("!#$%&'*+-/=?^_`{|}~.", char(c)) != nullptr;
}

bool IsDomainChar(char32_t c) {
    return c < 128 && (std::isalnum(int(c)) || c == u'_' || c == u'-');
}

// A letter or digit of any script after the domain makes it longer than the link.
bool ContinuesDomain(char32_t c) {
    return c != kNoChar && (QChar::isLetter(c) || QChar::isMark(c) || QChar::isDigit(c) || IsDomainChar(c));
}

// A local part of 2 to 64 of those characters without a full stop at either
// end or two together; a domain of two or more labels of letters, digits,
// "_" and "-", its first of 2 to 20 characters, the others of 2 to 63.
bool IsValidLocalPart(const QList<TypedChar>& chars, qsizetype from, qsizetype to) {
    if (to - from < 2 || to - from > 64 || chars.at(from).ch == u'.' || chars.at(to - 1).ch == u'.')
        return false;
    for (qsizetype i = from + 1; i < to; ++i)
        if (chars.at(i).ch == u'.' && chars.at(i - 1).ch == u'.')
            return false;
    return true;
}

bool IsValidDomain(const QList<TypedChar>& chars, qsizetype from, qsizetype to) {
    int labels = 0;
    qsizetype labelStart = from;
    for (qsizetype i = from; i <= to; ++i) {
        if (i < to && chars.at(i).ch != u'.')
            continue;
        const qsizetype length = i - labelStart;
        if (length < 2 || length > (labels == 0 ? 20 : 63))
            return false;
        ++labels;
        labelStart = i + 1;
    }
    return labels >= 2;
}

// Links every e-mail address of the plain pieces, whole or not at all: the
// local part is the whole run of characters a local part may hold before the
// "@", judged on what the user typed (an "&amp;" is an "&"), so no link starts
// inside a name such as "pat.o'brien"; full stops after the domain end the
// sentence. An address touching a link already made is left as text.
void LinkMailAddresses(QList<Piece>& pieces) {
    QList<Piece> out;
    for (qsizetype p = 0; p < pieces.size(); ++p) {
        const Piece& piece = pieces.at(p);
        if (piece.markup) {
            out << piece;
            continue;
        }
        const bool linkBefore = p > 0 && pieces.at(p - 1).markup;
        const bool linkAfter = p + 1 < pieces.size() && pieces.at(p + 1).markup;
        const QList<TypedChar> chars = TypedChars(piece.text);
        qsizetype last = 0;   // in the piece's text: what is copied so far
        qsizetype linked = 0; // in chars: nothing before it starts an address
        for (qsizetype at = 0; at < chars.size(); ++at) {
            if (chars.at(at).ch != u'@')
                continue;
            qsizetype begin = at;
            while (begin > linked && IsLocalPartChar(chars.at(begin - 1).ch))
                --begin;
            const bool touchesLink = begin == 0 ? linkBefore : begin == linked && linked > 0;
            qsizetype end = at + 1;
            while (end < chars.size() && (IsDomainChar(chars.at(end).ch) || chars.at(end).ch == u'.'))
                ++end;
            const qsizetype runEnd = end;
            while (end > at + 1 && chars.at(end - 1).ch == u'.')
                --end;
            const bool continues = runEnd == chars.size() ? linkAfter : ContinuesDomain(chars.at(runEnd).ch);
            if (touchesLink || continues || !IsValidLocalPart(chars, begin, at) || !IsValidDomain(chars, at + 1, end))
                continue;
            const qsizetype start = chars.at(begin).start;
            const qsizetype stop = chars.at(end - 1).end;
            const QString address = piece.text.mid(start, stop - start);
            if (start > last)
                out << Piece{piece.text.mid(last, start - last), false};
            out << Piece{QStringLiteral("<a href=\"mailto:") + address + QStringLiteral("\">") + address +
                             QStringLiteral("</a>"),
                         true};
            last = stop;
            linked = end;
            at = end - 1;
        }
        if (last < piece.text.size())
            out << Piece{piece.text.mid(last), false};
    }
    pieces = out;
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
    LinkMailAddresses(pieces);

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
