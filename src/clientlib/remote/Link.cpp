#include "clientlib/remote/Link.h"

#include "clientlib/remote/LinkSocket.h"

Link::Link(const ServerAddress& address, QList<QSslCertificate> trusted) {
    m_onThread.moveToThread(&m_thread);
    m_thread.setObjectName("library connection");
    m_thread.start();
    QMetaObject::invokeMethod(
        &m_onThread,
        [this, &address, &trusted] { m_socket = std::make_unique<LinkSocket>(address, std::move(trusted)); },
        Qt::BlockingQueuedConnection);
}

Link::~Link() {
    // The socket goes on the thread that it belongs to, before that ends.
    QMetaObject::invokeMethod(
        &m_onThread, [this] { m_socket.reset(); }, Qt::BlockingQueuedConnection);
    m_thread.quit();
    m_thread.wait();
}

Link::Pending Link::post(std::optional<wire::Request> request) {
    auto promise = std::make_shared<std::promise<Delivery>>();
    Pending pending{.number = ++m_lastJob, .delivery = promise->get_future()};
    QMetaObject::invokeMethod(
        &m_onThread,
        [socket = m_socket.get(),
         job = LinkSocket::Job{.number = pending.number, .request = std::move(request), .promise = promise}] {
            socket->start(job);
        },
        Qt::QueuedConnection);
    return pending;
}

void Link::abandon(quint64 number) {
    QMetaObject::invokeMethod(
        &m_onThread, [socket = m_socket.get(), number] { socket->abandon(number); }, Qt::QueuedConnection);
}
