#include "platform/Forms.h"
#include "support/Testing.h"
#include "support/WindowCheck.h"

namespace {

struct frmLimits : Form {
    frmLimits() : Form("frmLimits") {
        Column{
            Fields{{"&Interval:", Row{txtInterval, cboUnit}}, {chkLimit, txtLimit}},
            Group{"Notes", txtNotes},
            txtNameless,
        }
            .attachTo(this);
    }

    TextEdit& txtInterval = control("txtInterval");
    ComboBox& cboUnit = control("cboUnit");
    CheckBox& chkLimit = control("chkLimit", "&Most Items:");
    TextEdit& txtLimit = control("txtLimit");
    TextEdit& txtNotes = control("txtNotes");
    TextEdit& txtNameless = control("txtNameless");
    Button& cmdForgotten = control("cmdForgotten", "Forgotten");
};

} // namespace

TEST(Naming, AnInputIsNamedByWhatStandsBeforeItOrElseReported) {
    frmLimits form;
    EXPECT_EQ(form.cboUnit.accessibleName(), "Interval");
    EXPECT_EQ(form.txtLimit.accessibleName(), "Most Items");
    EXPECT_EQ(form.txtNotes.accessibleName(), "Notes");
    EXPECT_EQ(windowFaults(form),
              QStringList({"txtNameless has no name for a screen reader", "cmdForgotten is in no layout"}));
}
