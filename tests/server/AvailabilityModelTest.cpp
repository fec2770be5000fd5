// Random days at the desk, held against a plain model that tries every hour and every choice.

#include "server/BookingFixture.h"

#include <random>

namespace {

/// The parts of a thing: one for most, the members for a group. Two things meet when they share a part.
QStringList partsOf(const QString& thing) {
    if (thing == "PRESKIT-01")
        return {"PROJ-06", "LAPTOP-07"};
    if (thing == "PRESKIT-02")
        return {"PROJ-07", "LAPTOP-08"};
    return {thing};
}

bool meet(const QString& one, const QString& other) {
    return std::ranges::any_of(partsOf(one),
                               [&](const QString& part) { return partsOf(other).contains(part); });
}

/// Something that a booking can ask for, and the things that would do.
struct Ask {
    BookingPlan plan;
    QStringList things;
    bool isGeneric = false;
};

QList<Ask> everyAsk() {
    QList<Ask> asks{{{.anyRoomAt = "MEDIA", .roomType = "VIEW"}, {"M101", "M102", "M103"}, true},
                    {{.anyRoomAt = "MEDIA", .roomType = "VIEW", .seats = 5}, {"M102", "M103"}, true},
                    {{.anyRoomAt = "MEDIA", .seats = 12}, {"M103", "M110", "M130"}, true},
                    {{.titles = {"Metropolis"}}, {"31001", "31002", "31003"}, true},
                    {{.equipmentTypes = {"SLIDEP"}}, {"SLIDEP-01", "SLIDEP-02"}, true},
                    {{.equipmentTypes = {"PRESKIT"}}, {"PRESKIT-01", "PRESKIT-02"}, true}};
    asks += asks;
    for (const char* room : {"M102", "M103", "M130"})
        asks.append({{.room = room}, {room}});
    for (const char* item : {"31001", "31002"})
        asks.append({{.items = {item}}, {item}});
    for (const char* number : {"SLIDEP-01", "SLIDEP-02", "PRESKIT-01", "PROJ-06", "LAPTOP-07", "PROJ-07"})
        asks.append({{.equipment = {number}}, {number}});
    return asks;
}

/// Times are whole hours from the tests' now.
struct Booking {
    bool covers(int hour) const { return from <= hour && hour < until; }
    bool overlaps(const Booking& other) const { return from < other.until && other.from < until; }

    Ask ask;
    int from = 0;
    int until = 0;
    bool isOut = false;
};

using Schedule = std::map<int, Booking>;

bool isTaken(const Schedule& schedule, const QString& thing, int id, const Booking& when) {
    return std::ranges::any_of(schedule, [&](const auto& entry) {
        const auto& [otherId, other] = entry;
        return otherId != id && !other.ask.isGeneric && other.overlaps(when) &&
               meet(other.ask.things.first(), thing);
    });
}

bool canServeAll(const QList<QStringList>& pools, const QStringList& given = {}) {
    return given.size() == pools.size() ||
           std::ranges::any_of(pools[given.size()], [&](const QString& thing) {
               return !given.contains(thing) && canServeAll(pools, given + QStringList{thing});
           });
}

bool isPossible(const Schedule& schedule, int hours) {
    for (int hour = 0; hour < hours; ++hour) {
        QList<QStringList> pools;
        for (const auto& [id, booking] : schedule) {
            if (!booking.covers(hour))
                continue;
            QStringList free;
            for (const QString& thing : booking.ask.things) {
                if (!isTaken(schedule, thing, id, booking))
                    free.append(thing);
            }
            if (free.isEmpty())
                return false;
            if (booking.ask.isGeneric)
                pools.append(free);
        }
        if (!canServeAll(pools))
            return false;
    }
    return true;
}

class RandomDay : public BookingFixture, public testing::WithParamInterface<int> {
protected:
    static constexpr int kHours = 12;
    static constexpr int kNew = 0;

    static QDateTime at(int hour) { return testNow().addSecs(hour * 3600); }
    int below(qsizetype count) { return static_cast<int>(m_random() % count); }

    int anyBooking(bool isOut) {
        QList<int> ids;
        for (const auto& [id, booking] : m_schedule) {
            if (booking.isOut == isOut)
                ids.append(id);
        }
        return ids.isEmpty() ? kNew : ids[below(ids.size())];
    }

    void save(int id) {
        const int setup = below(2);
        const int start = setup + below(kHours - 5);
        const int end = start + 1 + below(3);
        const int cleanup = below(2);
        Schedule next = m_schedule;
        const Booking booking = next[id] = {m_asks[below(m_asks.size())], start - setup, end + cleanup};

        BookingPlan plan = booking.ask.plan;
        std::tie(plan.start, plan.end, plan.setup, plan.cleanup) =
            std::tuple(at(start), at(end), setup * 60, cleanup * 60);
        const Reply reply = id == kNew ? send("NEWBK", plan) : send("UPDBK", plan, current(id));
        ASSERT_EQ(reply.ok(), isPossible(next, kHours)) << "status " << toNumber(reply.status);
        ++(reply.ok() ? m_saved : m_refused);
        if (reply.ok())
            m_schedule[reply.rows("BOOKID").first().number("BOOKID")] = booking;
    }

    /// Charges a booking as its time begins. The model says which things would be a right choice.
    void charge(int id) {
        Booking& booking = m_schedule.at(id);
        QStringList onShelf;
        QStringList harmless;
        for (const QString& thing : booking.ask.things) {
            const auto hasIt = [&](const auto& entry) {
                return entry.second.isOut && meet(entry.second.ask.things.first(), thing);
            };
            if (std::ranges::any_of(m_schedule, hasIt) || isTaken(m_schedule, thing, id, booking))
                continue;
            onShelf.append(thing);
            Schedule next = m_schedule;
            next[id].ask = {{}, {thing}};
            if (isPossible(next, kHours))
                harmless.append(thing);
        }
        // Whom to leave short is no question of availability.
        if (harmless.isEmpty() && !onShelf.isEmpty())
            return;

        setLibraryNow(at(booking.from));
        const Reply reply = admin.send("CBK", {{"BOOKID", id}});
        ASSERT_EQ(reply.status, onShelf.isEmpty() ? Status::ChargeFailed : Status::Ok);
        booking.isOut = reply.ok();
        for (const Message& row : reply.rows("ASGN")) {
            const bool isItem = row.number("KIND") == static_cast<int>(ResourceKind::Item);
            booking.ask = {{}, {isItem ? row.text("BNO") : row.text("DESC").section(u' ', 0, 0)}};
            ASSERT_THAT(harmless, testing::Contains(booking.ask.things.first()));
        }
    }

    void step() {
        const int action = below(10);
        const int id = action < 5 ? kNew : anyBooking(action == 9);
        if (id == kNew || action == 5) {
            save(id);
        } else if (action == 7 || action == 8) {
            charge(id);
        } else {
            admin.ok(action == 9 ? "DBK" : "CANBK", everyLineOf(id));
            m_schedule.erase(id);
        }
    }

    const QList<Ask> m_asks = everyAsk();
    std::mt19937 m_random{static_cast<unsigned>(GetParam())};
    Schedule m_schedule;
    int m_saved = 0;
    int m_refused = 0;
};

} // namespace

TEST_P(RandomDay, TheServerAgreesWithTheModel) {
    for (int count = 0; count < 400; ++count)
        ASSERT_NO_FATAL_FAILURE(step()) << "step " << count;
    EXPECT_GT(m_saved, 50);
    EXPECT_GT(m_refused, 50);
    EXPECT_EQ(library.db().one<std::size_t>("SELECT count(*) FROM booking WHERE status IN (0, 99)"),
              m_schedule.size());
}

INSTANTIATE_TEST_SUITE_P(Seeds, RandomDay, testing::Range(1, 5));
