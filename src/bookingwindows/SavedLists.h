#pragma once

#include "platform/Lists.h"

/// Selects what a saved booking names, and adds it first where the list no longer offers it.
inline void selectSaved(ComboBox& list, int id, const QString& name) {
    if (list.indexOfId(id) == ItemList::kNone)
        list.add(name, id);
    list.selectId(id);
}
