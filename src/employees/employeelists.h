#pragma once
// The assistant name lists of every window: a combo or list box filled with the
// active, inactive or all assistants in name order.
#include "core/dataops.h"
#include "model/employees/assistantrecords.h"

#include <QString>
#include <optional>

namespace modProbDomainEmployees {

// Fills a list or combo (any control with Clear, AddItem, ListCount and setListIndex)
// with the names of the filter "Active", "Inactive" or "All" (any case), the optional
// extra item first, and selects the first entry when there is one. A visible control
// is cleared first; a hidden one keeps its items and gets the names after them. Any
// other filter only clears a visible control.
template <class L>
void FillAssistantList(L& list, const QString& filter, const std::optional<QString>& firstItem = std::nullopt) {
    bool visible = true;
    if constexpr (requires { list.isHidden(); })
        visible = !list.isHidden();
    const bool known = filter.compare(QLatin1String("Active"), Qt::CaseInsensitive) == 0 ||
                       filter.compare(QLatin1String("Inactive"), Qt::CaseInsensitive) == 0 ||
                       filter.compare(QLatin1String("All"), Qt::CaseInsensitive) == 0;
    if (visible && known) {
        modDataOps::FillListItems(list, AssistantNames(filter), firstItem);
        return;
    }
    if (visible)
        list.Clear();
    if (!known)
        return;
    for (const QString& name : AssistantNames(filter))
        list.AddItem(name);
    if (firstItem)
        list.AddItem(*firstItem, 0);
    if (list.ListCount() > 0)
        list.setListIndex(0);
}

} // namespace modProbDomainEmployees
