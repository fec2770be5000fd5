#include "protocol/Password.h"
#include "support/library/TestLibrary.h"

#include <gmock/gmock.h>

using testing::ElementsAre;

namespace {

class SignOn : public testing::Test {
protected:
    static Message credentials(const QString& code, const QString& password = kSamplePassword) {
        return {{"OI", code}, {"PW", encodePassword(password)}};
    }

    /// Gives `nodesk` a profile of its own, with one privilege at one desk.
    void employ(const char* privilege, const QString& desk) {
        server::Store& db = library.db();
        const int profile = db.insert("security_profile", {{"name", "Evening supervisor"}});
        db.insert("security_profile_privilege", {{"security_profile_id", profile}, {"privilege", privilege}});
        db.insert("security_profile_location",
                  {{"security_profile_id", profile}, {"location_id", library.location(desk)}});
        db.insert("security_profile_operator", {{"security_profile_id", profile},
                                                {"operator_id", library.id("operator", "nodesk", "code")}});
    }

    TestLibrary library;
};

} // namespace

TEST_F(SignOn, NeedsTheOperatorsOwnPasswordAndAFailedAttemptSignsOff) {
    TestConnection connection = library.connect();
    EXPECT_EQ(connection.ok("LOGIN", credentials(" ADMIN ")).fields.text("OI"), "admin");

    const QString hash = library.db().one<QString>("SELECT password_hash FROM operator WHERE code = 'admin'");
    EXPECT_TRUE(hash.startsWith("$argon2id$"));
    for (const Message& wrong :
         {credentials("admin", "Sample"), credentials("admin", ""), credentials("nobody"),
          credentials("' OR ''='"), Message{{"OI", "admin"}, {"PW", hash}}}) {
        connection.ok("LOGIN", credentials("admin"));
        EXPECT_EQ(connection.send("LOGIN", wrong).status, Status::NothingFound);
        EXPECT_EQ(connection.send("GETLOCS").status, Status::OperationFailed);
    }
}

TEST_F(SignOn, DesksAndPrivilegesComeFromTheSignedOnOperatorsProfile) {
    TestConnection connection = library.signOn("nodesk", "");
    EXPECT_TRUE(connection.ok("RLL", {{"OI", "admin"}}).rows("LNA").isEmpty());

    employ("BKCHA", "MUSIC");
    const int music = library.location("MUSIC");
    EXPECT_THAT(
        connection.ok("RLL").rows("LNA"),
        ElementsAre(Message{{"LNA", "Music Library"}, {"LOC", music}, {"OLN", "Alder Conservatory"}}));
    EXPECT_EQ(connection.send("SLL", {{"LOC", library.location("MEDIA")}}).status, Status::OperationFailed);

    const Message privileges = connection.ok("SLL", {{"LOC", music}}).fields;
    EXPECT_EQ(privileges.fields().size(), 37);
    for (const Field& privilege : privileges.fields())
        EXPECT_EQ(privilege.value, privilege.tag == "BKCHA" ? "Y" : "N") << privilege.tag;
}

TEST_F(SignOn, SigningOnAgainKeepsNothingOfTheOperatorBefore) {
    TestConnection connection = library.signOn("admin");
    connection.ok("LstMSOper");
    connection.ok("LOGIN", credentials("viewer"));
    EXPECT_EQ(connection.send("LstMSOper").status, Status::OperationFailed);
}

TEST_F(SignOn, APasswordIsChangedOnlyByWhoeverKnowsIt) {
    TestConnection connection = library.signOn("viewer");
    const auto change = [&](const QString& from, const QString& to) {
        return connection.send("CHGPW", credentials("admin", from).add("NPW", encodePassword(to))).status;
    };
    EXPECT_EQ(change("guess", "crème brûlée"), Status::NothingFound);
    EXPECT_EQ(change(kSamplePassword, ""), Status::MissingField);
    EXPECT_EQ(change(kSamplePassword, "crème brûlée"), Status::Ok);

    EXPECT_EQ(connection.send("LOGIN", credentials("viewer")).status, Status::NothingFound);
    connection.ok("LOGIN", credentials("viewer", "crème brûlée"));
    connection.ok("LOGIN", credentials("admin"));
}

TEST_F(SignOn, ASupervisorSignsOnlyWhatTheirProfileAllowsAtThisDesk) {
    employ("OVITM", "MEDIA");
    const struct {
        const char* desk;
        Message signature;
        Tag privilege;
        Status expected;
    } cases[] = {
        {"MEDIA", credentials("nodesk"), "OVITM", Status::Ok},
        {"MEDIA", credentials("nodesk"), "OVPAT", Status::OverrideNotAuthorized},
        {"MEDIA", credentials("nodesk"), "OVOTR", Status::OverrideNotAuthorized},
        {"SCI", credentials("nodesk"), "OVITM", Status::OverrideNotAuthorized},
        {"MEDIA", credentials("admin"), "OVOTR", Status::Ok},
        {"MEDIA", credentials("admin", "guess"), "OVOTR", Status::NothingFound},
        {"MEDIA", credentials("admin"), "BKADD", Status::MissingField},
    };
    for (const auto& [desk, signature, privilege, expected] : cases) {
        TestConnection clerk = library.signOn("desk", desk);
        EXPECT_EQ(clerk.send("OPOV", Message(signature).add(privilege, true)).status, expected)
            << desk << privilege;
        EXPECT_FALSE(clerk.ok("SLL", {{"LOC", library.location(desk)}}).fields.flag("OVITM"));
    }
}
