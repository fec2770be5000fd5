#include "booking/frmRoomInfo.h"

#include "booking/BookingHelp.h"
#include "core/Categories.h"
#include "core/FormUtilities.h"
#include "core/Login.h"

frmRoomInfo::frmRoomInfo() : Dialog("frmRoomInfo", "Additional Room Information") {
    setTitleButtons({});
    Column{
        lblInstruct,
        Fields{{"Capacity:", Row{cboCompare, txtCapacity, Stretch()}},
               {"Location:", cboRoomLocation},
               {"Room Type:", cboRoomType}},
        Buttons{cmdOK, cmdCancel},
    }
        .attachTo(this);
    cboRoomLocation.setMinimumWidth(fromTwips(3900));
    setDefaultButton(cmdOK);
    setCancelButton(cmdCancel);
    setHelpContext(*this, HelpGenericRoom);
    cmdOK.onClick(this, &Form::accept);

    cboCompare.setItems({compareText(CapacityCompare::AtLeast), compareText(CapacityCompare::AtMost)});
    for (const Location& location : gAllLocations)
        cboRoomLocation.add(location.name, location.id);
    cboRoomType.add(kNoneText, 0);
    for (const Category& type : gRoomTypes)
        cboRoomType.add(type.name, type.id);
    for (ComboBox* list : {&cboCompare, &cboRoomLocation, &cboRoomType})
        list->setIndex(0);
}

frmRoomInfo::frmRoomInfo(const GenericRoom& request) : frmRoomInfo() {
    setWindowTitle("Generic Room Selection");
    lblInstruct.hide();
    cboCompare.setIndex(static_cast<int>(request.compare));
    txtCapacity.setValue(request.capacity);
    cboRoomLocation.setIndex(std::max(0, cboRoomLocation.indexOfId(request.locationId)));
    cboRoomType.setIndex(std::max(0, cboRoomType.indexOfId(request.typeId)));
}

GenericRoom frmRoomInfo::request() const {
    return {CapacityCompare{cboCompare.index()}, txtCapacity.value(), cboRoomLocation.id(), cboRoomType.id()};
}

QString compareText(CapacityCompare compare) {
    return compare == CapacityCompare::AtLeast ? ">=" : "<=";
}
