#include "clientlib/remote/UnansweredWrites.h"

#include "platform/Log.h"

void UnansweredWrites::clear() {
    m_unanswered.clear();
    m_settlements.clear();
}

SleepingClock::time_point UnansweredWrites::askableUntil(SleepingClock::time_point sentAt) const {
    return sentAt + wire::askingWithin(m_horizon);
}

void UnansweredWrites::add(const wire::Request& write, const QString& operatorId,
                           SleepingClock::time_point sentAt) {
    m_unanswered.push_back({.request = write, .operatorId = operatorId, .sentAt = sentAt});
}

void UnansweredWrites::ask(Link& link, const QString& asker) {
    for (auto write = m_unanswered.begin(); write != m_unanswered.end();) {
        // Only the operator who sent it learns its answer, and only well within the server's horizon.
        if (write->operatorId != asker || m_clock() >= askableUntil(write->sentAt)) {
            cannotTell(write->request, Reply(Status::OperationFailed),
                       write->operatorId != asker
                           ? QStringLiteral("was another operator's")
                           : QStringLiteral("went out too long ago to be asked about"));
            write = m_unanswered.erase(write);
            continue;
        }
        if (!write->question)
            write->question = link.post(
                wire::Request{.id = write->request.id, .code = write->request.code, .onlySettle = true},
                askableUntil(write->sentAt));
        ++write;
    }
}

std::vector<std::shared_future<Delivery>> UnansweredWrites::questions() const {
    std::vector<std::shared_future<Delivery>> questions;
    for (const Unanswered& write : m_unanswered)
        if (write.question)
            questions.push_back(write.question->delivery);
    return questions;
}

UnansweredWrites::Heard UnansweredWrites::collect(const std::function<void(const Delivery&)>& learn) {
    Heard heard;
    for (auto write = m_unanswered.begin(); write != m_unanswered.end();) {
        if (!write->question ||
            write->question->delivery.wait_for(std::chrono::seconds(0)) != std::future_status::ready) {
            ++write;
            continue;
        }
        const Delivery outcome = std::exchange(write->question, std::nullopt)->delivery.get();
        learn(outcome);
        heard.sessionLost = heard.sessionLost || outcome.kind == Delivery::Kind::SessionLost;
        if (outcome.kind == Delivery::Kind::TooLate) {
            cannotTell(write->request, Reply(Status::OperationFailed),
                       QStringLiteral("went out too long ago to be asked about"));
            write = m_unanswered.erase(write);
            continue;
        }
        if (outcome.kind != Delivery::Kind::Answered) {
            heard.problem = outcome.problem.isEmpty() ? heard.problem : outcome.problem;
            heard.mendable = heard.mendable && outcome.kind == Delivery::Kind::SessionLost;
            ++write;
            continue;
        }
        // An answer without an outcome would be a server that does not keep to the rule.
        Q_ASSERT(outcome.settled);
        const Settlement::Outcome settled = outcome.settled.value_or(Settlement::Outcome::CannotTell);
        if (settled == Settlement::Outcome::CannotTell) {
            cannotTell(write->request, outcome.reply,
                       QStringLiteral("had no answer, and the server cannot tell"));
            write = m_unanswered.erase(write);
            continue;
        }
        writeLog(QStringLiteral("%1, which had no answer, %2")
                     .arg(QString::fromStdString(write->request.code),
                          settled == Settlement::Outcome::Done ? "was done" : "was not done"));
        m_settlements.push_back({.request = write->request.id,
                                 .code = write->request.code,
                                 .fields = write->request.fields,
                                 .outcome = settled,
                                 .reply = outcome.reply});
        write = m_unanswered.erase(write);
    }
    return heard;
}

void UnansweredWrites::cannotTell(const wire::Request& write, Reply reply, const QString& why) {
    writeLog(QStringLiteral("%1 %2: what became of it can no longer be told")
                 .arg(QString::fromStdString(write.code), why));
    // Whoever reads only the status must never take it for done.
    if (isSuccess(reply.status))
        reply.status = Status::OperationFailed;
    m_settlements.push_back({.request = write.id,
                             .code = write.code,
                             .fields = write.fields,
                             .outcome = Settlement::Outcome::CannotTell,
                             .reply = std::move(reply)});
}
