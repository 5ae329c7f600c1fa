/*
 * Runs the evaluation wizard against a seeded data file, from stepping and rating checks to the
 * discard question and the page written. The fixture stores the factors with their guidelines and
 * one active assistant, then ticks the factors to use in a list; a test builds the dialog after
 * that and hands it the list through LoadFactors. Steps are then walked by direct calls to
 * qvcmd_Click and SelectStep, or by real mouse and key events where focus matters. Indexes 0 to 4
 * of qvcmd are Back, Next, Finish, Open and Save As, and cmd[0] is Done. An answer for a message
 * box has to be queued before the call that asks. Expected dates rest on today being 3/10/26.
 */
#include "employees/frmevaluation.h"

#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvdt3.h"
#include "controls/qvlabel3.h"
#include "controls/qvlist3.h"
#include "controls/qvtext3.h"
#include "documents/doccommands.h"
#include "employeesfixture.h"
#include "textclick.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

// Six factors cover the kinds the wizard tells apart: rated ones, the training plan with text but
// no rating, and options with neither. Changing a name, its order or its tick here shifts the step
// numbers used by the tests.
class EvaluationWizard : public EmployeesFixture {
protected:
    void SetUp() override {
        EmployeesFixture::SetUp();
        int index = 0;
        // The texts differ on purpose: a filled one is shown as it is, the empty one of Attitude
        // shows as "None given.", and the null of Employee Comments goes with the "not an
        // evaluation factor" wording.
        for (const auto& [name, text] : {std::pair<QString, vb::Variant>{"Punctuality", "Arrives on time."},
                                         {"Attitude", ""},
                                         {"Training Plan", "Plan the next steps."},
                                         {"Employee Comments", vb::Variant::null()},
                                         {"Employer Signature", vb::Variant::null()},
                                         {"Employee Signature", vb::Variant::null()}})
            db().Execute("INSERT INTO [Evaluations] ([F1], [f2], [Index]) VALUES (?, ?, ?)", {name, text, index++});
        // Anne is active (-1) and Zed is not (0), so the wizard starts on Anne. Her address is the
        // one looked for in the page's mailto link.
        db().Execute("INSERT INTO [Assistants] ([name], [email], [active]) VALUES ('Anne', 'anne@example.org', -1), "
                     "('Zed', '', 0)");
        // The list carries names and ticks only; the guidelines a step shows come from the rows
        // above, so the names have to match them.
        factors = std::make_unique<QvListCheck3>();
        for (const char* name : {"Punctuality", "Attitude", "Training Plan", "Employee Comments", "Employer Signature",
                                 "Employee Signature"})
            factors->AddItem(name);
        // The two signatures at 4 and 5 stay unticked, which is how the tests see that an unticked
        // factor gets neither a step nor a heading on the page.
        for (int i : {0, 1, 2, 3})
            factors->setSelected(i, true);
    }
    void TearDown() override {
        // The list goes before the base fixture is torn down, the reverse of the order in SetUp.
        factors.reset();
        EmployeesFixture::TearDown();
    }
    // Reads the step list from top to bottom. The position of an entry is the number that
    // SelectStep takes and CurrentStep returns.
    static QStringList Steps(const frmEvaluation& w) {
        QStringList steps;
        for (int i = 0; i < w.qvlst->ListCount(); ++i)
            steps << w.qvlst->List(i);
        return steps;
    }
    std::unique_ptr<QvListCheck3> factors;
};

TEST_F(EvaluationWizard, StepsKeepTheirEntries) {
    frmEvaluation wizard;
    EXPECT_EQ(wizard.qvcbol[0]->List(wizard.qvcbol[0]->ListIndex()), "Anne");
    // Counted from 3/10/26, the quarter before runs from 10/1/2025 to 12/31/2025, the period in
    // the boxes and captions below.
    EXPECT_EQ(wizard.qvcbol[1]->List(wizard.qvcbol[1]->ListIndex()), "Last Quarter");
    EXPECT_EQ(wizard.qvdt[0]->Value().toDate(), vb::DateSerial(2025, 10, 1));
    EXPECT_EQ(wizard.qvlbl[9]->Caption(), "Evaluation Of Anne\r\n3/10/26\r\nFor Period\r\n10/1/2025 to 12/31/2025");

    wizard.LoadFactors(*factors);
    // The four ticked factors go between a fixed first and a fixed last step: 0 is the period, 1
    // to 4 the factors, 5 the report.
    EXPECT_EQ(Steps(wizard), QStringList({"Assist. & Eval. Period", "Punctuality", "Attitude", "Training Plan",
                                          "Employee Comments", "Generate Report"}));
    EXPECT_FALSE(wizard.qvcmd[0]->isEnabled());
    EXPECT_TRUE(wizard.qvcmd[1]->isEnabled());

    wizard.qvcmd_Click(1);
    EXPECT_EQ(wizard.qvlbl[4]->Caption(), "Evaluate Anne's Punctuality for period 10/1/2025 to 12/31/2025");
    EXPECT_EQ(wizard.qvtxtm[0]->Text(), "Arrives on time.");
    wizard.qvtxt->setText("4");
    wizard.qvtxtm[1]->setText("Always early.");
    // Next must store the 4 and the text under step 1 before it shows step 2, because the steps
    // share the same boxes. Attitude then starts with an empty rating.
    wizard.qvcmd_Click(1);
    EXPECT_EQ(wizard.qvtxtm[0]->Text(), "None given.");
    EXPECT_EQ(wizard.qvtxt->Text(), "");
    // Leaving to step 0 and returning makes the boxes load again, so the values checked are the
    // kept ones and not leftovers on screen.
    wizard.SelectStep(0);
    wizard.SelectStep(1);
    EXPECT_EQ(wizard.qvtxt->Text(), "4");
    EXPECT_EQ(wizard.qvtxtm[1]->Text(), "Always early.");

    // Training Plan takes written text but no rating, so the rating box and its label are off and
    // the prompt changes.
    wizard.SelectStep(3);
    EXPECT_FALSE(wizard.qvtxt->isEnabled());
    EXPECT_FALSE(wizard.qvlbl[6]->isEnabled());
    EXPECT_EQ(wizard.qvlbl[7]->Caption(), "&Write the training plan:");
    // An option only gets included or not, so its written box is off as well.
    wizard.SelectStep(4);
    EXPECT_EQ(wizard.qvtxtm[0]->Text(), "This is not an evaluation factor.");
    EXPECT_EQ(wizard.qvlbl[4]->Caption(), "Employee Comments will be included in the evaluation.");
    EXPECT_FALSE(wizard.qvtxtm[1]->InnerBox()->isEnabled());

    wizard.SelectStep(2);
    wizard.qvtxtm[1]->setText("Cheerful.");
    wizard.qvcmd_Click(2); // Finish keeps what it leaves
    // Finish jumps from step 2 straight to the report at 5, passing over 3 and 4. From there only
    // Back is left enabled.
    EXPECT_EQ(wizard.CurrentStep(), 5);
    EXPECT_FALSE(wizard.qvcmd[1]->isEnabled());
    EXPECT_FALSE(wizard.qvcmd[2]->isEnabled());
    EXPECT_TRUE(wizard.qvcmd[0]->isEnabled());
    // Written and Ratings are indexed by step number, so Attitude is 2 and Punctuality is 1.
    EXPECT_EQ(wizard.Written[2], "Cheerful.");

    msgBoxes.answer(vb::vbCancel);
    wizard.cmd_Click(0);
    EXPECT_TRUE(msgBoxes.last().prompt.startsWith("Confirm discard evaluation."));
    // After Cancel the rating entered on step 1 is still held.
    EXPECT_EQ(wizard.Ratings[1], "4");
}

TEST_F(EvaluationWizard, RatingBoxTakesDigitsAndClearsOnDelete) {
    frmEvaluation wizard;
    wizard.LoadFactors(*factors);
    wizard.show();
    wizard.SelectStep(1);
    wizard.qvtxt->InnerBox()->setFocus();
    // The keys arrive one at a time: 4 is taken, a is refused with a beep, then the point and 5
    // are taken, giving 4.5.
    QTest::keyClicks(wizard.qvtxt->InnerBox(), "4a.5");
    EXPECT_EQ(wizard.qvtxt->Text(), "4.5");
    EXPECT_GE(beeps, 1);
    // One Backspace empties the whole box; it does not just remove the 5.
    QTest::keyClick(wizard.qvtxt->InnerBox(), Qt::Key_Backspace);
    EXPECT_EQ(wizard.qvtxt->Text(), "");
}

// Esc, from any control of the wizard, and its close box drop what was typed,
// so they ask Done's question first, each time: Cancel keeps the wizard as it
// was (the step, the entries, the focus), OK closes it and nothing is filed.
// With nothing typed they ask as Done asks. No beep, and the key reaches no box.
TEST_F(EvaluationWizard, EscAndTheCloseBoxAskBeforeDroppingTheEntries) {
    // Compared as a whole, so the padding spaces and line breaks must match the prompt exactly.
    const QString question = "Confirm discard evaluation.\r\n\r\nWarning! If you continue, the current written   "
                             "\r\nevaluation will be permenantly discarded.\r\n\r\nContinue and discard the current"
                             "\r\nevaluation?\r\n\r\n";
    enum From { Rating, Written, Done, CloseBox };
    const struct {
        const char* name;
        From from;
    } ways[] = {{"Esc in the rating box", Rating},
                {"Esc in the written evaluation", Written},
                {"Esc on Done", Done},
                {"the close box", CloseBox}};
    const QString documents = dataFolder() + "/Employee Documents";
    // Two states times four ways gives eight passes, each with a wizard of its own.
    for (const bool typed : {true, false})
        for (const auto& way : ways) {
            SCOPED_TRACE(std::string(way.name) + (typed ? ", entries typed" : ", nothing typed"));
            // The message record outlives a pass, so it is emptied here for the counts of 1, 2 and
            // 3 below to hold.
            msgBoxes.clear();
            frmEvaluation wizard;
            wizard.LoadFactors(*factors);
            wizard.show();
            // Qt reports a focus widget only within the active window, and both the Esc key and
            // the focus checks go through it.
            QApplication::setActiveWindow(&wizard);
            QTest::mouseClick(wizard.qvcmd[1], Qt::LeftButton, {}, wizard.qvcmd[1]->rect().center());
            ASSERT_EQ(wizard.CurrentStep(), 1);
            QWidget* rating = wizard.qvtxt->InnerBox();
            QWidget* written = wizard.qvtxtm[1]->InnerBox();
            if (typed) {
                QTest::mouseClick(rating, Qt::LeftButton, {}, QPoint(4, 4));
                QTest::keyClicks(rating, "4");
                auto* area = qobject_cast<QAbstractScrollArea*>(written);
                // A scroll area takes its mouse events on the viewport, so the click is sent there
                // when the inner box is one.
                QTest::mouseClick(area ? area->viewport() : written, Qt::LeftButton, {}, QPoint(4, 4));
                QTest::keyClicks(written, "Kind");
                ASSERT_EQ(wizard.qvtxt->Text(), "4");
                ASSERT_EQ(wizard.qvtxtm[1]->Text(), "Kind");
            }
            // The close box has no control to start from, so that case borrows Done's focus, which
            // must also survive Cancel.
            QWidget* focus = way.from == Rating    ? rating
                             : way.from == Written ? written
                                                   : static_cast<QWidget*>(wizard.cmd[0]);
            focus->setFocus(Qt::TabFocusReason);
            // Esc goes to whatever holds the focus, as a real key would, not to a widget picked by
            // the test.
            const auto closeIt = [&] {
                if (way.from == CloseBox)
                    wizard.close();
                else
                    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Escape);
                QApplication::processEvents();
            };
            // Cancel, twice: each time asked, each time the wizard as it was.
            for (int time = 1; time <= 2; ++time) {
                msgBoxes.answer(vb::vbCancel);
                closeIt();
                // The count equals the attempt number, so each attempt asks exactly once and the
                // second is not let through silently.
                ASSERT_EQ(msgBoxes.size(), size_t(time));
                EXPECT_EQ(msgBoxes.last().prompt, question);
                EXPECT_EQ(msgBoxes.last().buttons, vb::vbOKCancel | vb::vbQuestion);
                EXPECT_TRUE(wizard.isVisible());
                EXPECT_EQ(wizard.CurrentStep(), 1);
                EXPECT_EQ(wizard.qvtxt->Text(), typed ? "4" : "");
                EXPECT_EQ(wizard.qvtxtm[1]->Text(), typed ? "Kind" : "");
                EXPECT_EQ(QApplication::focusWidget(), focus);
            }
            // The next command after Cancel: Next still moves on and back keeps the entries.
            QTest::mouseClick(wizard.qvcmd[1], Qt::LeftButton, {}, wizard.qvcmd[1]->rect().center());
            EXPECT_EQ(wizard.CurrentStep(), 2);
            // Next stored the step 1 entries on leaving and Back loads them again, which shows
            // that a cancelled close left the wizard working.
            QTest::mouseClick(wizard.qvcmd[0], Qt::LeftButton, {}, wizard.qvcmd[0]->rect().center());
            EXPECT_EQ(wizard.qvtxtm[1]->Text(), typed ? "Kind" : "");
            // The clicks on Next and Back can move the focus, so it is set again before the last
            // attempt.
            focus->setFocus(Qt::TabFocusReason);
            msgBoxes.answer(vb::vbOK);
            closeIt();
            // Two cancelled questions and the one answered OK.
            ASSERT_EQ(msgBoxes.size(), 3u);
            EXPECT_EQ(msgBoxes.last().prompt, question);
            EXPECT_FALSE(wizard.isVisible());
            EXPECT_EQ(wizard.result(), QDialog::Rejected);
            EXPECT_EQ(beeps, 0);
            EXPECT_TRUE(QDir(documents).entryList(QDir::Files).isEmpty()) << "a document was filed";
        }
}

// Alt and a label's letter typed in the written evaluation moves the focus to
// that label's box and writes nothing: the step keeps only what was typed.
TEST_F(EvaluationWizard, ALabelsAccessKeyInTheWrittenEvaluationMovesOnAndWritesNothing) {
    frmEvaluation wizard;
    wizard.LoadFactors(*factors);
    wizard.show();
    QApplication::setActiveWindow(&wizard);
    wizard.SelectStep(1);
    QApplication::processEvents();
    QWidget* written = wizard.qvtxtm[1]->InnerBox();
    // The click near the corner can put the caret ahead of earlier text, so Ctrl+End moves it to
    // the end; otherwise " work" could land before "Good". The lambda returns nothing because
    // ASSERT_EQ needs a void function, and a failure there leaves only the lambda.
    const auto typeIn = [&](const char* text) {
        auto* area = qobject_cast<QAbstractScrollArea*>(written);
        QTest::mouseClick(area ? area->viewport() : written, Qt::LeftButton, {}, QPoint(4, 4));
        ASSERT_EQ(QApplication::focusWidget(), written);
        QTest::keyClick(written, Qt::Key_End, Qt::ControlModifier);
        QTest::keyClicks(written, text);
    };
    typeIn("Good");
    QTest::keyClick(written, 'r', Qt::AltModifier);
    // The focus sits on the inner box of the control, so the check is for an ancestor and not for
    // the control itself.
    EXPECT_TRUE(wizard.qvtxt->isAncestorOf(QApplication::focusWidget()));
    typeIn(" work");
    QTest::keyClick(written, 'g', Qt::AltModifier);
    EXPECT_TRUE(wizard.qvtxtm[0]->isAncestorOf(QApplication::focusWidget()));
    EXPECT_EQ(wizard.qvtxtm[1]->Text(), "Good work");
    // The r pressed with Alt must not reach the rating box it moves to.
    EXPECT_EQ(wizard.qvtxt->Text(), "");
    // Plain letters still write; the next step and back keep the text.
    typeIn("!");
    wizard.SelectStep(2);
    wizard.SelectStep(1);
    EXPECT_EQ(wizard.qvtxtm[1]->Text(), "Good work!");
    EXPECT_EQ(wizard.Written[1], "Good work!");
}

TEST_F(EvaluationWizard, OpenWritesTheEvaluationPage) {
    frmEvaluation wizard;
    wizard.LoadFactors(*factors);
    wizard.SelectStep(1);
    wizard.qvtxt->setText("5");
    // Finish stores the 5 typed on step 1 before Open writes the page.
    wizard.qvcmd_Click(2);
    wizard.qvcmd_Click(3);
    const QString path = dataFolder() + "/Employee Documents/Evaluation.htm";
    const QString page = quorvtest::ReadFile(path);
    EXPECT_TRUE(page.contains("<h2>PUNCTUALITY</h2><p>RATING: 5</p>"));
    EXPECT_TRUE(page.contains("<a href='mailto:anne@example.org'>anne@example.org</a>"));
    // Attitude was never visited: its rating stays blank and the missing text is written as
    // "None."
    EXPECT_TRUE(page.contains("<h2>ATTITUDE</h2><p>RATING: </p><p>WRITTEN EVALUATION: None.</p>"));
    EXPECT_FALSE(page.contains("EMPLOYER SIGNATURE")); // not ticked
    wizard.qvcmd_Click(3);
    // Opening twice gives the same page at the same path, with nothing appended.
    EXPECT_EQ(quorvtest::ReadFile(path), page);
}

// The period typed as a person types it: a click on a part of each box, the
// date typed, Tab; the steps walked and Open clicked. The period is the one of
// the steps and of the page written. A day the month lacks is refused with the
// box put back.
TEST_F(EvaluationWizard, ThePeriodTypedIsThePeriodOfThePage) {
    frmEvaluation wizard;
    wizard.LoadFactors(*factors);
    wizard.show();
    QApplication::setActiveWindow(&wizard);
    QApplication::processEvents();
    ASSERT_TRUE(wizard.qvdt[0]->isVisible());
    msgBoxes.clear();
    // The two-digit year is read as 2026, as the caption and the page confirm.
    EXPECT_TRUE(quorvtest::TypeIntoDateBox(wizard.qvdt[0], 1, "1/1/26"));
    EXPECT_TRUE(quorvtest::TypeIntoDateBox(wizard.qvdt[1], 2, "2/28/2026"));
    EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join(" | ").toStdString();
    // Only the day part is typed over. 2/29/2026 does not exist, so one message appears and the
    // box returns to 2/28/2026.
    EXPECT_TRUE(quorvtest::TypeIntoDateBox(wizard.qvdt[1], 1, "29"));
    ASSERT_EQ(msgBoxes.size(), 1u) << msgBoxes.prompts().join(" | ").toStdString();
    EXPECT_TRUE(msgBoxes.shown("Invalid date."));
    EXPECT_EQ(wizard.qvdt[1]->Picker()->date(), QDate(2026, 2, 28)) << "the box is put back";
    EXPECT_TRUE(wizard.qvlbl[9]->Caption().endsWith("For Period\r\n1/1/2026 to 2/28/2026"))
        << wizard.qvlbl[9]->Caption().toStdString();
    const auto click = [](QWidget* b) {
        QTest::mouseClick(b, Qt::LeftButton, {}, b->rect().center());
        QApplication::processEvents();
    };
    click(wizard.qvcmd[1]);  // Next
    EXPECT_EQ(wizard.qvlbl[4]->Caption(), "Evaluate Anne's Punctuality for period 1/1/2026 to 2/28/2026");
    click(wizard.qvcmd[2]);  // Finish
    click(wizard.qvcmd[3]);  // Open
    const QString page = quorvtest::ReadFile(dataFolder() + "/Employee Documents/Evaluation.htm");
    // The page has its own form of the caption: a br tag for the line break and "To" with a
    // capital.
    EXPECT_TRUE(page.contains("For Period<br>1/1/2026 To 2/28/2026")) << page.toStdString();
}

TEST_F(EvaluationWizard, SaveAsFilesThePageAndRepeatsTheCallersSearch) {
    int searches = 0;
    // The second argument is the caller's search, which the wizard runs once the page is filed;
    // the counter shows it ran once.
    frmEvaluation wizard(nullptr, [&] { ++searches; });
    wizard.LoadFactors(*factors);
    QString proposed;
    // Stands in for the file dialog and accepts the proposed folder and name. It holds a reference
    // to a local variable, so it must be removed before the test ends.
    modFileIO::SetFilePathAsker([&](const modFileIO::FilePathRequest& request) {
        proposed = request.proposedName;
        return modFileIO::FilePathAnswer{"OK", request.currentFolder, request.proposedName, false};
    });
    wizard.qvcmd_Click(4);
    modFileIO::SetFilePathAsker({});
    // The slashes of 3/10/26 become spaces, since a file name cannot hold them; the .htm ending is
    // added on saving.
    EXPECT_EQ(proposed, "Anne Evaluation 3 10 26");
    const QString page = quorvtest::ReadFile(dataFolder() + "/Employee Documents/Anne Evaluation 3 10 26.htm");
    EXPECT_TRUE(page.contains("<title>Personal Assistant Evaluation</title>"));
    // The document kind is looked for in each quoting style, so the test does not depend on how
    // the tag is written.
    EXPECT_TRUE(page.contains("\"ev\"") || page.contains("=ev") || page.contains("'ev'"));
    EXPECT_EQ(searches, 1);

    // Cancelled: nothing more is written.
    wizard.qvcmd_Click(4);
    EXPECT_EQ(QDir(dataFolder() + "/Employee Documents").entryList({"*.htm"}, QDir::Files).size(), 1);
}

TEST_F(EvaluationWizard, ARatingOutsideTheScaleIsRefusedOnTheStepItWasTypedOn) {
    frmEvaluation wizard;
    wizard.LoadFactors(*factors);
    wizard.show();
    QApplication::setActiveWindow(&wizard);
    wizard.SelectStep(1);
    // Next, Back, Finish and the step list: each is refused with the rating out of scale
    // (a negative one can only be pasted).
    const QList<std::pair<QString, std::function<void()>>> leaves = {
        {"7", [&] { wizard.qvcmd_Click(1); }},
        {"0", [&] { wizard.qvcmd_Click(0); }},
        {"5.5", [&] { wizard.qvcmd_Click(2); }},
        {"-1", [&] { wizard.qvlst->setListIndex(3); }},
    };
    for (const auto& [rating, leave] : leaves) {
        SCOPED_TRACE(rating.toStdString());
        // Setting the text directly passes by the key filter, so even "-1" gets into the box.
        wizard.qvtxt->setText(rating);
        msgBoxes.clear();
        leave();
        ASSERT_EQ(msgBoxes.size(), 1u);
        EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Invalid numeric rating", Qt::CaseInsensitive))
            << msgBoxes[0].prompt.toStdString();
        EXPECT_EQ(wizard.CurrentStep(), 1);
        // The step list has already moved to 3 in the last case, so a refusal has to put its
        // selection back as well as keep the step.
        EXPECT_EQ(wizard.qvlst->ListIndex(), 1);
        EXPECT_EQ(wizard.qvtxt->Text(), rating);
    }
    // Within the scale, halves, and no rating at all pass.
    for (const QString rating : {"1", "2.5", "5", ""}) {
        // The pass before ended on step 2, so the wizard is brought back to step 1 first.
        wizard.SelectStep(1);
        wizard.qvtxt->setText(rating);
        msgBoxes.clear();
        wizard.qvcmd_Click(1);
        EXPECT_TRUE(msgBoxes.empty()) << rating.toStdString();
        EXPECT_EQ(wizard.CurrentStep(), 2) << rating.toStdString();
    }
    wizard.SelectStep(1);
    wizard.qvtxt->setText("4");
    wizard.qvcmd_Click(2);
    wizard.qvcmd_Click(3);
    EXPECT_TRUE(quorvtest::ReadFile(dataFolder() + "/Employee Documents/Evaluation.htm")
                    .contains("<h2>PUNCTUALITY</h2><p>RATING: 4</p>"));
}
