#pragma once

#include "platform/Forms.h"
#include "records/ShownRecord.h"

/// A tab of a record window that asks the server for its contents when it is first needed.
class RecordTab : public Pane {
public:
    explicit RecordTab(const ShownRecord& record) : m_record(record) {}

    void loadOnce() {
        if (!std::exchange(m_loaded, true))
            load();
    }
    bool isLoaded() const { return m_loaded; }
    /// What the tab shows is out of date: the next visit loads it again.
    void forget() { m_loaded = false; }

    /// Enables the controls by the operator's rights, the record's state and the current rows.
    virtual void updateCommands() = 0;

protected:
    virtual void load() = 0;

    const ShownRecord& m_record;

private:
    bool m_loaded = false;
};
