#pragma once
// The What's This pop-up: a text box at a screen point that goes away at the
// next click or key.
#include "platform/help.h"
#include <QLabel>
#include <QPoint>

namespace vb {

class WhatsThisPopup : public QLabel {
    Q_OBJECT
public:
    WhatsThisPopup(const QString& text, long foreColor, long backColor);
    WhatsThisPopup(const QString& text, const PopupLook& look);
    // The pop-up showing now, or null.
    static WhatsThisPopup* current();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
};

// Shows the pop-up (replacing one still showing) with its top left corner at
// the point, kept on the screen. Colours are VB colour values; -1 the default.
void ShowWhatsThisPopup(const QString& text, const QPoint& globalPos, long foreColor = -1, long backColor = -1);
// The same with a font ("family,size") and text margins; see PopupLook.
void ShowWhatsThisPopup(const QString& text, const QPoint& globalPos, const PopupLook& look);

} // namespace vb
