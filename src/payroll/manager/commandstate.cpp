// Which of the Payroll Manager's commands can act on what its tabs show.
#include "payroll/manager/frmmdipaymentmanager.h"

#include "controls/qvchoice.h"
#include "controls/qvcmd3.h"
#include "controls/qvcombo.h"
#include "controls/qvdt3.h"
#include "controls/qvlv3.h"
#include "controls/qvtext3.h"
#include "core/validation.h"
#include "payroll/paycheck/aopaycheck.h"

namespace modPaymentManager {

void frmMDIPaymentManager::UpdateFileButtonState() {
    if (!qvPayCheck || qvcmd.count(408) == 0)
        return;  // still being built
    const auto setIfDiffers = [this](int index, bool on) {
        if (auto it = qvcmd.find(index); it != qvcmd.end() && it->second->isEnabled() != on)
            it->second->setEnabled(on);
    };
    const auto set = [](QWidget* w, bool on) {
        if (w)
            w->setEnabled(on);
    };
    // 1. Filed check stubs.
    const bool stubs = qvlv[100]->ListItemsCount() > 0;
    for (int i : {106, 107, 108})
        setIfDiffers(i, stubs);
    // 2. A posted check can be voided and filed, an unpaid one posted and changed;
    // a posted one whose marks could not be read only filed.
    const bool paid = qvPayCheck->Paid() || m_checkMarkUnread;
    for (int i : {105, 103, 104})
        set(qvcmd[i], paid);
    if (m_checkMarkUnread)
        set(qvcmd[105], false);
    for (int i : {102, 100})
        set(qvcmd[i], !paid);
    set(qvcbol[101], !paid);
    set(qvdt[100], !paid);
    set(qvdt[101], !paid);
    set(qvtxt[100], !paid);
    if (paid && !qvtxt[100]->Text().isEmpty())
        qvtxt[100]->setText(QString());
    // 3. No check: none of the check's commands.
    if (modValidation::IsBlank(qvPayCheck->Payee()))
        for (int i : {100, 102, 103, 104, 105})
            set(qvcmd[i], false);
    // 4. to 6. The time sheet tab.
    const bool entries = qvlv[300]->ListItemsCount() > 0;
    for (int i : {305, 306, 307})
        set(qvcmd[i], entries);
    const bool assistants = qvcbol[300]->ListCount() > 0;
    for (int i : {300, 301})
        set(qvcmd[i], assistants);
    const bool sheets = qvlv[301]->ListItemsCount() > 0;
    for (int i : {302, 303, 304})
        setIfDiffers(i, sheets);
    // 7. and 8. The documents.
    const bool docs = qvlv[400]->ListItemsCount() > 0;
    for (int i = 404; i <= 408; ++i)
        setIfDiffers(i, docs);
    setIfDiffers(403, !(qvopt[400]->Value() && !docs));
}

} // namespace modPaymentManager
