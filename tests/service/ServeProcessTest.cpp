// The real `quorvel-library serve`, ended as systemd ends it.

#include "service/RawDesk.h"
#include "support/library/TestLibrary.h"

#include <QDir>
#include <QFileInfo>
#include <QProcess>

#include <gmock/gmock.h>

#include <csignal>

using namespace std::chrono_literals;

namespace {

/// `quorvel-library serve` on the library, without TLS on 127.0.0.1.
class ServeProcess {
public:
    explicit ServeProcess(const QString& library) {
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        environment.insert("QUORVEL_LIBRARY", library);
        m_process.setProcessEnvironment(environment);
        m_process.start(QFileInfo(QFile::symLinkTarget("/proc/self/exe")).dir().filePath("quorvel-library"),
                        {"serve", "--listen", "127.0.0.1:0", "--plain"});
        RawDesk::waitUntil(
            [&] { return m_process.canReadLine() || m_process.state() == QProcess::NotRunning; });
        const QString line = QString::fromUtf8(m_process.readLine()).trimmed();
        if (!line.startsWith("listening on "))
            throw std::runtime_error("serve said: " + line.toStdString() +
                                     m_process.readAllStandardError().toStdString());
        m_where = line.mid(QStringLiteral("listening on ").size());
    }
    ~ServeProcess() {
        m_process.kill();
        m_process.waitForFinished();
    }

    QUrl url() const { return QUrl("ws://" + m_where); }
    void terminate() { ::kill(static_cast<pid_t>(m_process.processId()), SIGTERM); }
    /// The exit code once it has ended by itself, or -1.
    int ended() {
        RawDesk::waitUntil([&] { return m_process.state() == QProcess::NotRunning; }, 30s);
        return m_process.state() == QProcess::NotRunning && m_process.exitStatus() == QProcess::NormalExit
                   ? m_process.exitCode()
                   : -1;
    }
    QString log() { return QString::fromUtf8(m_process.readAllStandardError()); }

private:
    QProcess m_process;
    QString m_where;
};

} // namespace

TEST(ServeProcess, SigtermKeepsEveryAcknowledgedSave) {
    TestLibrary library;
    const Message booking = library.bookingRequest({});
    const int deskId = library.location("MEDIA");
    const auto count = [&] { return library.db().one<int>("SELECT count(*) FROM booking"); };
    const int before = count();

    std::vector<std::unique_ptr<RawDesk>> desks;
    int acknowledged = 0;
    std::vector<std::pair<RawDesk*, quint64>> unanswered;
    {
        ServeProcess server(library.path());
        for (int n = 0; n < 4; ++n) {
            desks.push_back(std::make_unique<RawDesk>(server.url()));
            ASSERT_TRUE(desks.back()->hello());
            desks.back()->signOn("admin", deskId);
        }
        for (int round = 0; round < 5; ++round) {
            const bool last = round == 4;
            for (auto& desk : desks)
                desk->send(wire::Request{.id = ++desk->lastId, .code = "NEWBK", .fields = booking});
            if (last)
                server.terminate(); // while the last round is being saved
            for (auto& desk : desks) {
                const auto answer = desk->next(last ? 15s : RawDesk::kWait);
                const auto* saved = answer ? std::get_if<wire::Answer>(&*answer) : nullptr;
                if (saved && saved->reply.status == Status::Ok)
                    ++acknowledged;
                else if (last)
                    unanswered.emplace_back(desk.get(), desk->lastId);
                else
                    FAIL() << "a save before the end failed";
            }
        }
        EXPECT_EQ(server.ended(), EXIT_SUCCESS) << server.log().toStdString();
        const std::string log = server.log().toStdString();
        EXPECT_THAT(log, testing::HasSubstr("stopped"));
    }
    EXPECT_GE(acknowledged, 16);
    const int saved = count();
    EXPECT_GE(saved, before + acknowledged);
    EXPECT_LE(saved, before + 20);

    // What was not answered is answered by the next server from the record, or runs there once.
    ServeProcess next(library.path());
    for (const auto& [desk, id] : unanswered) {
        RawDesk again(next.url());
        again.desk = desk->desk;
        again.lastId = id;
        ASSERT_TRUE(again.hello());
        again.signOn("admin", deskId);
        EXPECT_EQ(again.ask(id, "NEWBK", booking).reply.status, Status::Ok);
    }
    EXPECT_EQ(count(), before + 20);
}
