#include "documents/html.h"

#include <gtest/gtest.h>

using namespace modHTML;

namespace {
QString web(const QString& a) {
    return "<a target=\"_blank\" href=\"" + a + "\">" + a + "</a>";
}
QString mail(const QString& a) {
    return "<a href=\"mailto:" + a + "\">" + a + "</a>";
}
} // namespace

TEST(Escaping, MarkupAndEntitiesShowAsText) {
    EXPECT_EQ(EscapeHtml("<script>alert(\"x\")</script> & &amp; 'q'"),
              "&lt;script&gt;alert(&quot;x&quot;)&lt;/script&gt; &amp; &amp;amp; 'q'");
    EXPECT_EQ(EscapeHtml(QString::fromUtf8("Zoë 日本")), QString::fromUtf8("Zoë 日本"));
    // An attribute may be quoted with apostrophes: they are escaped there too.
    EXPECT_EQ(EscapeHtmlAttribute("O'Neil <a&b> \"q\""), "O&#39;Neil &lt;a&amp;b&gt; &quot;q&quot;");
}

TEST(Escaping, UnescapeUndoesEscapeAndReadsCharacterReferences) {
    const QString odd = QString::fromUtf8("a<b>&\"c\" &amp; Zoë 日本 \U0001F600");
    EXPECT_EQ(UnescapeHtml(EscapeHtml(odd)), odd);
    EXPECT_EQ(UnescapeHtml("&#26085;&#x672C;&#128512; &QUOT;"), QString::fromUtf8("日本\U0001F600 \""));
    // Older text without escapes reads as it stands.
    EXPECT_EQ(UnescapeHtml("Smith & Sons; &nbsp; &#0; &#xD800; &"), "Smith & Sons; &nbsp; &#0; &#xD800; &");
}

TEST(TextToHtml, BlankTextGivesNothing) {
    for (const char* blank : {"", "   ", "\t\r\n \r\n"})
        EXPECT_EQ(TextToHtml(blank), "") << blank;
}

TEST(TextToHtml, TypedMarkupIsShownNeverRun) {
    EXPECT_EQ(TextToHtml("<script>alert('hi')</script>"), "&lt;script&gt;alert('hi')&lt;/script&gt;");
    EXPECT_EQ(TextToHtml("<img src=x onerror=\"steal()\">"), "&lt;img src=x onerror=&quot;steal()&quot;&gt;");
    EXPECT_EQ(TextToHtml("Tom &amp; Jerry & co"), "Tom &amp;amp; Jerry &amp; co");
    EXPECT_EQ(TextToHtml(QString::fromUtf8("Café 日本")), QString::fromUtf8("Café 日本"));
}

TEST(TextToHtml, ParagraphsLineBreaksAndTabs) {
    struct Case {
        const char* text;
        const char* html;
    } cases[] = {
        {"one\r\ntwo", "one<br>two"},
        {"one\r\n\r\ntwo", "<p>one</p><p>two</p>"},
        {"one\r\n\r\n\r\n\r\ntwo\r\nthree", "<p>one</p><p>two<br>three</p>"},
        {"\r\n\r\nstart", "<p></p><p>start</p>"},
        {"lone\rcr\nlf", "lone\rcr\nlf"},
        {"\tindented", "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;indented"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextToHtml(c.text), c.html) << c.text;

    // A run longer than 255 pairs is taken 255 at a time; one pair left over is a line break.
    const QString longRun = "a" + QString("\r\n").repeated(256) + "b";
    EXPECT_EQ(TextToHtml(longRun), "<p>a</p><p><br>b</p>");
}

// A web address is linked whole, path, query and fragment with it; the mark
// that ends the sentence stays after the link.
TEST(TextToHtml, WebAddressesAreLinkedWholeWhereTheyStand) {
    struct Case {
        QString text;
        QString html;
    } cases[] = {
        {"See http://example.com.", "See " + web("http://example.com") + "."},
        {"HTTPS://Example.COM now", web("HTTPS://Example.COM") + " now"},
        {"http://example.com/care", web("http://example.com/care")},
        {"http://host.org/path/page.htm?id=7#top, then", web("http://host.org/path/page.htm?id=7#top") + ", then"},
        {"https://my-site.example.org:8080/a/b/", web("https://my-site.example.org:8080/a/b/")},
        {"(see http://example.com/care)", "(see " + web("http://example.com/care") + ")"},
        {"http://en.example.org/wiki/Lift_(device).", web("http://en.example.org/wiki/Lift_(device)") + "."},
        {"Read http://example.com/faq?", "Read " + web("http://example.com/faq") + "?"},
        {"'http://example.com/x'", "'" + web("http://example.com/x") + "'"},
        // A typed "&" reads "&amp;" in the link, as an attribute wants it.
        {"http://example.com/?a=1&b=2 ok", web("http://example.com/?a=1&amp;b=2") + " ok"},
        {"http://example.com/?a=1&", web("http://example.com/?a=1&amp;")},
        // What was typed after the address ends it: no markup is ever made of it.
        {"http://example.com/a<b>", web("http://example.com/a") + "&lt;b&gt;"},
        {"http://example.com/a\"onmouseover=\"x", web("http://example.com/a") + "&quot;onmouseover=&quot;x"},
        {"\"http://example.com/q\"", "&quot;" + web("http://example.com/q") + "&quot;"},
        {"http://example.com/a\tb", web("http://example.com/a") + "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;b"},
        {"http://example.com/a\r\nnext", web("http://example.com/a") + "<br>next"},
        {"http://example.com/&lt;x", web("http://example.com/&amp;lt;x")},
        {"http://x alone", "http://x alone"},
        {"http://x/", "http://x/"},
        {"http://x.", "http://x."},
        {"http://a.com and http://a.com", web("http://a.com") + " and " + web("http://a.com")},
        {"http://a.com and http://a.com.au", web("http://a.com") + " and " + web("http://a.com.au")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextToHtml(c.text), c.html) << c.text.toStdString();
}

// An e-mail address is linked whole or not at all: never a part of it that
// mails someone else, never a link that starts inside a name.
TEST(TextToHtml, EmailAddressesAreLinkedWholeWhereTheyStand) {
    struct Case {
        QString text;
        QString html;
    } cases[] = {
        {"Email: bob@example.com", "Email: " + mail("bob@example.com")},
        {"pat.obrien@example.com", mail("pat.obrien@example.com")},
        {"bob@example.com, bob@example.com", mail("bob@example.com") + ", " + mail("bob@example.com")},
        {"jo@ex.com then bjo@ex.com", mail("jo@ex.com") + " then " + mail("bjo@ex.com")},
        {"john.smith@mail.co.uk", mail("john.smith@mail.co.uk")},
        {"Write to first_last+care%1-x@my-mail.example.org.", "Write to " + mail("first_last+care%1-x@my-mail.example.org") + "."},
        {"(ann.lee@example.com)", "(" + mail("ann.lee@example.com") + ")"},
        {"john.x@mail.com", mail("john.x@mail.com")},
        {QString("a").repeated(35) + "@host.com", mail(QString("a").repeated(35) + "@host.com")},
        {"b@host.com", "b@host.com"},
        {"bob@h.com", "bob@h.com"},
        {"bob@host.c", "bob@host.c"},
        {"bob@host.com.x", "bob@host.com.x"},
        {"bob@" + QString("h").repeated(21) + ".com", "bob@" + QString("h").repeated(21) + ".com"},
        {QString("a").repeated(70) + "@host.com", QString("a").repeated(70) + "@host.com"},
        {"<bob@ex.com>", "&lt;" + mail("bob@ex.com") + "&gt;"},
        {"\"bob@ex.com\"", "&quot;" + mail("bob@ex.com") + "&quot;"},
        {"line\r\nbob@ex.com", "line<br>" + mail("bob@ex.com")},
        {"\tbob@ex.com", "&nbsp;&nbsp;&nbsp;&nbsp;&nbsp;" + mail("bob@ex.com")},
        // The local part is the whole run of what a local part may hold before
        // the "@" (letters of any script, digits and the marks of an address),
        // judged on the typed characters, not on the entities that escape them.
        {"Ask pat.o'brien@example.com.", "Ask " + mail("pat.o'brien@example.com") + "."},
        {QString::fromUtf8("josé.garcia@example.com"), mail(QString::fromUtf8("josé.garcia@example.com"))},
        // "é" as "e" and its combining accent.
        {QString::fromUtf8("josé.garcia@example.com"), mail(QString::fromUtf8("josé.garcia@example.com"))},
        {QString::fromUtf8("Mail 日本.太郎@example.jp"), "Mail " + mail(QString::fromUtf8("日本.太郎@example.jp"))},
        {QString::fromUtf8("𠀀bo@ex.com"), mail(QString::fromUtf8("𠀀bo@ex.com"))},
        {"a&bob@ex.com", mail("a&amp;bob@ex.com")},
        {"bob!x@host.com", mail("bob!x@host.com")},
        {"a{b}|c/d=e?f^g`h~i#j$k*l@ex.com", mail("a{b}|c/d=e?f^g`h~i#j$k*l@ex.com")},
        {"O'Neil & Sons,pat.o'brien@ex.com", "O'Neil &amp; Sons," + mail("pat.o'brien@ex.com")},
        // A typed "&amp;" ends in the user's ";", which no local part holds.
        {"Tom&amp;bob@ex.com", "Tom&amp;amp;" + mail("bob@ex.com")},
        {"x<bob@ex.com>&y", "x&lt;" + mail("bob@ex.com") + "&gt;&amp;y"},
        // Not an address as a whole: no link at all.
        {"...bob@ex.com", "...bob@ex.com"},
        {"pat..o@ex.com", "pat..o@ex.com"},
        {"pat.@ex.com", "pat.@ex.com"},
        {QString("a").repeated(60) + "'" + QString("b").repeated(10) + "@ex.com",
         QString("a").repeated(60) + "'" + QString("b").repeated(10) + "@ex.com"},
        {QString::fromUtf8("bob@example.comé"), QString::fromUtf8("bob@example.comé")},
        {QString::fromUtf8("bob@exámple.com"), QString::fromUtf8("bob@exámple.com")},
        // Against a web link the run is the link's too.
        {"http://ex.com/x{bob@ex.com", web("http://ex.com/x") + "{bob@ex.com"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextToHtml(c.text), c.html) << c.text.toStdString();
}

TEST(TextToHtml, WebAndMailInOneTextNeverNest) {
    EXPECT_EQ(TextToHtml("Visit http://site.com or mail me@site.com; http://site.com again"),
              "Visit " + web("http://site.com") + " or mail " + mail("me@site.com") + "; " + web("http://site.com") +
                  " again");
    EXPECT_EQ(TextToHtml("http://example.com/?to=bob@ex.com and bob@ex.com"),
              web("http://example.com/?to=bob@ex.com") + " and " + mail("bob@ex.com"));
}

TEST(UrlEncode, MarksBecomePercentCodesInOrder) {
    QString text = "100% a b~`!@#$^*()-+={}[]|<>,&:/;?\\'\".x_y";
    EXPECT_EQ(UrlEncode(text), "100%25%20a%20b%7E%60%21%40%23%24%5E%2A%28%29%2D%2B%3D%7B%7D%5B%5D%7C%3C%3E%2C%26%3A%2F%"
                               "3B%3F%5C%27%22%2Ex_y");
    EXPECT_EQ(text.left(6), "100%25"); // the caller's text is encoded too
    QString encoded = "a%20b";
    EXPECT_EQ(UrlEncode(encoded), "a%2520b");
    // Letters outside ASCII, tabs and line breaks are encoded as their UTF-8 bytes.
    const std::pair<const char*, const char*> cases[] = {
        {"Zoë", "Zo%C3%AB"},
        {"a\tb", "a%09b"},
        {"a\r\nb", "a%0D%0Ab"},
        {"São Paulo", "S%C3%A3o%20Paulo"},
        {"日本", "%E6%97%A5%E6%9C%AC"},
        {"x_Y9", "x_Y9"},
    };
    for (const auto& [raw, encoded] : cases) {
        QString value = QString::fromUtf8(raw);
        EXPECT_EQ(UrlEncode(value), QString::fromLatin1(encoded)) << raw;
    }
}

TEST(UnescapeText, ThreePassesInOrder) {
    struct Case {
        const char* text;
        const char* result;
    } cases[] = {
        {R"(say \"hi\")", R"(say "hi")"}, {R"(it\'s)", "it's"}, {R"(a\\b)", R"(a\b)"}, {R"(\\")", R"(\")"},
        {R"(\n\t)", R"(\n\t)"},           {R"(\\\\)", R"(\\)"},
    };
    for (const Case& c : cases) {
        QString text = c.text;
        EXPECT_EQ(UnescapeText(text), c.result) << c.text;
        EXPECT_EQ(text, c.result);
    }
}
