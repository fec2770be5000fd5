#include "booking/AddEquipment.h"
#include "booking/EquipmentTrees.h"
#include "booking/MediaRows.h"
#include "booking/frmPickEquip.h"
#include "support/media/EngineTest.h"

using testing::ElementsAre;
using testing::IsEmpty;

namespace {

const QString kOverLimit = "Media equipment count has exceeded requester's authorized limit of 2.";

class Equipment : public EngineTest {
protected:
    Equipment() { setPreference("Barcodes", "False"); }

    QString nameOfType(const char* code) {
        return library.db().one<QString>("SELECT name FROM equipment_type WHERE code = ?", code);
    }

    void list(QWidget& picker, const char* typeCode) {
        clickNodeNamed(find<Tree>(picker, "tvwEquip"), nameOfType(typeCode));
    }

    static void pick(QWidget& picker, const QString& number) {
        auto& available = find<Grid>(picker, "fa(0)");
        doubleClickRow(available, available.findRow(1, number));
    }
};

TEST_F(Equipment, APieceOrGroupIsAddedOnceByNumberOrBarcode) {
    bookFor("Abbott");
    addPiece("PRESKIT-01");
    TextEdit& field = form.equipment().txtEquipBarcode;
    field.setText("50102");
    AddEquipmentByBarcode(form);
    expectMessage("Equipment/Equipment group already in booking.");
    addPiece("PROJ-02");

    EXPECT_THAT(under(kSpecificRoot), ElementsAre("PRESKIT-01", "50102"));
    EXPECT_EQ(state.EquipmentCount, 2);
    EXPECT_TRUE(field.isBlank());
    EXPECT_TRUE(form.changed);

    setInRoomEquipment(form, {{.id = library.equipment("PROJ-02")}, {.id = 77, .isGroup = true}});
    const Message own{{"EID", library.equipment("PRESKIT-01")}, {"EID", library.equipment("PROJ-02")}};
    EXPECT_EQ(fieldsOf([&] { WriteEquipmentTags(form, InRoom::Without); }), own);
    EXPECT_EQ(fieldsOf([&] { WriteEquipmentTags(form, InRoom::With); }),
              Message({{"EID", 77}, {"EQIR", "Y"}}).append(own));
}

TEST_F(Equipment, ARefusalLeavesTheBookingAsItWas) {
    bookFor("Sato");
    library.booking({.start = testTime(1, 10), .equipment = {"PROJ-01"}});
    expectDialogThen("frmErrorReport", "cmdOK");
    addPiece("PROJ-01");
    expectMessage("Equipment not in a storage room.  Cannot be booked.");
    addPiece("DVDP-07");
    expectMessage(containing("  Book anyway?"), Answer::No);
    addPiece("DVDP-04");
    expectOverride("Cannot book equipment.  LAPTOP-06\nEquipment Status:  Missing", "cmdCancel");
    addPiece("LAPTOP-06");
    expectOverride("Location of equipment not in booking desk's policy.", "cmdCancel");
    addPiece("PROJ-11");
    setTimes(testTime(1, 9), testTime(5, 9));
    expectOverride("Equipment type " + nameOfType("PROJ") + " cannot be booked longer than 3 days.",
                   "cmdCancel");
    addPiece("PROJ-02");

    EXPECT_TRUE(IsBookingEmpty(form));
    EXPECT_FALSE(form.changed);
    EXPECT_EQ(form.equipment().txtEquipBarcode.text(), "PROJ-02");
}

TEST_F(Equipment, ThePickerCannotPassTheLimitUnasked) {
    bookFor("Sato");
    expectDialog("frmPickEquip", [&](QWidget& picker) {
        list(picker, "LAPTOP");
        for (const char* number : {"LAPTOP-01", "LAPTOP-02", "LAPTOP-03", "LAPTOP-04"})
            pick(picker, number);
        click(picker, "cmdOK");
    });
    expectOverride(kOverLimit, "cmdCancel");
    AddSpecificEquipment(form);
    EXPECT_EQ(under(kSpecificRoot).size(), 2);

    expectOverride(kOverLimit);
    addPiece("PROJ-01");
    addPiece("PROJ-02");
    EXPECT_EQ(state.EquipmentCount, 4);
}

TEST_F(Equipment, ThePickerListsWhatIsNotChosenAndOnRequestOnlyWhatIsFree) {
    bookFor("Abbott");
    library.booking({.start = testTime(1, 10), .equipment = {"PROJ-01"}});
    expectDialog("frmPickEquip", [&](QWidget& picker) {
        auto& available = find<Grid>(picker, "fa(0)");
        const auto lists = [&](const char* number) { return available.findRow(1, number) != 0; };
        list(picker, "PROJ");
        EXPECT_TRUE(lists("PROJ-01") && lists("PROJ-05"));
        pick(picker, "PROJ-02");
        click(picker, "chkAvailOnly");
        EXPECT_FALSE(lists("PROJ-01") || lists("PROJ-02") || lists("PROJ-05"));

        clickRow(find<Grid>(picker, "fa(1)"), 1);
        EXPECT_FALSE(find(picker, "cmdAdd").isEnabled());
        click(picker, "cmdRemove");
        EXPECT_TRUE(lists("PROJ-02"));

        list(picker, "PRESKIT");
        pick(picker, "PRESKIT-02");
        list(picker, "CAM");
        pick(picker, "CAM-03");
        click(picker, "cmdOK");
    });
    expectDialog("frmPopupNote", [&](QWidget& note) {
        EXPECT_EQ(note.windowTitle(), "Schedule Popup Note:  " + nameOfType("CAM") + " - CAM-03");
        click(note, "cmdOK");
    });
    AddSpecificEquipment(form);
    EXPECT_THAT(under(kSpecificRoot), ElementsAre("PRESKIT-02", "CAM-03"));
    EXPECT_TRUE(form.changed);
    EXPECT_TRUE(form.equipment().tvwOtherEquipment.node(QString::number(-library.equipment("PRESKIT-02"))));
}

TEST_F(Equipment, NeitherASortNorAnOddTypeNameConfusesThePicker) {
    bookFor("Abbott");
    const QString name = "Projector | 3 (old)";
    library.db().run("UPDATE equipment_type SET name = ? WHERE code = 'PROJ'", name);
    expectDialog<frmPickEquip>([&](frmPickEquip& picker) {
        auto& available = find<Grid>(picker, "fa(0)");
        auto& chosen = find<Grid>(picker, "fa(1)");
        const auto sortByStatus = [](Grid& grid) {
            expectPopup("mnuPopupToolsSortDescending");
            rightClickCell(grid, 1, grid.columnHeaded("Status"));
            EXPECT_EQ(grid.positionOf(grid.columnHeaded("Status")), 1);
        };
        list(picker, "PROJ");
        sortByStatus(available);
        wire.forgetRequests();
        find<Action>(picker, "mnuPopupToolsAdd").onClick.raise();
        EXPECT_THAT(wire.codes(), IsEmpty());

        pick(picker, "PROJ-02");
        EXPECT_EQ(wire.last("VEQUSG").number("ETI"), library.equipmentType(name));
        sortByStatus(chosen);
        find<Action>(picker, "mnuPopupToolsRemove").onClick.raise();
        click(picker, "cmdOK");
    });
    AddSpecificEquipment(form);
    const EquipmentEntry entry = entryOfNode(*form.equipment().tvwOtherEquipment.nodes().last());
    EXPECT_EQ(QStringList({entry.identifier, entry.typeName, entry.status}),
              QStringList({"PROJ-02", name, "Not Charged"}));
}

TEST_F(Equipment, TheTypePickerStaysOpenUntilATypeIsAllowed) {
    bookFor("Abbott");
    library.booking({.start = testTime(1, 10), .equipment = {"FILMP-01"}});
    library.db().run("UPDATE equipment_type SET name = 'Laptop|1' WHERE code = 'LAPTOP'");
    const auto choose = [](QWidget& picker, const QString& name) {
        clickNodeNamed(find<Tree>(picker, "tvwTypes"), name);
        click(picker, "cmdOK");
    };
    expectDialog("frmAddEquipType", [&](QWidget& picker) {
        expectDialogThen("frmErrorReport", "cmdOK");
        choose(picker, nameOfType("FILMP"));
        EXPECT_FALSE(find(picker, "cmdOK").isEnabled());
        choose(picker, "Laptop|1");
    });
    AddEquipmentType(form);
    expectDialog("frmAddEquipType", [&](QWidget& picker) { choose(picker, "Laptop|1"); });
    expectMessage("Equipment/Equipment Group type Laptop|1 already in booking.");
    AddEquipmentType(form);

    EXPECT_EQ(fieldsOf([&] { WriteEquipmentTags(form, InRoom::With); }),
              (Message{{"ETI", library.equipmentType("Laptop|1")}, {"IFL", "N"}}));
    removeEquipmentNode(form, *form.equipment().tvwEquipment.nodes().last());
    EXPECT_TRUE(IsBookingEmpty(form));
}

TEST_F(Equipment, OffersComeAndGoWithTheirMedia) {
    bookFor("Abbott");
    for (const char* barcode : {"31001", "31004", "31007"})
        addItem(barcode);
    TreeNode& root = *form.equipment().tvwEquipment.node(kMediaTypesRoot);
    ASSERT_EQ(root.childCount(), 2);
    const QList<TreeNode*> dvdOffers = root.children()[0]->children();
    ASSERT_EQ(dvdOffers.size(), 3);
    EXPECT_EQ(dvdOffers[0]->text(), nameOfType("DVDP"));
    EXPECT_EQ(root.image(), ImageNoneChosen);
    EXPECT_TRUE(IsBookingEmpty(form));

    toggleOfferedType(form, *dvdOffers[1]);
    EXPECT_EQ(root.image(), ImageSomeChosen);
    EXPECT_EQ(fieldsOf([&] { WriteEquipmentTags(form, InRoom::With); }),
              (Message{{"ETI", typeOfNode(*dvdOffers[1])}, {"IFL", "Y"}, {"EMT", library.mediaType("DVD")}}));
    toggleOfferedType(form, *root.children()[1]->children()[0]);
    EXPECT_EQ(root.image(), ImageAllChosen);

    removeMediaRow(form, 1);
    EXPECT_EQ(state.EquipmentCount, 2);
    removeMediaRow(form, 1);
    EXPECT_EQ(state.EquipmentCount, 1);
    toggleOfferedType(form, *root.children()[0]->children()[0]);
    EXPECT_EQ(root.image(), ImageNoneChosen);
    EXPECT_TRUE(IsBookingEmpty(form));
}

} // namespace
