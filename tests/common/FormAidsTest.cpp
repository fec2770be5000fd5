#include "common/AlignLabels.h"
#include "common/FormWait.h"
#include "platform/Forms.h"
#include "platform/WaitGate.h"
#include "support/Testing.h"

namespace {

TEST(AlignLabels, MovesOnlyUntaggedLabelsThatStandAtTheTopOfTheirRow) {
    Dialog window("frmNotes");
    Label& besideMemo = window.control("lblNote", "Note:");
    Label& tagged = window.control("lblHistory", "History:");
    Label& besideEdit = window.control("lblName", "Name:");
    tagged.setProperty("tag", "#");
    Fields{{besideMemo, new MemoEdit}, {tagged, new MemoEdit}, {besideEdit, new TextEdit}}.attachTo(window);

    AlignLabels(&window);
    EXPECT_EQ(besideMemo.contentsMargins().top(), 3);
    EXPECT_EQ(tagged.contentsMargins().top(), 0);
    EXPECT_EQ(besideEdit.contentsMargins().top(), 0);
}

TEST(FormWait, GatesOneWindowAndIsNotCounted) {
    Form busy("frmFind");
    Form other("frmMain");
    busy.load();
    other.load();

    BeginWaitForm(&busy);
    {
        const WaitForm wait(&busy);
        EXPECT_TRUE(isGated(busy));
        EXPECT_FALSE(isGated(other));
    }
    EXPECT_FALSE(isWaiting());
}

} // namespace
