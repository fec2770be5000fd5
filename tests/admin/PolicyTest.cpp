#include "admin/AdminTest.h"
#include "admin/policy/frmItemMatrixSettings.h"
#include "admin/policy/frmMatrixSettings.h"
#include "admin/policy/frmPolicyCalendar.h"
#include "admin/policy/frmPolicyEquipMedia.h"
#include "admin/policy/frmPolicyGroups.h"
#include "admin/policy/frmPolicyMatrix.h"
#include "admin/policy/frmPolicyRules.h"
#include "admin/policy/frmPolicySettings.h"
#include "admin/shell/TypeListWindow.h"
#include "admin/shell/frmSecurityProfiles.h"
#include "support/media/SystemError.h"

#include <QElapsedTimer>
#include <QLocale>
#include <QScopeGuard>
#include <QTest>

namespace admin {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

/// Gives every field a value that its neighbours do not have; another `round` turns the check boxes round.
void fillEveryField(QWidget& fields, int round) {
    int count = round;
    int ticks = round;
    for (QWidget* control : fields.findChildren<QWidget*>()) {
        if (auto* number = dynamic_cast<CountEdit*>(control))
            number->setValue(++count);
        else if (auto* amount = dynamic_cast<AmountEdit*>(control))
            amount->setText(QString::number(++count) + ".5");
        else if (auto* list = dynamic_cast<ComboBox*>(control))
            list->setIndex(++count % list->count());
        else if (auto* box = dynamic_cast<CheckBox*>(control))
            box->setChecked(++ticks % 2);
    }
}

QStringList everyField(QWidget& fields) {
    QStringList values;
    for (QWidget* control : fields.findChildren<QWidget*>()) {
        const QString name = control->objectName() + u'=';
        if (auto* number = dynamic_cast<CountEdit*>(control))
            values << name + number->text();
        else if (auto* amount = dynamic_cast<AmountEdit*>(control))
            values << name + QString::number(amount->minorUnits());
        else if (auto* list = dynamic_cast<ComboBox*>(control))
            values << name + list->text();
        else if (auto* box = dynamic_cast<CheckBox*>(control))
            values << name + (box->isChecked() ? "Y" : "N");
    }
    return values;
}

class Policy : public AdminTest {
protected:
    frmPolicyGroups& openGroup(const QString& name = "Media Services") {
        auto& groups = open<frmPolicyGroups>("Policy Groups");
        openRow(groups.vsf, name);
        return groups;
    }

    /// Saves two sets of values through a settings dialog, and finds each when it opens again.
    static void expectSettingsReadBack(Button& cmdSetting) {
        QStringList saved;
        for (const int round : {0, 1, 2}) {
            expectDialog<SettingsDialog>([&](SettingsDialog& dialog) {
                EXPECT_TRUE(round == 0 || everyField(dialog) == saved)
                    << qPrintable(everyField(dialog).join(u' '));
                fillEveryField(dialog, round);
                saved = everyField(dialog);
                click(dialog.cmdSave);
            });
            click(cmdSetting);
        }
    }

    /// The same for fields in a dialog's lower part, which `Edit` opens and `cmdSave` closes.
    static void expectFieldsReadBack(Button& cmdEdit, QWidget& fields, Button& cmdSave) {
        QStringList saved;
        for (const int round : {0, 1, 2}) {
            click(cmdEdit);
            EXPECT_TRUE(round == 0 || everyField(fields) == saved)
                << qPrintable(everyField(fields).join(u' '));
            fillEveryField(fields, round);
            saved = everyField(fields);
            click(cmdSave);
            fillEveryField(fields, round + 1);
        }
    }

    /// A new group's settings, saved under this name without an answer; `then` goes on in the dialog,
    /// which it must close.
    void saveNewGroupWithoutAnswer(frmPolicyGroups& groups, const QString& name,
                                   const std::function<void(frmPolicySettings&)>& then) {
        script->loseAnswerOnce("AddMSPolSet");
        expectDialog<frmPolicySettings>([&](frmPolicySettings& dialog) {
            type(dialog.txtName, name);
            expectMessage(mayHaveBeenDone("the new entry"));
            click(dialog.cmdSave);
            then(dialog);
        });
        click(groups.cmdNew);
    }

    /// How many default rules of each of its four kinds the group has, one digit a kind.
    QString defaultRulesOf(const QString& group) {
        return library.db().one<QString>(
            "SELECT (SELECT count(*) FROM patron_group_rule WHERE policy_group_id = ?1) || "
            "(SELECT count(*) FROM room_type_rule WHERE policy_group_id = ?1) || "
            "(SELECT count(*) FROM equipment_type_rule WHERE policy_group_id = ?1) || "
            "(SELECT count(*) FROM media_type_rule WHERE policy_group_id = ?1)",
            library.id("policy_group", group));
    }

    void expectGetToFail(const char* code) {
        script->answerOnce(code, Status::OperationFailed);
        expectMessage("Database error -97.");
    }
};

TEST_F(Policy, EverySavedFieldReadsBack) {
    frmPolicyGroups& groups = openGroup();
    expectSettingsReadBack(groups.cmdSetting);
    workIn<frmPolicyLocations>(groups.cmdLocation, [](frmPolicyLocations& dialog) {
        expectFieldsReadBack(dialog.cmdEdit, dialog.properties, dialog.cmdSave);
    });
    workIn<frmPolicyRules>(groups.cmdRules, [](frmPolicyRules& dialog) {
        for (const RuleKind& kind : kRuleKinds) {
            choose(dialog.tabMatrix, kind.tab);
            expectFieldsReadBack(dialog.cmdEdit, dialog.page().fields, dialog.page().cmdSave);
        }
    });

    auto& settings = open<frmMatrixSettings>("Policy Settings");
    for (const MatrixKind& kind : kMatrixKinds) {
        choose(settings.tabMatrix, kind.name);
        click(settings.cmdEdit);
        expectSettingsReadBack(settings.cmdSetting);
        click(settings.cmdClose);
    }
}

TEST_F(Policy, MoneyKeepsItsFractionUnderADecimalComma) {
    const auto restore = qScopeGuard([usual = QLocale()] { QLocale::setDefault(usual); });
    QLocale::setDefault(QLocale::German);
    frmPolicyGroups& groups = openGroup();
    library.db().run("UPDATE policy_group SET lost_processing_fee = 1250");

    expectDialog<frmPolicySettings>([](frmPolicySettings& dialog) { click(dialog.cmdSave); });
    click(groups.cmdSetting);
    EXPECT_EQ(script->last("UpdMSPolSet").text("PF"), "1250");

    expectDialog<frmPolicySettings>([](frmPolicySettings& dialog) {
        type(dialog.txtProcessingFee, "1,50");
        click(dialog.cmdSave);
    });
    click(groups.cmdSetting);
    EXPECT_EQ(script->last("UpdMSPolSet").text("PF"), "150");
}

TEST_F(Policy, ARecordThatCannotBeReadIsNotOfferedForSaving) {
    frmPolicyGroups& groups = openGroup();
    expectGetToFail("GetMSPolSet");
    click(groups.cmdSetting);
    EXPECT_EQ(groups.txtName.text(), "Media Services");

    workIn<frmPolicyLocations>(groups.cmdLocation, [this](frmPolicyLocations& dialog) {
        expectGetToFail("GetMSPolLoc");
        click(dialog.cmdEdit);
        EXPECT_FALSE(dialog.cmdSave.isVisible());
    });
    workIn<frmPolicyRules>(groups.cmdRules, [this](frmPolicyRules& dialog) {
        expectGetToFail("GetMSPPR");
        click(dialog.cmdEdit);
        EXPECT_FALSE(dialog.page().cmdSave.isVisible());
    });
    workIn<frmPolicyEquipMedia>(groups.cmdEquip, [this](frmPolicyEquipMedia& dialog) {
        expectGetToFail("GetMSItmEq");
        click(dialog.cmdEdit);
        EXPECT_FALSE(dialog.cmdSave.isVisible());
    });

    auto& settings = open<frmMatrixSettings>("Policy Settings");
    for (const auto& [tab, get] :
         {std::pair{"Room", "GetMSRoom"}, {"Equipment", "GetMSEquip"}, {"Item", "GetMSItem"}}) {
        choose(settings.tabMatrix, tab);
        click(settings.cmdEdit);
        expectGetToFail(get);
        click(settings.cmdSetting);
        click(settings.cmdClose);
    }

    auto& profiles = open<frmSecurityProfiles>("Security Profiles");
    click(profiles.cmdEdit);
    expectGetToFail("GetMSSecPro");
    click(profiles.cmdSetting);
}

TEST_F(Policy, ANewGroupGetsItsDefaultRulesOnceAndARefusalIsTold) {
    auto& groups = open<frmPolicyGroups>("Policy Groups");
    const auto save = [](frmPolicySettings& dialog) {
        type(dialog.txtName, "Annex");
        click(dialog.cmdSave);
    };
    script->answerOnce("AddMSPRR", Status::DatabaseError);
    script->forgetRequests();
    expectDialog<frmPolicySettings>(save);
    expectMessage("Could not add \"<Default Room Type Rules>\"");
    click(groups.cmdNew);
    expectDialog<frmPolicySettings>(save);
    click(groups.cmdSetting);

    EXPECT_THAT(script->codes(), ElementsAre("AddMSPolSet", "AddMSPPR", "AddMSPRR", "AddMSPER", "AddMSPTR",
                                             "GetMSPolSet", "UpdMSPolSet"));
    const QString key = QString("PI=%1 ID=0 ").arg(library.id("policy_group", "Annex"));
    EXPECT_EQ(spelled(script->last("AddMSPPR")), key +
                                                     "OB=N FI=N FE=N EP=0 EI=H BL=N BM=0 OL=N OM=0 IL=N IM=0 "
                                                     "EL=N EM=0 LL=N LM=0 CL=N CM=0 UL=N UM=0 PRUO=N");
    EXPECT_EQ(spelled(script->last("AddMSPER")), key + "RV=0 ST=0 CT=0 ERUO=N EO=N");
    EXPECT_EQ(groups.fra.title(), "New Policy Group:");
    EXPECT_EQ(groups.vsf.currentRow(), 1);
}

// A new group whose save had no answer. The dialog is modal and holds the desk's own asking: a clerk who
// closes it sees the group join the list once the server says it was stored; a clerk who saves again
// once the server is back is told that the first save was stored, and the dialog closes as after the
// save. Either way the list holds the group once, and it gets its default rules once.
TEST_F(Policy, ANewGroupWhoseAnswerWasLostJoinsTheListOnceWhetherTheDialogIsClosedOrSavedAgain) {
    auto& groups = open<frmPolicyGroups>("Policy Groups");
    for (const bool savesAgain : {false, true}) {
        const QString name = savesAgain ? "Branch" : "Annex";
        SCOPED_TRACE(name.toStdString());
        const int rows = groups.vsf.rowCount();
        saveNewGroupWithoutAnswer(groups, name, [&](frmPolicySettings& dialog) {
            if (!savesAgain)
                return click(dialog.cmdCancel);
            expectMessage(
                "The new entry was added.\n\nSo the new entry was not sent: it was asked for before "
                "that was known. Look at what the window shows now, and do it again if it is still "
                "needed.");
            click(dialog.cmdSave);
            awaitSettlements();
            EXPECT_FALSE(dialog.isLoaded());
        });
        if (!savesAgain) {
            EXPECT_EQ(groups.vsf.rowCount(), rows);
            expectMessage("The new entry was added.");
            gRequest.settling()->tick();
        }
        awaitSettlements();
        EXPECT_EQ(groups.vsf.rowCount(), rows + 1);
        EXPECT_GT(groups.vsf.findRow(0, name), 0);
        EXPECT_EQ(library.db().one<int>("SELECT count(*) FROM policy_group WHERE name = ?", name), 1);
        EXPECT_EQ(defaultRulesOf(name), "1111");
    }
    EXPECT_EQ(groups.fra.title(), "New Policy Group:");
}

// The clerk saves the new group under another name once the server is back, which is held as the first save
// was stored, and then cancels the dialog: the group that was stored is the frame's, by its stored name,
// with its default rules, and closing the frame leaves that name in the list.
TEST_F(Policy, ANewGroupStoredWhileItsDialogWasUpIsKeptWhenTheDialogIsCancelled) {
    auto& groups = open<frmPolicyGroups>("Policy Groups");
    const int rows = groups.vsf.rowCount();
    saveNewGroupWithoutAnswer(groups, "Annex", [&](frmPolicySettings& dialog) {
        type(dialog.txtName, "Annex Two");
        expectMessage(containing("So the new entry was not sent"));
        click(dialog.cmdSave);
        awaitSettlements();
        EXPECT_TRUE(dialog.isLoaded());
        click(dialog.cmdCancel);
    });
    awaitSettlements();

    EXPECT_EQ(groups.txtName.text(), "Annex");
    EXPECT_EQ(defaultRulesOf("Annex"), "1111");
    click(groups.cmdClose);
    EXPECT_EQ(groups.vsf.rowCount(), rows + 1);
    EXPECT_GT(groups.vsf.findRow(0, "Annex"), 0);
    EXPECT_EQ(groups.vsf.findRow(0, "Annex Two"), 0);
}

// The clerk answers that the new group may have been done and only looks at its dialog: the desk asks by
// itself, as it does each second, and what became of the save is told over the dialog at once, which takes
// it as a saved dialog does.
TEST_F(Policy, WhatBecameOfASaveWithoutAnAnswerIsToldOverItsDialogThatStaysUp) {
    auto& groups = open<frmPolicyGroups>("Policy Groups");
    const int rows = groups.vsf.rowCount();
    bool toldOverTheDialog = false;
    saveNewGroupWithoutAnswer(groups, "Annex", [&](frmPolicySettings& dialog) {
        expectMessage("The new entry was added.");
        QElapsedTimer asked;
        asked.start();
        gRequest.settling()->tick();
        toldOverTheDialog = awaitModals(500);
        EXPECT_LT(asked.elapsed(), 500);
        EXPECT_TRUE(QTest::qWaitFor([&] { return !dialog.isLoaded(); }, 500));
        if (dialog.isLoaded())
            click(dialog.cmdCancel);
    });
    awaitSettlements();
    EXPECT_TRUE(toldOverTheDialog);
    EXPECT_EQ(groups.vsf.rowCount(), rows + 1);
    EXPECT_EQ(library.db().one<int>("SELECT count(*) FROM policy_group WHERE name = 'Annex'"), 1);
    EXPECT_EQ(defaultRulesOf("Annex"), "1111");
}

TEST_F(Policy, DeletingTheLastGroupDisablesEditAndDelete) {
    library.db().runScript(
        "DELETE FROM policy_location; DELETE FROM policy_group WHERE name <> 'Music Library'");
    auto& groups = open<frmPolicyGroups>("Policy Groups");
    expectMessage(containing("Music Library"), Answer::Yes);
    click(groups.cmdDelete);
    EXPECT_TRUE(groups.vsf.isEmpty());
    EXPECT_FALSE(groups.cmdEdit.isEnabled() || groups.cmdDelete.isEnabled());
}

TEST_F(Policy, ALocationJoinsInTwoStepsAndBothListsFollow) {
    frmPolicyGroups& groups = openGroup("Music Library");
    workIn<frmPolicyLocations>(groups.cmdLocation, [&](frmPolicyLocations& dialog) {
        LocationProperties& properties = dialog.properties;
        click(dialog.cmdNew);
        openRow(dialog.vsfLocs, "Off-site Annex");
        EXPECT_EQ(dialog.fraProps.title(), "Location Properties: Off-site Annex");
        EXPECT_EQ(properties.cboPrintLocation.text(), "Media Center");
        click(properties.chkPickup);
        EXPECT_TRUE(properties.fraOther.isVisible() && !properties.fraPrint.isVisible());
        click(dialog.cmdBack);
        click(dialog.cmdNext);
        EXPECT_FALSE(properties.chkPickup.isChecked() || properties.fraOther.isVisible());

        script->answerOnce("AddMSPolLoc", Status::DatabaseError);
        expectMessage("Unable to add this location.");
        click(dialog.cmdNext);
        click(dialog.cmdNew);
        click(dialog.cmdNext);
        click(dialog.cmdNext);
        EXPECT_EQ(dialog.vsf.currentText(), "Off-site Annex");
        EXPECT_THAT(columnTexts(groups.related, 0), ElementsAre("Music Library", "Off-site Annex"));

        click(dialog.cmdNew);
        EXPECT_FALSE(dialog.cmdNext.isEnabled()) << "no location is left";
        press(dialog, Qt::Key_Escape);

        pickRow(dialog.vsf, "Music Library");
        expectMessage("Removing this location may invalidate bookings. Continue?", Answer::Yes);
        click(dialog.cmdDelete);
    });
    EXPECT_THAT(columnTexts(groups.related, 0), ElementsAre("Off-site Annex"));
}

TEST(CalendarTable, CalendarsThatShareADayExcludeEachOther) {
    EXPECT_EQ(ServerToSerial(" 1900-01-01 12:30:00"), 2);
    EXPECT_EQ(ServerToSerial("  "), 99999);

    CalendarTable table;
    table.add("2025-03-01", "2025-03-10");
    table.add("2025-03-10", "2025-03-20");
    table.add("2025-03-11", "2025-03-20");
    table.add("2024-01-01", "");
    table.setAssigned(0, true);
    EXPECT_FALSE(table.ValidateCalendar(1));
    EXPECT_TRUE(table.ValidateCalendar(2));
    EXPECT_FALSE(table.ValidateCalendar(3));
}

TEST_F(Policy, ACalendarIsTickedOnlyWhereNoneOverlaps) {
    workIn<frmPolicyCalendar>(openGroup().cmdCalendar, [this](frmPolicyCalendar& dialog) {
        // The space bar acts on the list that is in front from the start.
        expectMessage(containing("Removing this calendar"), Answer::No);
        press(dialog, Qt::Key_Space);
        EXPECT_EQ(script->count("DelMSDCal"), 0);

        choose(dialog.tabMatrix, "Pickup");
        RecordGrid& pickup = dialog.vsf(1);
        EXPECT_EQ(pickup.currentText(), "Around the Clock");
        // A click on a box is no gesture of this window's.
        const int assigned = pickup.findRow(0, "Around the Clock");
        ASSERT_GT(assigned, 0);
        const QPoint box = pickup.cellRect(assigned, 0).topLeft() + QPoint(10, 10);
        QTest::mouseClick(pickup.viewport(), Qt::LeftButton, {}, box);
        EXPECT_EQ(script->count("AddMSPCal") + script->count("DelMSPCal"), 0);
        openRow(pickup, "Current Term");
        EXPECT_EQ(script->count("AddMSPCal"), 0);

        for (const Answer answer : {Answer::No, Answer::Yes}) {
            expectMessage(containing("Removing this calendar does not change future bookings"), answer);
            openRow(pickup, "Around the Clock");
        }
        openRow(pickup, "Current Term");
        EXPECT_THAT(pickup.checkedRows(), ElementsAre(pickup.findRow(0, "Current Term")));
        EXPECT_THAT(dialog.vsf(0).checkedRows(), ElementsAre(pickup.findRow(0, "Around the Clock")));
    });
}

// A calendar taken away without an answer is asked for again once the server is back: that is held, as
// the first was done, and the dialog reads the group again, so the box shows what is stored.
TEST_F(Policy, ACalendarTakenAwayWithoutAnAnswerShowsAsStoredOnceTheServerSays) {
    workIn<frmPolicyCalendar>(openGroup().cmdCalendar, [this](frmPolicyCalendar& dialog) {
        choose(dialog.tabMatrix, "Pickup");
        RecordGrid& pickup = dialog.vsf(1);
        const int assigned = pickup.findRow(0, "Around the Clock");
        script->loseAnswerOnce("DelMSPCal");
        expectMessage(containing("Removing this calendar does not change future bookings"), Answer::Yes);
        expectMessage(mayHaveBeenDone("the deletion"));
        openRow(pickup, "Around the Clock");
        EXPECT_THAT(pickup.checkedRows(), ElementsAre(assigned));

        expectMessage(containing("Removing this calendar does not change future bookings"), Answer::Yes);
        expectMessage("The entry was deleted.\n\nSo the deletion was not sent: it was asked for before that "
                      "was known. Look at what the window shows now, and do it again if it is still needed.");
        openRow(pickup, "Around the Clock");
        awaitSettlements();
        EXPECT_THAT(pickup.checkedRows(), IsEmpty());
        EXPECT_EQ(pickup.currentRow(), assigned);
        EXPECT_EQ(script->count("DelMSPCal"), 1);
    });
}

// A list's save whose answer was lost proves done while a group's dialog is up. The dialog's change is held
// once, with the words of what was done; the list takes its save at once, and the change asked for again
// goes to the server.
TEST_F(Policy, AChangeHeldForAnotherWindowsSaveGoesToTheServerWhenAskedAgain) {
    frmPolicyGroups& groups = openGroup();
    auto& types = open<TypeListWindow>("Media Room Types");
    addCinemaWhoseAnswerIsLost(types);
    // The dialog's own reads learn that the save was done.
    open<frmPolicyGroups>("Policy Groups");
    workIn<frmPolicyCalendar>(groups.cmdCalendar, [&](frmPolicyCalendar& dialog) {
        choose(dialog.tabMatrix, "Pickup");
        RecordGrid& pickup = dialog.vsf(1);
        const auto removal = containing("Removing this calendar does not change future bookings");
        expectMessage(removal, Answer::Yes);
        expectMessage(
            "The new entry was added.\n\nSo the deletion was not sent: it was asked for before that "
            "was known. Look at what the window shows now, and do it again if it is still needed.");
        openRow(pickup, "Around the Clock");
        EXPECT_EQ(script->count("DelMSPCal"), 0);
        awaitSettlements();
        EXPECT_FALSE(types.fra.isVisible());
        EXPECT_GT(types.vsf.findRow(0, "Cinema"), 0);

        expectMessage(removal, Answer::Yes);
        openRow(pickup, "Around the Clock");
        EXPECT_EQ(script->count("DelMSPCal"), 1);
        EXPECT_THAT(pickup.checkedRows(), IsEmpty());
    });
    EXPECT_EQ(library.db().one<int>("SELECT count(*) FROM room_type WHERE code = 'CIN'"), 1);
}

// A new group's save had no answer and its dialog was closed; the first reads of another group's dialog learn
// that it was stored. The dialog's change is held and told once, in those words; the list below takes the
// group, with its default rules once, from the event loop after that, never in the middle of the dialog's
// save; and the change asked for again goes to the server.
TEST_F(Policy, AChangeHeldUnderADialogIsToldOnceAndTheListBelowTakesTheEarlierSaveAfterwards) {
    auto& groups = open<frmPolicyGroups>("Policy Groups");
    const int rows = groups.vsf.rowCount();
    saveNewGroupWithoutAnswer(groups, "Annex", [&](frmPolicySettings& dialog) {
        // The server is out of reach until the clerk works in another group's dialog.
        script->setReachable(false);
        click(dialog.cmdCancel);
    });
    // The group's locations cannot be read meanwhile; the frame opens without them.
    expectMessage("The library server cannot be reached.");
    openRow(groups.vsf, "Media Services");
    script->setReachable(true);
    workIn<frmPolicyEquipMedia>(groups.cmdEquip, [&](frmPolicyEquipMedia& dialog) {
        EXPECT_EQ(groups.vsf.rowCount(), rows);
        openRow(dialog.vsf, "DVD");
        openRow(dialog.vsfEquip, "VCR");
        click(dialog.cmdMoveUp);
        expectMessage(
            "The new entry was added.\n\nSo the change was not sent: it was asked for before that was "
            "known. Look at what the window shows now, and do it again if it is still needed.");
        click(dialog.cmdSave);
        EXPECT_EQ(script->count("UpdMSItmEq"), 0);
        awaitSettlements();
        EXPECT_GT(groups.vsf.findRow(0, "Annex"), 0);

        click(dialog.cmdSave);
        EXPECT_EQ(script->count("UpdMSItmEq"), 1);
    });
    EXPECT_EQ(groups.vsf.rowCount(), rows + 1);
    EXPECT_EQ(defaultRulesOf("Annex"), "1111");
}

TEST_F(Policy, ANewRuleInheritsNothingFromTheOneEditedBefore) {
    library.db().run("UPDATE patron_group_rule SET fees_apply = 1, overlapping_bookings = 1");
    workIn<frmPolicyRules>(openGroup().cmdRules, [this](frmPolicyRules& dialog) {
        const RulePage& page = dialog.page();
        EXPECT_EQ(page.vsf.currentText(), "<Default Patron Group Rules>");
        EXPECT_FALSE(dialog.cmdDelete.isEnabled());
        click(dialog.cmdEdit);
        EXPECT_FALSE(dialog.tabMatrix.isEnabled());
        press(dialog, Qt::Key_Escape);

        click(dialog.cmdNew);
        const QString name = page.vsfAdd.currentText();
        click(page.cmdNext);
        click(page.cmdFinish);
        EXPECT_EQ(page.vsf.currentText(), name);
        EXPECT_EQ(script->last("AddMSPPR").text("FE") + script->last("AddMSPPR").text("OB"), "NN");

        click(dialog.cmdEdit);
        script->answerOnce("UpdMSPPR", Status::DatabaseError);
        expectMessage("Could not update \"" + name + "\"");
        click(page.cmdSave);
        expectMessage(containing(name), Answer::Yes);
        click(dialog.cmdDelete);
        EXPECT_EQ(page.vsf.findRow(0, name), 0);
    });
}

TEST_F(Policy, EquipmentTypesAreRankedMovedAndSavedAsAWhole) {
    workIn<frmPolicyEquipMedia>(openGroup().cmdEquip, [this](frmPolicyEquipMedia& dialog) {
        RecordGrid& types = dialog.vsfEquip;
        const auto top = [&](int column) { return columnTexts(types, column).first(5).join(u'|'); };
        openRow(dialog.vsf, "DVD");
        openRow(types, "VCR");
        click(dialog.cmdCancel);

        click(dialog.cmdEdit);
        EXPECT_EQ(top(0), "DVD Player|Blu-ray Player|Laptop|CD Player|Data Projector");
        EXPECT_FALSE(dialog.cmdMoveUp.isEnabled());
        openRow(types, "DVD Player");
        openRow(types, "VCR");
        EXPECT_FALSE(dialog.cmdMoveDown.isEnabled());
        click(dialog.cmdMoveUp);
        const QString ranking = "Blu-ray Player|VCR|Laptop|CD Player|Data Projector";
        EXPECT_EQ(top(0), ranking);
        EXPECT_EQ(top(1), "1|2|3||");

        script->answerOnce("UpdMSItmEq", Status::DatabaseError);
        expectMessage("Could not save changes.");
        click(dialog.cmdSave);
        click(dialog.cmdSave);
        click(dialog.cmdEdit);
        EXPECT_EQ(top(0), ranking);

        for (int rank = 0; rank < 3; ++rank)
            doubleClickRow(types, 1);
        click(dialog.cmdSave);
        EXPECT_EQ(dialog.vsf.currentText(1), "0");
    });
}

TEST_F(Policy, ATypeIsMovedThroughTheRankingWithTheSpaceBar) {
    workIn<frmPolicyEquipMedia>(openGroup().cmdEquip, [](frmPolicyEquipMedia& dialog) {
        openRow(dialog.vsf, "DVD");
        dialog.cmdMoveDown.setFocus();
        for (int step = 0; step < 2; ++step)
            press(*dialog.focusWidget(), Qt::Key_Space);
        EXPECT_EQ(dialog.vsfEquip.texts(3).join(u'|'), "DVD Player|3");
        EXPECT_EQ(dialog.focusWidget(), &dialog.vsfEquip);
        click(dialog.cmdCancel);
    });
}

TEST_F(Policy, MatrixEntriesAreAddedChangedAndDeleted) {
    workIn<frmPolicyMatrix>(openGroup().cmdMatrix, [this](frmPolicyMatrix& dialog) {
        const auto current = [&] { return dialog.vsf().texts(dialog.vsf().currentRow()).join(u'|'); };
        clickRow(dialog.vsf(), dialog.vsf().findRowWithData(1));
        EXPECT_EQ(current(), "{All}|{All}|Default");
        EXPECT_FALSE(dialog.cmdDelete.isEnabled());
        click(dialog.cmdEdit);
        click(dialog.cmdCancel);

        choose(dialog.tabMatrix, "Item");
        for (const bool again : {false, true}) {
            click(dialog.cmdNew);
            EXPECT_EQ(dialog.fra.title(), "New Item Matrix Assignments");
            pickRow(dialog.vsfType, "DVD");
            pickRow(dialog.vsfSettings, "Three Days");
            if (again)
                expectMessage("A record already exists for that matrix entry.");
            click(dialog.cmdSave);
        }
        EXPECT_EQ(current(), "DVD|{All}|Three Days");
        EXPECT_TRUE(dialog.vsf().isBold(dialog.vsf().currentRow(), 1));
        EXPECT_EQ(script->count("LstMSItmTyp") + script->count("LstPatGp"), 2);

        for (const Answer answer : {Answer::No, Answer::Yes}) {
            click(dialog.cmdEdit);
            EXPECT_EQ(dialog.vsfSettings.currentText(), "Three Days");
            pickRow(dialog.vsfSettings, "Whole Term");
            expectMessage(containing("Changing a matrix will not change future bookings"), answer);
            click(dialog.cmdSave);
        }
        EXPECT_EQ(current(), "DVD|{All}|Whole Term");

        expectMessage(containing("Removing a matrix will not change future bookings"), Answer::Yes);
        click(dialog.cmdDelete);
        EXPECT_EQ(dialog.vsf().findRow(0, "DVD"), 0);
    });
}

TEST_F(Policy, SettingsShowTheirUsesAndCannotBeDeletedWhileUsed) {
    auto& window = open<frmMatrixSettings>("Policy Settings");
    choose(window.tabMatrix, "Equipment");
    EXPECT_FALSE(window.cmdDelete.isEnabled()) << "the fallback record";
    openRow(window.list(), "Delivery Only");
    EXPECT_EQ(window.fra.title(), "Edit Equipment Matrix Settings:");
    EXPECT_THAT(columnTexts(window.related, "Equipment Type"),
                ElementsAre("Film Projector", "Film Projector"));
    click(window.cmdClose);

    expectMessage(containing("Delivery Only"), Answer::Yes);
    expectMessage("Matrix Settings is in use by the following table:\n\nEquipment Matrix");
    click(window.cmdDelete);
}

TEST_F(Policy, AlertStatusesMoveBetweenTheTwoLists) {
    auto& window = open<frmMatrixSettings>("Policy Settings");
    choose(window.tabMatrix, "Item");
    expectDialog<frmItemMatrixSettings>([](frmItemMatrixSettings& dialog) {
        type(dialog.txtName, "Watched");
        choose(dialog.vsTab, "Item Status Alerts");
        const QStringList statuses = columnTexts(dialog.vsfAvailable, 0);
        click(dialog.cmdSelectAll);
        EXPECT_EQ(columnTexts(dialog.vsfSelected, 0), statuses);
        EXPECT_EQ(dialog.vsfSelected.currentRow(), 1);
        EXPECT_FALSE(dialog.cmdSelect.isEnabled() || dialog.cmdSelectAll.isEnabled());

        click(dialog.cmdRemoveAll);
        openRow(dialog.vsfAvailable, "Missing");
        EXPECT_EQ(dialog.vsfAvailable.currentRow(), dialog.vsfAvailable.rowCount());
        click(dialog.cmdSave);
    });
    click(window.cmdNew);

    expectDialog<frmItemMatrixSettings>([](frmItemMatrixSettings& dialog) {
        EXPECT_THAT(columnTexts(dialog.vsfSelected, 0), ElementsAre("Missing"));
        EXPECT_EQ(dialog.vsfAvailable.findRow(0, "Missing"), 0);
        click(dialog.cmdCancel);
    });
    click(window.cmdSetting);
}

} // namespace
} // namespace admin
