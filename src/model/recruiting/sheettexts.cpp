/*
 * Keeps the wording of the two sheet controls in one fixed table looked up by number, and strips
 * the "&" shortcut marks so that a menu caption such as "Mo&ve Down" can also be used as the plain
 * text "Move Down".
 */
#include "model/recruiting/sheettexts.h"

#include <QHash>

namespace modSheets {

QString SheetText(int id) {
    // Built on the first call and shared by later ones. Several numbers carry the same wording (0
    // and 2, 18 and 22, 28 and 33), so change a text by its number and not by searching for its
    // words.
    static const QHash<int, QString> texts = {
        {0, QStringLiteral("&What's This?")},
        {1, QStringLiteral("&Undo")},
        {2, QStringLiteral("&What's This?")},
        {3, QStringLiteral("&Undo")},
        {4, QStringLiteral("&Insert...")},
        {5, QStringLiteral("&Add...")},
        {6, QStringLiteral("&Edit...")},
        {7, QStringLiteral("&Insert...")},
        {8, QStringLiteral("&Delete")},
        {9, QStringLiteral("&Move Up")},
        {10, QStringLiteral("Mo&ve Down")},
        {11, QStringLiteral("Add &Heading...")},
        {12, QStringLiteral("&Insert Heading...")},
        {13, QStringLiteral("A&utoFormat")},
        {14, QStringLiteral("&Edit Heading...")},
        {15, QStringLiteral("&Delete Heading")},
        {16, QStringLiteral("&Add Question...")},
        {17, QStringLiteral("Currently read only")},
        {18, QStringLiteral("Clear")},
        {19, QStringLiteral("Shortcuts: (Y)es, (N)o, N(o)tes, (W)rite")},
        {20, QStringLiteral("Edit Question")},
        {21, QStringLiteral("New Heading")},
        {22, QStringLiteral("Clear")},
        {23, QStringLiteral(".")},
        {24, QStringLiteral("Delete Question")},
        {25, QStringLiteral("Insert Question")},
        {26, QStringLiteral(":")},
        {27, QStringLiteral("Interview of")},
        {28, QStringLiteral("Can't Undo")},
        {29, QStringLiteral("Question")},
        {30, QStringLiteral("Yes")},
        {31, QStringLiteral("No")},
        {32, QStringLiteral("Notes")},
        {33, QStringLiteral("Can't Undo")},
        {34, QStringLiteral("Undo")},
        {35, QStringLiteral("Heading")},
        {200, QStringLiteral("Add &Preference...")},
        {201, QStringLiteral("Shortcuts: (E)ssential, (I)mportant, (N)ice, n(O)tes, (W)rite")},
        {202, QStringLiteral("Edit Preference")},
        {204, QStringLiteral("Delete Preference")},
        {205, QStringLiteral("Insert Preference")},
        {206, QStringLiteral("Preference")},
        {207, QStringLiteral("Essential")},
        {208, QStringLiteral("Important")},
        {209, QStringLiteral("Nice")},
    };
    // A number without an entry, such as 36, gives an empty string, because QHash::value returns a
    // default QString and adds nothing to the table.
    return texts.value(id);
}

QString WithoutAmpersands(const QString& text) {
    // The removal edits in place, so it works on a copy. Both marks of a doubled "&&" go too.
    QString out = text;
    out.remove(QLatin1Char('&'));
    return out;
}

} // namespace modSheets
