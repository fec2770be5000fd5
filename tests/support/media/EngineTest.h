#pragma once

#include "booking/BookingForm.h"
#include "booking/PatronLookup.h"
#include "support/Views.h"
#include "support/media/MediaTest.h"

/// The least that a window must do for the engine.
class BareBookingForm : public Form, public BookingForm {
public:
    BareBookingForm();

    PatronControls& patrons() override { return m_patrons; }
    ScheduleControls& schedule() override { return m_schedule; }
    MediaControls& media() override { return m_media; }
    RoomControls& rooms() override { return m_rooms; }
    EquipmentControls& equipment() override { return m_equipment; }
    bool IsNewBooking() const override { return true; }
    void markChanged() override { changed = true; }

    bool changed = false;

private:
    PatronControls& m_patrons = control("patrons");
    ScheduleControls& m_schedule = control("schedule");
    MediaControls& m_media = control("media");
    RoomControls& m_rooms = control("rooms");
    EquipmentControls& m_equipment = control("equipment");
};

/// A new pick-up booking for tomorrow from 9 to 11, without a requester.
class EngineTest : public MediaTest {
protected:
    EngineTest();
    ~EngineTest() override;

    /// Makes the patron, under the first barcode, the requester, unchecked.
    void bookFor(const QString& lastName);
    void setTimes(const QDateTime& start, const QDateTime& end);
    /// Adds a range to the list, and shows the list.
    void addRange(const QDateTime& start, const QDateTime& end);
    void chooseRoom(RoomOption option, const QString& number);
    /// The fields that `write` adds to a request.
    Message fieldsOf(const std::function<void()>& write);

    void addItem(const QString& barcode);
    void addPiece(const QString& number);
    /// The texts under a root of either equipment tree.
    QStringList under(const QString& rootKey);

    BareBookingForm form;
    BookingState& state = form.state;
};

/// Awaits a dialog and presses one of its buttons.
void expectDialogThen(const QString& name, const QString& button, Where where = Where::current());
/// Awaits the override window with this message.
void expectOverride(const QString& message, const QString& button = "cmdOverride",
                    Where where = Where::current());
/// Awaits a chooser, and picks the row that holds the text.
void expectChoice(const QString& window, const QString& text, Where where = Where::current());
/// Clicks the first node with this text.
void clickNodeNamed(Tree& tree, const QString& text, Qt::KeyboardModifiers modifiers = {});
