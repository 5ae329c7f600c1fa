// The Federal Tax Editor with real widgets on a real data file and federal tax file.
#include "controls/qvchoice.h"
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "payrolldialogfixture.h"
#include "model/payroll/federaltaxes.h"
#include "payroll/frmfederaltaxes.h"
#include "core/unreadtext.h"
#include "platform/ui/modal.h"
#include "controls/qvdt3.h"
#include "textclick.h"
#include <QPushButton>
#include <QApplication>
#include <QDateTimeEdit>
#include <QDir>
#include <QFile>
#include "controls/qvtext3.h"
#include <QLineEdit>
#include <QTabBar>
#include <QTest>

namespace {

// Each test builds the real editor, which loads the tax file in its constructor, so box texts can
// be checked before it is shown. Run then shows it and plays the user. What the test compares
// afterwards is the editor's Response, the recorded message boxes and the text of the saved file.
// Answers to message boxes have to be queued before the click that raises them, because the click
// does not return until they are answered. Box numbers encode table cells: 100 + 10 * row + column
// for the FIT table, 200 + 10 * row + column for the EIC table, both counted from 0.
class FederalTaxEditor : public PayrollDialogFixture {
protected:
    // Every field ends with a backquote, the last one too, so the split gives one empty string
    // more than there are fields.
    QStringList FileFields() { return ReadFile(modProbDomainFinancial::FederalTaxFilePath()).split('`'); }
    // Shows the editor, lets the test act on it, then closes it if still open.
    void Run(frmFederalTaxes& dlg, std::function<void()> act) {
        // The handler has to be in place before ShowModal, which does not return until the editor
        // closes. The act therefore runs inside that call, and checks of the finished result
        // belong after Run.
        onModal([&, act](QDialog*) {
            act();
            return QDialog::Rejected;
        });
        vb::ShowModal(&dlg);
    }
};

} // namespace

// Covers the whole round trip: template to boxes, boxes to file, file to boxes, and a second save
// that must not drift from the first.
TEST_F(FederalTaxEditor, LoadsTheTemplateAndSavesInItsOwnForms) {
    QString savedText;
    {
        frmFederalTaxes dlg;
        // Nothing has been shown yet; these texts come from the constructor alone. Box 110 is row
        // 1, column 0 of the FIT table and box 112 is the percent in the same row.
        EXPECT_EQ(dlg.qvtxt[1006]->Text(), "$4,200.00");
        EXPECT_EQ(dlg.qvtxt[30]->Text(), "$132,900.00");
        EXPECT_EQ(dlg.qvtxt[3000]->Text(), "6.2000%");
        EXPECT_EQ(dlg.qvtxt[3004]->Text(), "6.0000%");
        EXPECT_EQ(dlg.qvtxt[110]->Text(), "$3,800.00");
        EXPECT_EQ(dlg.qvtxt[112]->Text(), "10.0000%");
        EXPECT_EQ(dlg.qvtxt[201]->Text(), "0.0000%");
        EXPECT_TRUE(dlg.qvopt[0]->Value());
        EXPECT_FALSE(dlg.qvtxt[202]->isEnabled());
        msgBoxes.answer(vb::vbYes);
        Run(dlg, [&] { dlg.cmd[0]->click(); });
        EXPECT_EQ(dlg.Response, "OK");
        ASSERT_EQ(msgBoxes.size(), 1u) << msgBoxes.prompts().join("\n").toStdString();
        EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Confirm update federal tax\r\nfigures."));
    }
    const QStringList f = FileFields();
    // 23 fields, 0 to 22, and the empty string after the closing backquote.
    ASSERT_EQ(f.size(), 24);
    EXPECT_EQ(f[0], "2019");
    EXPECT_EQ(f[1], "4200");
    EXPECT_EQ(f[3], "0.062");
    // A sum, not a typed box: 0.062 + 0.062 from fields 3 and 4.
    EXPECT_EQ(f[5], "0.124");
    EXPECT_EQ(f[9], "999999999");
    EXPECT_EQ(f[13], "7000");
    EXPECT_TRUE(f[17].startsWith("0|0|0|3800|0|10|")) << f[17].toStdString();
    // Each cell ends with a bar, so 30 bars are ten FIT rows of three cells; the 18 of field 20
    // are six EIC rows of three.
    EXPECT_EQ(f[18].count('|'), 30);
    EXPECT_EQ(f[20].count('|'), 18);

    // Reloaded: the same figures; a second save writes the same text.
    savedText = ReadFile(modProbDomainFinancial::FederalTaxFilePath());
    frmFederalTaxes again;
    EXPECT_EQ(again.qvtxt[1006]->Text(), "$4,200.00");
    EXPECT_EQ(again.qvtxt[3001]->Text(), "6.2000%");
    EXPECT_EQ(again.qvtxt[120]->Text(), "$13,500.00");
    msgBoxes.answer(vb::vbYes);
    Run(again, [&] { again.cmd[0]->click(); });
    EXPECT_EQ(ReadFile(modProbDomainFinancial::FederalTaxFilePath()), savedText);
}

// The tax year typed as a person types it: a click on the box, the year typed,
// Tab; OK clicked and confirmed. The file holds the year typed. Two digits are
// no year in a box of years alone: refused, the box put back.
TEST_F(FederalTaxEditor, TheTaxYearTypedIsTheYearSaved) {
    frmFederalTaxes dlg;
    Run(dlg, [&] {
        dlg.activateWindow();
        ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
        ASSERT_TRUE(dlg.qvdt[0]->isVisible());
        EXPECT_TRUE(quorvtest::TypeIntoDateBox(dlg.qvdt[0], 0, "2021"));
        EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join(" | ").toStdString();
        EXPECT_TRUE(quorvtest::TypeIntoDateBox(dlg.qvdt[0], 0, "21"));
        ASSERT_EQ(msgBoxes.size(), 1u) << msgBoxes.prompts().join(" | ").toStdString();
        EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Invalid year.")) << msgBoxes[0].prompt.toStdString();
        EXPECT_EQ(dlg.qvdt[0]->Picker()->date().year(), 2021) << "the box is put back";
        // Drops the refused year's message, so that the count after Run sees the save question
        // alone.
        msgBoxes.clear();
        msgBoxes.answer(vb::vbYes);
        QTest::mouseClick(dlg.cmd[0], Qt::LeftButton, {}, dlg.cmd[0]->rect().center());
        QApplication::processEvents();
    });
    EXPECT_EQ(dlg.Response, "OK") << msgBoxes.prompts().join(" | ").toStdString();
    ASSERT_EQ(msgBoxes.size(), 1u) << msgBoxes.prompts().join(" | ").toStdString();
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Confirm update federal tax\r\nfigures."));
    EXPECT_EQ(FileFields().value(0), "2021");
    // Opened again: the year saved.
    frmFederalTaxes again;
    EXPECT_EQ(again.qvdt[0]->Picker()->date().year(), 2021);
}

// The file text the editor writes, field by field: amounts and table cells as plain
// numbers whatever the boxes show, rates as the standard text of the double quotient
// (differences in double precision, 15 significant digits).
TEST_F(FederalTaxEditor, WritesEveryFieldInItsExactFormAndReadsItBack) {
    // Rows of threshold, tax up to it and percent above it. The row 13500|970|12 follows from the
    // one before: (13500 - 3800) * 10% = 970. Percents stand here as 10 or 12, while the rates in
    // fields 3 to 8 are fractions such as 0.062.
    const QString fitSingle = "0|0|0|3800|0|10|13500|970|12|43275|4543|22|88000|14382.5|24|"
                              "164525|32748.5|32|207900|46628.5|35|514100|153798.5|37|0|0|0|0|0|0|";
    const QString fitMarried = "0|0|0|11800|0|10|31200|1940|12|90750|9086|22|180200|28765|24|"
                               "333250|65497|32|420000|93257|35|624150|164709.5|37|0|0|0|0|0|0|";
    const QString eicZero = QString("0|0|0|").repeated(6);
    // The cells typed in the loop below: rows 0 to 2 of the EIC table. Cells left alone, such as
    // the percent of row 0, stay 0, and the last three rows are empty.
    const QString eicSingle = "0|20|0|5200|1040|0|10400|1040|10|" + QString("0|0|0|").repeated(3);
    // Fields 5, 8 and 16 are computed. In the second case 0.00001 + 0.0145 gives 0.01451, and
    // 0.062 - 0.054 gives 0.00799999999999999, not 0.008, because the double difference falls just
    // short and is cut to 15 digits.
    struct Case {
        const char* what;
        std::map<int, QString> boxes; // typed as the user leaves them
        QString fields0to16;
    } cases[] = {
        {"template as loaded",
         {},
         "2019`4200`132900`0.062`0.062`0.124`0.0145`0.0145`0.029`999999999`0`0`0`"
         "7000`0.06`0.054`0.00599999999999999`"},
        {"FUTA 6.2 less 5.4 and a tiny rate",
         {{3004, "6.2000%"}, {3005, "5.4000%"}, {3003, "0.0010%"}, {34, "$200,000.50"}, {39, "$1,234.50"}},
         "2019`4200`132900`0.062`0.062`0.124`1E-05`0.0145`0.01451`200000.5`1234.5`0`0`"
         "7000`0.062`0.054`0.00799999999999999`"},
    };
    for (const auto& c : cases) {
        // Each case starts from the template again; otherwise the second would load the figures
        // the first one saved.
        InstallTemplate();
        QString saved;
        {
            frmFederalTaxes dlg;
            Run(dlg, [&] {
                for (const auto& [box, text] : c.boxes)
                    dlg.qvtxt[box]->setText(text);
                // The EIC boxes hold one filing status at a time. The list is left where it opens,
                // so the rows typed here land in field 20 only, and fields 21 and 22 stay zero.
                dlg.SelectTab(5);
                dlg.qvtxt[200]->setText("$0.00");
                dlg.qvtxt[201]->setText("20.0000%");
                dlg.qvtxt[210]->setText("$5,200.00");
                dlg.qvtxt[211]->setText("$1,040.00");
                dlg.qvtxt[220]->setText("$10,400.00");
                dlg.qvtxt[221]->setText("$1,040.00");
                dlg.qvtxt[222]->setText("10.0000%");
                msgBoxes.answer(vb::vbYes);
                dlg.cmd[0]->click();
            });
            ASSERT_EQ(dlg.Response, "OK") << c.what << msgBoxes.prompts().join("\n").toStdString();
            saved = ReadFile(modProbDomainFinancial::FederalTaxFilePath());
            // The single table is expected twice, as field 17 and again as field 19, with the
            // married table between them.
            EXPECT_EQ(saved, c.fields0to16 + fitSingle + "`" + fitMarried + "`" + fitSingle + "`" + eicSingle + "`" +
                                 eicZero + "`" + eicZero + "`")
                << c.what;
        }
        // The engine reads every field back, the exponent form included.
        clsFederalTaxes figures;
        EXPECT_TRUE(figures.InitFedTaxesFromFile(modProbDomainFinancial::FederalTaxFilePath())) << c.what;
        EXPECT_EQ(figures.FederalTaxYear, "2019");
        // Reopened and saved unchanged, the editor writes the same text again.
        frmFederalTaxes again;
        // The boxes must return to the display form: the 1E-05 in the file has to read 0.0010%
        // again, not 0.0000%.
        for (const auto& [box, text] : c.boxes)
            EXPECT_EQ(again.qvtxt[box]->Text(), text) << c.what << " box " << box;
        msgBoxes.answer(vb::vbYes);
        Run(again, [&] { again.cmd[0]->click(); });
        EXPECT_EQ(ReadFile(modProbDomainFinancial::FederalTaxFilePath()), saved) << c.what;
    }
}

// One irregular value per case, answered No. The question must name the right figure, the save
// must stop there, and the editor must stay open on the tab that holds the value.
TEST_F(FederalTaxEditor, EveryCheckAsksAndNoGoesBackToTheBox) {
    struct Case {
        int box;
        QString value, middle;
        int tab;
        // Whether the first line of the prompt ends in two spaces instead of three before its line
        // break; only the FUTA rate message does.
        bool narrow;
    } cases[] = {
        {1006, "$999.99", "in the annual exemption amount.", 1, false},
        {30, "$10.00", "in the Social Security Wage Base.", 3, false},
        {3003, "20.0001%", "in a FICA tax rate.", 3, false},
        {33, "$0.00", "in the FUTA Wage Base.", 4, false},
        {3005, "25.0000%", "in a FUTA tax rate.", 4, true},
        {39, "$500.00", "in an EIC figure.", 5, false},
        {120, "$3,000.00", "in column one of the FIT table for \r\nsingle filers.", 2, false},
        {210, "$10.00", "in column one of the EIC table for\r\nsingle filers.", 5, false},
    };
    for (const auto& c : cases) {
        msgBoxes.clear();
        frmFederalTaxes dlg;
        Run(dlg, [&] {
            dlg.qvtxt[c.box]->setText(c.value);
            // $10.00 in row 1 is regular by itself, since row 0 is zero. Row 2 has to be set
            // lower, to $5.00, before the column falls.
            if (c.box == 210)
                dlg.qvtxt[220]->setText("$5.00");
            msgBoxes.answer(vb::vbNo);
            dlg.cmd[0]->click();
            EXPECT_TRUE(dlg.isVisible());
            EXPECT_EQ(dlg.ShownTab(), c.tab) << c.middle.toStdString();
        });
        // Exactly one box: after No to the irregular value the save question must not follow.
        ASSERT_EQ(msgBoxes.size(), 1u) << c.middle.toStdString();
        const QString opening = c.narrow ? "The program detected a probable error  \r\n"
                                         : "The program detected a probable error   \r\n";
        EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Irregular value detected.\r\n\r\n" + opening + c.middle))
            << msgBoxes[0].prompt.toStdString();
        EXPECT_TRUE(dlg.Response.isEmpty());
    }
    // At the bound: no question, only the save question.
    msgBoxes.clear();
    frmFederalTaxes dlg;
    Run(dlg, [&] {
        // The limits themselves are allowed: $1,000.00 passes where $999.99 was questioned, and
        // 20.0000% where 20.0001% was.
        dlg.qvtxt[1006]->setText("$1,000.00");
        dlg.qvtxt[3000]->setText("20.0000%");
        dlg.qvtxt[39]->setText("$0.00");
        msgBoxes.answer(vb::vbNo);
        dlg.cmd[0]->click();
    });
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Confirm update"));
}

TEST_F(FederalTaxEditor, MarriedTableIrregularityLeavesTheListOnIt) {
    frmFederalTaxes dlg;
    Run(dlg, [&] {
        // Index 1 is the married table. Changing the list swaps the table in the boxes and keeps
        // what was typed in the one left behind.
        dlg.qvcbol[100]->setListIndex(1);
        dlg.qvtxt[121]->setText("$1.00"); // column two, row 3 below row 2... row 2 is 0: regular
        dlg.qvtxt[131]->setText("$0.50"); // row 4 below row 3: irregular
        // Goes back to the single table before OK, so the irregular cell is out of sight. The
        // check has to cover the hidden table as well and bring the list back to it.
        dlg.qvcbol[100]->setListIndex(0);
        msgBoxes.answer(vb::vbNo);
        dlg.cmd[0]->click();
        EXPECT_EQ(dlg.qvcbol[100]->ListIndex(), 1);
        EXPECT_TRUE(dlg.qvtxt[131]->Text().contains("0.50"));
    });
    ASSERT_EQ(msgBoxes.size(), 1u);
    EXPECT_TRUE(msgBoxes[0].prompt.contains("in column two of the FIT table for \r\nmarried filers.\r\n\r\n"
                                            "Do you want to save the table anyway?"));
}

// Button 0 copies the table in the boxes and button 1 pastes over it. The copy belongs to its kind
// of table, FIT or EIC, and the buttons are hidden on a tab without one.
TEST_F(FederalTaxEditor, CopyAndPasteTablesBetweenFilingStatuses) {
    frmFederalTaxes dlg;
    Run(dlg, [&] {
        dlg.SelectTab(2);
        EXPECT_TRUE(dlg.qvcmd[1]->isVisible());
        dlg.qvcmd[1]->ButtonClick();
        ASSERT_EQ(msgBoxes.size(), 1u);
        EXPECT_EQ(msgBoxes[0].prompt, "No data on clipboard.   \r\n\r\n");
        // Marks the single table with a value the template lacks, so that the paste can be told
        // from the template's own figures.
        dlg.qvtxt[100]->setText("$5.00");
        dlg.qvcmd[0]->ButtonClick();
        dlg.qvcbol[100]->setListIndex(1);
        // The married table is still its own before the paste; the check after it expects 3,800
        // from the copied table.
        EXPECT_EQ(dlg.qvtxt[110]->Text(), "$11,800.00");
        msgBoxes.answer(vb::vbYes);
        dlg.qvcmd[1]->ButtonClick();
        EXPECT_EQ(dlg.qvtxt[100]->Text(), "$5.00");
        EXPECT_EQ(dlg.qvtxt[110]->Text(), "$3,800.00");
        dlg.SelectTab(5);
        dlg.qvcmd[1]->ButtonClick(); // a FIT copy is no EIC copy
        EXPECT_EQ(msgBoxes.last().prompt, "No data on clipboard.   \r\n\r\n");
        dlg.SelectTab(1);
        EXPECT_FALSE(dlg.qvcmd[0]->isVisible());
        msgBoxes.answer({vb::vbYes});
        dlg.cmd[0]->click();
    });
    EXPECT_EQ(dlg.Response, "OK");
    const QStringList f = FileFields();
    // Both tables begin with 5 now: the pasted copy in field 18 and the edited source in field 17.
    EXPECT_TRUE(f[18].startsWith("5|0|0|3800|")) << f[18].toStdString();
    EXPECT_TRUE(f[17].startsWith("5|"));
}

// The EIC choice is stored in the database and the figures in a file. When the file cannot be
// written, the changed choice must not be stored either, and the editor stays open without a
// Response.
TEST_F(FederalTaxEditor, AFailedWriteIsReportedAndNothingMarkedSaved) {
    SetTaxSetting("EICReduce", false);
    frmFederalTaxes dlg;
    ASSERT_TRUE(QDir(dataFolder()).mkpath("blocked"));
    // Set after the constructor, so the figures loaded normally and only the save meets the
    // folder.
    dlg.m_FilePath = dataFolder() + "/blocked"; // a folder cannot be replaced by a file
    Run(dlg, [&] {
        dlg.qvopt[1]->setValue(true);
        msgBoxes.answer(vb::vbYes);
        dlg.cmd[0]->click();
        EXPECT_TRUE(dlg.isVisible());
    });
    EXPECT_TRUE(dlg.Response.isEmpty());
    EXPECT_TRUE(msgBoxes.shown("could not be saved"));
    // Reads the stored rows again, so the check sees the database and not values held from before
    // the save. A setting never written is Null, which counts as not chosen.
    taxSettings->Requery();
    const vb::Variant inFull = taxSettings->Get("EICPayInFull");
    EXPECT_TRUE(inFull.isNull() || !inFull.toBool());
}

// Three openings, each with less to fall back on: a damaged file with a template, a damaged file
// without one, and neither. Once there is nothing to load, the boxes must show zero amounts.
TEST_F(FederalTaxEditor, DamagedFileRevertsAndMissingTemplateDoesNotLoop) {
    WriteFederalTaxFile("2019`garbage`");
    {
        frmFederalTaxes dlg;
        EXPECT_EQ(dlg.qvtxt[1006]->Text(), "$4,200.00");
        EXPECT_TRUE(msgBoxes.shown("Invalid data."));
    }
    QFile::remove(modProbDomainFinancial::FederalTaxTemplatePath());
    WriteFederalTaxFile("bad");
    msgBoxes.clear();
    {
        frmFederalTaxes dlg;
        // Exactly two messages: reverting without a template must end, not reload the bad file and
        // warn again.
        EXPECT_EQ(msgBoxes.size(), 2u) << msgBoxes.prompts().join("\n").toStdString();
        EXPECT_TRUE(msgBoxes.shown("Invalid data."));
        EXPECT_EQ(dlg.qvtxt[1006]->Text(), "$0.00");
        EXPECT_EQ(dlg.qvtxt[190]->Text(), "$0.00");
    }
    // Neither template nor file: the missing-template warning shows once, alone.
    QFile::remove(modProbDomainFinancial::FederalTaxFilePath());
    msgBoxes.clear();
    frmFederalTaxes dlg;
    ASSERT_EQ(msgBoxes.size(), 1u) << msgBoxes.prompts().join("\n").toStdString();
    EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Invalid Federal Taxes."));
    EXPECT_EQ(dlg.qvtxt[1006]->Text(), "$0.00");
}

TEST_F(FederalTaxEditor, TabStateFileRoundTripAndBadTab) {
    {
        frmFederalTaxes dlg;
        Run(dlg, [&] {
            dlg.SelectTab(4);
            dlg.cmd[1]->click();
        });
    }
    EXPECT_EQ(ReadFile(dataFolder() + "/QuorvFedTaxes.tmp"), "4|");
    // The tabs run from 1 to 5, so a stored 9 must fall back to tab 1.
    ASSERT_TRUE(quorvtest::WriteFile(dataFolder() + "/QuorvFedTaxes.tmp", "9|"));
    frmFederalTaxes dlg;
    dlg.RestoreState();
    EXPECT_EQ(dlg.ShownTab(), 1);
}

TEST_F(FederalTaxEditor, NumberEntryAndEnterNavigation) {
    frmFederalTaxes dlg;
    Run(dlg, [&] {
        dlg.activateWindow();
        dlg.SelectTab(3);
        QvText3* rate = dlg.qvtxt[3000];
        rate->setFocus();
        // Focus takes the percent sign off for editing; leaving the box puts it back, with four
        // decimals.
        EXPECT_EQ(rate->Text(), "6.2000");
        rate->setText(QString());
        // Only digits and the decimal point get through: the minus, dollar, percent and letter are
        // dropped, leaving 12.5.
        QTest::keyClicks(rate->InnerBox(), "1-$%a2.5");
        EXPECT_EQ(rate->Text(), "12.5");
        QTest::keyClick(rate->InnerBox(), Qt::Key_Return);
        EXPECT_EQ(rate->Text(), "12.5000%");
        EXPECT_TRUE(dlg.qvtxt[3001]->hasFocus());
        dlg.SelectTab(5);
        // Box 252 is the last cell of the EIC table. Enter goes from there to the tab strip, and
        // from the strip into the shown tab's box 41.
        dlg.qvtxt[252]->setFocus();
        QTest::keyClick(dlg.qvtxt[252]->InnerBox(), Qt::Key_Return);
        EXPECT_TRUE(dlg.ts->hasFocus());
        QTest::keyClick(dlg.ts, Qt::Key_Return);
        EXPECT_TRUE(dlg.qvtxt[41]->hasFocus());
    });
}

// With the tax settings unreadable at opening, the EIC payment options are said
// once and neither is chosen (never the default in place of the stored choice).
// OK saves the figures and leaves the stored choice; Esc and No save nothing;
// a choice made then is saved, and a write of it that fails is said and
// changes nothing; the next opening shows the stored choice.
TEST_F(FederalTaxEditor, EICOptionsThatCouldNotBeReadAreNeverSavedOverTheStoredChoice) {
    SetTaxSetting("EICReduce", false);
    SetTaxSetting("EICPayInFull", true);
    // Gives the stored choice as reduce/pay in full, read afresh: 0/1 means paid in full.
    auto stored = [this] {
        taxSettings->Requery();
        return QString("%1/%2").arg(vb::CBool(taxSettings->Get("EICReduce"))).arg(vb::CBool(taxSettings->Get("EICPayInFull")));
    };
    ASSERT_EQ(stored(), "0/1");
    if (!QFile::exists(modProbDomainFinancial::FederalTaxFilePath()))
        modProbDomainFinancial::RevertFederalTaxFile();
    const QString original = ReadFile(modProbDomainFinancial::FederalTaxFilePath());
    ASSERT_FALSE(original.isEmpty());
    enum class Leave { Esc, No, OK, ChosenOK, ChosenFailingOK };
    for (Leave leave : {Leave::Esc, Leave::No, Leave::OK, Leave::ChosenOK, Leave::ChosenFailingOK}) {
        SCOPED_TRACE(int(leave));
        SetTaxSetting("EICReduce", false);
        SetTaxSetting("EICPayInFull", true);
        WriteFederalTaxFile(original);
        const QString fileBefore = ReadFile(modProbDomainFinancial::FederalTaxFilePath());
        msgBoxes.clear();
        // The table is away only while the constructor runs, so the read fails but a later save
        // finds it again.
        db->Execute("ALTER TABLE [Tax Settings] RENAME TO [Tax Settings Aside]");
        auto dlg = std::make_unique<frmFederalTaxes>();
        db->Execute("ALTER TABLE [Tax Settings Aside] RENAME TO [Tax Settings]");
        EXPECT_EQ(msgBoxes.prompts(), QStringList{modValidation::UnableToReadText(
                                          "EIC payment options", {"The EIC payment options could not be   ",
                                                                  "read from your records."})});
        EXPECT_FALSE(dlg->qvopt[0]->Value());
        EXPECT_FALSE(dlg->qvopt[1]->Value());
        // The trigger lets the table be read but aborts each update, so only the write of the
        // choice fails.
        if (leave == Leave::ChosenFailingOK)
            db->Execute("CREATE TRIGGER [fails] BEFORE UPDATE ON [Tax Settings] BEGIN SELECT RAISE(ABORT, 'the disk "
                        "is full'); END");
        msgBoxes.clear();
        Run(*dlg, [&] {
            // A figure differs from the file in every round, so an unchanged file afterwards
            // proves that nothing was saved.
            dlg->qvtxt[1006]->setText("4300");
            if (leave == Leave::Esc) {
                QTest::keyClick(dlg.get(), Qt::Key_Escape);
                return;
            }
            if (leave == Leave::ChosenOK || leave == Leave::ChosenFailingOK)
                dlg->qvopt[0]->setValue(true);
            msgBoxes.answer(leave == Leave::No ? vb::vbNo : vb::vbYes);
            dlg->cmd[0]->click();
        });
        // Only one ending creates the trigger, hence IF EXISTS. It has to go before later code
        // updates the settings.
        db->Execute("DROP TRIGGER IF EXISTS [fails]");
        const bool saved = leave == Leave::OK || leave == Leave::ChosenOK;
        EXPECT_EQ(dlg->Response, saved ? "OK" : "");
        EXPECT_EQ(stored(), leave == Leave::ChosenOK ? "1/0" : "0/1");
        if (leave == Leave::ChosenFailingOK)
            EXPECT_TRUE(msgBoxes.shown("The EIC payment options could not be saved"))
                << msgBoxes.prompts().join("\n").toStdString();
        // After a failing choice the file has changed although Response is empty: the figures are
        // already written when the choice fails.
        EXPECT_EQ(ReadFile(modProbDomainFinancial::FederalTaxFilePath()) == fileBefore,
                  leave == Leave::Esc || leave == Leave::No);
        // Back: the next opening shows the stored choice and says nothing.
        msgBoxes.clear();
        frmFederalTaxes again;
        EXPECT_TRUE(msgBoxes.empty()) << msgBoxes.prompts().join("\n").toStdString();
        EXPECT_EQ(QString("%1/%2").arg(again.qvopt[0]->Value()).arg(again.qvopt[1]->Value()),
                  leave == Leave::ChosenOK ? "1/0" : "0/1");
    }
}

// The tab shown when the editor closes is the tab it opens on next time, however
// it closes: OK confirmed, OK refused and then Esc, Cancel, Esc and the close box.
// Tabs are chosen by clicks on the tab strip, the buttons clicked and keys pressed.
TEST_F(FederalTaxEditor, TheTabShownAtAnyCloseIsTheTabItOpensOn) {
    struct Case {
        const char* ending;
        int picked;  // the tab clicked first
        int tab;     // the tab shown at the close
        std::function<void(frmFederalTaxes&)> end;
    };
    const auto click = [](QWidget* w) {
        QTest::mouseClick(w, Qt::LeftButton, {}, w->rect().center());
        QApplication::processEvents();
    };
    const auto pickTab = [](frmFederalTaxes& dlg, int tab) {
        // Tabs count from 1 in the editor and from 0 in the strip, so tab 4 is at index 3.
        QTest::mouseClick(dlg.ts, Qt::LeftButton, {}, dlg.ts->tabRect(tab - 1).center());
        QApplication::processEvents();
    };
    const auto escape = [](frmFederalTaxes& dlg) {
        QWidget* focus = QApplication::focusWidget();
        // Esc goes to the focused control, as a real key press would, and to the editor itself
        // when the focus is elsewhere.
        QTest::keyClick(focus && dlg.isAncestorOf(focus) ? focus : &dlg, Qt::Key_Escape);
        QApplication::processEvents();
    };
    // The closing tabs run 3, 4, 2, 5, 1, 2. No two neighbours are equal, so a state file left by
    // the previous ending cannot pass for a new one.
    const Case cases[] = {
        {"OK, Yes", 3, 3, [&](frmFederalTaxes& dlg) {
             msgBoxes.answer(vb::vbYes);
             click(dlg.cmd[0]);
         }},
        {"OK, No, another tab, Esc", 5, 4, [&](frmFederalTaxes& dlg) {
             msgBoxes.answer(vb::vbNo);
             click(dlg.cmd[0]);
             EXPECT_TRUE(dlg.isVisible()) << "No leaves the editor open";
             EXPECT_EQ(dlg.Response, "");
             pickTab(dlg, 4);
             escape(dlg);
         }},
        {"Cancel", 2, 2, [&](frmFederalTaxes& dlg) { click(dlg.cmd[1]); }},
        {"Esc", 5, 5, [&](frmFederalTaxes& dlg) { escape(dlg); }},
        {"close box", 1, 1, [&](frmFederalTaxes& dlg) { dlg.close(); }},
        {"OK, Yes again", 2, 2, [&](frmFederalTaxes& dlg) {
             msgBoxes.answer(vb::vbYes);
             click(dlg.cmd[0]);
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.ending);
        msgBoxes.clear();
        {
            frmFederalTaxes dlg;
            dlg.RestoreState();
            bool open = false;
            Run(dlg, [&] {
                dlg.activateWindow();
                ASSERT_TRUE(QTest::qWaitForWindowActive(&dlg));
                pickTab(dlg, c.picked);
                c.end(dlg);
                // Read inside Run, because Run closes an editor that is still open; afterwards it
                // could not be told whether the ending itself had closed it.
                open = dlg.isVisible();
            });
            EXPECT_FALSE(open) << "the editor closed";
        }
        EXPECT_EQ(ReadFile(dataFolder() + "/QuorvFedTaxes.tmp"), QString::number(c.tab) + "|");
        frmFederalTaxes again;
        again.RestoreState();
        EXPECT_EQ(again.ShownTab(), c.tab);
    }
}
