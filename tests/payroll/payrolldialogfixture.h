#pragma once
// A data file whose Master, Assistants and Tax Settings rows are the session's,
// and the shipped federal tax template, for the payroll dialogs.
#include "model/payroll/payrolltestfixture.h"

class PayrollDialogFixture : public PayrollDataFixture {
protected:
    void SetUp() override;
};
