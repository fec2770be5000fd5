#include "support/ScriptedTransport.h"

#include <gtest/gtest.h>

void ScriptedTransport::answerOnce(const std::string& code, Reply reply) {
    m_once[code].push_back(std::move(reply));
}

void ScriptedTransport::answerAlways(const std::string& code, Reply reply) {
    m_always.insert_or_assign(code, std::move(reply));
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

bool ScriptedTransport::settle() {
    if (std::optional<Settlement> settlement = std::exchange(m_unanswered, std::nullopt)) {
        m_holdingBack.remove(settlement->request);
        m_settlements.push_back(std::move(*settlement));
    }
    return true;
}

Reply ScriptedTransport::send(std::string_view code, const Message& request) {
    const std::string key(code);
    m_lastUnanswered = 0;
    m_problem.clear();
    if (!m_cut.first.empty() && key == m_cut.first) {
        m_problem = std::exchange(m_cut, {}).second;
        return Status::OperationFailed;
    }
    if (std::optional<Settlement> settlement = std::exchange(m_unanswered, std::nullopt)) {
        const bool held = m_holdingBack.remove(settlement->request) &&
                          settlement->outcome == Settlement::Outcome::Done &&
                          isSuccess(settlement->reply.status);
        m_settlements.push_back(std::move(*settlement));
        if (held)
            return Status::OperationFailed; // made before the window knew what had been done
    }
    if (!m_losing.empty() && key == m_losing && m_server) {
        m_losing.clear();
        m_requests.push_back({key, request});
        m_lastUnanswered = ++m_lastId;
        Reply reply = m_server->send(code, request);
        const bool done = reply.status != Status::OperationFailed;
        m_unanswered = Settlement{.request = m_lastUnanswered,
                                  .code = key,
                                  .fields = request,
                                  .outcome = done ? Settlement::Outcome::Done : Settlement::Outcome::NotDone,
                                  .reply = std::move(reply)};
        return Status::OperationFailed;
    }
    m_requests.push_back({key, request});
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
