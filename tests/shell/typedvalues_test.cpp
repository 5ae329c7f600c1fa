// Every registered window that shows a date box and a button with an access
// key, opened offscreen: a value typed into the box from its first part, then
// the button's access key with no Tab between. The button, when its key runs
// it, sees the value typed.
#include "captions.h"
#include "controls/qvcontrol.h"
#include "controls/qvdt3.h"
#include "core/programrun.h"
#include "core/sessionuser.h"
#include "payroll/payrolldialogfixture.h"
#include "program/sessionhooks.h"
#include "shell/shellservices.h"
#include "textclick.h"

#include <QAbstractButton>
#include <QApplication>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpression>
#include <QTabBar>
#include <QTest>
#include <map>
#include <memory>
#include <optional>
#include <QList>

namespace {

std::vector<QString> RegisteredNames() {
    modProgram::InstallSessionHooks();
    const QStringList names = modShell::RegisteredFormNames();
    return {names.begin(), names.end()};
}

using registrywalk::AccessLetter;
using registrywalk::CaptionOf;

bool Shown(const QWidget* w, const QWidget* window) { return w->isVisibleTo(window) && w->isEnabled(); }

// Notes the box's text when the button is run: when its access key reaches it
// (the command itself is kept from running) or when it takes the focus.
class Watch : public QObject {
public:
    Watch(QWidget* button, std::function<QString()> read) : m_button(button), m_read(std::move(read)) {}
    std::optional<QString> seen;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (seen || !watched->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(watched);
        if (w != m_button && !m_button->isAncestorOf(w))
            return false;
        if (event->type() == QEvent::Shortcut) {
            seen = m_read();
            return true;
        }
        if (event->type() == QEvent::FocusIn)
            seen = m_read();
        return false;
    }

private:
    QWidget* m_button;
    std::function<QString()> m_read;
};

class TypedValuesTest : public PayrollDialogFixture, public ::testing::WithParamInterface<QString> {
protected:
    void SetUp() override {
        PayrollDialogFixture::SetUp();
        modMain::gstrCurrentUser = "Master";
        modMain::gbMainLoading = false;
        modShell::ResetServices();
        modProgram::InstallSessionHooks();
        vb::SetClockForTests(QDateTime(QDate(2026, 12, 13), QTime(9, 30)));
    }
    void TearDown() override {
        vb::SetClockForTests(std::nullopt);
        modShell::ResetServices();
        PayrollDialogFixture::TearDown();
    }
};

} // namespace

TEST_P(TypedValuesTest, AButtonRunByItsAccessKeySeesTheValueTyped) {
    const QString form = GetParam();
    std::unique_ptr<QWidget> window(modShell::RegisteredForm(form)(nullptr));
    ASSERT_NE(window, nullptr);
    window->show();
    QApplication::setActiveWindow(window.get());
    QApplication::processEvents();

    // The last box: of a period's pair, the end, which a later day keeps a period.
    QvDT3* box = nullptr;
    for (QvDT3* b : window->findChildren<QvDT3*>())
        if (Shown(b, window.get()) && !b->Locked() && b->Picker()->isEnabled())
            box = b;
    // The letters the window's captions give, and how often each.
    std::map<QChar, int> letters;
    QList<QWidget*> buttons;
    for (QWidget* w : window->findChildren<QWidget*>()) {
        if (!Shown(w, window.get()))
            continue;
        if (const auto key = AccessLetter(CaptionOf(w)))
            ++letters[*key];
        if (auto* bar = qobject_cast<QTabBar*>(w))
            for (int i = 0; i < bar->count(); ++i)
                if (const auto key = AccessLetter(bar->tabText(i)))
                    ++letters[*key];
        const QString type = qobject_cast<QvControl*>(w) ? static_cast<QvControl*>(w)->TypeName() : QString();
        if (qobject_cast<QPushButton*>(w) || type == QLatin1String("qvCmd3"))
            buttons << w;
    }
    QWidget* button = nullptr;
    for (QWidget* b : buttons)
        if (const auto key = AccessLetter(CaptionOf(b)); !button && key && letters[*key] == 1 && key->isLetter())
            button = b;
    if (!box || !button)
        GTEST_SKIP() << "no date box and button with an access key of its own";

    // A value the box can show, not the one it shows, typed as its text reads.
    QDateTimeEdit* picker = box->Picker();
    const QDateTimeEdit::Sections parts = picker->displayedSections();
    QDateTime typed = picker->dateTime();
    if (parts & (QDateTimeEdit::DaySection))
        typed = typed.addDays(40);
    else if (parts & QDateTimeEdit::DateSections_Mask)
        typed = typed.addYears(1).addMonths(1);
    if (parts & QDateTimeEdit::TimeSections_Mask)
        typed = typed.addSecs(73 * 60);
    typed = std::clamp(typed, picker->minimumDateTime(), picker->maximumDateTime());
    const QString format = picker->displayFormat();
    const QString text = QLocale::c().toString(typed, format);
    ASSERT_NE(text, QLocale::c().toString(picker->dateTime(), format));

    Watch watch(button, [&] { return QLocale::c().toString(picker->dateTime(), format); });
    qApp->installEventFilter(&watch);
    picker->setFocus(Qt::TabFocusReason);  // as Tab reaches it: its first part selected
    QApplication::processEvents();
    ASSERT_EQ(QApplication::focusWidget(), picker);
    for (const QChar c : text)
        QTest::keyClick(QApplication::focusWidget(), c.toLatin1());
    const QChar key = *AccessLetter(CaptionOf(button));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key.unicode()), Qt::AltModifier);
    QApplication::processEvents();
    qApp->removeEventFilter(&watch);
    SCOPED_TRACE((box->objectName() + " then Alt+" + key + " for " + CaptionOf(button)).toStdString());
    ASSERT_TRUE(watch.seen) << "the access key did not reach the button";
    EXPECT_EQ(*watch.seen, text);
    // The box refused nothing (what the window says of the new value is its own).
    for (const QString& prompt : msgBoxes.prompts())
        for (const char* kind : {"date", "time", "month", "year"})
            EXPECT_FALSE(prompt.startsWith(QStringLiteral("Invalid %1.").arg(kind))) << prompt.toStdString();
}

INSTANTIATE_TEST_SUITE_P(Registered, TypedValuesTest, ::testing::ValuesIn(RegisteredNames()),
                         [](const ::testing::TestParamInfo<QString>& info) { return info.param.toStdString(); });

namespace {

// A value of the box's kind that it cannot take, typed whole: a day no month
// has, an hour no day has, a month that is none, a year of five digits.
QString RefusedText(const QDateTimeEdit* picker) {
    const QDateTimeEdit::Sections parts = picker->displayedSections();
    if (parts & QDateTimeEdit::DaySection)
        return QStringLiteral("2/30/2026");
    if (parts & QDateTimeEdit::HourSection)
        return QStringLiteral("25:00");
    if (parts & QDateTimeEdit::MonthSection)
        return QStringLiteral("Smarch 2026");
    return QStringLiteral("20300");
}

QString KindOf(const QDateTimeEdit* picker) {
    const QDateTimeEdit::Sections parts = picker->displayedSections();
    return (parts & QDateTimeEdit::DaySection)     ? QStringLiteral("date")
           : (parts & QDateTimeEdit::HourSection)  ? QStringLiteral("time")
           : (parts & QDateTimeEdit::MonthSection) ? QStringLiteral("month")
                                                   : QStringLiteral("year");
}

} // namespace

// Every date, time, month and year box a registered window shows, filled in as
// a person does it: a click on each of its parts in turn, a whole value typed
// (in a date box also a month's name and a day), Tab. The click selects the part; the box then holds the value typed, never
// another (unless the window itself says why it put another there); a value
// of the box's kind it cannot take is refused with the kind's message alone
// and the box keeps what it showed.
TEST_P(TypedValuesTest, EveryDateBoxTakesAValueTypedFromEachOfItsParts) {
    const QString form = GetParam();
    std::unique_ptr<QWidget> window(modShell::RegisteredForm(form)(nullptr));
    ASSERT_NE(window, nullptr);
    window->show();
    QApplication::setActiveWindow(window.get());
    QApplication::processEvents();
    // A manager's panes, each shown by a click on its button; another window as it opens.
    QList<QWidget*> panes{nullptr};
    static const QRegularExpression paneButton(QStringLiteral("^qvcmd\\(\\d\\)$"));
    if (form.startsWith("frmMDI"))
        for (QWidget* b : window->findChildren<QWidget*>(paneButton, Qt::FindDirectChildrenOnly))
            if (Shown(b, window.get()))
                panes << b;
    int tried = 0;
    for (QWidget* pane : panes) {
        SCOPED_TRACE(pane ? pane->objectName().toStdString() : std::string("as opened"));
        if (pane) {
            QTest::mouseClick(pane, Qt::LeftButton, {}, pane->rect().center());
            QApplication::processEvents();
        }
        QList<QvDT3*> boxes;
        for (QvDT3* b : window->findChildren<QvDT3*>())
            if (Shown(b, window.get()) && !b->Locked() && b->Picker()->isEnabled())
                boxes << b;
        for (QvDT3* box : boxes) {
            if (!Shown(box, window.get()) || box->Locked() || !box->Picker()->isEnabled())
                continue;  // a box an earlier value hid or locked
            ++tried;
            QDateTimeEdit* picker = box->Picker();
            const QString format = picker->displayFormat();
            const int parts = picker->sectionCount();
            for (int part = 0; part < parts; ++part) {
                SCOPED_TRACE((box->objectName() + " \"" + format + "\" part " + QString::number(part)).toStdString());
                // Earlier by a day (a month, a year, minutes): a later start could pass its period's end.
                const QDateTimeEdit::Sections shown = picker->displayedSections();
                QDateTime typed = picker->dateTime();
                if (shown & QDateTimeEdit::DaySection)
                    typed = typed.addDays(-1 - part);
                else if (shown & QDateTimeEdit::MonthSection)
                    typed = typed.addMonths(-1 - part);
                else if (shown & QDateTimeEdit::YearSection)
                    typed = typed.addYears(-1 - part);
                if (shown & QDateTimeEdit::TimeSections_Mask)
                    typed = typed.addSecs(-60 * (1 + part));
                typed = std::clamp(typed, picker->minimumDateTime(), picker->maximumDateTime());
                const QString text = QLocale::c().toString(typed, format);
                msgBoxes.clear();
                ASSERT_TRUE(quorvtest::TypeIntoDateBox(box, part, text));
                for (const QString& prompt : msgBoxes.prompts())
                    EXPECT_FALSE(prompt.startsWith("Invalid " + KindOf(picker) + ".")) << prompt.toStdString();
                if (msgBoxes.empty())
                    EXPECT_EQ(QLocale::c().toString(picker->dateTime(), format), text) << "the value typed";
                if (!Shown(box, window.get()) || !picker->isEnabled())
                    break;
                // A month's name and a day, in the box's year.
                if (!(shown & QDateTimeEdit::DaySection) || (shown & QDateTimeEdit::TimeSections_Mask))
                    continue;
                const QDate day = picker->date().addDays(-1);
                const QDate named(picker->date().year(), day.month(), day.day());
                msgBoxes.clear();
                ASSERT_TRUE(quorvtest::TypeIntoDateBox(box, part, QLocale::c().toString(day, "MMMM d")));
                for (const QString& prompt : msgBoxes.prompts())
                    EXPECT_FALSE(prompt.startsWith("Invalid " + KindOf(picker) + ".")) << prompt.toStdString();
                if (msgBoxes.empty())
                    EXPECT_EQ(picker->date(), named) << "the month's name and day typed";
                if (!Shown(box, window.get()) || !picker->isEnabled())
                    break;
            }
            if (!Shown(box, window.get()) || box->Locked() || !picker->isEnabled())
                continue;
            SCOPED_TRACE((box->objectName() + " \"" + format + "\" refused").toStdString());
            const QString before = QLocale::c().toString(picker->dateTime(), format);
            msgBoxes.clear();
            ASSERT_TRUE(quorvtest::TypeIntoDateBox(box, 0, RefusedText(picker)));
            ASSERT_EQ(msgBoxes.size(), 1u) << msgBoxes.prompts().join(" | ").toStdString();
            EXPECT_TRUE(msgBoxes[0].prompt.startsWith("Invalid " + KindOf(picker) + "."))
                << msgBoxes[0].prompt.toStdString();
            EXPECT_EQ(QLocale::c().toString(picker->dateTime(), format), before) << "the box keeps what it showed";
        }
    }
    if (tried == 0)
        GTEST_SKIP() << "no date box shown";
}
