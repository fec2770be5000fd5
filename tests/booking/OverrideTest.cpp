#include "booking/ValidationResults.h"
#include "booking/frmOverride.h"
#include "support/media/EngineTest.h"

namespace {

const QString kNearness = "Within the warning limit of another booking.";

class Overrides : public EngineTest {
protected:
    /// Makes a refusal with these reasons the last reply.
    Status refusedWith(Status status, const Rows& reasons, Tag rowTag = "VUF") {
        Reply reply(status, {{"MTY", "DVD"}});
        for (const Message& reason : reasons)
            reply.addRow(rowTag, reason);
        wire.answerOnce("CHECK", reply);
        return gRequest.Send("CHECK");
    }
};

void sign(QWidget& dialog, const QString& operatorId, const QString& password) {
    type(find(dialog, "txtLogin"), operatorId);
    type(find(dialog, "txtPassword"), password);
    click(dialog, "cmdOK");
}

TEST(Violations, ArePutIntoWords) {
    using enum Status;
    const std::pair<Violation, const char*> cases[] = {
        {{.iOverrideType = PatronOverLimits, .sType = "2", .sCurrent = "1", .sMaximum = "2"},
         "Requester has 1 late return.\nRequester is authorized for 2 late returns."},
        {{.iOverrideType = SecurityLocationOutsidePolicy, .iReturnCode = RoomRefused},
         "Security location of room not in booking desk's policy."},
        {{.iOverrideType = LocationOutsidePolicy}, "Location not in booking desk's policy."},
        {{.iOverrideType = CannotDeliver, .sType = "ETI", .sNumber = "%2"},
         "Equipment of type %2 cannot be delivered."},
        {{.iOverrideType = CannotDeliver, .sType = "?"}, ""},
    };
    for (const auto& [violation, text] : cases)
        EXPECT_EQ(violationText(violation), text);
    EXPECT_EQ(intervalText({{"BKPER", 1}, {"BKINT", "H"}}), "1 hour");
    EXPECT_EQ(intervalText({{"BKPER", 0}, {"BKINT", "M"}}), "0 minute");
}

TEST_F(Overrides, ThePrivilegeDependsOnTheViolation) {
    const Violation violations[] = {{.iOverrideType = Status::PatronOverLimits},
                                    {.iOverrideType = Status::ItemBookedTooLong},
                                    {.iOverrideType = Status::CannotPickUp, .sType = "MTID"},
                                    {.iOverrideType = Status::CannotPickUp, .sType = "ETI"},
                                    {.iOverrideType = Status::ItemStatus}};
    for (const auto& [privilege, expected] :
         {std::pair("OVPAT", "OSSSS"), std::pair("OVITM", "SOOSS"), std::pair("OVOTR", "OOOOO")}) {
        grantOnly({privilege});
        QString offered;
        for (const Violation& violation : violations) {
            const frmOverride window(violation);
            offered += find(window, "cmdOverride").isHidden() ? "" : "O";
            offered += find(window, "cmdSupervisor").isHidden() ? "" : "S";
        }
        EXPECT_EQ(offered, expected);
    }
}

TEST_F(Overrides, ASupervisorHasThreeTriesAtEachOpening) {
    logIn("desk");
    expectDialog("frmOverride", [](QWidget& window) {
        for (int opening = 0; opening < 2; ++opening) {
            expectDialog("frmSupervisor", [](QWidget& dialog) {
                expectMessage("Operator not authorized to perform override");
                sign(dialog, "desk", "sample");
                for (const char* operatorId : {"admin", "nobody"}) {
                    ASSERT_TRUE(dialog.isVisible());
                    expectMessage("Invalid Login -- Access Denied");
                    sign(dialog, operatorId, "wrong");
                }
                EXPECT_FALSE(dialog.isVisible());
            });
            click(window, "cmdSupervisor");
        }
        expectDialog("frmSupervisor", [](QWidget& dialog) { sign(dialog, " admin ", "sample"); });
        click(window, "cmdSupervisor");
    });
    // The report that follows still finds the refusal that the signature interrupted.
    expectDialog("frmErrorReport", [](QWidget& report) {
        EXPECT_EQ(gRequest.reply().status, Status::ItemsRefused);
        click(report, "cmdOK");
    });
    EXPECT_FALSE(HandleItemValidationResult(
        refusedWith(Status::ItemsRefused, {{{"VUF", 156}}, {{"VUF", 158}}}), state));
}

TEST_F(Overrides, EachHandlerTakesEachReasonItsOwnWay) {
    using Handler = std::function<bool(Status)>;
    const std::pair<Status, Handler> handlers[] = {
        {Status::ItemsRefused, [&](Status status) { return HandleItemValidationResult(status, state); }},
        {Status::ItemsRefused, HandleItemLimitResult},
        {Status::EquipmentRefused,
         [&](Status status) { return HandleEquipmentValidationResult(status, state); }},
        {Status::EquipmentRefused, [](Status status) { return HandleEquipmentLimitResult(status); }},
        {Status::RoomRefused, HandleRoomOverrideResult},
        {Status::RoomRefused, HandleRoomTimeResult},
    };
    // Report, Override, Message, or skipped.
    const std::pair<int, std::string_view> ways[] = {
        {158, "RROORO"}, {161, "RROORO"}, {159, "OORROO"}, {160, "OORROO"}, {186, "ROROOO"},
        {162, "MMOOMO"}, {163, "OOMMOO"}, {184, "-O-O-O"}, {187, "OOOOOO"},
    };
    for (const auto& [reason, way] : ways) {
        for (size_t index = 0; const auto& [status, handle] : handlers) {
            SCOPED_TRACE(testing::Message() << reason << " to handler " << index);
            const char step = way[index++];
            if (step == 'R')
                expectDialogThen("frmErrorReport", "cmdOK");
            else if (step == 'O')
                expectDialogThen("frmOverride", "cmdOverride");
            else if (step == 'M')
                expectMessage(containing("available in requester's policy"));
            EXPECT_EQ(handle(refusedWith(status, {{{"VUF", reason}}})), step == 'O' || step == '-');
            verifyModals();
        }
    }
}

TEST_F(Overrides, AnAcceptedNearnessSkipsOnlyItselfAndOnlyInItsOwnBooking) {
    bookFor("Abbott");
    library.booking(
        {.patron = "Chen", .start = testTime(1, 7), .end = testTime(1, 8, 50), .items = {"31004"}});
    expectOverride(kNearness);
    addItem("31004");

    const Rows reasons{{{"VUF", 187}, {"IM", library.item("31004")}},
                       {{"VUF", 154}, {"BKPER", 3}, {"BKINT", "D"}}};
    const auto goesOn = [&](const BookingState& booking) {
        return HandleItemValidationResult(refusedWith(Status::ItemsRefused, reasons), booking);
    };
    BareBookingForm other;
    expectOverride(kNearness, "cmdCancel");
    EXPECT_FALSE(goesOn(other.state));

    expectOverride("Media type DVD cannot be booked longer than 3 days.", "cmdCancel");
    EXPECT_FALSE(goesOn(state));

    ClearOverrideAcceptances(state);
    expectOverride(kNearness, "cmdCancel");
    EXPECT_FALSE(goesOn(state));
}

TEST_F(Overrides, EveryStatusWarningIsAskedButARefusedOverrideEndsThem) {
    const Message warning{{"VD1", 1}, {"VD2", "Dusty."}};
    const Message block{{"VD1", 2}, {"VD2", "P-1"}, {"VD3", "Missing"}};
    expectMessage("Dusty.  Book anyway?", Answer::No);
    expectMessage("Dusty.  Book anyway?", Answer::Yes);
    EXPECT_FALSE(
        HandleEquipmentStatusResult(refusedWith(Status::EquipmentStatus, {warning, warning}, "VD1")));
    expectOverride("Cannot book equipment.  P-1\nEquipment Status:  Missing", "cmdCancel");
    EXPECT_FALSE(HandleEquipmentStatusResult(refusedWith(Status::EquipmentStatus, {block, warning}, "VD1")));
}

} // namespace
