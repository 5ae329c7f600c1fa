// The Recruitment Manager's resize rule as a pure function of the window's
// outer size: the tab frames fill the window, the lists, sheets and text boxes
// grow with it, the button columns keep their places.
#include "recruiting/window/frmmdirecruit.h"

#include <algorithm>

namespace modRecruiting {

RecruitLayout ComputeRecruitLayout(double widthTwips, double heightTwips, bool normalState) {
    RecruitLayout out;
    double width = widthTwips, height = heightTwips;
    if (normalState) {
        height = std::max(height, 5885.0);
        width = std::max(width, 8200.0);
    }
    double W = width - 300, H = height - 1730;
    if (H < 360)
        H = 360;
    if (W < 4752)
        W = 5112;
    out.W = int(W), out.H = int(H);
    auto& p = out.places;
    for (int i = 0; i <= 4; ++i)
        p[QStringLiteral("fra(%1)").arg(i)] = QRectF(60, 1040, W, H);
    // The contents are laid out for at least 5462 x 4000; the frames clip the rest.
    const double Wc = std::max(W, 5462.0), Hc = std::max(H, 4000.0);

    // Contacts: list, button frame, card.
    const double Lc = std::max((Wc - 2775 - 60) / 2.5 - 420, 2240.0);
    p[QStringLiteral("qvlstnochk(100)")] = QRectF(60, 1320, Lc, Hc - 1360);
    const QRectF buttons(Lc + 180, std::min(1060 + (Hc - 1060 - 3015) / 2, 1420.0), 2775, 3015);
    p[QStringLiteral("fra(102)")] = buttons;
    const QRectF card(buttons.right() + 60, 60, Wc - (buttons.right() + 120), Hc - 110);
    p[QStringLiteral("fra(100)")] = card;
    p[QStringLiteral("qvtxtm(101)")] = QRectF(60, 480, card.width() - 120, 1815);
    p[QStringLiteral("qvtxtm(100)")] = QRectF(60, 2685, card.width() - 120, card.height() - 2685 - 60);
    p[QStringLiteral("qvlbl(112)")] = QRectF(30, 2685 - 280, 600, 240);

    // The sheet editors.
    p[QStringLiteral("qvPreferences")] = QRectF(4680, 360, Wc - 4720, Hc - 420);
    p[QStringLiteral("qvInterview")] = QRectF(4920, 360, Wc - 4960, Hc - 420);

    // Documents.
    const QRectF folders(5160, 360, Wc - 5187, 1455);
    p[QStringLiteral("qvlst")] = folders;
    const QRectF docs(5160, folders.bottom() + 320, Wc - 5187, Hc - 2180);
    p[QStringLiteral("qvlv(400)")] = docs;
    p[QStringLiteral("qvlbl(400)")] = QRectF(docs.left() + 15, docs.top() - 290, 1065, 240);

    // Job documents.
    const double Lj = std::max((Wc - 2720 - 60) / 2.5 - 420, 2000.0);
    p[QStringLiteral("qvlstchk(500)")] = QRectF(60, 690, Lj, Hc - 750);
    const QRectF jobButtons(Lj + 180, 300, 2720, 3645);
    p[QStringLiteral("fra(502)")] = jobButtons;
    const QRectF text(jobButtons.right() + 120, 360, Wc - (jobButtons.right() + 180), Hc / 2);
    p[QStringLiteral("qvtxtm(500)")] = text;
    p[QStringLiteral("qvlbl(501)")] = QRectF(text.left() - 20, 60, 510, 255);
    const QRectF filed(text.left(), text.bottom() + 30, text.width(), Hc - text.height() - text.top() - 100);
    p[QStringLiteral("fra(500)")] = filed;
    const QRectF filedList(60, 240, filed.width() - 120, filed.height() - 720);
    p[QStringLiteral("qvlv(500)")] = filedList;
    const double left = (filed.width() - 2565) / 2;
    p[QStringLiteral("qvcmd(508)")] = QRectF(left, filedList.bottom(), 855, 420);
    p[QStringLiteral("qvcmd(510)")] = QRectF(left + 855, filedList.bottom(), 855, 420);
    p[QStringLiteral("qvcmd(509)")] = QRectF(left + 1710, filedList.bottom(), 855, 420);
    return out;
}

} // namespace modRecruiting
