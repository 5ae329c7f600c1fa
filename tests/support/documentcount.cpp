/*
 * Writes document files to a folder, then drives a documents list with simulated keys and clicks
 * and checks the count text, the rows left and the pages written. DocumentCount supplies the
 * expected caption, and IndexPageBody rebuilds the expected page from the rows the list holds at
 * that moment, so it must be called after the list is filled. The Expect functions report through
 * GoogleTest and need real widgets that take events.
 */
#include "documentcount.h"

#include "controls/qvlabel3.h"
#include "controls/qvlv3.h"
#include "documents/docindex.h"
#include "documents/fileio.h"
#include "documents/html.h"
#include "platform/format.h"

#include <QFile>
#include <QTest>
#include <QTreeWidgetItem>

namespace quorvtest {

bool WriteDocuments(const QString& folder, const QString& code, const QStringList& names) {
    // The first file that cannot be written ends the loop; those written before it stay in the
    // folder.
    for (const QString& name : names)
        if (!WriteFile(folder + "/" + name + ".htm",
                       "<html><head>" + modFileIO::GetDocumentMetaTags(code, "All Assistants", "12/5/2026 9:00:00 AM") +
                           "</head><body>x</body></html>"))
            return false;
    return true;
}

QString DocumentCount(int rows) {
    return QString::number(rows) + QStringLiteral(" Doc&uments:");
}

void ExpectTheDeleteKeyKeepsTheCount(QvLV3* list, QvLabel3* count, ScriptedMsgBox& msgBoxes) {
    const int rows = list->ListItemsCount();
    // Two of the steps below delete a row, so three rows leave one at the end. A failed ASSERT
    // leaves only this function; the caller runs on.
    ASSERT_GE(rows, 3);
    ASSERT_EQ(count->Caption(), DocumentCount(rows));
    // With 5 rows the steps expect 5 after the No, 4 after the first Yes and 3 after the second.
    struct Step {
        bool last;
        int answer;
        int rowsAfter;
    } steps[] = {{true, vb::vbNo, rows}, {true, vb::vbYes, rows - 1}, {false, vb::vbYes, rows - 2}};
    for (const Step& step : steps) {
        SCOPED_TRACE(testing::Message() << (step.last ? "last row, " : "first row, ")
                                        << (step.answer == vb::vbYes ? "Yes" : "No"));
        // Boxes of the step before are dropped, so the size check below counts this key's question
        // alone.
        msgBoxes.clear();
        msgBoxes.answer(step.answer);
        // Rows are numbered from 1, and the last one is asked for anew because earlier steps
        // removed rows.
        list->setListIndex(int16_t(step.last ? list->ListItemsCount() : 1));
        // Read before the key press, as the selected row may be gone afterwards.
        const QString key = QvLV3::ItemKey(list->SelectedItem());
        list->InnerView()->setFocus();
        QTest::keyClick(list->InnerView(), Qt::Key_Delete);
        ASSERT_EQ(msgBoxes.size(), 1u) << msgBoxes.prompts().join("\n").toStdString();
        EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Confirm delete")) << msgBoxes[0].prompt.toStdString();
        EXPECT_EQ(list->ListItemsCount(), step.rowsAfter);
        // Looked up by key: the count alone would not tell whether the wrong row went.
        EXPECT_EQ(list->ItemByKey(key) == nullptr, step.answer == vb::vbYes);
        EXPECT_EQ(count->Caption(), DocumentCount(list->ListItemsCount()));
    }
}

QString IndexPageBody(QvLV3* list, const QString& folder, const QString& pageClass, const QString& heading,
                      const QString& numberEnd) {
    const QString crlf = QStringLiteral("\r\n");
    QString page = "<body class=" + pageClass + ">" + crlf + "<h1>" + heading + "</h1>" + crlf + "<table class=" +
                   pageClass + " cellspacing=0>" + crlf + "<tr><th>No.</th><th>File Name</th></tr>" + crlf;
    // Row n of the page is row n of the list, so the list's present order is the order expected.
    for (int n = 1; n <= list->ListItemsCount(); ++n) {
        const QString text = list->ListItem(n)->text(0);
        page += "<tr><td>" + QString::number(n) + numberEnd + "</td><td><a href=\"" +
                modFileIO::EncodedFileUrl(folder + QvLV3::ItemKey(list->ListItem(n))) + "\" target=body title='" + text +
                "'>" + text + "</a></td></tr>" + crlf;
    }
    return page + "</table>" + crlf + "<p class=printdate>Generated " +
           vb::Format(vb::Variant(vb::Today()), "Short Date") + modHTML::GetDocumentFooter() + "</p>" + crlf +
           "</body></html>";
}

void ExpectBrowsePages(const QList<QWidget*>& buttons, const QString& folder, const QString& index,
                       const QString& frames) {
    for (QWidget* button : buttons) {
        SCOPED_TRACE(button->objectName().toStdString());
        QFile::remove(folder + "doc-index.htm");
        QFile::remove(folder + "default.htm");
        QTest::mouseClick(button, Qt::LeftButton, {}, button->rect().center());
        // Both sides become std::string so that a mismatch is printed as readable text.
        EXPECT_EQ(ReadFile(folder + "doc-index.htm").toStdString(), index.toStdString());
        EXPECT_EQ(ReadFile(folder + "default.htm").toStdString(), frames.toStdString());
    }
}

} // namespace quorvtest
