/*
 * Checks the import of contacts from a web service, from the address requested to the rows that
 * end up in Contacts. The steps that need no network come first: the URL builders, SplitReply,
 * which cuts a reply into pieces, and ParseContactPiece, which reads an insert statement as data
 * without running it. The NessaryRun tests then send RunImport to a scripted HTTP server, where it
 * pings, requests the data, asks for confirmation and takes the pieces one by one, asking again
 * about a name already stored. Hooks record the status texts and busy changes, and the answers
 * must be given before the run starts.
 */
#include "recruiting/jobboard/nessary.h"

#include "httpserver.h"
#include "recruitdb.h"

using namespace modNessary;
using quorvtest::HttpServer;

namespace {
// An insert piece as the service writes it.
QString Piece(const QString& first, const QString& last, const QString& mi, const QString& rest = QString()) {
    return "INSERT INTO Contacts (first_name, last_name, mi" + QString(rest.isEmpty() ? "" : ", city") +
           ") VALUES (\"" + first + "\",\"" + last + "\",\"" + mi + "\"" +
           (rest.isEmpty() ? QString() : ", \"" + rest + "\"") + ")";
}

// Supplies the body tags between which SplitReply looks for pieces.
QByteArray Page(const QString& body) {
    return ("<html><head><title>r</title></head><body>" + body + "</body></html>").toUtf8();
}
} // namespace

TEST(NessaryUrls, BothModesEncodeTheirValuesInTheirKeyOrder) {
    // The base address may end in a slash or not; the result has exactly one.
    EXPECT_EQ(PingUrl("http://h/"), "http://h/cgi-bin/ping.pl");
    EXPECT_EQ(PingUrl("http://h"), "http://h/cgi-bin/ping.pl");
    // Spaces around the name are kept and encoded, not trimmed. The database comes last here but
    // first in a search request.
    EXPECT_EQ(ScreenNameUrl("http://h/", " Vev Zaz ", "a"),
              "http://h/cgi-bin/import_into_quorvane.pl?ScreenName=%20Vev%20Zaz%20&database=a");
    // The fifth argument becomes the key of the last value, City here and Zip below. The hyphen is
    // encoded as %2D as well, although a URL would allow it plain.
    EXPECT_EQ(SearchResultsUrl("http://h/", "w", "United States", "New York", "City", "San Jose-Central"),
              "http://h/cgi-bin/import_into_quorvane.pl?database=w&Country=United%20States&State=New%20York&City="
              "San%20Jose%2DCentral");
    // An empty state is still sent, as a key without a value.
    EXPECT_EQ(SearchResultsUrl("http://h/", "a", "Canada", "", "Zip", "Miami*"),
              "http://h/cgi-bin/import_into_quorvane.pl?database=a&Country=Canada&State=&Zip=Miami%2A");
}

TEST(NessaryReply, PiecesLieBetweenTheBodyTagsEndedByBars) {
    // nullopt means that the body tags are missing or in the wrong order; an empty list means a
    // proper body without a finished piece. The import tells the user different things in these
    // two cases. Text after the last bar is dropped, so x|y gives only x, while line breaks before
    // a piece are kept and left to the parser.
    struct Case {
        QString reply;
        std::optional<QStringList> pieces;
    } cases[] = {
        {"<html>no body</html>", std::nullopt},
        {"<body>x|", std::nullopt},
        {"x|</body>", std::nullopt},
        {"</body> x| <body>", std::nullopt},
        {"<body></body>", QStringList{}},
        {"<body>x|y</body>", QStringList{"x"}},
        {"<body>x|y|</body>", QStringList{"x", "y"}},
        {"<HTML><BODY>a|b|c</BODY></HTML>", QStringList{"a", "b"}},
        {"<body>\r\nx|\r\n</body>", QStringList{"\r\nx"}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(SplitReply(c.reply), c.pieces) << c.reply.toStdString();
}

TEST(NessaryPiece, AnInsertIntoContactsIsReadAsData) {
    // Once C++ has read the literal, the text holds O\'Brien, \"hi\" and a doubled backslash,
    // which the parser has to undo. Brackets, a lower-case table name and surrounding white space
    // are accepted too.
    const auto piece = ParseContactPiece(
        "\r\n INSERT INTO [contacts] (first_name, last_name, mi, [City], notes) VALUES (\"Sean\",\"O\\'Brien\",\"\", "
        "\"Cork\", \"said \\\"hi\\\" \\\\ left\")  \r\n");
    ASSERT_TRUE(piece);
    // Column names come back without brackets and in lower case: [City] becomes city. That gives
    // one spelling to compare when looking for ID or a repeated column.
    EXPECT_EQ(piece->columns, (QStringList{"first_name", "last_name", "mi", "city", "notes"}));
    EXPECT_EQ(piece->values, (QStringList{"Sean", "O'Brien", "", "Cork", "said \"hi\" \\ left"}));
    EXPECT_EQ(piece->value("CITY"), "Cork");
}

TEST(NessaryPiece, AnythingButOneContactInsertIsRefused) {
    // Each entry breaks one rule: the verb and table must be an insert into Contacts, the columns
    // must begin with first_name, last_name and mi, ID may not appear, no column may repeat, names
    // and values must match in number, each value must be a closed quoted string with a known
    // escape, and nothing may follow the closing parenthesis.
    const QStringList bad = {
        "DELETE FROM Contacts",
        "DROP TABLE Contacts",
        "INSERT INTO Master (first_name, last_name, mi) VALUES (\"a\",\"b\",\"c\")",
        "INSERT INTO Contacts (ID, first_name, last_name, mi) VALUES (\"1\",\"a\",\"b\",\"c\")",
        "INSERT INTO Contacts (first_name, last_name, mi, ID) VALUES (\"a\",\"b\",\"c\",\"1\")",
        "INSERT INTO Contacts (first_name, last_name, mi) VALUES (\"a\",\"b\",\"c\"); DELETE FROM Contacts",
        "INSERT INTO Contacts (first_name, last_name, mi) VALUES (\"a\",\"b\",\"c\") x",
        "INSERT INTO Contacts (first_name, last_name, mi) VALUES (\"a\",\"b\",\"c)",
        "INSERT INTO Contacts (first_name, last_name, mi) VALUES (\"a\",\"b\")",
        "INSERT INTO Contacts (first_name, last_name, mi) VALUES (\"a\",\"b\",\"c\",\"d\")",
        "INSERT INTO Contacts (last_name, first_name, mi) VALUES (\"a\",\"b\",\"c\")",
        "INSERT INTO Contacts (first_name, last_name) VALUES (\"a\",\"b\")",
        "INSERT INTO Contacts (first_name, last_name, mi, city, city) VALUES (\"a\",\"b\",\"c\",\"d\",\"e\")",
        "INSERT INTO Contacts (first_name, last_name, mi) VALUES (\"a\\n\",\"b\",\"c\")",
        "INSERT INTO Contacts (first_name, last_name, mi) VALUES (a,\"b\",\"c\")",
        "INSERT INTO Contacts (first_name, last_name, mi) SELECT * FROM Master",
        "INSERT INTO Contacts2 (first_name, last_name, mi) VALUES (\"a\",\"b\",\"c\")",
        "x",
        "",
    };
    for (const QString& piece : bad)
        EXPECT_FALSE(ParseContactPiece(piece)) << piece.toStdString();
}

class NessaryRun : public RecruitDb {
protected:
    QStringList statuses;
    QList<bool> busy;
    // Both hooks append to the lists above, so a test can check the order of the calls as well as
    // the last one.
    RunHooks hooks{[this](const QString& s) { statuses << s; }, [this](bool on) { busy << on; }};
    HttpServer server;

    // The import address is fixed because the scripted server answers by path; the mode changes
    // only the wording of the messages. Tests that check the query call RunImport themselves.
    RunResult Run(const QString& mode = kSearchResultsMode, int timeoutMs = 3000) {
        return RunImport(db(), mode, server.url("/"), server.url("/cgi-bin/import_into_quorvane.pl?database=a"), hooks,
                         timeoutMs);
    }
    // The replies stay in place, so a test may call Run twice after one Serve.
    void Serve(const QString& body) {
        server.reply("/cgi-bin/ping.pl", 200, "ok");
        server.reply("/cgi-bin/import_into_quorvane.pl", 200, Page(body));
    }
};

TEST_F(NessaryRun, AFailedRequestTellsTheModesMessageAndStoresNothing) {
    AddContact("Vev", "Zaz");
    // The first three cases fail at the ping, the rest at the data request. A ping that answers
    // 200 with only white space counts as failed, and so does one that answers 404 with proper
    // text.
    struct Case {
        std::function<void()> script;
        QString mode;
        QString lastStatus;
        QString firstLine;
    } cases[] = {
        {[&] { server.reply("/cgi-bin/ping.pl", 200, "  \r\n"); }, kScreenNameMode, "Internet connection failed.",
         "Import Nessary Page failed."},
        {[&] { server.reply("/cgi-bin/ping.pl", 404, "ok"); }, kSearchResultsMode, "Internet connection failed.",
         "Import Nessary Pages failed."},
        {[&] { server.stall("/cgi-bin/ping.pl"); }, kSearchResultsMode, "Internet connection failed.",
         "Import Nessary Pages failed."},
        {[&] {
             server.reply("/cgi-bin/ping.pl", 200, "ok");
             // The body holds a good piece, so only the 404 status can be the reason for refusing
             // it.
             server.reply("/cgi-bin/import_into_quorvane.pl", 404, Page(Piece("a", "b", "c") + "|"));
         },
         kScreenNameMode, "Status: No response to data request...", "Import Nessary Page failed."},
        {[&] {
             server.reply("/cgi-bin/ping.pl", 200, "ok");
             server.stall("/cgi-bin/import_into_quorvane.pl");
         },
         kSearchResultsMode, "Status: No response to data request...", "Import Nessary Pages failed."},
        {[&] {
             server.reply("/cgi-bin/ping.pl", 200, "ok");
             server.close("/cgi-bin/import_into_quorvane.pl");
         },
         kSearchResultsMode, "Status: No response to data request...", "Import Nessary Pages failed."},
    };
    for (const Case& c : cases) {
        statuses.clear();
        msgBoxes.clear();
        c.script();
        // The short timeout keeps the stalled cases quick.
        const RunResult result = Run(c.mode, 400);
        EXPECT_FALSE(result.confirmed);
        ASSERT_EQ(msgBoxes.size(), 1u);
        // Both kinds of failure show the same box; only the last status tells which request went
        // wrong.
        EXPECT_EQ(msgBoxes[0].prompt, ConnectionFailedText(c.mode));
        EXPECT_TRUE(msgBoxes[0].prompt.startsWith(c.firstLine + "\r\n\r\nThe program was unable"));
        EXPECT_EQ(msgBoxes[0].buttons, vb::vbExclamation);
        EXPECT_EQ(statuses.first(), "Status: Opening connection...");
        EXPECT_EQ(statuses.last(), c.lastStatus);
        // The busy state has to be lifted on the failing paths too.
        EXPECT_EQ(busy.last(), false);
    }
    // Only the contact added at the start remains, so no failure stored or deleted anything.
    EXPECT_EQ(Count("Contacts"), 1);
}

TEST_F(NessaryRun, ARefusedConnectionIsAFailedConnection) {
    quint16 port = 0;
    {
        // The server takes a port and gives it up at the end of the block, which leaves an address
        // where nothing listens.
        HttpServer gone;
        port = gone.port();
    }
    const QString base = QString("http://127.0.0.1:%1/").arg(port);
    // The import address does not matter here, as the run ends at the ping.
    const RunResult result = RunImport(db(), kScreenNameMode, base, base + "x", hooks, 2000);
    EXPECT_FALSE(result.confirmed);
    EXPECT_EQ(statuses.last(), "Internet connection failed.");
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_EQ(msgBoxes[0].prompt, ConnectionFailedText(kScreenNameMode));
}

TEST_F(NessaryRun, RepliesWithoutPiecesStoreNothing) {
    struct Case {
        QByteArray reply;
        QString status;
        QString message;
    } cases[] = {
        {"<html>no body tags here</html>", "Status: Invalid response to data request...", InvalidResponseText()},
        {"<html></body>x|<body></html>", "Status: Invalid response to data request...", InvalidResponseText()},
        {"<html><body></body></html>", "Status: Request returned 0 results...", NotFoundText()},
        {"<HTML><BODY>no bar</BODY></HTML>", "Status: Request returned 0 results...", NotFoundText()},
    };
    for (const Case& c : cases) {
        statuses.clear();
        msgBoxes.clear();
        server.reply("/cgi-bin/ping.pl", 200, "ok");
        // The reply is sent as it is, not through Page, because the body tags are what these cases
        // vary.
        server.reply("/cgi-bin/import_into_quorvane.pl", 200, c.reply);
        EXPECT_FALSE(Run().confirmed);
        EXPECT_EQ(statuses.last(), c.status);
        ASSERT_EQ(msgBoxes.size(), 1u);
        EXPECT_EQ(msgBoxes[0].prompt, c.message);
    }
    // A reply larger than allowed is an invalid response too.
    statuses.clear();
    msgBoxes.clear();
    // The ping reply from the loop is still in place, so the run gets as far as this reply and
    // fails on its size.
    server.oversized("/cgi-bin/import_into_quorvane.pl", kMaxReplyBytes + 10);
    EXPECT_FALSE(Run().confirmed);
    EXPECT_EQ(statuses.last(), "Status: Invalid response to data request...");
    EXPECT_EQ(msgBoxes.prompts(), QStringList{InvalidResponseText()});
    EXPECT_EQ(Count("Contacts"), 0);
}

TEST_F(NessaryRun, SendsPingThenTheImportRequest) {
    Serve("x|y");
    // No ends the run after the question, which is all that is needed to look at the requests.
    msgBoxes.answer(vb::vbNo);
    const RunResult result = RunImport(db(), kScreenNameMode, server.url("/"),
                                       ScreenNameUrl(server.url("/"), "Vev Zaz", "w"), hooks, 3000);
    EXPECT_EQ(server.requestTargets(),
              (QStringList{"/cgi-bin/ping.pl", "/cgi-bin/import_into_quorvane.pl?ScreenName=Vev%20Zaz&database=w"}));
    // "x|y" is one page; No stores nothing and the status keeps the count.
    EXPECT_FALSE(result.confirmed);
    EXPECT_EQ(statuses, (QStringList{"Status: Opening connection...", "Status: Receiving data... Please wait...",
                                     "Status: Request returned 1 Nessary Page..."}));
    ASSERT_EQ(msgBoxes.size(), 1u);
    // A single page is named without a number, whereas several are counted in the question.
    EXPECT_EQ(msgBoxes[0].prompt, "Confirm import Nessary Page.\r\n\r\nContinue to import the Nessary Page into   "
                                  "\r\nthe contacts database?\r\n\r\n");
    EXPECT_EQ(msgBoxes[0].buttons, vb::vbQuestion | vb::vbYesNo);
    EXPECT_EQ(Count("Contacts"), 0);
}

// A search text with accented letters, a tab and a line break reaches the
// service percent-encoded, as its UTF-8 bytes.
TEST_F(NessaryRun, TheSearchTextArrivesPercentEncoded) {
    Serve("x|y");
    msgBoxes.answer(vb::vbNo);
    RunImport(db(), kSearchResultsMode, server.url("/"),
              SearchResultsUrl(server.url("/"), "w", QString::fromUtf8("México"), "", "City",
                               QString::fromUtf8("Zoë\tSan\r\nJosé")),
              hooks, 3000);
    // Each accented letter becomes two bytes, é being C3 A9 and ë C3 AB. The tab and the line
    // break turn into %09 and %0D%0A, so they cannot break up the request line.
    EXPECT_EQ(server.requestTargets(),
              (QStringList{"/cgi-bin/ping.pl", "/cgi-bin/import_into_quorvane.pl?database=w&Country=M%C3%A9xico&State=&"
                                               "City=Zo%C3%AB%09San%0D%0AJos%C3%A9"}));
}

TEST_F(NessaryRun, OnlyTheGoodPiecesOfAMixedReplyAreStored) {
    // Master is compared with its own earlier count, as it need not be empty.
    const long masters = Count("Master");
    // The bars cut this into eight pieces, and the line break after the last bar is dropped. Ann
    // and Sean are good; the other six are two foreign statements, an insert into Master, one that
    // sets ID, one with a second statement behind it and one with an open quote.
    const QString body =
        Piece("Ann", "Berg", "C", "Troy") + "|\r\nDELETE FROM Contacts|DROP TABLE Contacts|" +
        "INSERT INTO Master (first_name, last_name, mi) VALUES (\"a\",\"b\",\"c\")|" +
        "INSERT INTO Contacts (ID, first_name, last_name, mi) VALUES (\"7\",\"a\",\"b\",\"c\")|" +
        Piece("Dee", "Eck", "") + "; DELETE FROM Contacts|" +
        "INSERT INTO Contacts (first_name, last_name, mi) VALUES (\"Un\",\"closed\",\"x)|\r\n" +
        Piece("Sean", "O\\'Brien", "", "Back\\\\slash \\\"Q\\\"") + "|\r\n";
    Serve(body);
    msgBoxes.answer(vb::vbYes);
    const RunResult result = Run();
    EXPECT_TRUE(result.confirmed);
    EXPECT_EQ(result.stored, 2);
    EXPECT_EQ(result.unreadable, 6);
    EXPECT_EQ(statuses.last(), "Status: 2  Nessary Pages were imported.");
    ASSERT_EQ(msgBoxes.size(), 2u);
    // The question counts pieces before they are parsed, so it says 8 although only 2 can be
    // stored.
    EXPECT_EQ(msgBoxes[0].prompt, "Confirm import Nessary Pages.\r\n\r\nContinue to import 8 Nessary Pages into the  "
                                  " \r\ncontacts database?    \r\n\r\n");
    EXPECT_EQ(msgBoxes[1].prompt, "Import complete.\r\n\r\n2 Nessary Pages were imported.   \r\n6 Nessary Pages could "
                                  "not be read and were skipped.\r\n\r\n");
    EXPECT_EQ(msgBoxes[1].buttons, vb::vbInformation);
    EXPECT_EQ(Count("Contacts"), 2);
    EXPECT_EQ(Count("Master"), masters);
    EXPECT_EQ(db().Scalar("SELECT [city] FROM [Contacts] WHERE [first_name] = 'Ann'").toString(), "Troy");
    // The piece names no country, so this value is not from the service.
    EXPECT_EQ(db().Scalar("SELECT [country] FROM [Contacts] WHERE [first_name] = 'Ann'").toString(), "United States");
    // Escapes are stored unescaped.
    EXPECT_EQ(db().Scalar("SELECT [last_name] FROM [Contacts] WHERE [first_name] = 'Sean'").toString(), "O'Brien");
    // In the reply the city reads Back\\slash \"Q\"; one backslash and the plain quotes are left
    // after parsing.
    EXPECT_EQ(db().Scalar("SELECT [city] FROM [Contacts] WHERE [first_name] = 'Sean'").toString(),
              "Back\\slash \"Q\"");
}

TEST_F(NessaryRun, OneSkippedPageIsToldInTheSingular) {
    Serve(Piece("Ann", "Berg", "") + "|DROP TABLE Contacts|");
    msgBoxes.answer(vb::vbYes);
    Run();
    // Each count picks its own wording, so both sentences must turn singular.
    EXPECT_EQ(msgBoxes.last().prompt, "Import complete.\r\n\r\n1 Nessary Page was imported.   \r\n1 Nessary Page "
                                      "could not be read and was skipped.\r\n\r\n");
}

TEST_F(NessaryRun, ADuplicateNameIsOverwrittenOnlyOnYes) {
    AddContact("Sean", "O'Brien", "", "old notes");
    // A second namesake that differs in case and has a space behind the first name, to show that
    // both rows count as the same person.
    AddContact("sean ", "o'brien", "", "second old");
    // No keeps the stored contacts and skips the piece.
    Serve(Piece(" Sean ", "O\\'Brien", "") + "|");
    // The answers are used in order: Yes to the import, No to the overwrite.
    msgBoxes.answer({vb::vbYes, vb::vbNo});
    RunResult result = Run();
    // confirmed tells only that the import question got a Yes; it stays true when every piece is
    // then declined.
    EXPECT_TRUE(result.confirmed);
    EXPECT_EQ(result.stored, 0);
    ASSERT_EQ(msgBoxes.size(), 3u);
    // One question covers both namesakes, and the name in it is trimmed.
    EXPECT_EQ(msgBoxes[1].prompt, "Duplicate contact name found.\r\n\r\nThe following contact is already in the "
                                  "contacts   \r\ndatabase: \r\n\r\nFirst name: \tSean\r\nLast name: \tO'Brien\r\n"
                                  "Middle initial: \t\r\n\r\nContinue to overwrite the contact?   \r\n\r\n");
    EXPECT_EQ(statuses.last(), "Status: 0  Nessary Pages were imported.");
    EXPECT_TRUE(msgBoxes[2].prompt.contains("0 Nessary Pages were imported.   "));
    EXPECT_EQ(Count("Contacts"), 2);

    // Yes deletes every namesake (trimmed, any case) and stores the new row.
    msgBoxes.clear();
    msgBoxes.answer({vb::vbYes, vb::vbYes});
    result = Run();
    EXPECT_EQ(result.stored, 1);
    // Two old rows go and one new row comes, so 2 becomes 1.
    EXPECT_EQ(Count("Contacts"), 1);
    EXPECT_EQ(db().Scalar("SELECT [last_name] FROM [Contacts]").toString(), "O'Brien");
    // The new row takes nothing over from the rows it replaces, so the old notes are gone.
    EXPECT_TRUE(db().Scalar("SELECT [notes] FROM [Contacts]").isNull() ||
                db().Scalar("SELECT [notes] FROM [Contacts]").toString().isEmpty());
}

TEST_F(NessaryRun, AQuotedNameMatchesOnlyItself) {
    AddContact("Ann", "Berg");
    // After unescaping, the first name is x" OR "1"="1. Taken as part of a query it would match
    // Ann Berg, who has the same last name, and bring up the duplicate question.
    Serve(Piece("x\\\" OR \\\"1\\\"=\\\"1", "Berg", "") + "|");
    msgBoxes.answer(vb::vbYes);
    EXPECT_EQ(Run().stored, 1);
    EXPECT_EQ(msgBoxes.size(), 2u); // no duplicate question
    EXPECT_EQ(Count("Contacts"), 2);
    // The odd name is stored exactly as it was sent.
    EXPECT_EQ(Count("Contacts", "[first_name] = ?", {"x\" OR \"1\"=\"1"}), 1);
}

TEST_F(NessaryRun, AnOverwriteWhoseInsertFailsKeepsTheOldContact) {
    AddContact("Ann", "Berg", "", "keep me");
    // Only a row with the city Nowhere is refused, so the second piece shows that the import goes
    // on after a failure.
    db().Execute("CREATE TRIGGER refuse BEFORE INSERT ON [Contacts] WHEN NEW.[city] = 'Nowhere' "
                 "BEGIN SELECT RAISE(ABORT, 'refused'); END");
    Serve(Piece("Ann", "Berg", "", "Nowhere") + "|" + Piece("Cy", "Dale", "") + "|");
    // The second Yes agrees to replace Ann Berg; Cy Dale has no namesake and needs no answer.
    msgBoxes.answer({vb::vbYes, vb::vbYes});
    const RunResult result = Run();
    EXPECT_EQ(result.stored, 1);
    // A piece that the database refuses is counted with those that could not be read.
    EXPECT_EQ(result.unreadable, 1);
    EXPECT_EQ(Count("Contacts"), 2);
    // The delete and the insert must stand or fall together: when the insert fails, the deleted
    // contact has to come back with its notes.
    EXPECT_EQ(Count("Contacts", "[notes] = 'keep me'"), 1);
    EXPECT_EQ(Count("Contacts", "[first_name] = 'Cy'"), 1);
}
