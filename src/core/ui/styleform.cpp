#include "core/ui/styleform.h"

#include "controls/inputfit.h"
#include "controls/qvcmd3.h"
#include "controls/qvcontrol.h"
#include "controls/qvdt3.h"
#include "core/folders.h"
#include "core/programrun.h"
#include "core/sessionuser.h"
#include "core/ui/locindephotkeys.h"
#include "core/errorlog.h"
#include "core/textfiles.h"

#include <QCalendarWidget>
#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QSet>
#include <QTabWidget>
#include <QTextCharFormat>
#include <QList>
#include <QPair>

using namespace modControls;

namespace modUI {

namespace {
const char* const kOwnPicture = "quorvOwnPicture";
} // namespace

namespace {

const QStringList kProgramControls = {"qvCbo3",    "qvCboList3",  "qvChk3",      "qvCmd3",          "qvDT3",
                                      "qvLabel3",  "qvList3",     "qvListCheck3", "qvLV3",          "qvOpt3",
                                      "qvText3",   "qvTextMultiline3", "aoInterview", "aoPayCheck", "aoPreferences",
                                      "aoSchedule", "aoWrkSht"};

// VB's Val: the leading number of a text, 0 when there is none.
double Val(const QString& text) {
    static const QRegularExpression lead(QStringLiteral("^\\s*[-+]?\\d*\\.?\\d+"));
    const auto m = lead.match(text);
    return m.hasMatch() ? m.captured(0).trimmed().toDouble() : 0.0;
}

// A failing assignment costs only itself: the rest of the window is still styled.
template <class F> void Try(F&& step) {
    try {
        step();
    } catch (const std::exception& caught) {
        modFileIO::LogCaught(caught);
    }
}

// The plain face: the button draws its own bevel, and only under the pointer,
// with the focus or pressed; a face with edges would show them always.
QPixmap ButtonFace() {
    QPixmap face(32, 16);
    face.fill(VbColorToQColor(vbButtonFace));
    return face;
}

void SetPlatformFont(QWidget* w, const QString* name, float size) {
    QFont f = w->font();
    if (name)
        f.setFamily(*name);
    if (size > 0)
        f.setPointSizeF(size);
    w->setFont(f);
}

void SetPlatformForeColor(QWidget* w, long color) {
    QPalette p = w->palette();
    p.setColor(QPalette::WindowText, VbColorToQColor(color));
    w->setPalette(p);
}

QWidget* Named(QWidget* form, const QString& name) {
    for (QWidget* w : WindowControls(form))
        if (w->objectName().compare(name, Qt::CaseInsensitive) == 0)
            return w;
    return nullptr;
}

void StyleMainWindowBars(QWidget* form, const ColorScheme& s) {
    if (QWidget* bar = Named(form, QStringLiteral("fra(0)"))) {
        QPalette p = bar->palette();
        p.setColor(QPalette::Window, VbColorToQColor(s.barBack));
        bar->setPalette(p);
        bar->setAutoFillBackground(true);
    }
    const bool master = modMain::gstrCurrentUser.compare(QStringLiteral("Master"), Qt::CaseInsensitive) == 0;
    const int base = master ? 8000 : 9000;
    for (int i = 0; i <= 4; ++i) {
        auto* b = qobject_cast<QvCmd3*>(Named(form, QStringLiteral("qvcmd(%1)").arg(i)));
        if (!b)
            continue;
        b->setPicture(LoadResPicture(base + i, true));
        b->setFontName(s.fontName);
        b->setFontSize(modMain::gsngFontSize);
        b->setBackColor(s.barBack);
        b->setForeColor(s.barText);
        b->setRolloverColor(s.barRollover);
    }
    QList<QPair<int, int>> pictures;
    if (master)
        pictures = {{5, 100}, {6, 101}, {7, 102}, {8, 103}, {9, 104}, {10, 105}, {11, 106}};
    else {
        pictures = {{5, 100}, {6, 101}, {7, 107}, {8, 108}, {9, 105}, {10, 106}};
        if (modMain::gbEmulating)
            pictures.append({11, 109});
    }
    for (auto [index, picture] : pictures)
        if (auto* b = qobject_cast<QvCmd3*>(Named(form, QStringLiteral("qvcmd(%1)").arg(index))))
            b->setPicture(LoadResPicture(picture, false));
}

} // namespace

ColorScheme SchemeValues(int scheme) {
    const QString verdana = QStringLiteral("Verdana");
    switch (scheme) {
    case 10:
        return {verdana, 0xFF8080, 0xFFFFFF, 0xFFFFFF, 0, 0xFF0000, 0xFF0000, -1, 0xFFFFFF, 0xFF8080, 0x800000,
                0x400000};
    case 30:
        return {verdana, 0xFFC0FF, 0xFFFFFF, 0xFFFFFF, 0, 0xC000C0, 0xFF00FF, -1, 0xFFFFFF, 0xFFC0FF, 0x800080,
                0x400040};
    default:
        return {verdana, 0xFFFFFF, 0x0000FF, 0x0000FF, 0, 0x7C0000, 0, -1, 0xFFFFFF, 0x0000FF, 0, 0};
    }
}

namespace {
// The drop-down glyph of the picture buttons (icon 113) is drawn, not shipped.
QPixmap DropDownGlyph() {
    QPixmap pixmap(16, 16);
    pixmap.fill(Qt::transparent);
    QPainter p(&pixmap);
    p.setRenderHint(QPainter::Antialiasing);
    p.setPen(Qt::NoPen);
    p.setBrush(Qt::white);
    p.drawPolygon(QPolygonF({QPointF(3, 5), QPointF(13, 5), QPointF(8, 11)}));
    return pixmap;
}
} // namespace

// A shipped picture that cannot be read leaves its place blank; the log gets one
// line per picture and run (without the window-state clean-up of the error log).
QPixmap LoadPicture(const QString& fileName) {
    const QString path = modMain::gstrProgramPath + QStringLiteral("/pictures/") + fileName;
    QPixmap pixmap;
    if (QFile::exists(path) && pixmap.load(path))
        return pixmap;
    static QSet<QString> reported;
    if (!reported.contains(path) && !modMain::gstrDataPath.isEmpty()) {
        reported.insert(path);
        QString line = QStringLiteral("Missing picture ") + path + QStringLiteral("\r\n");
        modFileIO::AppendTextFile(line, modMain::gstrDataPath + QStringLiteral("/err.log"));
    }
    return QPixmap();
}

void SetMoveArrow(QvCmd3& button, bool up) {
    button.setProperty(kOwnPicture, true);
    button.setCaption(QString());
    button.setPictureAlignment(2);
    button.setPicture(LoadPicture(up ? QStringLiteral("moveup.png") : QStringLiteral("movedown.png")));
    if (button.accessibleName().isEmpty())
        button.setAccessibleName(up ? QStringLiteral("Move up") : QStringLiteral("Move down"));
}

QPixmap LoadResPicture(int id, bool icon) {
    if (!icon && (id == 18 || id == 317)) {
        const QString path = modMain::gstrProgramPath + QStringLiteral("/pictures/bitmap%1.png").arg(id);
        QPixmap pixmap;
        return QFile::exists(path) && pixmap.load(path) ? pixmap : ButtonFace();
    }
    if (icon && id == 113)
        return DropDownGlyph();
    return LoadPicture(QStringLiteral("%1%2.png").arg(icon ? "icon" : "bitmap").arg(id));
}

void StyleForm(QWidget* form, clsLocIndepHotKeys* hotKeys) {
    if (modMain::gbMainLoading || !form)
        return;
    const ColorScheme s = SchemeValues(modMain::gintColorScheme);
    modMain::glngPopupForeColor = s.popupText;
    modMain::glngPopupBackColor = s.popupBack;
    if (form->objectName().compare(QStringLiteral("frmMDIMain"), Qt::CaseInsensitive) == 0)
        StyleMainWindowBars(form, s);

    const float fontSize = modMain::gsngFontSize;
    auto registerKey = [hotKeys](QWidget* w) {
        if (hotKeys)
            Try([&] { hotKeys->AddHotKey(w); });
    };
    // The scheme's font, text and rollover colours; a member the control lacks is skipped.
    auto schemeFontAndColors = [&s](QvControl* c) {
        Try([&] { c->setFontName(s.fontName); });
        Try([&] { c->setForeColor(s.controlText); });
        Try([&] { c->setRolloverColor(s.accent); });
    };

    for (QWidget* w : WindowControls(form)) {
        const QString type = ControlTypeName(w);
        auto* c = qobject_cast<QvControl*>(w);
        if (c && kProgramControls.contains(type, Qt::CaseInsensitive)) {
            const int32_t id = c->ObjectID();
            auto* cmd = qobject_cast<QvCmd3*>(c);
            switch (id) {
            case 101:
                Try([&] {
                    if (cmd && cmd->PictureID() != 0)
                        cmd->setPicture(LoadResPicture(cmd->PictureID(), cmd->PictureID() == 113));
                });
                registerKey(w);
                schemeFontAndColors(c);
                break;
            case 18:
                Try([&] {
                    // A button that draws a picture of its own (the move arrows) keeps it.
                    if (cmd && !cmd->property(kOwnPicture).toBool())
                        cmd->setPicture(LoadResPicture(Val(modMain::gstrOSVersion) < 6 ? 18 : 317, false));
                });
                registerKey(w);
                schemeFontAndColors(c);
                break;
            case 2:
            case 6:
            case 10:
                schemeFontAndColors(c);
                registerKey(w);
                break;
            case 9:
                Try([&] { c->setFontName(s.fontName); });
                Try([&] { c->setForeColor(s.controlText); });
                break;
            case 4:
                if (auto* dt = qobject_cast<QvDT3*>(c)) {
                    dt->setCalendarBackColor(0xFFFFFF);
                    dt->setCalendarForeColor(s.controlText);
                    dt->setCalendarTitleForeColor(s.titleText);
                    dt->setCalendarTitleBackColor(s.titleBack);
                    dt->setCalendarTrailingForeColor(vbGrayText);
                }
                break;
            default:
                break;
            }
            if (id != 2001) {
                Try([&] { c->setFontSize(fontSize); });
            } else {
                Try([&] { c->setForeColor(s.barText); });
                Try([&] { c->setRolloverColor(s.barRollover); });
                Try([&] { c->setBackColor(s.barBack); });
            }
            continue;
        }
        if (c)
            continue;  // program controls of other kinds: nothing
        if (type.compare(QStringLiteral("Frame"), Qt::CaseInsensitive) == 0) {
            SetPlatformFont(w, &s.fontName, fontSize);
            SetPlatformForeColor(w, s.controlText);
            registerKey(w);
        } else if (type.compare(QStringLiteral("TabStrip"), Qt::CaseInsensitive) == 0) {
            SetPlatformFont(w, &s.fontName, fontSize);
            registerKey(w);
        } else if (type.compare(QStringLiteral("CommandButton"), Qt::CaseInsensitive) == 0) {
            if (hotKeys) {
                SetPlatformFont(w, nullptr, fontSize);
                registerKey(w);
            }
        } else if (type.compare(QStringLiteral("Label"), Qt::CaseInsensitive) == 0) {
            registerKey(w);
        } else if (type.compare(QStringLiteral("Calendar"), Qt::CaseInsensitive) == 0) {
            auto* cal = qobject_cast<QCalendarWidget*>(w);
            if (!cal)
                continue;
            SetPlatformFont(cal, nullptr, fontSize);
            QTextCharFormat dates = cal->weekdayTextFormat(Qt::Monday);
            dates.setForeground(VbColorToQColor(s.monthDate));
            for (int d = Qt::Monday; d <= Qt::Sunday; ++d)
                cal->setWeekdayTextFormat(Qt::DayOfWeek(d), dates);
            QTextCharFormat header = cal->headerTextFormat();
            header.setForeground(VbColorToQColor(s.monthDay));
            cal->setHeaderTextFormat(header);
        }
    }
    // The new fonts may need higher inputs than their twips places give.
    Try([&] { FitInputsToFonts(form); });
}

} // namespace modUI
