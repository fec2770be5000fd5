#pragma once

#include "admin/shell/FieldEdits.h"
#include "platform/Buttons.h"
#include "protocol/Message.h"

namespace admin {

/// Ties a field of a record to the control that shows it. The kind of control decides the conversion.
struct BoundField {
    using Send = std::function<void(Message& request)>;
    using Show = std::function<void(const Message& record)>;

    BoundField(Tag tag, CheckBox& box);
    BoundField(Tag tag, CountEdit& edit);
    BoundField(Tag tag, AmountEdit& edit);
    BoundField(Tag tag, IntervalList& list);
    /// A list of records, which travels as the chosen one's id, or 0. Where the id is not in the list it
    /// shows the record that `fallbackId` names, and failing that the first.
    BoundField(Tag tag, ComboBox& list, std::function<int()> fallbackId = {});
    BoundField(Send send, Show show) : send(std::move(send)), show(std::move(show)) {}

    /// A flag that is sent and never read back.
    static BoundField sentOnly(Tag tag, CheckBox& box);

    Send send;
    Show show;
};

/// The fields of one record, in the order in which they are sent.
class FieldTable {
public:
    FieldTable() = default;
    FieldTable(std::initializer_list<BoundField> fields) : m_fields(fields) {}

    /// A field that the record lacks shows as clear, 0, "Minutes" or its fallback.
    void show(const Message& record) const;
    /// What the controls hold, after the fields of `key`.
    Message values(Message key = {}) const;

private:
    std::vector<BoundField> m_fields;
};

} // namespace admin
