#include "support/library/Races.h"

#include <gtest/gtest.h>

void expectOneWinnerOfEachRace(TestLibrary& library, const std::vector<std::unique_ptr<DeskProcess>>& desks,
                               int rounds, int firstDay) {
    const std::tuple<server::BookingPlan, server::BookingPlan, QString> contests[] = {
        {{.room = "M110"}, {.anyRoomAt = "MEDIA", .seats = 50}, "185"},
        {{.items = {"31004"}}, {.titles = {"The General"}}, "150"},
        {{.equipment = {"FILMP-01"}}, {.equipmentTypes = {"FILMP"}}, "149"}};
    const int losers = static_cast<int>(desks.size()) - 1;
    for (int round = 0; round < rounds; ++round) {
        for (auto [specific, generic, refusal] : contests) {
            specific.start = generic.start = testTime(firstDay + round, 12);
            specific.end = generic.end = testTime(firstDay + round, 13);
            const Message requests[] = {library.bookingRequest(specific), library.bookingRequest(generic)};
            for (std::size_t index = 0; index < desks.size(); ++index)
                desks[index]->send("NEWBK", requests[(index + round) % 2]);

            QStringList statuses;
            for (const auto& desk : desks)
                statuses.append(desk->status());
            statuses.sort();
            ASSERT_EQ(statuses, QStringList{"0"} + QStringList(losers, refusal)) << "round " << round;
        }
    }
}
