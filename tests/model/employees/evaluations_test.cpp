/*
 * Tests the list of evaluation factors and the evaluation page. Default Evaluations is the source
 * and Evaluations the working copy: a restore swaps the copy's rows for the defaults, after which
 * names, guidelines and deletion are checked. Three options, recognised by name, belong at the end
 * of the list. The page test needs no rows; it fills an EvaluationEntries and looks for fragments
 * in the HTML.
 */
#include "model/employees/evaluations.h"

#include "core/dataschema.h"
#include "core/seedrows.h"
#include "employeesdb.h"
#include "sessionguard.h"



using namespace modEvaluations;

class Evaluations : public EmployeesDb {
protected:
    void SetUp() override {
        EmployeesDb::SetUp();
        int index = 0;
        // One text is filled, one empty and three null. An empty text still counts as a guideline
        // and a null one does not, so the two must not be merged.
        for (const auto& [name, text] : {std::pair<QString, vb::Variant>{"Punctuality", "Arrives on time."},
                                         {"Training Plan", ""},
                                         {"Employee Comments", vb::Variant::null()},
                                         {"Employer Signature", vb::Variant::null()},
                                         {"Employee Signature", vb::Variant::null()}})
            db().Execute("INSERT INTO [Default Evaluations] ([F1], [f2], [Index]) VALUES (?, ?, ?)",
                         {name, text, index++});
        // This name is not among the defaults, so its presence or absence shows whether a restore
        // took place.
        db().Execute("INSERT INTO [Evaluations] ([F1], [f2], [Index]) VALUES ('Mine', 'x', 0)");
        // The recordsets were opened before these rows went in by SQL and must be run again to
        // show them.
        Requery();
    }
};

TEST_F(Evaluations, RestoreReplacesEveryRowAndDeleteTakesOne) {
    db().Execute("CREATE TRIGGER refuse BEFORE INSERT ON [Evaluations] BEGIN SELECT RAISE(ABORT, 'locked'); END");
    EXPECT_FALSE(RestoreDefaultEvaluationFactors());
    // The old row is still there, so a refused insert must also undo the removal that a restore
    // involves.
    EXPECT_EQ(EvaluationFactorNames(), QStringList({"Mine"}));
    db().Execute("DROP TRIGGER refuse");

    ASSERT_TRUE(RestoreDefaultEvaluationFactors());
    EXPECT_EQ(EvaluationFactorNames(), QStringList({"Punctuality", "Training Plan", "Employee Comments",
                                                    "Employer Signature", "Employee Signature"}));
    EXPECT_EQ(quorvtest::SessionRecordset("Evaluations")->RecordCount(), 5);
    EXPECT_EQ(FactorGuidelines("punctuality"), QString("Arrives on time."));
    // The text is present but empty, unlike the two calls below, which return no value for a null
    // text and for an unknown name.
    EXPECT_EQ(FactorGuidelines("Training Plan"), QString(""));
    EXPECT_FALSE(FactorGuidelines("Employee Comments"));
    EXPECT_FALSE(FactorGuidelines("Nothing"));

    EXPECT_TRUE(DeleteEvaluationFactor("PUNCTUALITY"));
    EXPECT_EQ(EvaluationFactorNames().first(), "Training Plan");
    EXPECT_TRUE(IsEvaluationOption("employee signature"));
    EXPECT_FALSE(IsEvaluationOption("Training Plan"));
}

TEST_F(Evaluations, NewFactorsStayAboveTheOptions) {
    // Ten items: the options are 7, 8 and 9.
    EXPECT_EQ(NewFactorPosition(8, 10), 6);
    // Position 6 is 10 - 4, the last place before the options: 8 is pulled back to it, while 6 and
    // 2 stay as they are.
    EXPECT_EQ(NewFactorPosition(6, 10), 6);
    EXPECT_EQ(NewFactorPosition(2, 10), 2);
    // A position of -1 gives the top of the list, also when the list is empty.
    EXPECT_EQ(NewFactorPosition(-1, 10), 0);
    EXPECT_EQ(NewFactorPosition(-1, 0), 0);
    EXPECT_TRUE(RestoreFactorsQuestion().endsWith("list will be permenantly deleted.\r\n\r\n"));
}

TEST_F(Evaluations, PageHasOneSectionPerStepWithEscapedNames) {
    EvaluationEntries e;
    // The steps, ratings and written texts are parallel lists: index 0 holds the name, the rating
    // 4 and the text of one section.
    e.steps = {"O'Brien <b> & Co.", "Training Plan", "Employee Comments", "Employer Signature", "Quiet"};
    e.ratings = {"4", "", "", "", ""};
    e.written = {"  Good work.\r\n\r\nKeeps <notes>.  ", "First plan.\r\n\r\nSecond plan.", "", "", ""};
    e.assistant = "Anne O'Hara";
    e.email = "anne'o@example.org";
    e.start = "1/1/26";
    e.end = "3/31/26";
    const QString html = BuildEvaluationHtml(e);

    EXPECT_TRUE(html.contains("<title>Personal Assistant Evaluation</title>"));
    EXPECT_TRUE(html.contains("<span class=subtext>Anne O'Hara<br><a href='mailto:anne&#39;o@example.org'>"
                              "anne'o@example.org</a><br>For Period<br>1/1/26 To 3/31/26</span></h1>"));
    // The attributes stand in single quotes, so an apostrophe in a name must be escaped there or
    // it would end the value early; in running text it stays plain.
    const QString name = "O&#39;Brien &lt;b&gt; &amp; Co.";
    EXPECT_TRUE(html.contains("<tr><td><a href='#" + name + "' title='" + name + "'>O'Brien &lt;b&gt; &amp; Co."
                              "</a></td></tr>"));
    // The name is capitalised before it is escaped, since the B changes case and the entities do
    // not. The written text loses its outer blanks.
    EXPECT_TRUE(html.contains("<a name='" + name + "'></a><h2>O'BRIEN &lt;B&gt; &amp; CO.</h2><p>RATING: 4</p>"
                              "<p>WRITTEN EVALUATION: Good work."));
    EXPECT_TRUE(html.contains("Keeps &lt;notes&gt;."));
    EXPECT_FALSE(html.contains("<b> &"));
    EXPECT_TRUE(html.contains("<a name='Training Plan'></a><h2>TRAINING PLAN</h2><p>First plan."));
    // Counts the ruled lines of the whole page, so a section that adds or drops one shows up here.
    EXPECT_EQ(html.count("<div class=\"writeline\">&nbsp;</div>"), 5);
    EXPECT_TRUE(html.contains("<h2>EMPLOYER SIGNATURE</h2>\r\n<p>Name:_____________________________ Date__________</p>"));
    // A step never visited.
    EXPECT_TRUE(html.contains("<h2>QUIET</h2><p>RATING: </p><p>WRITTEN EVALUATION: None.</p>"));
    EXPECT_LT(html.indexOf("<h2>TRAINING PLAN"), html.indexOf("<h2 style=\"margin-bottom:2em\">EMPLOYEE COMMENTS"));
    EXPECT_TRUE(html.endsWith("</body></html>"));

    // Without a name the e-mail link goes too, although e.email is still set.
    e.assistant.clear();
    e.steps = {"Training Plan"};
    e.written = {""};
    const QString bare = BuildEvaluationHtml(e);
    EXPECT_TRUE(bare.contains("<span class=subtext><br>For Period<br>"));
    EXPECT_TRUE(bare.contains("<h2>TRAINING PLAN</h2><p>None specified.</p>"));
}

TEST_F(Evaluations, TheShippedDefaultsEndWithTheThreeOptions) {
    // Clears the five rows from SetUp, so that the checks below see the seed rows alone.
    db().Execute("DELETE FROM [Default Evaluations]");
    ASSERT_GT(modDataSchema::InsertSeedRows(db(), "Default Evaluations"), 4);
    ASSERT_TRUE(RestoreDefaultEvaluationFactors());
    const QStringList names = EvaluationFactorNames();
    EXPECT_TRUE(names.contains("Training Plan"));
    EXPECT_EQ(names.mid(names.size() - 3),
              QStringList({"Employee Comments", "Employer Signature", "Employee Signature"}));
    for (const QString& name : names) {
        // Having a guideline and being an option must exclude each other: a shipped factor has a
        // text, an option has none.
        EXPECT_EQ(FactorGuidelines(name).has_value(), !IsEvaluationOption(name)) << name.toStdString();
        EXPECT_FALSE(name.contains('"') || name.contains('|'));
    }
}
