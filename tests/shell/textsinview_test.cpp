// Every text of every window of a running session (a module window inside the
// main window at the size it opens with, a dialog at its opening size over it,
// the assistant's windows in Ann's session), in every state the window shows,
// at the Normal and the Large font, with the session's own data (the
// assistants given e-mail addresses too long for any line): each visible
// label, command button, check and option button caption, frame caption and tab
// caption. No two texts lie over each other where they are drawn, nor one over
// an input box's text (a label over a frame's empty area is no text over text,
// over its caption it is); none is cut without "…"; one that
// the program shortens to end in "…" has its whole text in the tool tip the
// pointer resting on it shows. Lists are the column walk's (columnsinview_test.cpp).
#include "sessionwalk.h"

#include "cutcaption.h"

#include "controls/inputfit.h"
#include "controls/qvchoice.h"
#include "controls/qvcmd3.h"
#include "controls/qvcontrol.h"
#include "controls/qvcombo.h"
#include "controls/qvdt3.h"
#include "controls/qvlabel3.h"
#include "controls/qvtext3.h"

#include <QAbstractItemView>
#include <QCalendarWidget>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTextEdit>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QStyleOptionButton>
#include <QTabBar>
#include <QTextDocument>
#include <QTest>
#include <QToolTip>
#include <map>
#include <tuple>

using namespace registrywalk;

namespace {

// Texts a window shows cut or over another on purpose (form, control, font), and why.
const std::map<std::tuple<QString, QString, QString>, QString> kKnownExceptions = {};

// One text as the window draws it.
struct Text {
    QWidget* control; // the control it is the caption of
    QWidget* drawer;  // the widget that draws it (the control or its inner widget)
    QString shown;    // the text as drawn
    QString whole;    // the whole text, where the program shortens it
    QRect place;      // where it is drawn, in window coordinates, as far as its frames show it
};

QString Name(const QWidget* w) {
    return w->objectName().isEmpty() ? QString::fromLatin1(w->metaObject()->className()) : w->objectName();
}

// A widget's rectangle in the window's coordinates, cut by every frame around it.
QRect InWindow(QWidget* w, const QRect& r, QWidget* window) {
    QRect shown(w->mapTo(window, r.topLeft()), r.size());
    for (QWidget* p = w; p && p != window; p = p->parentWidget())
        shown = shown.intersected(QRect(p->mapTo(window, QPoint(0, 0)), p->size()));
    return shown;
}

// A list's, a calendar's own texts are not captions.
bool InsideList(QWidget* w, QWidget* window) {
    for (QWidget* p = w; p && p != window; p = p->parentWidget())
        if (qobject_cast<QAbstractItemView*>(p) || qobject_cast<QCalendarWidget*>(p))
            return true;
    return false;
}

// A label's text as it shows: rich text read as its words, the access key's mark gone.
QString LabelText(const QLabel* label) {
    QString text = label->text();
    if (label->textFormat() == Qt::RichText || (label->textFormat() == Qt::AutoText && Qt::mightBeRichText(text))) {
        QTextDocument document;
        document.setHtml(text);
        return document.toPlainText();
    }
    return label->buddy() ? PlainCaption(text) : text;
}

// Where a label draws its text: its lines at its alignment inside its contents.
QRect LabelTextPlace(const QLabel* label, const QString& text) {
    const QRect contents = label->contentsRect().adjusted(label->margin(), label->margin(), -label->margin(),
                                                          -label->margin());
    const int flags = int(label->alignment()) | (label->wordWrap() ? int(Qt::TextWordWrap) : 0);
    return label->fontMetrics().boundingRect(contents, flags, text).intersected(contents);
}

// The box of an input control that shows its text, or null.
QWidget* InputBox(QWidget* control) {
    if (auto* text = qobject_cast<QvText3*>(control))
        return text->InnerBox();
    if (auto* memo = qobject_cast<QvTextMultiline3*>(control))
        return memo->InnerBox();
    if (auto* combo = qobject_cast<QvComboBase*>(control))
        return combo->InnerBox();
    if (auto* dt = qobject_cast<QvDT3*>(control))
        return dt->Picker();
    if (qobject_cast<QLineEdit*>(control) || qobject_cast<QComboBox*>(control) ||
        qobject_cast<QAbstractSpinBox*>(control) || qobject_cast<QPlainTextEdit*>(control) ||
        qobject_cast<QTextEdit*>(control))
        return control;
    return nullptr;
}

// The texts the control draws (a tab strip one for each tab).
QList<Text> TextsOf(QWidget* control, QWidget* window) {
    QList<Text> texts;
    const auto add = [&](QWidget* drawer, const QString& shown, const QString& whole, const QRect& local) {
        if (shown.trimmed().isEmpty() || local.isEmpty())
            return;
        const QRect place = InWindow(drawer, local, window);
        if (!place.isEmpty())
            texts << Text{control, drawer, shown, whole, place};
    };
    if (auto* label = qobject_cast<QvLabel3*>(control)) {
        QLabel* inner = label->InnerLabel();
        if (inner && inner->isVisibleTo(window)) {
            const QString shown = LabelText(inner);
            add(inner, shown, PlainCaption(label->Caption()), LabelTextPlace(inner, shown));
        }
    } else if (auto* cmd = qobject_cast<QvCmd3*>(control)) {
        QRect place;
        QString shown;
        const QFontMetricsF fm(cmd->font());
        for (const QvCmd3::CaptionPiece& piece : cmd->CaptionPieces()) {
            place |= QRectF(piece.at, QSizeF(fm.horizontalAdvance(piece.text), fm.height())).toAlignedRect();
            shown += piece.text;
        }
        add(cmd, shown, shown, place.intersected(cmd->rect()));
    } else if (auto* choice = qobject_cast<QvChoice*>(control)) {
        if (QAbstractButton* inner = choice->InnerButton(); inner && inner->isVisibleTo(window))
            for (Text t : TextsOf(inner, window)) {
                t.control = control;
                texts << t;
            }
    } else if (QWidget* box = InputBox(control)) {
        // An input's text: no caption may lie over the box that shows it.
        if (box->isVisibleTo(window))
            add(box, QStringLiteral("(input)"), QStringLiteral("(input)"), box->rect());
    } else if (qobject_cast<QvControl*>(control)) {
        // Lists and the program's other controls show no caption.
    } else if (auto* label = qobject_cast<QLabel*>(control)) {
        if (label->pixmap().isNull()) {
            const QString shown = LabelText(label);
            add(label, shown, shown, LabelTextPlace(label, shown));
        }
    } else if (auto* button = qobject_cast<QPushButton*>(control)) {
        const QString shown = PlainCaption(button->text());
        add(button, shown, shown, button->fontMetrics().boundingRect(button->rect(), Qt::AlignCenter, shown));
    } else if (qobject_cast<QCheckBox*>(control) || qobject_cast<QRadioButton*>(control)) {
        auto* button = static_cast<QAbstractButton*>(control);
        QStyleOptionButton option;
        option.initFrom(button);
        option.text = button->text();
        option.icon = button->icon();
        option.iconSize = button->iconSize();
        const QRect contents = button->style()->subElementRect(
            qobject_cast<QCheckBox*>(button) ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents, &option,
            button);
        const QString shown = PlainCaption(button->text());
        add(button, shown, shown,
            button->fontMetrics().boundingRect(contents, Qt::AlignLeft | Qt::AlignVCenter, shown).intersected(contents));
    } else if (auto* box = qobject_cast<QGroupBox*>(control)) {
        add(box, PlainCaption(box->title()), PlainCaption(box->title()), modControls::CaptionPlace(box));
    } else if (auto* bar = qobject_cast<QTabBar*>(control)) {
        for (int i = 0; i < bar->count(); ++i) {
            if (!bar->isTabVisible(i))
                continue;
            const QString whole = PlainCaption(bar->tabText(i));
            const QRect tab = bar->tabRect(i);
            // The style leaves a tab's caption its tab less a margin each side; a
            // caption wider than that ends in "…" where the strip shortens captions.
            const int room = tab.width() - 2 * bar->style()->pixelMetric(QStyle::PM_TabBarTabHSpace, nullptr, bar) / 2;
            QString shown = whole;
            if (bar->fontMetrics().horizontalAdvance(whole) > room && bar->elideMode() != Qt::ElideNone)
                shown = bar->fontMetrics().elidedText(whole, bar->elideMode(), room);
            const QRect place = bar->fontMetrics().boundingRect(tab, Qt::AlignCenter, shown).intersected(tab);
            add(bar, shown, whole, place);
        }
    }
    return texts;
}

// Every caption the window shows now.
QList<Text> ShownTexts(QWidget* window) {
    QList<Text> texts;
    for (QWidget* w : modControls::WindowControls(window)) {
        if (!w->isVisible() || w->size().isEmpty() || InsideList(w, window))
            continue;
        if (auto* tabs = qobject_cast<QTabWidget*>(w))
            w = tabs->tabBar();
        texts << TextsOf(w, window);
    }
    // Tab strips a tab page control draws itself.
    for (QTabBar* bar : window->findChildren<QTabBar*>())
        if (bar->isVisible() && !InsideList(bar, window) && !modControls::WindowControls(window).contains(bar) &&
            !modControls::WindowControls(window).contains(bar->parentWidget()))
            texts << TextsOf(bar, window);
    return texts;
}

// Two texts alike but for their spaces and line ends.
bool Same(const QString& a, const QString& b) {
    return a.simplified() == b.simplified();
}

// A text the program shows shortened to end in "…".
bool Shortened(const Text& t) {
    return !Same(t.shown, t.whole) && t.shown.contains(QChar(0x2026));
}

bool Nested(const QWidget* a, const QWidget* b) {
    return a == b || a->isAncestorOf(b) || b->isAncestorOf(a);
}

// The tool tip the pointer resting on the text shows.
QString TipOver(const Text& text, QWidget* window) {
    QToolTip::hideText();
    (void)QTest::qWaitFor([] { return !QToolTip::isVisible(); }, 5000);
    const QPoint at = text.place.center();
    QWidget* under = window->childAt(at);
    if (!under)
        under = window;
    return quorvtest::ToolTipShown(under, under->mapFrom(window, at));
}

QStringList TextFaults(QWidget* window) {
    QApplication::processEvents();
    const QList<Text> texts = ShownTexts(window);
    QStringList faults;
    for (int i = 0; i < texts.size(); ++i)
        for (int j = i + 1; j < texts.size(); ++j) {
            const Text &a = texts[i], &b = texts[j];
            // A text inside a frame may stand anywhere in it but over its caption.
            const bool titleOver = (qobject_cast<QGroupBox*>(a.drawer) && a.drawer->isAncestorOf(b.drawer)) ||
                                   (qobject_cast<QGroupBox*>(b.drawer) && b.drawer->isAncestorOf(a.drawer));
            if (a.drawer == b.drawer || (!titleOver && (Nested(a.control, b.control) || Nested(a.drawer, b.drawer))) ||
                !a.place.intersects(b.place))
                continue;
            const QRect both = a.place.intersected(b.place);
            faults << QStringLiteral("%1 \"%2\" and %3 \"%4\" lie over each other (%5 x %6 px at %7, %8)")
                          .arg(Name(a.control), a.shown.left(40), Name(b.control), b.shown.left(40))
                          .arg(both.width())
                          .arg(both.height())
                          .arg(both.x())
                          .arg(both.y());
        }
    for (QWidget* w : modControls::WindowControls(window)) {
        if (!w->isVisible() || w->size().isEmpty() || InsideList(w, window))
            continue;
        // A caption the program shortens to end in "…" is checked by its tip below.
        bool shortened = false;
        for (const Text& t : texts)
            shortened = shortened || (Nested(t.control, w) && Shortened(t));
        if (shortened)
            continue;
        if (const QString cut = CutCaption(w); !cut.isEmpty())
            faults << QStringLiteral("%1: %2 (cut without \"…\")").arg(Name(w), cut);
    }
    for (const Text& t : texts) {
        if (!Shortened(t))
            continue;
        const QString tip = TipOver(t, window);
        if (!Same(tip, t.whole))
            faults << QStringLiteral("%1 shows \"%2\" of \"%3\", its tip \"%4\"")
                          .arg(Name(t.control), t.shown.left(60), t.whole.left(60), tip.left(60));
    }
    return faults;
}

class TextsInView : public SessionWalk {
protected:
    void AddRows() override {
        SessionWalk::AddRows();
        // An e-mail address is one word no line breaks: the cards' address
        // labels cannot wrap it, at either font.
        db->Execute("UPDATE [Assistants] SET [email] = lower([name]) || '.margaretha.bergstrom.lindqvist@example.com'");
    }
};

TEST_P(TextsInView, NoTextOverAnotherNoneCutWithoutAnEllipsisAndAShortenedOneWholeInItsTip) {
    const bool shown = ForEachStateAtEachFont([&](QWidget* window, const QString& font, const QString& state) {
        QStringList faults;
        for (const QString& f : TextFaults(window)) {
            bool known = false;
            for (const auto& [place, why] : kKnownExceptions)
                known = known || (std::get<0>(place) == Form() && std::get<2>(place) == font &&
                                  (f.startsWith(std::get<1>(place) + ":") || f.startsWith(std::get<1>(place) + " ")));
            if (!known)
                faults << f;
        }
        ExpectNoFaults(window, "TEXTS_SHOTS", Form(), font, state, faults);
    });
    if (!shown)
        GTEST_SKIP() << "not shown in the session";
}

// The walk's own checks on a window made to break each rule once: two labels
// over each other, a label over a frame's caption and one over an input box, a
// button too narrow for its caption, a shortened label whose tip has lost its text. Each is found, and
// nothing else; a label over the frame's empty area is no fault.
TEST(TextsInViewChecks, FindEachKindOfFault) {
    QWidget window;
    window.resize(400, 300);
    auto* first = new QLabel("First label", &window);
    first->setGeometry(10, 10, 120, 20);
    auto* second = new QLabel("Second label", &window);
    second->setGeometry(40, 15, 120, 20);
    auto* frame = new QGroupBox("Frame caption", &window);
    frame->setGeometry(10, 60, 250, 120);
    auto* inFrame = new QLabel("Inside the frame", frame);
    inFrame->setGeometry(30, 50, 150, 20);
    auto* overCaption = new QLabel("Over the caption", frame);
    overCaption->setGeometry(8, 0, 150, 20);
    auto* box = new QLineEdit("typed", &window);
    box->setGeometry(10, 240, 150, 24);
    auto* overBox = new QLabel("Over the box", &window);
    overBox->setGeometry(100, 235, 100, 20);
    overBox->setObjectName("overBox");
    auto* button = new QPushButton("A caption far too long", &window);
    button->setGeometry(10, 200, 40, 24);
    auto* shortened = new QvLabel3(&window);
    shortened->setObjectName("shortened");
    shortened->setAutoSize(false);
    shortened->setWordWrap(true);
    shortened->setGeometry(280, 10, 100, 40);
    shortened->setCaption("A long explanation that needs several lines of this narrow label to read whole");
    window.show();
    QApplication::processEvents();
    first->setObjectName("first");
    second->setObjectName("second");
    frame->setObjectName("frame");
    overCaption->setObjectName("overCaption");
    button->setObjectName("button");
    ASSERT_TRUE(shortened->InnerLabel()->text().contains(QChar(0x2026)));
    EXPECT_EQ(TextFaults(&window).filter("shortened").size(), 0) << "the label's own tip is whole";
    shortened->InnerLabel()->setToolTip(QString());
    const QStringList faults = TextFaults(&window);
    const QStringList expected = {"first \"First label\" and second", "frame \"Frame caption\" and overCaption",
                                  "button: caption", "shortened shows", "and overBox \"Over the box\""};
    for (const QString& start : expected)
        EXPECT_EQ(faults.filter(start).size(), 1) << start.toStdString() << ":\n  " << faults.join("\n  ").toStdString();
    EXPECT_EQ(faults.size(), expected.size()) << faults.join("\n  ").toStdString();
}

INSTANTIATE_TEST_SUITE_P(Session, TextsInView, ::testing::ValuesIn(SessionForms()), ParamName);

} // namespace
