#include "core/RecordOpener.h"
#include "support/media/ProgramTest.h"

#include <QTabWidget>

#include <gtest/gtest-spi.h>

// Every test of either program fails when a window sets a context that has no topic.

namespace {

using HelpContexts = ProgramTest;

TEST_F(HelpContexts, OneWithoutATopicOfThisProgramIsNoticed) {
    constexpr int kPolicyGroups = 82;
    QWidget window;
    EXPECT_NONFATAL_FAILURE(setHelpContext(window, kPolicyGroups), "no topic for the context 82");
}

TEST_F(HelpContexts, EachTabOfARecordWindowHasItsOwn) {
    start();
    for (const auto& [kind, id] : {std::pair{KindRoom, library.room("M110")},
                                   {KindEquipment, library.equipment("PROJ-01")},
                                   {KindGroup, library.equipment("PRESKIT-01")}}) {
        RecordWindow& window = *OpenEntityWindow(kind, id);
        auto& tabs = *window.findChild<QTabWidget*>();
        QSet<int> contexts;
        for (int tab = 0; tab < tabs.count(); ++tab) {
            tabs.setCurrentIndex(tab);
            contexts << helpContextOf(&window);
        }
        EXPECT_EQ(contexts.size(), 5) << qPrintable(window.objectName());
        EXPECT_FALSE(contexts.contains(0));
    }
}

} // namespace
