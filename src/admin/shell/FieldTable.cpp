#include "admin/shell/FieldTable.h"

namespace admin {

BoundField::BoundField(Tag tag, CheckBox& box)
    : send([tag, &box](Message& request) { request.add(tag, box.isChecked()); }),
      show([tag, &box](const Message& record) { box.setChecked(record.flag(tag)); }) {}

BoundField::BoundField(Tag tag, CountEdit& edit)
    : send([tag, &edit](Message& request) { request.add(tag, edit.value()); }),
      show([tag, &edit](const Message& record) { edit.setValue(record.number(tag)); }) {}

BoundField::BoundField(Tag tag, AmountEdit& edit)
    : send([tag, &edit](Message& request) { request.add(tag, edit.MoneyToServer()); }),
      show([tag, &edit](const Message& record) { edit.ServerToMoney(record.text(tag)); }) {}

BoundField::BoundField(Tag tag, IntervalList& list)
    : send([tag, &list](Message& request) { request.add(tag, list.code()); }),
      show([tag, &list](const Message& record) { list.showCode(record.text(tag)); }) {}

BoundField::BoundField(Tag tag, ComboBox& list, std::function<int()> fallbackId)
    : send([tag, &list](Message& request) { request.add(tag, list.id()); }),
      show([tag, &list, fallbackId = std::move(fallbackId)](const Message& record) {
          if (!list.selectId(record.number(tag)) && !(fallbackId && list.selectId(fallbackId())))
              list.setIndex(0);
      }) {}

BoundField BoundField::sentOnly(Tag tag, CheckBox& box) {
    return {BoundField(tag, box).send, [](const Message&) {}};
}

void FieldTable::show(const Message& record) const {
    for (const BoundField& field : m_fields)
        field.show(record);
}

Message FieldTable::values(Message key) const {
    for (const BoundField& field : m_fields)
        field.send(key);
    return key;
}

} // namespace admin
