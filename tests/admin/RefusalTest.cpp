#include "admin/AdminTest.h"
#include "admin/policy/frmMatrixSettings.h"
#include "admin/policy/frmPolicyCalendar.h"
#include "admin/policy/frmPolicyEquipMedia.h"
#include "admin/policy/frmPolicyGroups.h"
#include "admin/policy/frmPolicyLocations.h"
#include "admin/policy/frmPolicyMatrix.h"
#include "admin/policy/frmPolicyRules.h"
#include "admin/policy/frmPolicySettings.h"
#include "admin/shell/TypeListWindow.h"
#include "admin/shell/frmSecurityLocations.h"
#include "admin/shell/frmSecurityOperators.h"
#include "admin/shell/frmSecurityProfiles.h"
#include "clientlib/ServerRequest.h"
#include "support/media/SystemError.h"

#include <QApplication>

namespace admin {
namespace {

const QString kReadOnly = "This account can only read the library at /srv/quorvel/library.db, so nothing can "
                          "be saved. Whoever looks after the library can let it write there.";
const QString kTooLarge = "The answer would be larger than the server sends to a desk (over 49 MB; at most "
                          "48 MB). Ask for less, for instance with more of the name or a narrower range of "
                          "dates.";
const QString kCut = "The library server at 127.0.0.1:7300 could not be reached, so nothing was sent.";

/// How the server, or the road to it, answers a write.
struct Refusal {
    const char* kind;
    Status status;
    /// The reply's "LIBMSG", the server's words for the clerk.
    QString words;
    /// Why the road failed, for a request that never reached the server.
    QString road;
};

const Refusal kRefusals[] = {
    {"a right that the operator lacks, or the library held by another desk", Status::OperationFailed},
    {"a library that can only be read", Status::OperationFailed, kReadOnly},
    {"an answer larger than the server sends", Status::AnswerTooLarge, kTooLarge},
    {"a field that the server cannot read", Status::MissingField},
    {"a road to the server that failed", Status::OperationFailed, {}, kCut},
};

using Refusals = AdminTest;

// Each write or read of Tolvane that the server refuses is told once: in the server's words where it has
// some, else in why the road failed, else in the window's own words, else with the status; and the window
// keeps what the clerk asked for, to do it again, and shows no list as read that was not.
TEST_F(Refusals, EveryRefusalIsToldAndTheWindowKeepsWhatWasAskedFor) {
    const Refusal* refusal = nullptr;
    // Arranges the refusal for the next request with this code, and awaits its words.
    const auto refuse = [&](const std::string& code, const QString& ownWords = {}) {
        if (!refusal->road.isEmpty()) {
            script->cutOnce(code, refusal->road);
        } else {
            Reply reply(refusal->status);
            if (!refusal->words.isEmpty())
                reply.fields.add("LIBMSG", refusal->words);
            if (refusal->status == Status::MissingField)
                reply.fields.add("CANTREAD", "ID");
            script->answerOnce(code, reply);
        }
        const QString told = !refusal->words.isEmpty()  ? refusal->words
                             : !refusal->road.isEmpty() ? refusal->road
                             : !ownWords.isEmpty()
                                 ? ownWords
                                 : QString("Database error %1.").arg(toNumber(refusal->status));
        expectMessage(told);
    };

    // Opens a policy group's frame for an act, and closes it again.
    const auto inGroup = [&](const QString& name, const std::function<bool(frmPolicyGroups&)>& act) {
        auto& groups = open<frmPolicyGroups>("Policy Groups");
        openRow(groups.vsf, name);
        const bool kept = act(groups);
        click(groups.cmdClose);
        return kept;
    };

    // Opens a record whose related list is refused: the frame opens on it all the same, the list empty.
    const auto openWithoutRelated = [&](NamedListWindow& window, RecordGrid& records, const std::string& code,
                                        const QString& record) {
        refuse(code);
        openRow(records, record);
        const bool kept = window.fra.isVisible() && window.related.isEmpty();
        click(window.cmdClose);
        return kept;
    };

    // Each act ends in one request, and says whether the window still shows what was asked for.
    const std::pair<const char*, std::function<bool()>> acts[] = {
        {"a new type",
         [&] {
             auto& types = open<TypeListWindow>("Media Room Types");
             click(types.cmdNew);
             type(types.txtTypeDescription, "Cinema");
             type(types.txtTypeCode, "CIN");
             refuse("AddMSRmTyp");
             click(types.cmdSave);
             const bool kept = types.fra.isVisible() && types.txtTypeDescription.text() == u"Cinema";
             click(types.cmdCancel);
             return kept && types.vsf.findRow(0, "Cinema") == 0;
         }},
        {"a type deleted",
         [&] {
             auto& types = open<TypeListWindow>("Media Room Types");
             pickRow(types.vsf, "Seminar Room");
             expectMessage(containing("You will delete \"Seminar Room\""), Answer::Yes);
             refuse("DelMSRmTyp");
             click(types.cmdDelete);
             return types.vsf.currentText() == u"Seminar Room";
         }},
        {"an operator's profile",
         [&] {
             auto& operators = open<frmSecurityOperators>("Operators");
             openRow(operators.vsf, "nodesk");
             const QString before = operators.vsf.currentText(2);
             pickRow(operators.vsfProfiles, "View Only");
             refuse("AddMSOper");
             click(operators.cmdSave);
             const bool kept =
                 operators.fra.isVisible() && operators.vsfProfiles.currentText() == u"View Only";
             click(operators.cmdCancel);
             return kept && operators.vsf.currentText(2) == before;
         }},
        {"a profile ticked at a location",
         [&] {
             auto& locations = open<frmSecurityLocations>("Locations");
             openRow(locations.vsf, "Media Center");
             const QString count = locations.vsf.currentText(2);
             const int row = locations.vsfProfiles.findRow(0, "View Only");
             const bool ticked = locations.vsfProfiles.isChecked(row);
             refuse(ticked ? "DelMSLoc" : "AddMSLoc");
             pickRow(locations.vsfProfiles, "View Only");
             const bool kept =
                 locations.vsfProfiles.isChecked(row) == ticked && locations.vsf.currentText(2) == count;
             click(locations.cmdClose);
             return kept;
         }},
        {"the operators of a profile to be deleted",
         [&] {
             // Without them the clerk cannot be warned, so nothing is asked and nothing deleted.
             auto& profiles = open<frmSecurityProfiles>("Security Profiles");
             pickRow(profiles.vsf, "View Only");
             refuse("LstMSSecProA");
             click(profiles.cmdDelete);
             return profiles.vsf.findRow(0, "View Only") > 0;
         }},
        {"the profiles assigned at a location",
         [&] {
             // No frame is shown on ticks that were not read.
             auto& locations = open<frmSecurityLocations>("Locations");
             refuse("LstMSLocA");
             openRow(locations.vsf, "Media Center");
             return !locations.fra.isVisible();
         }},
        {"a policy group's settings",
         [&] {
             return inGroup("Media Services", [&](frmPolicyGroups& groups) {
                 bool kept = false;
                 expectDialog<frmPolicySettings>([&](frmPolicySettings& dialog) {
                     type(dialog.txtName, "Media Services Two");
                     refuse("UpdMSPolSet");
                     click(dialog.cmdSave);
                     kept = dialog.isVisible() && dialog.txtName.text() == u"Media Services Two";
                     click(dialog.cmdCancel);
                 });
                 click(groups.cmdSetting);
                 return kept && groups.txtName.text() == u"Media Services";
             });
         }},
        {"a calendar taken from a group",
         [&] {
             return inGroup("Media Services", [&](frmPolicyGroups& groups) {
                 bool kept = false;
                 workIn<frmPolicyCalendar>(groups.cmdCalendar, [&](frmPolicyCalendar& dialog) {
                     choose(dialog.tabMatrix, "Pickup");
                     RecordGrid& pickup = dialog.vsf(1);
                     const int row = pickup.findRow(0, "Around the Clock");
                     expectMessage(containing("Removing this calendar"), Answer::Yes);
                     refuse("DelMSPCal");
                     openRow(pickup, "Around the Clock");
                     kept = pickup.isChecked(row);
                 });
                 return kept;
             });
         }},
        {"the calendars of a group",
         [&] {
             return inGroup("Media Services", [&](frmPolicyGroups& groups) {
                 bool kept = false;
                 refuse("LstMSPCal");
                 workIn<frmPolicyCalendar>(groups.cmdCalendar,
                                           [&](frmPolicyCalendar& dialog) { kept = dialog.isVisible(); });
                 return kept;
             });
         }},
        {"the print locations of a group's locations",
         [&] {
             return inGroup("Music Library", [&](frmPolicyGroups& groups) {
                 bool kept = false;
                 refuse("LstPL");
                 workIn<frmPolicyLocations>(groups.cmdLocation,
                                            [&](frmPolicyLocations& dialog) { kept = dialog.isVisible(); });
                 return kept;
             });
         }},
        {"a location taken from a group",
         [&] {
             return inGroup("Music Library", [&](frmPolicyGroups& groups) {
                 bool kept = false;
                 workIn<frmPolicyLocations>(groups.cmdLocation, [&](frmPolicyLocations& dialog) {
                     pickRow(dialog.vsf, "Music Library");
                     expectMessage(containing("Removing this location"), Answer::Yes);
                     refuse("DelMSPolLoc");
                     click(dialog.cmdDelete);
                     kept = dialog.vsf.findRow(0, "Music Library") > 0;
                 });
                 return kept;
             });
         }},
        {"the locations of a policy group",
         [&] {
             auto& groups = open<frmPolicyGroups>("Policy Groups");
             return openWithoutRelated(groups, groups.vsf, "LstMSPolLoc", "Music Library");
         }},
        {"the operators of a security profile",
         [&] {
             auto& profiles = open<frmSecurityProfiles>("Security Profiles");
             return openWithoutRelated(profiles, profiles.vsf, "LstMSSecProA", "Desk Staff");
         }},
        {"the second of a group's four lists of rules",
         [&] {
             // The lists after it are not asked for, so that the clerk is told once.
             return inGroup("Media Services", [&](frmPolicyGroups& groups) {
                 const int later = script->count("LstMSPER") + script->count("LstMSPTR");
                 bool kept = false;
                 refuse("LstMSPRR");
                 workIn<frmPolicyRules>(groups.cmdRules, [&](frmPolicyRules& dialog) {
                     choose(dialog.tabMatrix, "Room");
                     kept = dialog.isVisible() && dialog.page().vsf.isEmpty() && !dialog.cmdEdit.isEnabled();
                 });
                 return kept && script->count("LstMSPER") + script->count("LstMSPTR") == later;
             });
         }},
        {"the locations that a group can add",
         [&] {
             return inGroup("Music Library", [&](frmPolicyGroups& groups) {
                 bool kept = false;
                 workIn<frmPolicyLocations>(groups.cmdLocation, [&](frmPolicyLocations& dialog) {
                     refuse("LstMSPolALoc");
                     click(dialog.cmdNew);
                     kept = !dialog.cmdNext.isVisible() && dialog.cmdClose.isEnabled();
                 });
                 return kept;
             });
         }},
        {"the types of a new matrix entry",
         [&] {
             return inGroup("Media Services", [&](frmPolicyGroups& groups) {
                 bool kept = false;
                 workIn<frmPolicyMatrix>(groups.cmdMatrix, [&](frmPolicyMatrix& dialog) {
                     refuse("LstMSRmTypNS");
                     click(dialog.cmdNew);
                     kept = !dialog.fra.isVisible() && script->count("LstMSRoom") == 0;
                 });
                 return kept;
             });
         }},
        {"a ranking of equipment types",
         [&] {
             return inGroup("Media Services", [&](frmPolicyGroups& groups) {
                 bool kept = false;
                 workIn<frmPolicyEquipMedia>(groups.cmdEquip, [&](frmPolicyEquipMedia& dialog) {
                     openRow(dialog.vsf, "DVD");
                     openRow(dialog.vsfEquip, "VCR");
                     click(dialog.cmdMoveUp);
                     const QString asked = columnTexts(dialog.vsfEquip, 0).join(u'|');
                     refuse("UpdMSItmEq", "Could not save changes.");
                     click(dialog.cmdSave);
                     // The ranking stays, to be saved again.
                     kept = dialog.cmdSave.isVisible() && columnTexts(dialog.vsfEquip, 0).join(u'|') == asked;
                     click(dialog.cmdCancel);
                 });
                 return kept;
             });
         }},
    };
    for (const auto& [act, run] : acts) {
        for (const Refusal& each : kRefusals) {
            SCOPED_TRACE(std::string(act) + ", refused for " + each.kind);
            refusal = &each;
            EXPECT_TRUE(run());
            verifyModals();
        }
    }
    EXPECT_EQ(library.db().one<int>("SELECT count(*) FROM room_type WHERE code = 'CIN'"), 0);
}

// A server that restarted: a write of Tolvane is told once, as not sent, and the sign-on again follows
// from the event loop once that box is answered, over the dialog that made the write; made again, it goes.
TEST_F(Refusals, AWriteThatFindsTheSessionLostIsToldOnceAndTheSignOnAgainFollowsOverItsDialog) {
    const QString restarted = "Nothing was sent to the library server, as it has restarted.";
    std::vector<QString> askedOver;
    script->signsOnAgain = [&] {
        const QWidget* front = QApplication::activeModalWidget();
        askedOver.push_back(front ? front->objectName() : QString());
        return true;
    };
    auto& groups = open<frmPolicyGroups>("Policy Groups");
    openRow(groups.vsf, "Media Services");
    expectDialog<frmPolicySettings>([&](frmPolicySettings& dialog) {
        type(dialog.txtName, "Media Services Two");
        script->loseSession(restarted);
        expectMessage(restarted);
        click(dialog.cmdSave);
        EXPECT_TRUE(askedOver.empty()) << "asked before the clerk was told";
        ASSERT_TRUE(QTest::qWaitFor([&] { return !askedOver.empty(); }, 2000));
        EXPECT_EQ(askedOver, std::vector<QString>{dialog.objectName()});
        EXPECT_TRUE(dialog.isVisible());
        EXPECT_EQ(dialog.txtName.text(), "Media Services Two");
        EXPECT_EQ(script->count("UpdMSPolSet"), 0);
        click(dialog.cmdSave);
    });
    click(groups.cmdSetting);
    EXPECT_EQ(script->count("UpdMSPolSet"), 1);
    EXPECT_EQ(askedOver.size(), 1u);
    click(groups.cmdClose);
}

// A window that reads several lists as it loads tells the first that cannot be read, once, and asks for
// none after it: one refusal is one message, not one for each list. Chosen again, it reads them.
TEST_F(Refusals, AWindowWhoseListCannotBeReadSaysSoOnceAndReadsItWhenChosenAgain) {
    start();
    script->answerOnce("LstMSSecPro", Status::OperationFailed);
    expectMessage("Database error -97.");
    auto& operators = open<frmSecurityOperators>("Operators");
    verifyModals();
    EXPECT_TRUE(operators.vsf.isEmpty());
    EXPECT_FALSE(operators.cmdEdit.isEnabled());
    EXPECT_EQ(script->count("LstMSOper"), 0);

    script->answerOnce("LstMSRoom", Status::OperationFailed);
    expectMessage("Database error -97.");
    auto& settings = open<frmMatrixSettings>("Policy Settings");
    verifyModals();
    EXPECT_TRUE(settings.list().isEmpty());
    EXPECT_EQ(script->count("LstMSEquip") + script->count("LstMSItem"), 0);

    open<frmSecurityOperators>("Operators");
    EXPECT_GT(operators.vsf.findRow(0, "admin"), 0);
    EXPECT_GT(operators.vsfProfiles.findRow(0, "Desk Staff"), 0);
    EXPECT_EQ(operators.vsfProfiles.findRow(0, "<none>"), 1);
    // A window whose lists were read reads nothing more.
    script->forgetRequests();
    open<frmMatrixSettings>("Policy Settings");
    open<frmSecurityOperators>("Operators");
    EXPECT_EQ(script->codes(), QStringList({"LstMSRoom", "LstMSEquip", "LstMSItem"}));
}

// Once a write whose answer was lost proves done, every loaded window reads its lists again; when they are
// refused, the clerk is told once, not once for each window.
TEST_F(Refusals, ListsRefusedAfterALostWriteProvedDoneAreToldOnce) {
    auto& rooms = open<TypeListWindow>("Media Room Types");
    open<TypeListWindow>("Equipment Types");
    open<TypeListWindow>("Media Room Types");
    addCinemaWhoseAnswerIsLost(rooms);

    script->forgetRequests();
    for (const char* list : {"LstMSRmTyp", "LstMSEqTyp"})
        script->answerOnce(list, Status::OperationFailed);
    expectMessage("The new entry was added.");
    expectMessage("Database error -97.");
    gRequest.settling()->tick();
    awaitSettlements();
    verifyModals();
    EXPECT_EQ(script->count("LstMSRmTyp") + script->count("LstMSEqTyp"), 1);
    EXPECT_EQ(library.db().one<int>("SELECT count(*) FROM room_type WHERE code = 'CIN'"), 1);
}

// Through the server itself: a refusal of which its log has the reason reaches the clerk in words, the
// same that the desk shows. Here the type was deleted at another workstation while it was open.
TEST_F(Refusals, TheServersReasonIsToldInItsWords) {
    library.db().run("INSERT INTO room_type (code, name) VALUES ('CIN', 'Cinema')");
    auto& types = open<TypeListWindow>("Media Room Types");
    openRow(types.vsf, "Cinema");
    library.db().run("DELETE FROM room_type WHERE code = 'CIN'");
    type(types.txtTypeDescription, "Cinema Hall");
    expectMessage("What this is about is no longer in the library: another workstation may have deleted it. "
                  "Nothing was done.");
    click(types.cmdSave);
    verifyModals();
    EXPECT_TRUE(types.fra.isVisible());
    EXPECT_EQ(types.txtTypeDescription.text(), "Cinema Hall");
}

} // namespace
} // namespace admin
