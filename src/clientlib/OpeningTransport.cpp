#include "clientlib/OpeningTransport.h"

#include <QCoreApplication>
#include <QScopedValueRollback>

#include <thread>

namespace {

using namespace std::chrono_literals;

/// How often a wait for the library of this computer looks whether its check has ended, while the
/// windows paint.
constexpr auto kLookEvery = 15ms;

OpeningSign* s_latestSign = nullptr;

QString notReached(const QString& where) {
    return QStringLiteral("The library server at %1 was not reached yet, and the wait for it was stopped.")
        .arg(where);
}

QString waitingFor(const QString& where) {
    return where.isEmpty() ? QStringLiteral("Checking the library...")
                           : QStringLiteral("Connecting to the library server at %1...").arg(where);
}

} // namespace

OpeningSign::OpeningSign(Show show) : m_show(std::move(show)), m_outer(std::exchange(s_latestSign, this)) {}

OpeningSign::~OpeningSign() {
    s_latestSign = m_outer;
}

bool OpeningSign::isShown() {
    return s_latestSign != nullptr;
}

OpeningSign::Shown::Shown(const QString& where) {
    tell(waitingFor(where));
}

OpeningSign::Shown::~Shown() {
    tell({});
}

void OpeningSign::tell(const QString& waitingFor) {
    if (s_latestSign && s_latestSign->m_show)
        s_latestSign->m_show(waitingFor);
}

OpeningTransport::OpeningTransport(std::shared_ptr<Transport> road, Wait wait, Failed failed)
    : m_road(std::move(road)), m_wait(std::move(wait)), m_failed(std::move(failed)),
      m_self(std::make_shared<OpeningTransport*>(this)) {}

// An opening that has not ended goes on by itself, and the road goes with it once it has: the program
// that ends meanwhile does not wait for a server that does not answer.
OpeningTransport::~OpeningTransport() = default;

std::optional<QString> OpeningTransport::open() {
    // The road opens once at a time.
    if (m_opening.valid())
        m_opening.wait();
    auto outcome = std::make_shared<std::promise<std::optional<QString>>>();
    m_opening = outcome->get_future().share();
    m_told = false;
    m_problem.clear();
    std::thread([road = m_road, outcome, self = std::weak_ptr(m_self)] {
        std::optional<QString> failure;
        try {
            failure = road->open();
        } catch (const std::exception& error) {
            failure = QString::fromUtf8(error.what());
        }
        const bool hasFailed = failure.has_value();
        outcome->set_value(std::move(failure));
        // The program learns of it as soon as it is idle, on its own thread.
        if (hasFailed)
            if (QCoreApplication* application = QCoreApplication::instance())
                QMetaObject::invokeMethod(
                    application,
                    [self] {
                        if (const auto alive = self.lock())
                            (*alive)->tellFailure();
                    },
                    Qt::QueuedConnection);
    }).detach();
    return std::nullopt;
}

bool OpeningTransport::opened() {
    if (!m_opening.valid())
        return true;
    if (m_opening.wait_for(0s) != std::future_status::ready) {
        const auto opening = m_opening;
        const Arrived arrived = [opening](std::chrono::milliseconds within) {
            return opening.wait_for(within) == std::future_status::ready;
        };
        // A failure is told once the wait has ended, and not under the window that shows it.
        const QScopedValueRollback waiting(m_waiting, true);
        const bool shown = OpeningSign::isShown();
        std::optional<OpeningSign::Shown> sign;
        if (shown)
            sign.emplace(where());
        if (m_wait && !where().isEmpty()) {
            if (!m_wait(where(), arrived)) {
                m_problem = notReached(where());
                return false;
            }
        } else if (shown) {
            // The check of a large library takes a second or more: the window that shows the wait
            // paints meanwhile. What the clerk types waits its turn, as while the program is busy.
            while (!arrived(kLookEvery))
                QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
        } else {
            opening.wait();
        }
    }
    if (const std::optional<QString>& failure = m_opening.get()) {
        m_problem = *failure;
        tellFailure();
        return false;
    }
    m_problem.clear();
    return true;
}

void OpeningTransport::tellFailure() {
    if (m_told || m_waiting || !m_opening.valid() || m_opening.wait_for(0s) != std::future_status::ready ||
        !m_opening.get())
        return;
    m_told = true;
    if (m_failed)
        m_failed(*m_opening.get());
}

Reply OpeningTransport::send(std::string_view code, const Message& request) {
    return opened() ? m_road->send(code, request) : Reply(Status::OperationFailed);
}

std::vector<Reply> OpeningTransport::sendTogether(std::span<const Transaction> calls) {
    if (!opened())
        return std::vector<Reply>(calls.size(), Reply(Status::OperationFailed));
    return m_road->sendTogether(calls);
}

// Before the opening has ended the road has sent nothing, and is left alone while it opens.
quint64 OpeningTransport::lastUnanswered() const {
    return isOpen() ? m_road->lastUnanswered() : 0;
}

bool OpeningTransport::wasSent() const {
    return m_problem.isEmpty() && isOpen() && m_road->wasSent();
}

bool OpeningTransport::isSessionLost() const {
    return isOpen() && m_road->isSessionLost();
}

bool OpeningTransport::signOnAgain() {
    return isOpen() && m_road->signOnAgain();
}

bool OpeningTransport::hasUnanswered() const {
    return isOpen() && m_road->hasUnanswered();
}

bool OpeningTransport::settle() {
    return opened() && m_road->settle();
}

// Asking by itself never waits, for the opening either: before it has ended nothing is unanswered.
void OpeningTransport::settleMeanwhile() {
    if (isOpen())
        m_road->settleMeanwhile();
}

std::vector<Settlement> OpeningTransport::takeSettlements() {
    return isOpen() ? m_road->takeSettlements() : std::vector<Settlement>();
}

QString OpeningTransport::problem() const {
    return m_problem.isEmpty() && isOpen() ? m_road->problem() : m_problem;
}

bool OpeningTransport::isOpen() const {
    return !m_opening.valid() ||
           (m_opening.wait_for(0s) == std::future_status::ready && !m_opening.get().has_value());
}
