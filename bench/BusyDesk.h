#pragma once

#include "LargeLibrary.h"
#include "protocol/BookingCodes.h"
#include "protocol/ServerTime.h"
#include "protocol/Status.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QThread>

#include <algorithm>
#include <chrono>
#include <functional>
#include <latch>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <random>
#include <string>
#include <vector>

/// A clerk's pause between two transactions: scanning, typing, a word with the patron. A desk with a
/// queue of patrons sends one every few seconds; this pace is twice as busy.
constexpr int kLeastPauseMs = 1000;
constexpr int kMostPauseMs = 3000;
/// A busy desk's rounds in a benchmark.
constexpr int kBusyRounds = 6;
/// The goal of a save, a charge and a discharge at the 95th percentile.
constexpr double kWriteGoalMs = 20;
/// The transactions that write, whose times have the goal above.
constexpr const char* kWrites[] = {"NEWBK", "CBK", "DBK"};

inline double percentile(std::vector<double> times, int percent) {
    if (times.empty())
        return 1e9;
    std::ranges::sort(times);
    return times[times.size() * percent / 100];
}

/// What the desks of one benchmark measured, each request from sending to its answer.
struct Figures {
    void add(const std::string& code, double ms) {
        const std::lock_guard lock(mutex);
        times[code].push_back(ms);
    }
    void count(int& counter) {
        const std::lock_guard lock(mutex);
        ++counter;
    }
    /// The slowest of save, charge and discharge at the 95th percentile.
    double slowestWrite() const {
        double slowest = 0;
        for (const char* code : kWrites)
            slowest = std::max(slowest, percentile(times.at(code), 95));
        return slowest;
    }

    std::mutex mutex;
    std::map<std::string, std::vector<double>> times{
        {"NEWBK", {}}, {"CBK", {}}, {"DBK", {}}, {"BOOKDAY", {}}, {"GETBK", {}}};
    /// Requests that got no answer.
    int timeOuts = 0;
    int refused = 0;
};

/// What one desk books: a loose piece of its own for the hour that begins now, for a patron.
struct DeskWork {
    int deskId;
    Message patron;
    int firstPiece;
    int rounds = kBusyRounds;
    bool pauses = true;
};

/// What a desk reads of an answer: whether it succeeded and, of a save, the booking.
struct DeskAnswer {
    bool ok = false;
    QString bookingId;
};

/// Saves, charges and takes back a booking a round, and reads the busiest day now and then, at a
/// clerk's pace. `send` gives nothing when no answer came; `pause` waits as the desk's road needs.
class BusyDesk {
public:
    using Send = std::function<std::optional<DeskAnswer>(const std::string& code, const Message& fields)>;
    using Pause = std::function<void(std::chrono::milliseconds)>;

    BusyDesk(const DeskWork& work, Figures& figures, Send send, Pause pause)
        : m_work(work), m_figures(figures), m_send(std::move(send)), m_pause(std::move(pause)),
          m_random(work.firstPiece) {}

    void work() {
        for (int round = 0; round < m_work.rounds; ++round) {
            const QDateTime start = QDateTime::currentDateTime().addSecs(-60);
            const QDateTime end = start.addSecs(3600); // on the next day, past 23:00
            const int piece = LargeLibrary::kLoosePieces.at(m_work.firstPiece + round);
            Message booking{{"STIME", toServerText(wallClock(start.date(), start.time()))},
                            {"ETIME", toServerText(wallClock(end.date(), end.time()))},
                            {"BTID", BookingType::Pickup},
                            {"LOC", m_work.deskId},
                            {"EID", piece},
                            {"WIZ", false}};
            if (round % 3 == 0) // the day's view, now and then
                timed("BOOKDAY", {{"DATE", "2025-03-12"}});
            const auto saved = timed("NEWBK", booking.append(m_work.patron));
            if (!saved)
                continue;
            const Message id{{"BOOKID", saved->bookingId}};
            timed("GETBK", id);
            if (timed("CBK", id))
                timed("DBK", {{"QTYP", QuickDischargeType::EquipmentBarcode},
                              {"QTXT", piece + LargeLibrary::kBarcodeBase}});
        }
    }

private:
    std::optional<DeskAnswer> timed(const std::string& code, const Message& fields) {
        if (m_work.pauses)
            m_pause(std::chrono::milliseconds(
                std::uniform_int_distribution(kLeastPauseMs, kMostPauseMs)(m_random)));
        QElapsedTimer clock;
        clock.start();
        const std::optional<DeskAnswer> answer = m_send(code, fields);
        if (!answer) {
            m_figures.count(m_figures.timeOuts);
            return std::nullopt;
        }
        if (!answer->ok) {
            m_figures.count(m_figures.refused);
            return std::nullopt;
        }
        m_figures.add(code, double(clock.nsecsElapsed()) / 1e6);
        return answer;
    }

    DeskWork m_work;
    Figures& m_figures;
    Send m_send;
    Pause m_pause;
    std::mt19937 m_random;
};

/// Works the day at a desk once every desk has signed on. A desk that could not sign on counts as a
/// request without an answer and lets the others begin.
inline void workOnceAllSignedOn(bool signedOnHere, std::latch& signedOn, const DeskWork& work,
                                Figures& figures, BusyDesk::Send send, BusyDesk::Pause pause) {
    if (!signedOnHere) {
        figures.count(figures.timeOuts);
        signedOn.count_down();
        return;
    }
    signedOn.arrive_and_wait();
    BusyDesk(work, figures, std::move(send), std::move(pause)).work();
}

/// Runs each desk on a thread of Qt's, which has the event loop that a socket needs, and waits for all.
inline void onThreads(int desks, const std::function<void(int desk)>& work) {
    std::vector<std::unique_ptr<QThread>> threads;
    for (int desk = 0; desk < desks; ++desk) {
        threads.emplace_back(QThread::create(work, desk));
        threads.back()->start();
    }
    for (const auto& thread : threads)
        thread->wait();
}
