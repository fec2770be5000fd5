#include "clientlib/ChangePasswordDialog.h"
#include "clientlib/Connected.h"
#include "clientlib/LoginDialog.h"
#include "clientlib/LoginInfoDialog.h"

namespace {

using SignOn = Connected;

TEST_F(SignOn, TheDialogSaysWhyItRefusesUntilTheOperatorIsAccepted) {
    expectDialog("frmLogin", [&](QWidget& dialog) {
        scan(dialog, "DESK");
        EXPECT_EQ(script->count("LOGIN"), 0);
        scan(dialog, "guess");
        EXPECT_EQ(textOf(dialog, "lblProblem"), "The operator id or the password is wrong.");
        EXPECT_EQ(session.OperatorId(), "");

        script->answerOnce("LOGIN", Status::OperationFailed);
        scan(dialog, kSamplePassword);
        EXPECT_TRUE(textOf(dialog, "lblProblem").contains("status -97"));
        // Where the road to the server failed, the clerk reads where and why.
        const QString unanswered = "The library server at 127.0.0.1:7300 did not answer within 4 seconds, "
                                   "and the wait for it was stopped.";
        script->cutOnce("LOGIN", unanswered);
        scan(dialog, kSamplePassword);
        EXPECT_EQ(textOf(dialog, "lblProblem"), unanswered);
        scan(dialog, kSamplePassword);
    });
    EXPECT_TRUE(LoginDialog::Show(session, request));
    EXPECT_EQ(session.OperatorId(), "desk");
    EXPECT_FALSE(script->last("LOGIN").text("PW").contains(kSamplePassword));

    expectDialog("frmLoginInfo", [](QWidget& dialog) {
        EXPECT_EQ(textOf(dialog, "lblTitle"), "desk");
        EXPECT_EQ(textOf(dialog, "lblLocation"), "Media Center");
        press(dialog, Qt::Key_Return);
    });
    LoginInfoDialog::Show(session, "Media Center");
}

TEST_F(SignOn, EscapeGivesUp) {
    expectDialog("frmLogin", [](QWidget& dialog) { press(dialog, Qt::Key_Escape); });
    EXPECT_FALSE(LoginDialog::Show(session, request));
}

TEST_F(SignOn, ANewPasswordNeedsThePresentOneAndAConfirmation) {
    ASSERT_EQ(signOn("desk"), Status::Ok);
    expectDialog("frmChangePassword", [](QWidget& dialog) {
        const auto attempt = [&](const char* present, const char* chosen, const char* confirmed) {
            type(find(dialog, "txtPresent"), present);
            type(find(dialog, "txtNew"), chosen);
            type(find(dialog, "txtConfirm"), confirmed);
            click(dialog, "cmdOK");
            return textOf(dialog, "lblProblem");
        };
        EXPECT_EQ(attempt("sample", " ", " "), "Enter a new password.");
        EXPECT_EQ(attempt("sample", "alder", "elder"), "The new password and its confirmation differ.");
        EXPECT_EQ(attempt("guess", "alder", "alder"), "The present password is wrong.");
        attempt("sample", "alder", "alder");
    });
    expectMessage("Your password has been changed.");
    ChangePasswordDialog::Show(session, request, "All");

    EXPECT_NE(signOn("desk", "sample"), Status::Ok);
    EXPECT_EQ(signOn("desk", "alder"), Status::Ok);
}

} // namespace
