#pragma once

#include "admin/policy/GroupDialog.h"
#include "admin/policy/LocationProperties.h"

namespace admin {

enum class LocationChange { Added, Removed };

/// The locations of a policy group. A location is added in two steps: choose it, give its properties.
class frmPolicyLocations : public GroupDialog {
public:
    frmPolicyLocations();

    /// The group has gained or lost the location of this name.
    Event<LocationChange, QString> onChange;

    RecordGrid& vsf = control("vsf", nameColumn("Policy Locations", "LN"));
    Button& cmdNew = control("cmdNew", "&New");
    Button& cmdEdit = control("cmdEdit", "&Edit");
    Button& cmdDelete = control("cmdDelete", "&Delete");

    Frame& fraLocs = control("fraLocs", "Select Locations to Add");
    RecordGrid& vsfLocs = control("vsfLocs", nameColumn("Location Names", "LN"));
    Frame& fraProps = control("fraProps");
    LocationProperties& properties = control("properties");
    Button& cmdBack = control("cmdBack", "< &Back ");
    Button& cmdNext = control("cmdNext", "&Next >");
    Button& cmdSave = control("cmdSave", "&Save");
    Button& cmdCancel = control("cmdCancel", "&Cancel");

private:
    enum class State { Browsing, Choosing, Adding, Editing };

    void loadGroup() override;
    bool readGroup() override;
    void enter(State state);
    void newLocation();
    void next();
    void editLocation();
    void showProperties(State state, const Message& record);
    void save();
    void deleteLocation();

    /// The list whose current row is the location in hand.
    const RecordGrid& source() const { return m_state == State::Adding ? vsfLocs : vsf; }
    Message key() const { return {{"PI", GroupID}, {"LI", source().currentId()}}; }

    State m_state = State::Browsing;
    Pages& m_panels = control("panels");
    Pane& m_lowerPart = control("lowerPart");
};

} // namespace admin
