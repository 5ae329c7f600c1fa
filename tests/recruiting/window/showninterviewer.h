#pragma once
// The Telephone Interviewer a modal script was handed, shown and active as the
// user meets it; null, with a failure, for any other dialog.
#include "recruiting/window/frminterview.h"

#include <QApplication>
#include <QDialog>
#include <gtest/gtest.h>

inline modRecruiting::frmInterview* ShownInterviewer(QDialog* d) {
    auto* dialog = qobject_cast<modRecruiting::frmInterview*>(d);
    EXPECT_NE(dialog, nullptr);
    if (!dialog)
        return nullptr;
    dialog->show();
    QApplication::setActiveWindow(dialog);
    QApplication::processEvents();
    return dialog;
}
