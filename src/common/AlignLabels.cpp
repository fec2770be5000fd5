#include "common/AlignLabels.h"

#include "platform/Appearance.h"

#include <QLabel>

namespace {

constexpr int kLabelDrop = fromTwips(45);

} // namespace

void AlignLabels(QWidget* window) {
    for (QLabel* label : window->findChildren<QLabel*>()) {
        if (!label->property("tag").toString().isEmpty() || !label->alignment().testFlag(Qt::AlignTop))
            continue;
        QMargins margins = label->contentsMargins();
        margins.setTop(std::max(margins.top(), kLabelDrop));
        label->setContentsMargins(margins);
    }
}
