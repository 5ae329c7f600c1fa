#pragma once
// The Employee Manager's placement of its frames and the controls inside them,
// as a function of the window's outer size in twips. Every rectangle is
// relative to the frame (or page) that holds the control.
#include <QRectF>
#include <QString>
#include <map>

namespace modEmployees {

// Sizes the layout reads but never sets (twips).
struct EmployeesDesignSizes {
    double fra202W = 2535, fra202H = 3615;
    double fra302W = 1620, fra302H = 3735;
    double fra102H = 732, fra106H = 2292, fra200H = 1572, qvlstH = 1455, qvtxtm300H = 735;
    double qvlbl105H = 255, qvlbl301H = 240;
    double fra107CaptionH = 0; // the Notes frame's caption, which its box stands under
    double qvlbl200Top = 0; // unused: the label's top follows the text box
};

struct EmployeesLayout {
    double W = 0, H = 0;   // the frames' size
    double innerW = 0, innerH = 0;
    float T = 0;           // the topic and factor list width
    // Keyed by the control's name: "fra(0)", "ts", "qvlstchk(200)", "qvcmd(205)" and so on.
    std::map<QString, QRectF> places;
    QRectF At(const QString& name) const {
        auto it = places.find(name);
        return it == places.end() ? QRectF() : it->second;
    }
};

// Nothing for a minimised window (the caller skips the layout).
EmployeesLayout ComputeEmployeesLayout(double widthTwips, double heightTwips,
                                       const EmployeesDesignSizes& design = EmployeesDesignSizes());

} // namespace modEmployees
