#pragma once

#include "protocol/Transport.h"

#include <chrono>
#include <functional>
#include <future>
#include <memory>

/// A road to the library server that opens on a thread of its own, so that the program shows its
/// log-in dialog while the connection is made or the library of this computer is checked. Nothing is
/// sent before the opening has ended: the first request waits for it, and fails, unsent, when it failed.
///
/// `open` only starts the opening and answers at once. Where it fails, `failed` is told why, once, on
/// the program's own thread: as soon as that is idle, or when the first request meets the failure.
class OpeningTransport : public Transport {
public:
    /// Waits for the server at `where`, asking `arrived` again and again, for as long as the operator
    /// wants, as `platform/ServerWait` does; false when the operator stopped first.
    using Arrived = std::function<bool(std::chrono::milliseconds within)>;
    using Wait = std::function<bool(const QString& where, const Arrived& arrived)>;
    using Failed = std::function<void(const QString& reason)>;

    /// `wait` is used for a server far away. The library of this computer is waited for with the
    /// windows painting, where an `OpeningSign` shows the wait, and else without a sign.
    OpeningTransport(std::shared_ptr<Transport> road, Wait wait, Failed failed);
    ~OpeningTransport() override;
    OpeningTransport(const OpeningTransport&) = delete;
    OpeningTransport& operator=(const OpeningTransport&) = delete;

    std::optional<QString> open() override;
    Reply send(std::string_view code, const Message& request) override;
    std::vector<Reply> sendTogether(std::span<const Transaction> calls) override;
    QString where() const override { return m_road->where(); }
    quint64 lastUnanswered() const override;
    bool wasSent() const override;
    bool isSessionLost() const override;
    bool signOnAgain() override;
    bool hasUnanswered() const override;
    bool settle() override;
    void settleMeanwhile() override;
    std::vector<Settlement> takeSettlements() override;
    QString problem() const override;

private:
    /// Whether the road has opened, after waiting for it where it is still opening.
    bool opened();
    /// Whether the road has opened, without waiting: until then nothing else of it is touched.
    bool isOpen() const;
    /// Tells `m_failed` of a failure that has not been told yet.
    void tellFailure();

    std::shared_ptr<Transport> m_road;
    Wait m_wait;
    Failed m_failed;
    /// The opening's outcome: why it failed, or nothing.
    std::shared_future<std::optional<QString>> m_opening;
    /// Lives as long as this does, for the word that the opening has ended.
    std::shared_ptr<OpeningTransport*> m_self;
    bool m_told = false;
    /// A request waits for the opening.
    bool m_waiting = false;
    /// Why the last request failed here, before it reached the road.
    QString m_problem;
};

/// While it lives, the window that made it tells the clerk when a request of the program has to wait for
/// the opening: `show` is given what the program waits for ("Checking the library...") as the wait
/// begins, and an empty text once it has ended. The latest one made is told.
class OpeningSign {
public:
    using Show = std::function<void(const QString& waitingFor)>;

    explicit OpeningSign(Show show);
    ~OpeningSign();
    OpeningSign(const OpeningSign&) = delete;
    OpeningSign& operator=(const OpeningSign&) = delete;

    /// Whether any window shows such a wait.
    static bool isShown();

private:
    friend class OpeningTransport;
    /// Shows on the latest sign, while it lives, that the program waits for the road to `where`.
    class Shown {
    public:
        explicit Shown(const QString& where);
        ~Shown();
        Shown(const Shown&) = delete;
        Shown& operator=(const Shown&) = delete;
    };
    /// Tells the latest sign, where there is one.
    static void tell(const QString& waitingFor);

    Show m_show;
    OpeningSign* m_outer;
};
