#pragma once
// The employee records' data file with a Master row in the United States, logged on
// as the Master.
#include "controls/qvdt3.h"
#include "model/employees/employeesdb.h"

#include <QApplication>
#include <QDateTimeEdit>
#include <QLineEdit>
#include <QTest>

class EmployeesFixture : public EmployeesDb {
protected:
    void SetUp() override;
};

// Types a date over a whole date box as a person does: focus on the box,
// everything selected, the text typed and Tab, every key to the focused widget.
inline void TypeOverDateBox(QvDT3* box, const QString& text) {
    box->setFocus();
    QApplication::processEvents();
    QWidget* focus = QApplication::focusWidget();
    ASSERT_EQ(focus, box->Picker());
    QTest::keyClick(focus, Qt::Key_A, Qt::ControlModifier);
    QLineEdit* field = box->Picker()->findChild<QLineEdit*>();
    ASSERT_EQ(field->selectedText(), field->text());
    QTest::keyClicks(focus, text);
    EXPECT_EQ(field->text(), text);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    QApplication::processEvents();
}
