// Every date box of every registered window in a running session, in each
// state the window shows: a year long past typed into it and the typing ended
// by Tab, then by Enter. Where the box or its window refuses the date (told in
// a box, another date put in its place: an end before its start takes the
// start's day), the box keeps the focus and the key does nothing more: Tab
// does not move on, Enter presses no button, and one message is all.
#include "sessionwalk.h"

#include "controls/qvdt3.h"
#include "textclick.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPointer>
#include <QRegularExpression>

namespace {

using namespace registrywalk;

class RefusedDates : public SessionWalk {};

bool Usable(const QWidget* w) { return w->isVisible() && w->isEnabled(); }

// The part of the box's text that holds a four-digit year (as TypeIntoDateBox counts parts); -1 for none.
int YearPart(QvDT3* box) {
    const QLineEdit* field = box->Picker()->findChild<QLineEdit*>();
    if (!field)
        return -1;
    int part = 0;
    for (auto it = QRegularExpression("[0-9A-Za-z]+").globalMatch(field->text()); it.hasNext(); ++part)
        if (QRegularExpression("^[0-9]{4}$").match(it.next().captured()).hasMatch())
            return part;
    return -1;
}

TEST_P(RefusedDates, ADateRefusedKeepsTheFocusAndTheKeyThatEndedItActsOnce) {
    QWidget* window = OpenAsUser();
    if (!window)
        GTEST_SKIP() << "the window did not open";
    const QString typed = QStringLiteral("1990");
    int refused = 0;
    ForEachState(window, [&](const QString& state) {
        // The last made first: an end box before its start box, so that the end typed lies before the start.
        QList<QPointer<QvDT3>> boxes;
        for (QvDT3* box : window->findChildren<QvDT3*>())
            boxes.prepend(box);
        for (const QPointer<QvDT3>& box : boxes) {
            for (const Qt::Key key : {Qt::Key_Tab, Qt::Key_Return}) {
                if (!box || !Usable(box) || box->Locked() || !Usable(box->Picker()))
                    break;
                const int part = YearPart(box);
                if (part < 0)
                    break;
                dropModalHandlers();
                onModal([](QDialog*) { return int(QDialog::Rejected); });
                msgBoxes.clear();
                msgBoxes.answer({vb::vbNo, vb::vbNo, vb::vbNo});
                if (QApplication::activeWindow() != window->window())
                    Activate(window->window());
                if (!quorvtest::TypeIntoDateBox(box, part, typed, key))
                    break;
                msgBoxes.answers.clear();
                // Taken: the key went on as it does (Enter is tried only where Tab was refused).
                if (!box || msgBoxes.empty() || box->Picker()->date().year() == typed.toInt())
                    break;
                ++refused;
                const std::string what = (state + ": " + box->objectName() + ", " + typed + " ended by " +
                                          (key == Qt::Key_Tab ? "Tab" : "Enter") + ", refused with \"" +
                                          msgBoxes[0].prompt.section("\r\n", 0, 0) + "\"")
                                             .toStdString();
                QWidget* focus = QApplication::focusWidget();
                EXPECT_EQ(focus, box->Picker()) << what << ": the focus is on "
                                                << (focus ? focus->objectName().toStdString() : "nothing");
                EXPECT_EQ(msgBoxes.size(), 1u) << what << ": " << msgBoxes.prompts().join(" | ").toStdString();
            }
        }
    });
    dropModalHandlers();
    RecordProperty("Refused", refused);
    if (refused == 0)
        GTEST_SKIP() << "no date box refuses the year typed";
}

INSTANTIATE_TEST_SUITE_P(Session, RefusedDates, ::testing::ValuesIn(SessionForms()), ParamName);

} // namespace
