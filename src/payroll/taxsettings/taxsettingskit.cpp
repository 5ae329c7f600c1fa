/*
 * Supplies what the tax dialogs share: the answer left on cancelling, character filters for boxes,
 * and the bottom row of tool and command buttons. A dialog calls AddBottomRow while building,
 * which fills its two button maps, and FitToLayout at the end, once its controls and fonts are
 * settled.
 */
#include "payroll/taxsettings/taxsettingskit.h"

#include "controls/qvcmd3.h"
#include "controls/qvtext3.h"
#include "core/ui/styleform.h"
#include "documents/taxreferences.h"
#include "core/ui/dialogkit.h"
#include "shell/controlfit.h"
#include <QPushButton>
#include <QBoxLayout>
#include <QCloseEvent>
#include <QFrame>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QRegularExpressionValidator>

namespace taxsettingskit {

// QDialog::closeEvent calls reject for a visible dialog. The flag tells that call from Escape, so
// closing the window leaves Response as it was.
void AnsweringDialog::reject() {
    if (!m_closing)
        Response = QStringLiteral("Cancel");
    QDialog::reject();
}

void AnsweringDialog::closeEvent(QCloseEvent* event) {
    m_closing = true;
    QDialog::closeEvent(event);
    m_closing = false;
}

// Filters twice: the key handler sets a refused key to 0, and the validator also covers pasted
// text. Both look at characters, not values: the numeric pattern lets "1.2.3" through, so the
// dialog must still check the number.
void FilterBox(QvText3* box, BoxKind kind) {
    const QString mode = kind == BoxKind::Numeric ? QStringLiteral("Numeric") : QStringLiteral("Name");
    QObject::connect(box, &QvControl::KeyPress, box, [box, mode](int16_t& keyAscii) {
        if (keyAscii == modControls::vbKeyReturn) // Enter types nothing; the dialog decides what it does
            return;
        if (modDialogKit::RefusedByFilter(box, mode, keyAscii))
            keyAscii = 0;
    });
    const QRegularExpression allowed(kind == BoxKind::Numeric ? QStringLiteral("[0-9,.]*") : QStringLiteral("[^|\"]*"));
    box->InnerBox()->setValidator(new QRegularExpressionValidator(allowed, box->InnerBox()));
}

// Needs all five buttons in the map; a missing index would be inserted as null and then used.
void ColourToolButtons(std::map<int, QvCmd3*>& buttons) {
    for (int index = 1000; index <= 1004; ++index) {
        QvCmd3* b = buttons[index];
        if (index > 1000)
            b->setForeColor(0xFFFFFF);
        b->setRolloverColor(index == 1001 ? 0xFFFFFF : 65280);
    }
}

void AddToolButtons(QWidget* parent, QBoxLayout* layout, std::map<int, QvCmd3*>& buttons) {
    auto* calculator = modDialogKit::MakeButton(parent, "qvcmd(1000)", QString());
    calculator->setObjectID(101);
    calculator->setPictureID(114);
    calculator->setPicture(modUI::LoadResPicture(114, false));
    calculator->setToolTip("Calculator");
    modDialogKit::AnswerWhatsThis(calculator, 26013);
    buttons[1000] = calculator;
    layout->addWidget(calculator);
    for (int n = 1; n <= 4; ++n) {
        auto* b = modDialogKit::MakeButton(parent, QString("qvcmd(%1)").arg(1000 + n), QString::number(n));
        b->setObjectID(101);
        b->setPictureID(117);
        b->setPicture(modUI::LoadResPicture(117, false));
        buttons[1000 + n] = b;
        layout->addWidget(b);
    }
    ColourToolButtons(buttons);
    // The index is captured by value, since the loop variable is gone by the time of a click.
    for (int index = 1000; index <= 1004; ++index)
        QObject::connect(buttons[index], &QvControl::Click, parent, [index] { modFileIO::OpenTaxReference(index); });
}

QFrame* AddBottomRow(QWidget* dialog, QBoxLayout* layout, std::map<int, QvCmd3*>& tools,
                     std::map<int, QPushButton*>& buttons) {
    auto* bottom = new QHBoxLayout;
    auto* toolbar = new QFrame(dialog);
    toolbar->setObjectName("fra(1000)");
    // Hidden on a page without tax references, the tool buttons leave their room: the
    // row keeps its height and the dialog its size.
    modShell::KeepPlaceWhenHidden(toolbar);
    auto* toolRow = new QHBoxLayout(toolbar);
    toolRow->setContentsMargins(0, 0, 0, 0);
    AddToolButtons(toolbar, toolRow, tools);
    bottom->addWidget(toolbar);
    bottom->addStretch();
    const char* captions[] = {"&OK", "&Cancel", "&Help"};
    for (int i = 0; i < 3; ++i) {
        buttons[i] = modDialogKit::MakeCommandButton(dialog, QString("cmd(%1)").arg(i), captions[i]);
        bottom->addWidget(buttons[i]);
    }
    layout->addLayout(bottom);
    return toolbar;
}

// The fixed sizes come after the general fit so that they have the last word. At 96 dots per inch,
// 375 twips are 25 pixels and 495 are 33. Buttons below 1000 that have a caption keep their fitted
// size.
void FitToLayout(QWidget* dialog, const std::map<int, QvCmd3*>& buttons) {
    modShell::FitControlsToLayout(dialog);
    for (const auto& [index, b] : buttons) {
        if (index == 1000)
            b->setFixedSize(modUI::TwipsRect(0, 0, 375, 375).size());
        else if (index > 1000 || b->Caption().isEmpty())
            b->setFixedSize(modUI::TwipsRect(0, 0, 495, 495).size());
    }
}

} // namespace taxsettingskit
