// Every label of a running session that centres or right-aligns its caption, in
// every state its window shows: where a layout places the label, its caption stands
// in the middle (or at the right end) of the room the layout gives it, not at the
// room's left edge with the label sized to its caption.
#include "sessionwalk.h"

#include "controls/qvlabel3.h"
#include "walknames.h"

#include <QLabel>
#include <QBoxLayout>
#include <QGridLayout>
#include <QLayout>

using namespace registrywalk;

namespace {

// The width a layout of the window gives the widget (the cells of a grid it spans,
// the whole width of a column of rows), in its parent's coordinates; empty where no
// layout places it so (in a row of widgets each takes its own width).
QRect RoomInLayout(QLayout* layout, const QWidget* w) {
    if (!layout)
        return {};
    for (int i = 0; i < layout->count(); ++i) {
        QLayoutItem* item = layout->itemAt(i);
        if (item->widget() == w) {
            if (auto* grid = qobject_cast<QGridLayout*>(layout)) {
                int row = 0, column = 0, rows = 0, columns = 0;
                grid->getItemPosition(i, &row, &column, &rows, &columns);
                return grid->cellRect(row, column).united(grid->cellRect(row + rows - 1, column + columns - 1));
            }
            if (auto* box = qobject_cast<QBoxLayout*>(layout);
                box && (box->direction() == QBoxLayout::TopToBottom || box->direction() == QBoxLayout::BottomToTop))
                return QRect(box->contentsRect().left(), item->geometry().top(), box->contentsRect().width(),
                             item->geometry().height());
            return {};
        }
        if (const QRect room = RoomInLayout(item->layout(), w); !room.isEmpty())
            return room;
    }
    return {};
}

class AlignedLabels : public SessionWalk {};

TEST_P(AlignedLabels, ACentredOrRightAlignedCaptionStandsSoInItsRoom) {
    int checked = 0;
    const bool shown = WithFormShown([&](QWidget* window) {
        ForEachState(window, [&](const QString& state) {
            for (QvLabel3* label : window->findChildren<QvLabel3*>()) {
                const int16_t alignment = label->Alignment();
                if (!label->isVisible() || label->Caption().trimmed().isEmpty() || (alignment != 1 && alignment != 2))
                    continue;
                const QRect room = RoomInLayout(label->parentWidget()->layout(), label);
                if (room.isEmpty())
                    continue;
                ++checked;
                const QLabel* inner = label->InnerLabel();
                const QRect text(inner->mapTo(label->parentWidget(), inner->contentsRect().topLeft()),
                                 inner->contentsRect().size());
                const int off = alignment == 2 ? text.center().x() - room.center().x() : text.right() - room.right();
                EXPECT_LE(std::abs(off), 2) << PlaceOf(label) << " (" << state.toStdString() << "): \""
                                            << label->Caption().toStdString() << "\" "
                                            << (alignment == 2 ? "centred" : "right-aligned") << " stands " << off
                                            << " px from its place in a room of " << room.width() << " px";
            }
        });
    });
    if (!shown)
        GTEST_SKIP() << "not a window of the session";
    RecordProperty("Checked", checked);
}

INSTANTIATE_TEST_SUITE_P(Session, AlignedLabels, ::testing::ValuesIn(SessionForms()), ParamName);

} // namespace
