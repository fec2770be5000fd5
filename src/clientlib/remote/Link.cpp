#include "clientlib/remote/Link.h"

#include "clientlib/remote/LinkSocket.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QThread>

Link::Link(const ServerAddress& address, QList<QSslCertificate> trusted, std::chrono::milliseconds opening,
           SleepingClock::Read clock) {
    std::promise<void> started;
    m_thread = std::thread([this, &address, &trusted, opening, clock, &started] {
        m_connection = QThread::currentThread();
        m_connection->setObjectName("library connection");
        QEventLoop loop;
        QObject onThread;
        {
            LinkSocket socket(address, std::move(trusted), opening, clock);
            m_onThread = &onThread;
            m_socket = &socket;
            started.set_value(); // from here on, the maker's arguments are gone
            loop.exec();
        }
        // What the socket left to be deleted goes before the thread ends.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    });
    started.get_future().wait();
}

Link::~Link() {
    // The socket goes on the thread that it belongs to, and the thread ends before this returns. Its
    // loop is told to end directly, since a program's statics end after its application, which alone
    // delivers what is posted to the thread.
    m_connection->quit();
    m_thread.join();
}

Link::Pending Link::post(std::optional<wire::Request> request,
                         std::optional<SleepingClock::time_point> sendBy) {
    auto promise = std::make_shared<std::promise<Delivery>>();
    Pending pending{.number = ++m_lastJob, .delivery = promise->get_future().share()};
    QMetaObject::invokeMethod(
        m_onThread,
        [socket = m_socket, job = LinkSocket::Job{.number = pending.number,
                                                  .request = std::move(request),
                                                  .sendBy = sendBy,
                                                  .promise = promise}] { socket->start(job); },
        Qt::QueuedConnection);
    return pending;
}

void Link::abandon(quint64 number) {
    QMetaObject::invokeMethod(
        m_onThread, [socket = m_socket, number] { socket->abandon(number); }, Qt::QueuedConnection);
}
