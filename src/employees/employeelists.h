#pragma once
// The assistant name lists of every window: a combo or list box filled with the
// active, inactive or all assistants in name order.
#include "core/dataops.h"
#include "core/ui/unreadmsg.h"
#include "model/employees/assistantrecords.h"

#include <QString>
#include <optional>

namespace modProbDomainEmployees {

// Fills a list or combo (any control with Clear, AddItem, ListCount and setListIndex)
// with the names of the filter "Active", "Inactive" or "All" (any case), the optional
// extra item first, and selects the first entry when there is one. A visible control
// is cleared first; a hidden one keeps its items and gets the names after them. Any
// other filter only clears a visible control. False when the assistants could not
// be read: that is said, and a visible control is left empty, never with the
// names it held.
template <class L>
bool FillAssistantList(L& list, const QString& filter, const std::optional<QString>& firstItem = std::nullopt) {
    bool visible = true;
    if constexpr (requires { list.isHidden(); })
        visible = !list.isHidden();
    const bool known = filter.compare(QLatin1String("Active"), Qt::CaseInsensitive) == 0 ||
                       filter.compare(QLatin1String("Inactive"), Qt::CaseInsensitive) == 0 ||
                       filter.compare(QLatin1String("All"), Qt::CaseInsensitive) == 0;
    if (visible)
        list.Clear();
    if (!known)
        return true;
    bool read = true;
    const QStringList names = AssistantNames(filter, &read);
    if (!read) {
        modValidation::ShowUnableToRead(AssistantsUnreadText());
        return false;
    }
    if (visible) {
        modDataOps::FillListItems(list, names, firstItem);
        return true;
    }
    for (const QString& name : names)
        list.AddItem(name);
    if (firstItem)
        list.AddItem(*firstItem, 0);
    if (list.ListCount() > 0)
        list.setListIndex(0);
    return true;
}

} // namespace modProbDomainEmployees
