#include "clientlib/ReadAhead.h"

#include "clientlib/ServerRequest.h"

#include <algorithm>
#include <utility>

void AnswersAhead::keep(std::span<const Transaction> reads, std::vector<Reply> replies, int step) {
    const auto now = std::chrono::steady_clock::now();
    for (Answer& kept : m_answers)
        kept.followed = true;
    const size_t count = std::min(reads.size(), replies.size());
    for (size_t index = 0; index < count; ++index)
        m_answers.push_back({.read = reads[index],
                             .reply = std::move(replies[index]),
                             .step = step,
                             .at = now,
                             .followed = index + 1 < count});
}

std::optional<Reply> AnswersAhead::take(std::string_view code, const Message& fields) {
    const auto now = std::chrono::steady_clock::now();
    std::erase_if(m_answers, [&](const Answer& answer) { return now - answer.at > ReadAhead::kFreshFor; });
    const auto match = std::ranges::find_if(m_answers, [&](const Answer& answer) {
        return answer.read.code == code && answer.read.fields == fields;
    });
    if (match == m_answers.end()) {
        m_answers.clear();
        return std::nullopt;
    }
    Reply reply = std::move(match->reply);
    // A check that found something may lead to a supervisor's signature, which the server gives for
    // what its latest check found: that must be this one, as the clerk is shown it. A request that
    // failed found nothing, and one that the clerk stopped waiting for is not waited for again.
    const bool askAgain =
        match->followed && reply.status != Status::Ok && reply.status != Status::OperationFailed;
    m_answers.erase(match);
    if (!askAgain)
        return reply;
    // Asked again, it comes after every answer still kept.
    for (Answer& kept : m_answers)
        kept.followed = true;
    return std::nullopt;
}

bool AnswersAhead::holds(const Transaction& read) const {
    return std::ranges::any_of(m_answers, [&](const Answer& answer) {
        return answer.read.code == read.code && answer.read.fields == read.fields;
    });
}

void AnswersAhead::drop(int step) {
    std::erase_if(m_answers, [step](const Answer& answer) { return answer.step == step; });
}

namespace {

int gLastStep = 0;

} // namespace

ReadAhead::ReadAhead(std::initializer_list<Transaction> reads) : ReadAhead(std::vector<Transaction>(reads)) {}

ReadAhead::ReadAhead(std::vector<Transaction> reads) : m_step(++gLastStep) {
    // What an outer step has asked already waits for its request there.
    std::erase_if(reads, [](const Transaction& read) { return gRequest.m_ahead.holds(read); });
    if (reads.empty())
        return;
    std::vector<Reply> replies = gRequest.sendTogether(reads);
    gRequest.m_ahead.keep(reads, std::move(replies), m_step);
}

WrittenFields::WrittenFields() : m_before(std::exchange(gRequest.m_request, {})) {}

WrittenFields::~WrittenFields() {
    gRequest.m_request = std::exchange(m_before, {}).append(gRequest.m_request);
}

Message WrittenFields::take() {
    return std::exchange(gRequest.m_request, {});
}

ReadAhead::~ReadAhead() {
    gRequest.m_ahead.drop(m_step);
}
