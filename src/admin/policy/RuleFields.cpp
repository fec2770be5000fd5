#include "admin/policy/RuleFields.h"

namespace admin {

PatronGroupRuleFields::PatronGroupRuleFields() {
    Row{
        Column{
            chkOverlap,
            chkFines,
            chkFees,
            Fields{{"Early Pickup Window:", Row{txtEarly, cboInterval}}},
            chkPatronReqOPAC,
        },
        Group{fraMax, Cells{{chkMaxBalance, txtMaxBalance},
                            {chkMaxBookings, txtMaxBookings},
                            {chkMaxItems, txtMaxItems},
                            {chkMaxPieces, txtMaxPieces},
                            {chkMaxLate, txtMaxLate},
                            {chkMaxCancel, txtMaxCancel},
                            {chkMaxUnclaimed, txtMaxUnclaimed}}},
    }
        .attachTo(this);
    chkOverlap.setEnabled(false);
    m_firstField = &chkFines;

    m_fields = {
        {"OB", chkOverlap},         {"FI", chkFines},        {"FE", chkFees}, //
        {"EP", txtEarly},           {"EI", cboInterval},                      //
        {"BL", chkMaxBalance},      {"BM", txtMaxBalance},                    //
        {"OL", chkMaxBookings},     {"OM", txtMaxBookings},                   //
        {"IL", chkMaxItems},        {"IM", txtMaxItems},                      //
        {"EL", chkMaxPieces},       {"EM", txtMaxPieces},                     //
        {"LL", chkMaxLate},         {"LM", txtMaxLate},                       //
        {"CL", chkMaxCancel},       {"CM", txtMaxCancel},                     //
        {"UL", chkMaxUnclaimed},    {"UM", txtMaxUnclaimed},                  //
        {"PRUO", chkPatronReqOPAC},
    };
}

RoomTypeRuleFields::RoomTypeRuleFields() {
    Column{chkRoomScheduled, chkRoomDeliver}.attachTo(this);
    m_firstField = &chkRoomScheduled;

    m_fields = {{"RS", chkRoomScheduled}, {"CD", chkRoomDeliver}};
}

EquipmentTypeRuleFields::EquipmentTypeRuleFields() {
    Column{
        Fields{{"Default Replacement Value:", txtEquipValue},
               {"Setup Time (minutes):", txtEquipSetup},
               {"Cleanup Time (minutes):", txtEquipCleanup}},
        chkEquipReqOpac,
    }
        .attachTo(this);
    m_firstField = &txtEquipValue;

    m_fields = {{"RV", txtEquipValue},
                {"ST", txtEquipSetup},
                {"CT", txtEquipCleanup},
                {"ERUO", chkEquipReqOpac},
                BoundField::sentOnly("EO", chkEquipReqOpac)};
}

MediaTypeRuleFields::MediaTypeRuleFields() {
    Column{Fields{{"Default Replacement Value:", txtItemValue}}, chkItemReqOPAC}.attachTo(this);
    m_firstField = &txtItemValue;

    m_fields = {{"RV", txtItemValue}, {"TRUO", chkItemReqOPAC}, BoundField::sentOnly("IO", chkItemReqOPAC)};
}

} // namespace admin
