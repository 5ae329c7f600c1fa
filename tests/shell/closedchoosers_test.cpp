// Every closed drop-down list of every window of a running session, in every
// state the window shows, at the Normal and the Large font: the line it shows
// fits it whole, or ends in "…" with every figure of the line (numbers, dates,
// amounts) shown whole, only the words after them cut, and the whole line as
// its tool tip. A drop-down list that is no program control has no such rule
// and must show its line whole.
#include "sessionwalk.h"

#include "controls/qvcombo.h"
#include "testsupport.h"

#include <QSignalBlocker>

using namespace registrywalk;

namespace {

class ClosedChoosers : public SessionWalk {
protected:
    // The household's files hold a long name and paid checks of it too: one of
    // three figures and one of five, each with a four-digit number.
    void AddRows() override {
        AddAssistant("Margaret Whitmore-Alexandersen", Cents(1250), Cents(1875), kFederalList);
        AddPostedCheck("Margaret Whitmore-Alexandersen", "3/9/24", Cents(41000), Cents(35436),
                       "FIT|10|0|Soc. Sec.|31|31|Medicare|7.25|7.25|");
        AddPostedCheck("Margaret Whitmore-Alexandersen", "3/16/24", Cents(6000000), Cents(5555555),
                       "FIT|4444.45|0|");
        db->Execute("UPDATE [Payment Journal] SET [check_number] = 1000 + [id] WHERE [Payee] = ?",
                    {QString("Margaret Whitmore-Alexandersen")});
    }
    // The faults of the closed drop-down lists the window shows now.
    static QStringList Faults(QWidget* window) {
        QStringList faults;
        for (QComboBox* box : window->findChildren<QComboBox*>()) {
            if (!box->isVisible() || box->isEditable() || box->view()->isVisible())
                continue;
            // Each line as the box would show it chosen; the window hears nothing of it.
            const int chosen = box->currentIndex();
            const QSignalBlocker quiet(box);
            for (int i = 0; i < box->count(); ++i) {
                box->setCurrentIndex(i);
                faults << LineFaults(box);
            }
            box->setCurrentIndex(chosen);
        }
        return faults;
    }

    // The faults of the line a closed drop-down list shows.
    static QStringList LineFaults(QComboBox* box) {
        QStringList faults;
        const QString line = box->currentText();
        auto* chooser = qobject_cast<QvComboBase*>(box->parentWidget());
        const QString name = (chooser ? chooser : static_cast<QWidget*>(box))->objectName();
        if (!chooser) {
            QStyleOptionComboBox opt;
            opt.initFrom(box);
            const int room =
                box->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, box).width();
            if (box->fontMetrics().horizontalAdvance(line) > room)
                faults << QStringLiteral("%1 cuts \"%2\"").arg(name, line);
            return faults;
        }
        const QString shown = chooser->ShownText();
        if (shown == line)
            return faults;
        if (!shown.endsWith(QStringLiteral("…")) || !line.startsWith(shown.chopped(1)))
            faults << QStringLiteral("%1 shows \"%2\" of \"%3\"").arg(name, shown, line);
        // Every figure of the line shows whole: none is cut, none left out.
        const QStringList words = shown.chopped(1).split(' ', Qt::SkipEmptyParts);
        const QStringList whole = line.split(' ', Qt::SkipEmptyParts);
        for (qsizetype i = 0; i < whole.size(); ++i) {
            const QString& word = whole[i];
            const bool figure = std::any_of(word.begin(), word.end(), [](QChar c) { return c.isDigit(); });
            if (figure && words.value(i) != word)
                faults << QStringLiteral("%1 shows \"%2\" of the figure \"%3\" in \"%4\"")
                              .arg(name, words.value(i), word, line);
        }
        if (const QString tip = quorvtest::ToolTipShown(box, QPoint(4, 4)); tip != line)
            faults << QStringLiteral("%1 shows \"%2\" with the tool tip \"%3\"").arg(name, shown, tip);
        return faults;
    }
};

TEST_P(ClosedChoosers, ALineCutEndsInAnEllipsisWithItsFiguresWholeAndShowsWholeAsToolTip) {
    const bool shown = ForEachStateAtEachFont([&](QWidget* window, const QString&, const QString& state) {
        const QStringList faults = Faults(window);
        EXPECT_TRUE(faults.isEmpty()) << state.toStdString() << ":\n  " << faults.join("\n  ").toStdString();
    });
    if (!shown)
        GTEST_SKIP() << "not shown in the session";
}

INSTANTIATE_TEST_SUITE_P(Session, ClosedChoosers, ::testing::ValuesIn(SessionForms()), ParamName);

} // namespace
