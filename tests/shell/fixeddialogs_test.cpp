// Every window that is meant to have a fixed border, shown in a running session
// as the user meets it (a dialog modally over the module window, the log-in and
// the tip of the day on their own): it offers no minimise and no maximise box,
// names its title-bar buttons itself so that the window system adds none, is
// held at its size (least size equal to greatest), keeps it when the program
// or the user tries to make it narrower and takes it back when the window system
// gives it another, and is wide enough for its caption.
#include "sessionwalk.h"

#include "platform/ui/captionfit.h"

#include <QDialog>
#include <QResizeEvent>
#include <QTest>
#include <QWindow>

using namespace registrywalk;

namespace {

// The windows of a fixed border: dialogs, tool windows and the log-in.
const std::vector<QString> kFixedBorder = {
    "frmLogin",                      // Log In
    "frmSelectSupplementalWage",     // Supplemental Payment Editor
    "frmFederalTaxes",               // Federal Tax Editor
    "frmAllowances",                 // Tax Preferences Editor
    "frmGetHours",                   // Hours Editor
    "frmGetFilePath",                // Save As...
    "frmSelectMasterPasscode",       // Master User Name & Passcode Required
    "frmTip",                        // Tip of the Day, a tool window
    "frmAbout",                      // About, a tool window
    "frmAssistantSelector",          // Select Assistant
    "frmScheduleForDay",             // Day Schedule
    "frmGetAssistantAndTime",        // Select Assistant & Time
    "frmCategory",                   // the one-field name dialog
    "frmTimeSpan",                   // Time Span Editor
    "frmTrainingTopic",              // Training Item
    "frmRoutineEditor",              // Routine Editor
    "frmGetRoutine",                 // Select Routine
    "frmRoutineJournalEntryDetails", // Routine Journal Viewer
    "frmRoutineJournalEntryEdit",    // Routine Journal Editor
    "frmBackupPayroll",              // Payroll Backup
    "frmArchive",                    // Delete Records
    "frmEvaluation",                 // Performance Evaluation Wizard
    "frmEmergency",                  // Urgent Contacts And Instructions
    "frmFillIn",                     // Fill In Wizard
    "frmTimeSheetEntry",             // Time Sheet Editor
    "frmTimeSheetEntryDetails",      // Time Sheet Viewer
    "frmWriteMemo",                  // Memo Editor
};

// Notes whether the window was resized to another size than the one it holds.
class ResizeSeen : public QObject {
public:
    ResizeSeen(QWidget* window, QSize held) : window(window), held(held) { window->installEventFilter(this); }
    ~ResizeSeen() override { window->removeEventFilter(this); }
    bool other = false;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Resize && static_cast<QResizeEvent*>(event)->size() != held)
            other = true;
        return false;
    }

private:
    QWidget* window;
    QSize held;
};

// Where the window is not fixed as it shows: faults, or none.
QStringList NotFixed(QWidget* window) {
    QStringList faults;
    const Qt::WindowFlags flags = window->windowFlags();
    for (const auto& [hint, name] : {std::pair{Qt::WindowMinimizeButtonHint, "a minimise box"},
                                     std::pair{Qt::WindowMaximizeButtonHint, "a maximise box"}})
        if (flags.testFlag(hint))
            faults << QStringLiteral("offers %1").arg(QLatin1String(name));
    if (!flags.testFlag(Qt::CustomizeWindowHint))
        faults << QStringLiteral("leaves its title-bar buttons to the window system");
    if (!flags.testFlag(Qt::WindowCloseButtonHint))
        faults << QStringLiteral("has no close box");
    const auto size = [](const QSize& s) { return QStringLiteral("%1 x %2").arg(s.width()).arg(s.height()); };
    if (window->minimumSize() != window->size() || window->maximumSize() != window->size())
        faults << QStringLiteral("is %1, its least size %2, its greatest %3")
                      .arg(size(window->size()), size(window->minimumSize()), size(window->maximumSize()));
    if (const int needed = vb::CaptionWidth(window); window->width() < needed)
        faults << QStringLiteral("caption \"%1\" needs %2 px, has %3").arg(window->windowTitle()).arg(needed).arg(window->width());
    // Made narrower, as the Tax Preferences Editor was to 190 px, it keeps its size.
    const QSize was = window->size();
    window->resize(190, was.height() - 40);
    QApplication::processEvents();
    if (window->size() != was)
        faults << QStringLiteral("resized from %1 to %2").arg(size(was), size(window->size()));
    window->resize(was);
    // The window system gives it another size, as a window manager may as it maps the
    // window: narrower than its caption, or larger. It takes its held size back.
    // The window system's size comes as an event of its own, and the hold answers it
    // once that is done: both are waited for, however busy the machine.
    for (const QSize given : {QSize(vb::CaptionWidth(window) / 2, was.height() / 2), was + QSize(60, 40)}) {
        ResizeSeen seen(window, was);
        window->windowHandle()->resize(given);
        const bool back = QTest::qWaitFor([&] { return seen.other && window->size() == was; }, 5000);
        if (!seen.other)
            faults << QStringLiteral("never given %1 by the window system").arg(size(given));
        else if (!back || window->minimumSize() != was || window->maximumSize() != was)
            faults << QStringLiteral("given %1 by the window system: %2, held between %3 and %4")
                          .arg(size(given), size(window->size()), size(window->minimumSize()),
                               size(window->maximumSize()));
    }
    return faults;
}

class FixedDialogs : public SessionWalk {};

TEST_P(FixedDialogs, OfferNeitherMinimiseNorMaximiseAndKeepTheSizeTheyOpenWithWideEnoughForTheirCaption) {
    QStringList faults;
    bool shown = false;
    const auto check = [&](QWidget* window) {
        shown = true;
        ASSERT_TRUE(window->isWindow());
        faults = NotFixed(window);
    };
    if (!WithFormShown(check))
        if (QWidget* window = OpenAsUser())
            check(window);
    ASSERT_TRUE(shown) << "the window did not open";
    EXPECT_TRUE(faults.isEmpty()) << faults.join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Session, FixedDialogs, ::testing::ValuesIn(kFixedBorder), ParamName);

} // namespace
