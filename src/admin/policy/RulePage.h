#pragma once

#include "admin/policy/RuleFields.h"
#include "admin/shell/RecordGrid.h"

namespace admin {

/// What tells one kind of policy rule from the others.
struct RuleKind {
    const char* tab;
    const char* subject; ///< What a rule is for: "Room Type".
    const char* nameLabel;
    std::string_view list, available, get, add, update, remove;
    RuleFields* (*makeFields)();

    QString defaultRowText() const { return QStringLiteral("<Default %1 Rules>").arg(subject); }
};

/// In the order of the tabs.
extern const std::array<RuleKind, 4> kRuleKinds;

/// The controls that the rules dialog has for each kind: the list on its tab, the frame in which a new
/// rule's subject is chosen, and the frame of the rule's fields. The dialog owns them.
struct RulePage {
    RulePage(QWidget* dialog, int tab);

    const RuleKind& kind;
    RecordGrid& vsf;

    Frame& fraNew;
    RecordGrid& vsfAdd;
    Button& cmdNext;
    Button& cmdAddCancel;

    Frame& fraRules;
    TextEdit& txtAdd;
    RuleFields& fields;
    Button& cmdSave;
    Button& cmdBack;
    Button& cmdFinish;
    Button& cmdCancel;

    /// The two frames, for a layout.
    LayoutItem chooser() const;
    LayoutItem editor() const;
};

} // namespace admin
