/*
 * Turns an outer size in twips and a set of design sizes into a table of rectangles keyed by
 * control name. The sizes are clamped first, then each section places its outer controls and reads
 * those rectangles back to derive the ones that depend on them. That makes statement order matter:
 * a name must be stored before it is read. Controls inside a nested frame are measured from that
 * frame's own corner.
 */
#include "employees/employeeslayout.h"

#include <algorithm>

namespace modEmployees {

EmployeesLayout ComputeEmployeesLayout(double widthTwips, double heightTwips, const EmployeesDesignSizes& d) {
    EmployeesLayout L;
    double W = widthTwips - 300, H = heightTwips - 1730;
    if (H < 360)
        H = 360;
    if (W < 4752)
        W = 5112;
    // Stored before the larger minimums below, so these and the five stacked frames keep the
    // visible size, while innerW and innerH carry the size the controls use.
    L.W = W;
    L.H = H;
    auto& p = L.places;
    for (int i = 0; i <= 4; ++i)
        p[QStringLiteral("fra(%1)").arg(i)] = QRectF(60, 1040, W, H);
    // The controls are laid out for at least 5462 x 4000; smaller frames clip them.
    if (H < 4000)
        H = 4000;
    // Keeps the right-hand widths positive: at 5462, qvlv(400) is still 135 wide, whereas 5112
    // would give it -215.
    if (W - 5102 < 360)
        W = 5462;
    L.innerW = W;
    L.innerH = H;
    // Column width shared by the Training and Evaluations lists. With W 10000 and fra202W 940,
    // 9000 / 2.5 - 420 gives 3180.
    float T = float((W - d.fra202W - 60) / 2.5 - 420);
    if (T < 2480)
        T = 2480;
    L.T = T;
    // Returns a copy, so a rectangle held in a local is unaffected by later puts.
    const auto at = [&p](const char* name) { return p[QLatin1String(name)]; };
    const auto put = [&p](const char* name, double l, double t, double w, double h) {
        p[QLatin1String(name)] = QRectF(l, t, w, h);
    };
    // Three buttons 855 x 420 side by side from the left edge given.
    const auto buttonRow = [&put](std::initializer_list<const char*> names, double left, double top) {
        for (const char* name : names) {
            put(name, left, top, 855, 420);
            left += 855;
        }
    };
    // A filed-documents frame: its list, and its three buttons centred under the list.
    const auto filedList = [&](const char* frame, const char* list, std::initializer_list<const char*> buttons) {
        const QRectF f = at(frame);
        // In a frame 2000 high the list spans 240 to 1520 and the buttons 1535 to 1955. The 2565
        // below is three buttons of 855.
        put(list, 60, 240, f.width() - 120, f.height() - 720);
        const QRectF v = at(list);
        buttonRow(buttons, (f.width() - 2565) / 2, v.top() + v.height() + 15);
    };

    // Personal & Payroll Settings.
    put("ts", 4080, 60, W - 4127, H - 140);
    const QRectF ts = at("ts");
    put("fra(101)", ts.left() + 120, ts.top() + 360, ts.width() - 240, ts.height() - 480);
    const QRectF f101 = at("fra(101)");
    // Two columns with a 60 gap: a parent 4000 wide gives 0 to 1965 and 2025 to 3990.
    put("fra(105)", 0, 0, f101.width() / 2 - 35, f101.height() - 5);
    const QRectF f105 = at("fra(105)");
    put("qvlstchk(100)", 60, 240, f105.width() - 120, f105.height() - 1500);
    put("qvlbl(105)", 60, at("qvlstchk(100)").height() + 300, 0, d.qvlbl105H);
    const QRectF l105 = at("qvlbl(105)");
    put("qvlbl(104)", 60, l105.top() + l105.height(), f105.width() - 120, 852);
    put("fra(106)", f105.width() + 60, 0, f101.width() / 2 - 35, d.fra106H);
    const QRectF f106 = at("fra(106)");
    put("qvlbl(106)", 60, 180, f106.width() - 120, 1905);
    put("fra(107)", f106.left(), f106.height() + 30, f106.width(), f101.height() - f106.height() - 40);
    const QRectF f107 = at("fra(107)");
    // 180 down, or under a caption the font makes taller; the bottom stays.
    const double notesTop = std::max(180.0, d.fra107CaptionH);
    put("qvtxtm(100)", 60, notesTop, f107.width() - 120, f107.height() - 60 - notesTop);
    // Same rectangle as fra(101), so the two occupy one area and must change together.
    put("fra(100)", ts.left() + 120, ts.top() + 360, ts.width() - 240, ts.height() - 480);
    const QRectF f100 = at("fra(100)");
    put("fra(102)", 0, 0, f100.width() / 2 - 35, d.fra102H);
    const QRectF f102 = at("fra(102)");
    put("qvlbl(100)", 60, 264, f102.width() - 120, 345);
    put("fra(103)", 0, f102.height() + 30, f102.width(), f100.height() - f102.height() - 35);
    const QRectF f103 = at("fra(103)");
    put("qvlbl(102)", 60, 180, f103.width() - 120, f103.height() - 300);
    put("fra(104)", f102.width() + 60, 0, f100.width() / 2 - 35, f100.height() - 5);
    const QRectF f104 = at("fra(104)");
    put("qvlbl(103)", 60, 180, f104.width() - 120, f104.height() - 260);

    // Training Manuals.
    put("qvlstchk(200)", 60, 720, T, H - (H - 1020) * 0.6);
    const QRectF l200 = at("qvlstchk(200)");
    put("qvtxtm(200)", 60, l200.top() + l200.height() + 280, l200.width(), (H - 1020) - l200.height());
    const QRectF t200 = at("qvtxtm(200)");
    put("qvlbl(200)", 60, t200.top() - 280, 0, 240);
    put("fra(202)", l200.left() + l200.width() + 60, 60, d.fra202W, d.fra202H);
    const QRectF f202 = at("fra(202)");
    put("fra(200)", f202.left() + f202.width() + 60, 60, W - f202.left() - f202.width() - 120, d.fra200H);
    const QRectF f200 = at("fra(200)");
    put("qvcbol(200)", 60, 600, f200.width() - 120, 375);
    buttonRow({"qvcmd(205)", "qvcmd(206)", "qvcmd(207)"}, (f200.width() - 2565) / 2, 1080);
    // The height ignores fra200H, so the bottom edge shifts with it; a fra200H of 1580 ends at H -
    // 60.
    put("fra(201)", f200.left(), f200.top() + f200.height() + 60, f200.width(), H - 1760);
    filedList("fra(201)", "qvlv(200)", {"qvcmd(208)", "qvcmd(213)", "qvcmd(209)"});

    // Performance Evaluations. The factor list's height reads the guidelines box's design height.
    put("qvlstchk(300)", 60, 720, T, (H - H * 0.33) - d.qvtxtm300H - 1155);
    const QRectF l300 = at("qvlstchk(300)");
    put("qvlbl(301)", 60, l300.top() + l300.height() + 60, 0, d.qvlbl301H);
    const QRectF lb301 = at("qvlbl(301)");
    put("qvtxtm(300)", 60, lb301.top() + lb301.height() + 15, l300.width(), d.qvtxtm300H);
    const QRectF t300 = at("qvtxtm(300)");
    put("fra(300)", 60, t300.top() + t300.height() + 60, l300.width(), H * 0.33);
    filedList("fra(300)", "qvlv(301)", {"qvcmd(307)", "qvcmd(308)", "qvcmd(309)"});
    put("fra(302)", l300.left() + l300.width() + 60, 180, d.fra302W, d.fra302H);
    const QRectF f302 = at("fra(302)");
    put("fra(301)", f302.left() + f302.width() + 60, 60, W - f302.left() - f302.width() - 180, H - 120);
    const QRectF f301 = at("fra(301)");
    put("qvlv(300)", 60, 1610, f301.width() - 120, f301.height() - 1670);

    // Employee Lists.
    put("qvlv(400)", 5280, 360, W - 5327, H - 410);
    put("fra(400)", 60, 2265, 5130, H - 2330);
    const QRectF f400 = at("fra(400)");
    put("qvlv(401)", 60, 240, f400.width() - 120, f400.height() - 720);
    const QRectF v401 = at("qvlv(401)");
    // Placed singly because these are 975 wide with 120 gaps, unlike buttonRow. Fixed lefts work
    // since fra(400) is always 5130 wide.
    put("qvcmd(402)", 720, v401.top() + v401.height(), 975, 420);
    put("qvcmd(403)", 1815, v401.top() + v401.height(), 975, 420);
    put("qvcmd(404)", 2910, v401.top() + v401.height(), 975, 420);

    // Employee Folders & Documents.
    put("qvlst", 5160, 360, W - 5187, d.qvlstH);
    const QRectF lst = at("qvlst");
    // The 320 gap leaves room for the 240 high label placed 290 above this list.
    put("qvlv(500)", 5160, lst.top() + lst.height() + 320, W - 5187, H - 2180);
    const QRectF v500 = at("qvlv(500)");
    put("qvlbl(500)", v500.left() + 15, v500.top() - 290, 0, 240);
    return L;
}

} // namespace modEmployees
