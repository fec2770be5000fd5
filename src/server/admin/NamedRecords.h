#pragma once

#include "server/admin/StoredFields.h"
#include "server/frame/Routes.h"

namespace server {

/// Whether a save makes a record or changes the one that the request names.
enum class Save { Add, Update };

/// A text by which operators know a record. No two records of a table share it, whatever the case.
struct UniqueText {
    Tag tag;
    Sql column;
    int longest;
    Status whenTaken = Status::DuplicateName;
};

/// Stores the texts and the other columns, in the record "ID" or in a new one whose "ID" is then in
/// the reply. Answers the record's id.
int saveNamedRecord(Call& call, Save save, Sql table, std::initializer_list<UniqueText> texts,
                    Columns columns);

/// Deletes the record "ID", unless other tables refer to it: the refusal then lists them as "IU".
void deleteUnusedRecord(Call& call, Sql table);

/// A handler that replies with the id and the name of every record of a table, in the order of names.
Handler listNames(Sql table, Tag nameTag);

/// Fails when "ID" names the record that serves as the fallback of its kind.
void protectFallback(const Call& call);

} // namespace server
