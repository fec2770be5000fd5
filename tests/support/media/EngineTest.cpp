#include "support/media/EngineTest.h"

#include "booking/AddEquipment.h"
#include "booking/AddMedia.h"
#include "booking/BookingRooms.h"
#include "booking/Pickers.h"
#include "booking/Requester.h"
#include "core/NewRecords.h"
#include "platform/WaitGate.h"

#include <QTest>

BareBookingForm::BareBookingForm() : Form("frmBare") {
    m_patrons.txtRequester.onChange([this] { state.RequesterId = 0; });
    m_patrons.txtOnBehalfOf.onChange([this] { state.OnBehalfOfId = 0; });
    m_patrons.txtRequester.onEnter([this] { CheckRequesterBarcode(*this); });
    m_patrons.txtOnBehalfOf.onEnter([this] { CheckOnBehalfOfBarcode(*this); });
    m_rooms.optRoom.onChange([this] { ApplyRoomOption(*this, m_rooms.option()); });
    m_rooms.cboPickupLocation.onChange([this] { state.PickupLocationId = m_rooms.cboPickupLocation.id(); });
    for (const RoomGroup& group : m_rooms.groups) {
        group.cboRooms.onChange([this, &group] {
            state.RoomId = group.cboRooms.id();
            if (state.RoomId != 0)
                state.clearGenericRoom();
        });
    }
    SetupBookingForm(*this);
    load();
}

EngineTest::EngineTest() {
    setTimes(testTime(1, 9), testTime(1, 11));
    form.rooms().optPickUp.setChecked(true);
    form.rooms().cboPickupLocation.selectId(library.location("MEDIA"));
}

EngineTest::~EngineTest() {
    EXPECT_FALSE(isWaiting()) << "The engine left the wait state on";
    gPickers = {};
    gRetainedRequesterId = 0;
}

void EngineTest::bookFor(const QString& lastName) {
    const int id = library.patron(lastName);
    const int groupId = library.db().one<int>(
        "SELECT patron_group_id FROM patron_barcode WHERE patron_id = ? ORDER BY id", id);
    showRequester(form, {id, lastName, groupId});
    LoadRequesterPrivileges(state);
    LoadBookingRooms(form, false, groupId);
}

void EngineTest::setTimes(const QDateTime& start, const QDateTime& end) {
    ScheduleControls& schedule = form.schedule();
    schedule.fpdNeedDate.setDate(start.date());
    schedule.txtNeedTime.setText(clockTime(start.time()));
    schedule.fpdFinishDate.setDate(end.date());
    schedule.txtFinishTime.setText(clockTime(end.time()));
}

void EngineTest::addRange(const QDateTime& start, const QDateTime& end) {
    if (!form.schedule().isMultiple)
        ToggleMultipleBookings(form);
    form.schedule().faDatesTimes.addRow(
        {shortDate(start.date()), shortDate(end.date()), clockTime(start.time()), clockTime(end.time())});
}

void EngineTest::chooseRoom(RoomOption option, const QString& number) {
    form.rooms().optRoom.setIndex(static_cast<int>(option));
    ASSERT_TRUE(form.rooms().group(option).cboRooms.selectId(library.room(number)));
}

Message EngineTest::fieldsOf(const std::function<void()>& write) {
    wire.answerOnce("ECHO", {});
    write();
    gRequest.Send("ECHO");
    return wire.last("ECHO");
}

void EngineTest::addItem(const QString& barcode) {
    form.media().txtItemBarcode.setText(barcode);
    AddMediaByBarcode(form);
}

void EngineTest::addPiece(const QString& number) {
    form.equipment().txtEquipBarcode.setText(number);
    AddEquipmentByNumber(form);
}

QStringList EngineTest::under(const QString& rootKey) {
    const TreeNode* root = form.equipment().tvwOtherEquipment.node(rootKey);
    QStringList texts;
    for (const TreeNode* node : (root ? root : form.equipment().tvwEquipment.node(rootKey))->children())
        texts << node->text();
    return texts;
}

void expectDialogThen(const QString& name, const QString& button, Where where) {
    expectDialog(
        name, [button](QWidget& dialog) { click(dialog, button); }, where);
}

void expectOverride(const QString& message, const QString& button, Where where) {
    const auto operate = [=](QWidget& dialog) {
        EXPECT_EQ(textOf(dialog, "lblMessage"), message);
        click(dialog, button);
    };
    expectDialog("frmOverride", operate, where);
}

void expectChoice(const QString& window, const QString& text, Where where) {
    const auto operate = [text](QWidget& dialog) {
        auto* list = dynamic_cast<Grid*>(dialog.findChild<QTableView*>());
        ASSERT_NE(list, nullptr);
        clickRow(*list, list->findRow(0, text));
        click(dialog, "cmdOK");
    };
    expectDialog(window, operate, where);
}

void clickNodeNamed(Tree& tree, const QString& text, Qt::KeyboardModifiers modifiers) {
    tree.expandAll();
    const QList<TreeNode*> nodes = tree.nodes();
    const auto node = std::ranges::find_if(nodes, [&](TreeNode* each) { return each->text() == text; });
    ASSERT_NE(node, nodes.end()) << qPrintable(text);
    runPending();
    tree.reveal(**node);
    QTest::mouseClick(tree.viewport(), Qt::LeftButton, modifiers, tree.nodeRect(*node).center());
}
