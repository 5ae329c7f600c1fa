#include "controls/buttonsinview.h"

#include "controls/qvcmd3.h"
#include "controls/qvcontrol.h"

#include <QFontMetrics>
#include <QGroupBox>
#include <QVariant>
#include <algorithm>
#include <climits>
#include <map>
#include <vector>

namespace modControls {

namespace {

// The place the window gave a button, and the place the rule gave it in turn.
const char* const kGivenPlace = "quorvButtonGivenPlace";
const char* const kMovedPlace = "quorvButtonMovedPlace";

// The room kept between buttons and from a frame's edge, in twips.
constexpr int kGap = 60;

void Put(QWidget* w, const QRect& place) {
    if (place == w->geometry())
        return;
    if (!w->property(kGivenPlace).isValid())
        w->setProperty(kGivenPlace, w->geometry());
    w->setGeometry(place);
    w->setProperty(kMovedPlace, w->geometry());
}

// The width a button needs to show its caption whole.
int CaptionWidth(const QvCmd3* button) {
    QString caption = button->Caption();
    caption.remove(QLatin1Char('&'));
    return QFontMetrics(button->font()).horizontalAdvance(caption) + 8;
}

// The part of a frame that shows inside the frames around it, in its own coordinates.
QRect ShownPart(const QWidget* frame) {
    QRect shown = frame->rect();
    QPoint offset(0, 0);
    for (const QWidget* w = frame; !w->isWindow() && w->parentWidget(); w = w->parentWidget()) {
        offset += w->pos();
        shown &= w->parentWidget()->rect().translated(-offset);
    }
    return shown;
}

// The part of a frame its buttons may stand in: what shows of it, inside the
// border lines and under the caption of a frame that draws them.
QRect Room(const QWidget* frame) {
    QRect room = ShownPart(frame);
    if (const auto* box = qobject_cast<const QGroupBox*>(frame))
        room &= box->rect().adjusted(2, box->title().isEmpty() ? 2 : box->fontMetrics().height(), -2, -2);
    return room;
}

// A button and the place the rule gives it.
struct Place {
    QvCmd3* button;
    QRect at;
};

// The width a button may narrow to: its caption's; a picture alone keeps its width.
int Least(const Place& p) {
    return p.button->Caption().isEmpty() ? p.at.width() : std::min(p.at.width(), CaptionWidth(p.button));
}

bool Covers(const QRect& place, const std::vector<QRect>& taken) {
    return std::any_of(taken.begin(), taken.end(), [&](const QRect& t) { return t.intersects(place); });
}

// A place for a button cut where the window put it: whole in the room, as near
// its own place as may be and narrowed no further than its caption, kept a
// gap from the room's edges where it can be. Over no other control where the
// room has such a place; else over as little of them as may be.
QRect PlaceInRoom(const QRect& given, int least, const QRect& room, const std::vector<QRect>& taken) {
    const int gap = TwipsToPixelsX(kGap), gapY = TwipsToPixelsY(kGap);
    const int h = std::min(given.height(), room.height());
    least = std::min(least, room.width());
    std::vector<int> lefts = {given.left(), room.left() + gap, room.left()};
    std::vector<int> rights = {given.right() + 1, room.right() + 1 - gap, room.right() + 1};
    std::vector<int> tops = {given.top(), room.top() + gapY, room.top(), room.bottom() + 1 - gapY - h,
                             room.bottom() + 1 - h};
    for (const QRect& t : taken) {
        lefts.insert(lefts.end(), {t.right() + 1, t.right() + 1 + gap});
        rights.insert(rights.end(), {t.left(), t.left() - gap});
        tops.insert(tops.end(), {t.bottom() + 1 + gapY, t.top() - gapY - h});
    }
    // Narrowed to end at a frame's edge or at a control beside it.
    std::vector<int> widths = {std::min(given.width(), room.width()), least};
    for (const int l : lefts)
        widths.push_back(given.right() + 1 - l);
    for (const int r : rights)
        widths.push_back(r - given.left());
    QRect best = QRect(room.topLeft(), QSize(least, h));
    long long bestCost = LLONG_MAX;
    for (const int w : widths) {
        if (w < least || w > given.width() || w > room.width())
            continue;
        std::vector<int> xs = {given.left(), given.right() + 1 - w};
        for (const int l : lefts)
            xs.push_back(l);
        for (const int r : rights)
            xs.push_back(r - w);
        for (const int x : xs)
            for (const int y : tops) {
                const QRect r(x, y, w, h);
                if (!room.contains(r))
                    continue;
                long long cost = std::abs(r.center().x() - given.center().x()) +
                                 std::abs(r.center().y() - given.center().y()) + (given.width() - w) / 2;
                if (r.left() - room.left() < gap || room.right() - r.right() < gap || r.top() - room.top() < gapY ||
                    room.bottom() - r.bottom() < gapY)
                    cost += 4 * gap;
                for (const QRect& t : taken) {
                    const QRect over = t & r;
                    cost += 1000LL * over.width() * over.height();
                }
                if (cost < bestCost) {
                    best = r;
                    bestCost = cost;
                }
            }
    }
    return best;
}

} // namespace

void KeepButtonsInView(QWidget* frame) {
    // The buttons by the frame that holds them, outer frames first.
    std::vector<QWidget*> frames;
    std::map<QWidget*, std::vector<Place>> held;
    for (QvCmd3* b : frame->findChildren<QvCmd3*>()) {
        QWidget* holder = b->parentWidget();
        if (b->isHidden() || b->isWindow() || qobject_cast<QvControl*>(holder))
            continue;
        if (!held.count(holder))
            frames.push_back(holder);
        held[holder].push_back({b, b->geometry()});
    }
    for (QWidget* holder : frames) {
        std::vector<Place>& places = held[holder];
        const QRect room = Room(holder);
        if (room.isEmpty())
            continue;
        // Buttons whole in view where the window put them, over no other
        // control, stay there, also across a frame's line (the window's own
        // design); each other one moves alone into the room inside the lines,
        // clear of the controls and of the buttons placed so far.
        std::vector<QRect> controls;
        for (QObject* o : holder->children()) {
            auto* w = qobject_cast<QWidget*>(o);
            if (w && !w->isWindow() && !w->isHidden() && !qobject_cast<QvCmd3*>(w))
                controls.push_back(w->geometry());
        }
        const QRect shown = ShownPart(holder);
        const auto stays = [&](const Place& p) { return shown.contains(p.at) && !Covers(p.at, controls); };
        std::vector<QRect> taken = controls;
        for (const Place& p : places)
            if (stays(p))
                taken.push_back(p.at);
        std::sort(places.begin(), places.end(), [](const Place& a, const Place& b) {
            return a.at.top() != b.at.top() ? a.at.top() < b.at.top() : a.at.left() < b.at.left();
        });
        for (Place& p : places) {
            if (stays(p))
                continue;
            const QRect given = p.at;
            p.at = PlaceInRoom(given, Least(p), room, taken);
            // Found room only far off or over another control: the button shares
            // a row with the one above it in its column, each half its width,
            // where both show their captions whole.
            const bool far = std::abs(p.at.center().y() - given.center().y()) > 2 * given.height() ||
                             std::abs(p.at.center().x() - given.center().x()) > given.width();
            Place* above = nullptr;
            for (Place& other : places)
                if (&other != &p && other.at.top() < given.top() && room.contains(other.at) &&
                    other.at.right() >= given.left() && given.right() >= other.at.left() &&
                    (!above || other.at.top() > above->at.top()))
                    above = &other;
            const int half = above ? (above->at.width() - TwipsToPixelsX(kGap)) / 2 : 0;
            if ((far || Covers(p.at, taken)) && above && half >= Least(*above) && half >= Least(p)) {
                const QRect row = above->at;
                std::replace(taken.begin(), taken.end(), row, QRect(row.topLeft(), QSize(half, row.height())));
                above->at.setWidth(half);
                p.at = QRect(row.right() + 1 - half, row.top(), half, std::min(given.height(), row.height()));
            }
            taken.push_back(p.at);
        }
        for (const Place& p : places)
            Put(p.button, p.at);
    }
}

void TakeBackButtonsInView(QWidget* window) {
    for (QvCmd3* b : window->findChildren<QvCmd3*>()) {
        const QVariant moved = b->property(kMovedPlace);
        if (!moved.isValid())
            continue;
        // A button the window placed anew since keeps that place, at the size
        // the window gave it (a button widened to its caption once shown
        // stands where the rule put it all the same).
        const QRect given = b->property(kGivenPlace).toRect();
        if (b->pos() == moved.toRect().topLeft())
            b->setGeometry(given);
        else
            b->resize(given.size());
        b->setProperty(kMovedPlace, QVariant());
        b->setProperty(kGivenPlace, QVariant());
    }
}

QRect GivenPlace(const QWidget* button) {
    const QVariant given = button->property(kGivenPlace);
    return given.isValid() ? given.toRect() : button->geometry();
}

} // namespace modControls
