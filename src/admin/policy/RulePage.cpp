#include "admin/policy/RulePage.h"

namespace admin {
namespace {

template <typename Fields>
RuleFields* make() {
    return new Fields;
}

RuleFields& ownedBy(QWidget* dialog, RuleFields* fields) {
    fields->setParent(dialog);
    return *fields;
}

} // namespace

const std::array<RuleKind, 4> kRuleKinds{{
    {"Patron Group", "Patron Group", "Patron Group:", //
     "LstMSPPR", "LstMSPPRA", "GetMSPPR", "AddMSPPR", "UpdMSPPR", "DelMSPPR", make<PatronGroupRuleFields>},
    {"Room", "Room Type", "Room Name:", //
     "LstMSPRR", "LstMSPRRA", "GetMSPRR", "AddMSPRR", "UpdMSPRR", "DelMSPRR", make<RoomTypeRuleFields>},
    {"Equipment", "Equipment Type", "Equipment Type:", //
     "LstMSPER", "LstMSPERA", "GetMSPER", "AddMSPER", "UpdMSPER", "DelMSPER", make<EquipmentTypeRuleFields>},
    {"Media", "Media Type", "Media Type:", //
     "LstMSPTR", "LstMSPTRA", "GetMSPTR", "AddMSPTR", "UpdMSPTR", "DelMSPTR", make<MediaTypeRuleFields>},
}};

RulePage::RulePage(QWidget* dialog, int tab)
    : kind(kRuleKinds.at(tab)),
      vsf(makeControl<RecordGrid>(dialog, indexedName("vsf", tab),
                                  nameColumn(kind.subject + QString(" Name"), "RN"))),
      fraNew(makeControl<Frame>(dialog, indexedName("fraNew", tab), QString("Add ") + kind.subject)),
      vsfAdd(makeControl<RecordGrid>(dialog, indexedName("vsfAdd", tab),
                                     nameColumn(kind.subject + QString("s"), "RN"))),
      cmdNext(makeControl<Button>(dialog, indexedName("cmdNext", tab), "&Next >")),
      cmdAddCancel(makeControl<Button>(dialog, indexedName("cmdAddCancel", tab), "&Cancel")),
      fraRules(makeControl<Frame>(dialog, indexedName("fraRules", tab), kind.subject + QString(" Rules"))),
      txtAdd(makeControl<TextEdit>(dialog, indexedName("txtAdd", tab), EditOptions{.readOnly = true})),
      fields(ownedBy(dialog, kind.makeFields())),
      cmdSave(makeControl<Button>(dialog, indexedName("cmdSave", tab), "&Save")),
      cmdBack(makeControl<Button>(dialog, indexedName("cmdBack", tab), "< &Back ")),
      cmdFinish(makeControl<Button>(dialog, indexedName("cmdFinish", tab), "&Finish")),
      cmdCancel(makeControl<Button>(dialog, indexedName("cmdCancel", tab), "&Cancel")) {}

LayoutItem RulePage::chooser() const {
    return Group{fraNew, vsfAdd, Buttons{cmdNext, cmdAddCancel}};
}

LayoutItem RulePage::editor() const {
    return Group{fraRules, Fields{{kind.nameLabel, txtAdd}}, fields,
                 Buttons{cmdBack, cmdSave, cmdFinish, cmdCancel}};
}

} // namespace admin
