#include "core/ui/unreadboxes.h"

#include "controls/qvchoice.h"
#include "controls/qvcombo.h"
#include "controls/qvdt3.h"
#include "controls/qvlist3.h"
#include "controls/qvtext3.h"
#include "core/ui/unreadmsg.h"
#include "core/validation.h"

#include <QCheckBox>
#include <QDateTimeEdit>

namespace modValidation {

void ShowAsUnread(QWidget* box) {
    if (auto* check = qobject_cast<QvChk3*>(box))
        // Greyed: a click makes it checked, as from a clear box.
        static_cast<QCheckBox*>(check->InnerButton())->setCheckState(Qt::PartiallyChecked);
    else if (auto* list = qobject_cast<QvListBase*>(box))
        list->setListIndex(-1);
    else if (auto* combo = qobject_cast<QvComboBase*>(box))
        combo->setListIndex(-1);
    else if (auto* text = qobject_cast<QvText3*>(box))
        text->setText(QString());
    else if (auto* date = qobject_cast<QvDT3*>(box)) {
        // The box reads Null while it stands on its least date, which shows as no text (QvDT3::Value).
        date->setProperty("Blank", true);
        QDateTimeEdit* picker = date->Picker();
        picker->setSpecialValueText(QStringLiteral(" "));
        picker->setDateTime(picker->minimumDateTime());
    }
}

bool IsUnread(const QWidget* box) {
    if (const auto* check = qobject_cast<const QvChk3*>(box))
        return check->CheckState() == 2;
    if (const auto* list = qobject_cast<const QvListBase*>(box))
        return list->ListIndex() < 0;
    if (const auto* combo = qobject_cast<const QvComboBase*>(box))
        return combo->ListIndex() < 0;
    if (const auto* text = qobject_cast<const QvText3*>(box))
        return IsBlank(text->Text());
    if (const auto* date = qobject_cast<const QvDT3*>(box))
        return date->property("Blank").toBool() && date->Value().isNull();
    return false;
}

void ShowUnreadBoxes(const QString& what, const QStringList& names) {
    QStringList lines{"These boxes held values that could not be read   ", "from your records:", ""};
    for (const QString& name : names)
        lines << "    " + name;
    lines << "" << "They are left empty. Fill them in before you click OK.   ";
    ShowUnableToRead(UnableToReadText(what, {lines.join(QStringLiteral("\r\n"))}));
}

QWidget* FirstUnread(const QList<QWidget*>& boxes) {
    for (QWidget* box : boxes)
        if (IsUnread(box))
            return box;
    return nullptr;
}

} // namespace modValidation
