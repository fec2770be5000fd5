#pragma once

#include "platform/PrintJob.h"
#include "support/Prints.h"
#include "support/media/MediaTest.h"

/// The closing line of whatever a test prints.
inline const QString kPrinted = QStringLiteral("Printed: 03/12/2025 10:00 AM");

MATCHER_P(Holds, part, "holds " + testing::PrintToString(QString(part))) {
    return arg.contains(part);
}

/// The pages of a printed text.
inline QStringList pagesOf(const QString& text) {
    return text.chopped(1).split(u'\f');
}

/// Runs its tests on each paper.
class OnPaper : public MediaTest, public testing::WithParamInterface<QPageSize::PageSizeId> {
protected:
    OnPaper() { qputenv("LC_PAPER", GetParam() == QPageSize::A4 ? "en_GB" : "en_US"); }
};
