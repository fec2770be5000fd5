#include "support/ScriptedTransport.h"

#include <QScopedValueRollback>

#include <gtest/gtest.h>

void ScriptedTransport::answerOnce(const std::string& code, Reply reply) {
    m_once[code].push_back(std::move(reply));
}

void ScriptedTransport::answerAlways(const std::string& code, Reply reply) {
    m_always.insert_or_assign(code, std::move(reply));
}

QString ScriptedTransport::waits() const {
    QStringList waits;
    for (size_t first = 0; first < m_requests.size();) {
        size_t end = first;
        QStringList group;
        while (end < m_requests.size() && m_requests[end].wait == m_requests[first].wait)
            group << QString::fromStdString(m_requests[end++].code);
        waits << (group.size() > 1 ? "[" + group.join(' ') + "]" : group.first());
        first = end;
    }
    return waits.join(' ');
}

QStringList ScriptedTransport::codes() const {
    QStringList sent;
    for (const Request& request : m_requests)
        sent << QString::fromStdString(request.code);
    return sent;
}

int ScriptedTransport::count(std::string_view code) const {
    return static_cast<int>(std::ranges::count(m_requests, code, &Request::code));
}

Message ScriptedTransport::last(std::string_view code) const {
    const auto found = std::ranges::find(m_requests.rbegin(), m_requests.rend(), code, &Request::code);
    if (found != m_requests.rend())
        return found->fields;
    ADD_FAILURE() << code << " was never sent";
    return {};
}

std::optional<QString> ScriptedTransport::open() {
    return m_refusal || !m_server ? m_refusal : m_server->open();
}

namespace {

const QString kUnreachable = QStringLiteral("The library server cannot be reached.");

} // namespace

bool ScriptedTransport::settle() {
    if (!m_reachable) {
        m_problem = kUnreachable;
        return !m_unanswered;
    }
    if (std::optional<Settlement> settlement = std::exchange(m_unanswered, std::nullopt))
        m_settlements.push_back(std::move(*settlement));
    return true;
}

Reply ScriptedTransport::send(std::string_view code, const Message& request) {
    const std::string key(code);
    m_lastUnanswered = 0;
    m_problem.clear();
    m_sent = false;
    if (m_sessionLost && key != "LOGIN") {
        m_problem = *m_sessionLost;
        return Status::OperationFailed;
    }
    if (!m_cut.code.empty() && key == m_cut.code) {
        const Cut cut = std::exchange(m_cut, {});
        m_problem = cut.problem;
        m_sent = cut.sent;
        if (cut.sent)
            m_requests.push_back({key, request, m_inGroup ? m_waits : ++m_waits});
        return Status::OperationFailed;
    }
    if (!settle())
        return Status::OperationFailed; // what had no answer is settled before anything else is sent
    if (!m_reachable) {
        m_problem = kUnreachable;
        return Status::OperationFailed;
    }
    m_sent = true;
    if (key == m_losing.first && m_server) {
        const Settlement::Outcome outcome = std::exchange(m_losing, {}).second;
        m_requests.push_back({key, request, m_inGroup ? m_waits : ++m_waits});
        m_lastUnanswered = ++m_lastId;
        m_problem = QStringLiteral("The library server did not answer, and the wait for it was stopped.");
        m_unanswered =
            Settlement{.request = m_lastUnanswered, .code = key, .fields = request, .outcome = outcome};
        if (outcome != Settlement::Outcome::NotDone) {
            Reply reply = m_server->send(code, request);
            if (outcome == Settlement::Outcome::Done)
                m_unanswered->reply = std::move(reply);
        }
        return Status::OperationFailed;
    }
    m_requests.push_back({key, request, m_inGroup ? m_waits : ++m_waits});
    if (auto& waiting = m_once[key]; !waiting.empty()) {
        // The server still chooses the desk, so that it answers what follows as at that desk.
        if (m_server && code == "SLL")
            m_server->send(code, request);
        Reply reply = std::move(waiting.front());
        waiting.pop_front();
        return reply;
    }
    if (const auto standing = m_always.find(key); standing != m_always.end())
        return standing->second;
    if (m_server)
        return m_server->send(code, request);
    ADD_FAILURE() << "No answer is scripted for " << code;
    return Status::OperationFailed;
}

std::vector<Reply> ScriptedTransport::sendTogether(std::span<const Transaction> calls) {
    QString problem;
    bool sent = true;
    std::vector<Reply> replies;
    ++m_waits;
    const QScopedValueRollback inGroup(m_inGroup, true);
    for (const Transaction& call : calls) {
        replies.push_back(send(call.code, call.fields));
        if (problem.isEmpty()) {
            problem = m_problem;
            sent = m_sent;
        }
    }
    m_problem = problem;
    m_sent = sent;
    return replies;
}

bool ScriptedTransport::signOnAgain() {
    if (!m_sessionLost || !signsOnAgain || !signsOnAgain())
        return false;
    m_sessionLost.reset();
    return true;
}
