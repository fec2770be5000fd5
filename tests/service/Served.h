#pragma once

#include "server/service/Service.h"
#include "support/library/TestLibrary.h"
#include "support/wire/RawDesk.h"

#include <gtest/gtest.h>

#include <mutex>

/// A service on a copy of the sample library, inside the test, listening on a port of the system's
/// choice on 127.0.0.1, without TLS unless a test asks for it.
class Served : public testing::Test {
protected:
    static server::ServiceSettings plainSettings() {
        return {.address = QHostAddress::LocalHost, .plain = true, .readers = 3};
    }

    ~Served() override { stop(); }

    void start(server::ServiceSettings settings = plainSettings()) {
        stop();
        tls = !settings.plain;
        service = std::make_unique<server::Service>(std::move(settings), library.path(),
                                                    [this](const QString& line) {
                                                        const std::lock_guard lock(m_logMutex);
                                                        m_log.append(line);
                                                    });
        service->start();
    }

    /// Stops the service as SIGTERM does, and waits until it has.
    void stop() {
        if (!service)
            return;
        bool done = false;
        service->stop([&] { done = true; });
        RawDesk::waitUntil([&] { return done; });
        service.reset();
    }

    QUrl url() const { return QUrl(QStringLiteral("%1://%2").arg(tls ? "wss" : "ws", service->where())); }

    /// A desk that has greeted the server; with `same`, as another connection of that desk's run.
    std::unique_ptr<RawDesk> greeted(const QByteArray& resume = {}, const RawDesk* same = nullptr) {
        auto desk = std::make_unique<RawDesk>(url(), trusted);
        if (same) {
            desk->desk = same->desk;
            desk->lastId = same->lastId;
        }
        if (!desk->hello(resume))
            throw std::runtime_error("the server did not welcome the desk");
        return desk;
    }

    /// Everything logged so far, one line an event.
    QString log() {
        const std::lock_guard lock(m_logMutex);
        return m_log.join(u'\n');
    }

    int bookings() { return library.db().one<int>("SELECT count(*) FROM booking"); }

    TestLibrary library;
    std::unique_ptr<server::Service> service;
    bool tls = false;
    QList<QSslCertificate> trusted;

private:
    std::mutex m_logMutex;
    QStringList m_log;
};
