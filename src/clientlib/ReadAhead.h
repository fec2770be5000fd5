#pragma once

#include "protocol/Transport.h"

#include <chrono>
#include <optional>
#include <span>
#include <vector>

class ServerRequest;

/// The fields that a window's own writers set on `gRequest` while it lives, taken for a read asked
/// ahead. What was set before stays for the next `Send`.
class WrittenFields {
public:
    WrittenFields();
    ~WrittenFields();
    WrittenFields(const WrittenFields&) = delete;
    WrittenFields& operator=(const WrittenFields&) = delete;

    /// What has been set since, taken.
    Message take();

private:
    Message m_before;
};

/// The answers to reads that a step asked ahead, kept for the requests of that step that match them.
/// `ServerRequest` holds them; a step fills them through `ReadAhead`.
class AnswersAhead {
public:
    /// Keeps the answers to `reads`, in the same order, for the step numbered `step`.
    void keep(std::span<const Transaction> reads, std::vector<Reply> replies, int step);
    /// The answer kept for a request of this code and these fields, taken. Where none is kept, all are
    /// dropped: the request may change what they read. A refusal that the server was asked something
    /// after is taken and not given: its request goes to the server again.
    std::optional<Reply> take(std::string_view code, const Message& fields);
    /// Drops what the step left unread.
    void drop(int step);
    /// Whether an answer is kept for this read.
    bool holds(const Transaction& read) const;
    bool isEmpty() const { return m_answers.empty(); }

private:
    struct Answer {
        Transaction read;
        Reply reply;
        int step = 0;
        std::chrono::steady_clock::time_point at;
        /// The server was asked something after it.
        bool followed = false;
    };
    std::vector<Answer> m_answers;
};

/// The reads that a step of a window is about to make, asked of the library server together before
/// the step needs the first of them, so that a desk in another building waits one round trip for them
/// all and not one each. The step itself goes on as it was: each `ServerRequest::Send` of the same code
/// and fields takes its answer, in the order in which the step asks, so that its questions and
/// messages come as they did, in the same order and words.
///
/// Only reads are asked ahead, and only those whose fields the step knows already. An answer is taken
/// only while it is as good as one asked then: any other request of the program, which may be a write,
/// drops all that are left, and so do the end of the step and a clerk's long look at a question. A
/// read that the step then makes goes to the server as before. So does a check that found something
/// while the server was asked more after it: a supervisor signs for what the server's latest check of
/// the desk found, which must be what the clerk is shown.
///
///     const ReadAhead ahead{{.code = "VALRP", .fields = validation}, {.code = "PATPRIV", ...}};
class ReadAhead {
public:
    ReadAhead(std::initializer_list<Transaction> reads);
    explicit ReadAhead(std::vector<Transaction> reads);
    ~ReadAhead();
    ReadAhead(const ReadAhead&) = delete;
    ReadAhead& operator=(const ReadAhead&) = delete;

    /// How long an answer asked ahead may wait for its request.
    static constexpr std::chrono::seconds kFreshFor{3};

private:
    int m_step = 0;
};
