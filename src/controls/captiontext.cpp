/*
 * Doubles the ampersands of a text and reads them back, so that ShownCaption undoes
 * LiteralCaption.
 */
#include "controls/captiontext.h"

namespace modControls {

QString LiteralCaption(const QString& text) {
    QString caption = text;
    return caption.replace(QLatin1Char('&'), QLatin1String("&&"));
}

QString ShownCaption(const QString& caption) {
    QString out;
    out.reserve(caption.size());
    bool marked = false;
    for (qsizetype i = 0; i < caption.size(); ++i) {
        // A last "&" and single ones after the first mark stay: "&A&&B&C" gives "A&B&C".
        if (caption[i] == u'&' && i + 1 < caption.size() && (caption[i + 1] == u'&' || !marked)) {
            marked = marked || caption[i + 1] != u'&';
            ++i;
        }
        out += caption[i];
    }
    return out;
}

} // namespace modControls
