// A desk's reads side by side, long answers in a lane of their own, and the bounds of answers in flight.

#include "clientlib/remote/RemoteTransport.h"
#include "protocol/Password.h"
#include "protocol/SearchCodes.h"
#include "server/service/AnswerBudget.h"
#include "server/service/Certificate.h"
#include "service/Served.h"
#include "support/CuttingProxy.h"
#include "support/library/ServedLibrary.h"

#include <QElapsedTimer>
#include <QTemporaryDir>

#include <gmock/gmock.h>

#include <atomic>
#include <iostream>
#include <thread>

using namespace server;
using namespace std::chrono_literals;

namespace {

/// Patrons added to the sample, so that a search of all of them is a long answer of some megabytes.
constexpr int kManyPatrons = 20'000;

const Message kEveryPatron{{"SRCHFOR", SearchFor::Patrons},
                           {"SRCHLOC", SearchIn::PatronFile},
                           {"SRCHTAG", Criterion::LastName},
                           {"SRCHVAL", "?"}};

class Answers : public Served {
protected:
    void SetUp() override {
        library.db().write([&] {
            library.db().run("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < ?) "
                             "INSERT INTO patron (institution_id, last_name, first_name, expires_on) "
                             "SELECT 'many-' || i, 'Many' || i, 'Patron', '2030-01-01' FROM n",
                             kManyPatrons);
        });
    }

    std::unique_ptr<RawDesk> signedOn() {
        auto desk = greeted();
        desk->signOn("admin", library.location("MEDIA"));
        return desk;
    }

    /// Sends the request under the desk's next id, without waiting for its answer, and answers the id.
    static quint64 post(RawDesk& desk, std::string code, const Message& fields = {}) {
        desk.send(wire::Request{.id = ++desk.lastId, .code = std::move(code), .fields = fields});
        return desk.lastId;
    }

    /// The answers that come, by id, in the order in which they came.
    static std::vector<wire::Answer> answers(RawDesk& desk, int count) {
        std::vector<wire::Answer> came;
        while (std::ssize(came) < count) {
            const auto frame = desk.next(60s);
            if (!frame || !std::holds_alternative<wire::Answer>(*frame))
                break;
            came.push_back(std::get<wire::Answer>(*frame));
        }
        return came;
    }

    static const wire::Answer& answerOf(const std::vector<wire::Answer>& came, quint64 id) {
        const auto found = std::ranges::find(came, id, &wire::Answer::id);
        if (found == came.end())
            throw std::runtime_error("no answer to request " + std::to_string(id));
        return *found;
    }

    static std::vector<quint64> order(const std::vector<wire::Answer>& came) {
        std::vector<quint64> ids;
        for (const wire::Answer& answer : came)
            ids.push_back(answer.id);
        return ids;
    }

    int patrons() { return library.db().one<int>("SELECT count(*) FROM patron"); }
};

} // namespace

TEST_F(Answers, ADesksReadsSentAtOnceRunBesideEachOtherAndAReadAfterAWriteSeesIt) {
    start();
    const auto desk = signedOn();
    const quint64 search = post(*desk, "FIND", kEveryPatron);
    const quint64 day = post(*desk, "BOOKDAY", {{"DATE", "2025-03-12"}});
    const quint64 types = post(*desk, "LstMSRmTyp");
    const quint64 added = post(*desk, "AddMSRmTyp", {{"TD", "Seminar Loft"}, {"TC", "LOFT"}, {"SF", false}});
    const quint64 listed = post(*desk, "LstMSRmTyp");

    const std::vector<wire::Answer> came = answers(*desk, 5);
    ASSERT_EQ(came.size(), 5U);
    for (const wire::Answer& answer : came)
        EXPECT_EQ(answer.reply.status, Status::Ok) << answer.id;
    EXPECT_EQ(answerOf(came, search).reply.fields.number("SRCHCNT"), patrons());
    EXPECT_FALSE(answerOf(came, day).reply.rows("BOOKID").isEmpty());

    // The short reads did not wait for the long one before them; the write waited for all three, and
    // the read after it waited for the write.
    const std::vector<quint64> ids = order(came);
    EXPECT_THAT(std::vector(ids.begin(), ids.begin() + 2), testing::UnorderedElementsAre(day, types));
    EXPECT_THAT(std::vector(ids.begin() + 2, ids.end()), testing::ElementsAre(search, added, listed));
    const auto names = [](const wire::Answer& answer) {
        QStringList texts;
        for (const Message& row : answer.reply.rows("ID"))
            texts << row.text("TD");
        return texts;
    };
    EXPECT_FALSE(names(answerOf(came, types)).contains("Seminar Loft"));
    EXPECT_TRUE(names(answerOf(came, listed)).contains("Seminar Loft"));
}

TEST_F(Answers, LongAnswersOfOtherDesksHoldNoShortReadBack) {
    ServiceSettings settings = plainSettings();
    settings.readers = 1;
    start(settings);
    const auto searcher = signedOn();
    const auto other = signedOn();
    for (int search = 0; search < 3; ++search)
        post(*searcher, "FIND", kEveryPatron);
    // The short read comes last, and goes first.
    const quint64 day = post(*other, "BOOKDAY", {{"DATE", "2025-03-12"}});
    const std::vector<wire::Answer> short_ = answers(*other, 1);
    ASSERT_EQ(short_.size(), 1U);
    EXPECT_EQ(short_.front().id, day);
    EXPECT_EQ(short_.front().reply.status, Status::Ok);
    const auto early = searcher->next(0ms);
    EXPECT_FALSE(early.has_value()) << "a long answer came before it";

    const std::vector<wire::Answer> long_ = answers(*searcher, early ? 2 : 3);
    ASSERT_EQ(long_.size(), early ? 2U : 3U);
    for (const wire::Answer& answer : long_)
        EXPECT_EQ(answer.reply.fields.number("SRCHCNT"), patrons());
}

TEST_F(Answers, AnAnswerLargerThanTheServerSendsIsRefusedInWordsAndTheDeskGoesOn) {
    ServiceSettings settings = plainSettings();
    settings.mostUnsent = 1 << 20;
    start(settings);
    const auto desk = signedOn();
    const Reply refused = desk->send("FIND", kEveryPatron);
    EXPECT_EQ(refused.status, Status::AnswerTooLarge);
    EXPECT_THAT(refused.fields.text("LIBMSG").toStdString(), testing::HasSubstr("at most 1 MB"));
    EXPECT_TRUE(refused.groups().isEmpty()) << "none of the rows go";
    EXPECT_EQ(desk->send("GETLOCS").status, Status::Ok);
    EXPECT_EQ(desk->send("FIND", {{"SRCHFOR", SearchFor::Patrons},
                                  {"SRCHLOC", SearchIn::PatronFile},
                                  {"SRCHTAG", Criterion::LastName},
                                  {"SRCHVAL", "Many1234"}})
                  .fields.number("SRCHCNT"),
              1);
    EXPECT_THAT(log().toStdString(), testing::HasSubstr("FIND refused: its answer would be over"));
}

TEST(AnswerBudget, OthersWaitWhileTheBudgetIsHeldButTheOldestHolderNeverDoes) {
    AnswerBudget budget(100);
    auto oldest = std::make_unique<AnswerBudget::Share>(budget);
    oldest->resize(80);
    std::atomic<bool> took = false;
    std::thread later([&] {
        AnswerBudget::Share share(budget);
        share.resize(40);
        took = true;
    });
    std::this_thread::sleep_for(100ms);
    EXPECT_FALSE(took) << "it waits while the oldest holds the budget";
    oldest->resize(150);
    EXPECT_EQ(budget.held(), 150) << "the oldest holder goes on past the budget";
    std::this_thread::sleep_for(50ms);
    EXPECT_FALSE(took);
    oldest.reset();
    later.join();
    EXPECT_TRUE(took);
    EXPECT_EQ(budget.held(), 0);

    AnswerBudget::Share unbounded(budget);
    unbounded.resize(500, false);
    EXPECT_EQ(budget.held(), 500) << "what is bounded by other means does not wait";
    EXPECT_FALSE(budget.quietAfterMoreThan(100)) << "while it holds";
    unbounded.resize(0);
    EXPECT_TRUE(budget.quietAfterMoreThan(100));
    EXPECT_FALSE(budget.quietAfterMoreThan(100)) << "once for each load";
}

TEST_F(Answers, ALongAnswerOverTlsArrivesWholeThoughTlsTakesItASliceAtATime) {
    const QTemporaryDir folder;
    const MadeCertificate made = makeCertificate(folder.path(), {});
    trusted = QSslCertificate::fromPath(made.certificateFile);
    ServiceSettings settings = plainSettings();
    settings.plain = false;
    settings.certificateFile = made.certificateFile;
    settings.keyFile = made.keyFile;
    start(settings);
    const auto desk = signedOn();
    const quint64 search = post(*desk, "FIND", kEveryPatron);
    const quint64 day = post(*desk, "BOOKDAY", {{"DATE", "2025-03-12"}});
    const std::vector<wire::Answer> came = answers(*desk, 2);
    ASSERT_EQ(came.size(), 2U);
    EXPECT_EQ(answerOf(came, search).reply.rows("PID").size(), patrons());
    EXPECT_EQ(answerOf(came, day).reply.status, Status::Ok);
    // The connection goes on, and closes as it should once it has sent all.
    EXPECT_EQ(desk->send("GETLOCS").status, Status::Ok);
    stop();
    EXPECT_TRUE(desk->closed());
}

TEST_F(Answers, AnAnswerOverASlowLineArrivesThoughItTakesLongerThanADeskWaitsForASignOfTheLine) {
    // A real server process: the desk waits for its answers as a program does, holding this thread.
    const ServedLibrary served(library.path());
    CuttingProxy proxy(served.host(), served.port());
    const auto signedOnThrough = [&](const QString& where) {
        ServerAddress address{.certificate = served.certificate()};
        readHostAndPort(where, address);
        auto desk = std::make_unique<RemoteTransport>(address, RemoteTransport::Timing{.connect = 5s});
        desk->setWait([](const QString&, const RemoteTransport::Arrived& arrived) { return arrived(30s); });
        EXPECT_EQ(desk->open(), std::nullopt);
        EXPECT_EQ(desk->send("LOGIN", {{"OI", "admin"}, {"PW", encodePassword(kSamplePassword)}}).status,
                  Status::Ok);
        EXPECT_EQ(desk->send("SLL", {{"LOC", library.location("MEDIA")}}).status, Status::Ok);
        return desk;
    };
    // Some hundred kilobytes: one piece of a WebSocket message as Qt cuts them by itself.
    const Message someThousandPatrons{{"SRCHFOR", SearchFor::Patrons},
                                      {"SRCHLOC", SearchIn::PatronFile},
                                      {"SRCHTAG", Criterion::LastName},
                                      {"SRCHVAL", "Many2?"}};
    const qsizetype bytes =
        wire::encode(
            wire::Answer{.reply = signedOnThrough(served.where())->send("FIND", someThousandPatrons)})
            .size();
    ASSERT_GT(bytes, 64 << 10);
    // A line on which the answer takes seven seconds: longer than a desk waits for a sign of the line.
    constexpr auto kTakes = 7s;
    ASSERT_GT(kTakes, wire::kSilentAfter);
    proxy.throttle(static_cast<int>(bytes / kTakes.count()));

    const auto desk = signedOnThrough(proxy.where());
    QElapsedTimer took;
    took.start();
    const Reply found = desk->send("FIND", someThousandPatrons);
    std::cout << "    " << bytes / 1024 << " KiB over a line of " << bytes / kTakes.count() / 1024
              << " KiB a second: " << (found.ok() ? "answered" : "no answer") << " after " << took.elapsed()
              << " ms" << std::endl;
    EXPECT_EQ(found.status, Status::Ok) << desk->problem().toStdString();
    EXPECT_LT(took.elapsed(), 20'000) << "the line was taken for dead and the read sent again";
}
