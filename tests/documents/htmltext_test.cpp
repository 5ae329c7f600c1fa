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

TEST(TextToHtml, WebAddressesAreLinkedWhereTheyStand) {
    struct Case {
        QString text;
        QString html;
    } cases[] = {
        {"See http://example.com.", "See " + web("http://example.com") + "."},
        {"HTTPS://Example.COM now", web("HTTPS://Example.COM") + " now"},
        {"http://host.org/path/page", web("http://host.org") + "/path/page"},
        {"http://x alone", "http://x alone"},
        {"http://a.com and http://a.com", web("http://a.com") + " and " + web("http://a.com")},
        {"http://a.com and http://a.com.au", web("http://a.com") + " and " + web("http://a.com.au")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextToHtml(c.text), c.html) << c.text.toStdString();
}

TEST(TextToHtml, EmailAddressesAreLinkedWhereTheyStand) {
    struct Case {
        QString text;
        QString html;
    } cases[] = {
        {"Email: bob@example.com", "Email: " + mail("bob@example.com")},
        {"bob@example.com, bob@example.com", mail("bob@example.com") + ", " + mail("bob@example.com")},
        {"jo@ex.com then bjo@ex.com", mail("jo@ex.com") + " then " + mail("bjo@ex.com")},
        {"john.smith@mail.co.uk", "john." + mail("smith@mail.co") + ".uk"},
        {"john.x@mail.com", "john.x@mail.com"},
        {QString("a").repeated(35) + "@host.com",
         QString("a").repeated(5) + mail(QString("a").repeated(30) + "@host.com")},
        {"b@host.com", "b@host.com"},
        {"bob@h.com", "bob@h.com"},
        {"bob@" + QString("h").repeated(21) + ".com", "bob@" + QString("h").repeated(21) + ".com"},
        {"<bob@ex.com>", "&lt;" + mail("bob@ex.com") + "&gt;"},
        {"line\r\nbob@ex.com", "line<br>" + mail("bob@ex.com")},
    };
    for (const Case& c : cases)
        EXPECT_EQ(TextToHtml(c.text), c.html) << c.text.toStdString();
}

TEST(TextToHtml, WebAndMailInOneTextNeverNest) {
    EXPECT_EQ(TextToHtml("Visit http://site.com or mail me@site.com; http://site.com again"),
              "Visit " + web("http://site.com") + " or mail " + mail("me@site.com") + "; " + web("http://site.com") +
                  " again");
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
