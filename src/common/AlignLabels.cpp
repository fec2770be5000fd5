#include "common/AlignLabels.h"

#include "platform/Appearance.h"

#include <QLabel>
#include <QLayout>

namespace {

constexpr int kLabelDrop = fromTwips(45);

} // namespace

void AlignLabels(QWidget* window) {
    for (const QLayout* layout : window->findChildren<QLayout*>()) {
        for (int i = 0; const QLayoutItem* cell = layout->itemAt(i); ++i) {
            auto* label = qobject_cast<QLabel*>(cell->widget());
            if (label && cell->alignment().testFlag(Qt::AlignTop) &&
                label->property("tag").toString().isEmpty())
                label->setContentsMargins(0, kLabelDrop, 0, 0);
        }
    }
}
