// The booking rules on the large library, and on one with a hundredth of its past bookings.

#include "Goal.h"
#include "LargeLibrary.h"
#include "protocol/BookingCodes.h"
#include "protocol/Password.h"
#include "server/EmbeddedTransport.h"

#include <map>

namespace {

constexpr int kRounds = 400;
constexpr double kValidationGoalMs = 5;
constexpr double kWriteGoalMs = 20;
constexpr double kGrowthGoal = 1.5;

constexpr const char* kValidations[] = {"VALRP",  "PATPRIV", "VITMUSG", "VEQUSG",  "VES",     "VALRMAVL",
                                        "VALPLO", "VALDLO",  "VALLSL",  "VALIAVL", "VALEAVL", "VIUL",
                                        "VEUL",   "CDELTM",  "CRMTM",   "CPUPTM"};
constexpr const char* kWrites[] = {"NEWBK", "UPDBK", "CBK", "DBK"};

/// A desk at work, which times everything it sends.
class Desk {
public:
    explicit Desk(int pastBookings) : m_library(pastBookings), m_transport(m_library.path(), {}) {
        if (const auto problem = m_transport.open())
            server::fail(*problem);
        m_deskId = db().one<int>("SELECT id FROM location WHERE code = 'MEDIA'");
        send("LOGIN", {{"OI", "admin"}, {"PW", encodePassword("sample")}});
        send("SLL", {{"LOC", m_deskId}});
    }

    /// Validates a booking in the thick of the schedule. Saves one for a quiet hour, changes it, charges
    /// it and takes it back.
    void serve(int round) {
        const Message busy = request(round, libraryNow().addDays(round % 20).addSecs(2 * 3600));
        for (const char* code : kValidations)
            send(code, busy);

        Message quiet = request(round, libraryNow().addSecs(-3 * 3600));
        const Reply saved = send("NEWBK", quiet);
        if (!isSuccess(saved.status))
            return;
        const Message booking = saved.rows("BOOKID").first();
        send("UPDBK", quiet.append(booking));

        const QDateTime now = libraryNow();
        setLibraryNow(now.addSecs(-3 * 3600));
        if (send("CBK", booking).ok()) {
            const int id = booking.number("BOOKID");
            Message lines{{"BOOKID", id}};
            for (const Message& line :
                 db().all("SELECT id ILID FROM booking_item WHERE booking_id = ?", id) +
                     db().all("SELECT id ELID FROM booking_equipment WHERE booking_id = ?", id))
                lines.append(line);
            send("DBK", lines);
        } else {
            send("DELBK", booking);
        }
        setLibraryNow(now);
    }

    /// Of the writes, only those count that were carried out.
    double percentile(const std::string& code, int percent) {
        std::vector<double>& times = m_times[code];
        if (times.size() < kRounds / 2)
            server::fail(QStringLiteral("too few %1 succeeded").arg(code.c_str()));
        std::ranges::sort(times);
        return times[times.size() * percent / 100];
    }

private:
    server::Store& db() { return m_library.db(); }

    /// A room, a particular item and any copy of a title, a particular piece and any piece of a type.
    Message request(int round, const QDateTime& start) {
        const qint64 scatter = round * qint64{104'729};
        const int patronId = LargeLibrary::kPatrons.at(scatter);
        Message fields{{"STIME", toServerText(start)},
                       {"ETIME", toServerText(start.addSecs(3600))},
                       {"BTID", BookingType::Delivery},
                       {"RID", LargeLibrary::kRooms.at(scatter)},
                       {"LOC", m_deskId},
                       {"EID", LargeLibrary::kLoosePieces.at(scatter)},
                       {"ETI", LargeLibrary::kEquipmentTypes.at(round)},
                       {"IFL", false}};
        fields.append(db().one(
            "SELECT patron_id PID, patron_group_id PGID FROM patron_barcode WHERE patron_id = ?", patronId));
        fields.append(
            db().one("SELECT media_type_id MTID, holding_id BI, holding_id MI, id IM FROM item WHERE id = ?",
                     LargeLibrary::kItems.at(scatter)));
        return fields.append({{"MTID", fields.text("MTID")},
                              {"BI", LargeLibrary::kTitles.at(scatter + 1)},
                              {"MI", 0},
                              {"IM", 0}});
    }

    Reply send(const std::string& code, const Message& request) {
        Reply reply;
        const double ms = medianMs([&] { reply = m_transport.send(code, request); }, {}, 1);
        if (toNumber(reply.status) < 0)
            server::fail(QStringLiteral("%1 answered %2").arg(code.c_str()).arg(toNumber(reply.status)));
        if (isSuccess(reply.status) || std::ranges::count(kWrites, code) == 0)
            m_times[code].push_back(ms);
        return reply;
    }

    LargeLibrary m_library;
    server::EmbeddedTransport m_transport;
    int m_deskId = 0;
    std::map<std::string, std::vector<double>> m_times;
};

} // namespace

// NOLINTNEXTLINE(bugprone-exception-escape): a failure ends the run, and the message says why.
int main() {
    Desk large(LargeLibrary::kPastBookings);
    Desk young(LargeLibrary::kPastBookings / 100);
    // Turn by turn, so that whatever else the machine does slows both alike.
    for (int round = 0; round < kRounds; ++round) {
        large.serve(round);
        young.serve(round);
    }

    Goals goals;
    const auto report = [&](const std::string& code, double goalMs) {
        goals.atMost((code + ", 95th percentile").c_str(), large.percentile(code, 95), goalMs);
        goals.atMost((code + ", median against a hundredth of the past bookings").c_str(),
                     large.percentile(code, 50) / young.percentile(code, 50), kGrowthGoal, "times");
    };
    for (const char* code : kValidations)
        report(code, kValidationGoalMs);
    for (const char* code : kWrites)
        report(code, kWriteGoalMs);
    return goals.exitCode();
}
