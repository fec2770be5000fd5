#pragma once

#include "platform/Forms.h"
#include "platform/Grid.h"

struct Unavailable;

enum ReportType {
    ReportBookingNotCharged = 128,
    ReportMediaUnavailable = 158,
    ReportEquipmentUnavailable = 159,
    ReportCalendarConflict = 167,
};

/// Lists every reason for which the server refused a booking operation. It reads the last reply, so show
/// it before anything else is sent: `frmErrorReport(ReportBookingNotCharged).showModal();`
class frmErrorReport : public Dialog {
public:
    explicit frmErrorReport(ReportType type);

private:
    void loadEvent() override;
    void showLines(const QString& title, const QStringList& lines);
    void showUnavailable(const QString& title, const Unavailable& report);

    ReportType iReportType;
    Grid& faErrors = control("faErrors");
    Label& lblGeneric = control("lblGeneric");
    Grid& faErrorsGeneric = control("faErrorsGeneric");
    Label& lblSpecific = control("lblSpecific");
    Grid& faErrorsSpecific = control("faErrorsSpecific");
    Button& cmdOK = control("cmdOK", "&OK");
};
