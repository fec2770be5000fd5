#pragma once

#include "core/RecordOpener.h"
#include "platform/Form.h"

/// A modeless window on one record. Only the opener makes one: it constructs the window, gives it its
/// opening, and then loads it, so `opening` is there from `loadEvent` on.
class RecordWindow : public Form {
public:
    using Form::Form;

    const Opening& opening() const { return m_opening; }
    /// The record that the window stands for; kNewRecord for a new one or a copy, until it is saved.
    int recordId() const { return m_recordId; }
    bool isSaved() const { return m_recordId != kNewRecord; }

    /// File > Print. It also works on a window that has never been shown.
    virtual void printDetail() {}
    /// The window has just been shown, and the wait state is over.
    virtual void opened() {}
    /// A write of this desk whose answer was lost turned out to have changed the record: the window
    /// shows it as it now stands, and keeps what the clerk has typed since.
    virtual void showAsStored() {}

    /// Unloads the window without a question, as after its record was deleted.
    void discard();

    /// For the opener: loads the window. False when the load was abandoned, and the window is gone.
    bool loadWith(Opening opening);

protected:
    /// From `loadEvent`: the record cannot be read, so the window is neither shown nor printed.
    void abandonLoad() { m_abandoned = true; }
    /// After a successful save: from now on the window stands for this record.
    void markSaved(int id);
    /// Asks about unsaved edits, however the window is being closed. False keeps it open.
    virtual bool mayClose() { return true; }

    bool queryUnloadEvent(UnloadReason) final { return m_discarded || mayClose(); }

private:
    Opening m_opening;
    int m_recordId = kNewRecord;
    bool m_abandoned = false;
    bool m_discarded = false;
};
