#pragma once

#include "clientlib/remote/Delivery.h"
#include "clientlib/remote/ServerAddress.h"
#include "protocol/Wire.h"

#include <QObject>
#include <QSslCertificate>
#include <QSslError>
#include <QStringList>
#include <QWebSocket>

#include <chrono>
#include <future>
#include <memory>
#include <optional>

/// The desk's socket to the library server: it connects, greets, checks the server's certificate,
/// sends the request in hand and takes its answer, and while a request waits makes a connection that
/// dropped, or that did not come up in time, again after a pause. It lives on the connection's own
/// thread, and everything of it runs there, from its making to its end: `Link` makes it there and hands
/// it its jobs.
class LinkSocket {
public:
    struct Job {
        quint64 number = 0;
        /// Nothing for a connection alone.
        std::optional<wire::Request> request;
        std::shared_ptr<std::promise<Delivery>> promise;
        /// Before the next connection is made.
        std::chrono::milliseconds pause{0};
    };

    /// While a request waits, a connection that has not come up within `opening` is made again.
    LinkSocket(const ServerAddress& address, QList<QSslCertificate> trusted,
               std::chrono::milliseconds opening);
    ~LinkSocket();
    Q_DISABLE_COPY_MOVE(LinkSocket)

    void start(Job job);
    /// The caller stopped waiting: the connection may be half open, so the next request makes a new one.
    void abandon(quint64 number);

private:
    enum class State { Closed, Opening, Ready };

    void connectNow();
    bool speaksPlainly() const;
    /// Of a connection that is slow to come up, or that the server closed before it did: whether the
    /// server speaks the other way than this workstation, which no new connection mends. That is then
    /// the problem.
    bool isSetUpDifferently();
    /// Says how the server and this workstation are set up differently, where the server speaks TLS
    /// and the workstation does not, or the other way round; empty otherwise. It asks the server
    /// once, the other way, and sends nothing on that connection but a handshake.
    QString setUpDifferently() const;
    /// Lets the handshake go on only where every complaint is about a certificate that this
    /// workstation accepts by its own setting, as a self-signed one is.
    void checkCertificate(const QList<QSslError>& errors);
    void greet();
    void transmit();
    void receive(const QByteArray& bytes);
    void broken();
    void closed();
    void finish(Delivery delivery);
    void drop();

    const ServerAddress m_address;
    const QList<QSslCertificate> m_trusted;
    const std::chrono::milliseconds m_opening;
    QList<QByteArray> m_accepted;
    QByteArray m_desk;
    QByteArray m_token;

    /// The parent of the sockets and the context of their signals and pauses.
    QObject m_context;
    QWebSocket* m_socket = nullptr;
    State m_state = State::Closed;
    bool m_offeredToken = false;
    bool m_refused = false;
    /// The server refused what a new connection cannot mend.
    bool m_final = false;
    bool m_setUpCompared = false;
    QString m_problem;
    QStringList m_certificateErrors;
    QAbstractSocket::SocketError m_error = QAbstractSocket::UnknownSocketError;
    std::optional<Job> m_job;
};
