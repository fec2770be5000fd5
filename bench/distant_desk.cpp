// A clerk's steps in Media at a desk in another building: the same windows and the same server, once on
// loopback and once through a relay that holds every piece back 10 ms each way. Each step counts the
// requests that it sends and the round trips that the windows wait for, which its goal judges, and is
// timed both ways, which shows beside the count what those waits cost.

#include "Goal.h"
#include "LargeLibrary.h"
#include "booking/AddMedia.h"
#include "booking/Pickers.h"
#include "booking/Requester.h"
#include "bookingwindows/frmBookWiz.h"
#include "bookingwindows/frmBooking.h"
#include "clientlib/ServerRequest.h"
#include "clientlib/remote/RemoteTransport.h"
#include "common/Startup.h"
#include "core/Login.h"
#include "core/Preferences.h"
#include "core/RecordOpener.h"
#include "mainwindow/frmMain.h"
#include "media/MediaWiring.h"
#include "platform/Application.h"
#include "protocol/Password.h"
#include "protocol/ServerTime.h"
#include "protocol/Wire.h"
#include "server/service/Certificate.h"
#include "support/wire/DelayingRelay.h"
#include "support/wire/ServeProcess.h"

#include <QApplication>

#include <map>

namespace {

using namespace std::chrono_literals;

constexpr auto kDelay = 10ms;
constexpr int kRuns = 9;

/// The road to the server, counting what the windows ask of it: each request, and the round trips that
/// the windows wait for: one for a request, and for a group sent together one for each `kMostWaiting`
/// of it, since the rest go only as answers come.
class CountingTransport : public Transport {
public:
    explicit CountingTransport(std::shared_ptr<Transport> road) : m_road(std::move(road)) {}

    std::optional<QString> open() override { return m_road->open(); }
    Reply send(std::string_view code, const Message& request) override {
        ++requests;
        ++waits;
        codes << QString::fromUtf8(code);
        return m_road->send(code, request);
    }
    std::vector<Reply> sendTogether(std::span<const Transaction> calls) override {
        requests += int(calls.size());
        waits += (int(calls.size()) + wire::kMostWaiting - 1) / wire::kMostWaiting;
        QStringList group;
        for (const Transaction& call : calls)
            group << QString::fromStdString(call.code);
        codes << "[" + group.join(' ') + "]";
        return m_road->sendTogether(calls);
    }
    QString where() const override { return m_road->where(); }
    bool wasSent() const override { return m_road->wasSent(); }
    quint64 lastUnanswered() const override { return m_road->lastUnanswered(); }
    bool isSessionLost() const override { return m_road->isSessionLost(); }
    bool signOnAgain() override { return m_road->signOnAgain(); }
    bool hasUnanswered() const override { return m_road->hasUnanswered(); }
    bool settle() override { return m_road->settle(); }
    void settleMeanwhile() override { m_road->settleMeanwhile(); }
    std::vector<Settlement> takeSettlements() override { return m_road->takeSettlements(); }
    QString problem() const override { return m_road->problem(); }

    void restart() {
        requests = waits = 0;
        codes.clear();
    }

    int requests = 0;
    int waits = 0;
    QStringList codes;

private:
    std::shared_ptr<Transport> m_road;
};

/// What one step took over one road.
struct Step {
    std::vector<double> times;
    int requests = 0;
    int waits = 0;
    QStringList codes;
};

void printWarning(QtMsgType, const QMessageLogContext&, const QString& text) {
    if (!text.startsWith(u"This plugin does not support"))
        std::fprintf(stderr, "%s\n", qPrintable(text));
}

/// The clerk's steps, timed one by one on the road that `gRequest` has.
class Clerk {
public:
    Clerk(CountingTransport& road, std::map<std::string, Step>& steps, int deskId)
        : m_road(road), m_steps(steps), m_deskId(deskId) {}

    /// One request by itself: what a round trip costs.
    void askOnce() {
        time("one request", [] { gRequest.Send("GETLOCS"); });
    }

    void signOn() {
        time("sign-on to the desk chosen", [&] {
            if (gRequest.Send("LOGIN", {{"OI", "admin"}, {"PW", encodePassword("sample")}}) != Status::Ok)
                server::fail("the sample's administrator cannot log in");
            gSession.signOn("admin");
            loadOperatorLocations();
            enterLocation(*std::ranges::find(gOperatorLocations, m_deskId, &Location::id));
        });
    }

    /// A new booking of one item for a patron of its own, on a day of its own, saved and opened again.
    void book(int run) {
        auto* window = opened<frmBooking>(KindBooking);
        window->requesterPage.txtRequester.setText(patronBarcode(run));
        time("a requester scanned", [&] { CheckRequesterBarcode(*window); });
        require(window->state.RequesterId != 0, "the requester was not taken");
        fillIn(*window, run);
        time("an item scanned", [&] { AddMediaByBarcode(*window); });
        require(window->state.MediaCount == 1, "the item was not added");
        time("a booking saved", [&] { window->menus.mnuFileSave.trigger(); });
        const int bookingId = window->recordId();
        require(bookingId != kNewRecord, "the booking was not saved");
        window->unload();
        Form::deleteCreated();
        frmBooking* saved = nullptr;
        time("a booking opened",
             [&] { saved = dynamic_cast<frmBooking*>(OpenEntityWindow(KindBooking, bookingId)); });
        require(saved != nullptr, "the booking did not open");
        saved->txtBookingNote.setText("Changed at the desk");
        time("a booking changed and saved", [&] { saved->menus.mnuFileSave.trigger(); });
        require(!saved->BookingChanged, "the change was not saved");
        saved->unload();
        Form::deleteCreated();
    }

    /// A requester chosen in the patron search, from the clerk's choice on: the search window itself
    /// answers with the patron of the run.
    void pickRequester(int run) {
        auto* window = opened<frmBooking>(KindBooking);
        const IdNameBean patron{LargeLibrary::kPatrons.at(5001 + 587 * run), "Picked Patron"};
        gPickers.patron = [patron] { return std::optional(patron); };
        time("a requester picked in the search", [&] { window->requesterPage.cmdRequester.click(); });
        gPickers.patron = {};
        require(window->state.RequesterId != 0, "the picked requester was not taken");
        window->discard();
        Form::deleteCreated();
    }

    /// A booking of one item made page by page in the wizard, each page timed as it is left.
    void bookByWizard(int run) {
        auto* wizard = opened<frmBookWiz>(KindBookingWizard);
        const auto next = [&](const std::string& what, frmBookWiz::Page to) {
            time("wizard: " + what, [&] { wizard->cmdNext.click(); });
            require(wizard->page() == to, "the wizard stayed on its page");
        };
        wizard->requesterPage.txtRequester.setText(patronBarcode(run + 2 * kRuns));
        time("wizard: a requester scanned", [&] { CheckRequesterBarcode(*wizard); });
        require(wizard->state.RequesterId != 0, "the wizard's requester was not taken");
        next("requester page left", frmBookWiz::PageSchedule);
        fillIn(*wizard, run + 2 * kRuns);
        next("schedule page left", frmBookWiz::PageMedia);
        time("wizard: an item scanned", [&] { AddMediaByBarcode(*wizard); });
        require(wizard->state.MediaCount == 1, "the wizard's item was not added");
        next("media page left", frmBookWiz::PageRoom);
        next("room page left", frmBookWiz::PageEquipment);
        next("equipment page left", frmBookWiz::PageNotes);
        time("wizard: finished and the booking shown", [&] { wizard->cmdNext.click(); });
        require(!wizard->isLoaded(), "the wizard did not make its booking");
        Form::deleteCreated();
        const QList<Form*> shown = Form::loaded();
        for (Form* form : shown)
            if (auto* booking = dynamic_cast<frmBooking*>(form))
                booking->unload();
        Form::deleteCreated();
    }

private:
    static void require(bool holds, const char* what) {
        if (!holds)
            server::fail(what);
    }

    /// A new record's window of this kind.
    template <typename Window>
    static Window* opened(RecordKind kind) {
        auto* window = dynamic_cast<Window*>(OpenEntityWindow(kind, kNewRecord));
        require(window != nullptr, "no window opened");
        return window;
    }

    static QString patronBarcode(int run) {
        return QString::number(LargeLibrary::kBarcodeBase + LargeLibrary::kPatrons.at(4001 + 613 * run));
    }

    /// A day of the run's own, and an item of its own in the barcode field.
    static void fillIn(BookingEditor& window, int run) {
        const QDate day = libraryToday().addDays(40 + run);
        window.schedulePage.fpdNeedDate.setDate(day);
        window.schedulePage.fpdFinishDate.setDate(day);
        window.mediaPage.txtItemBarcode.setText(
            QString::number(LargeLibrary::kBarcodeBase + LargeLibrary::kItems.at(50'001 + 1'777 * run)));
    }

    void time(const std::string& what, const std::function<void()>& step) {
        m_road.restart();
        Step& figures = m_steps[what];
        figures.times.push_back(medianMs(step, {}, 1));
        figures.requests = m_road.requests;
        // The most that any run waited: each run asks the same, whatever the clock says.
        figures.waits = std::max(figures.waits, m_road.waits);
        figures.codes = m_road.codes;
    }

    CountingTransport& m_road;
    std::map<std::string, Step>& m_steps;
    int m_deskId;
};

/// The steps of `kRuns` clerks' bookings on a desk that reaches the server on `port`.
std::map<std::string, Step> workAt(quint16 port, const QString& certificate, int deskId, int firstRun) {
    auto road = std::make_shared<CountingTransport>(std::make_shared<RemoteTransport>(
        ServerAddress{.host = "127.0.0.1", .port = port, .certificate = certificate}));
    gRequest.setTransport(road);
    if (const auto problem = road->open())
        server::fail(*problem);
    std::map<std::string, Step> steps;
    Clerk clerk(*road, steps, deskId);
    for (int run = 0; run < kRuns; ++run)
        clerk.signOn();
    for (int run = 0; run < kRuns * 3; ++run)
        clerk.askOnce();
    mainWindow().operatorLoggedIn();
    for (int run = 0; run < kRuns; ++run) {
        clerk.book(firstRun + run);
        clerk.pickRequester(firstRun + run);
        clerk.bookByWizard(firstRun + run);
    }
    Form::deleteCreated();
    gRequest.setTransport({});
    return steps;
}

double median(std::vector<double> times) {
    std::ranges::sort(times);
    return times[times.size() / 2];
}

} // namespace

// NOLINTNEXTLINE(bugprone-exception-escape): a failure ends the run, and the message says why.
int main(int argc, char** argv) {
    const QTemporaryDir settings;
    for (const char* name : {"XDG_CONFIG_HOME", "XDG_STATE_HOME", "XDG_RUNTIME_DIR"})
        qputenv(name, QFile::encodeName(settings.path()));
    qputenv("QT_QPA_PLATFORM", qEnvironmentVariable("QT_QPA_PLATFORM", "offscreen").toUtf8());
    QApplication application(argc, argv);
    qInstallMessageHandler(printWarning);
    LargeLibrary library;
    const int deskId = library.db().one<int>("SELECT id FROM location WHERE code = 'MEDIA'");
    const QTemporaryDir folder;
    const server::MadeCertificate made = server::makeCertificate(folder.path(), {});
    ServeProcess served(SERVER_PROGRAM, {"--certificate", made.certificateFile, "--key", made.keyFile});
    const quint16 port = quint16(served.url().port());
    const DelayingRelay relay(port, kDelay);

    setUpApplication(kMediaSettings, kMediaProgram.info.title);
    gSession.Initialize(kMediaProgram.info, {});
    wireMedia();
    std::optional<frmMain> window;
    window.emplace();
    ApplyPreferences();
    window->showModeless();

    const auto near = workAt(port, made.certificateFile, deskId, 0);
    const auto far = workAt(relay.port(), made.certificateFile, deskId, kRuns);
    // What a round trip through the relay costs beside one on loopback: the delay each way, and the
    // relay's own time.
    const double roundTrip = median(far.at("one request").times) - median(near.at("one request").times);
    Goals::note("one request on loopback", median(near.at("one request").times));
    Goals::note("a round trip through the relay, beyond one on loopback", roundTrip);

    Goals goals;
    std::printf("%-40s %8s %6s %10s %10s %8s\n", "step", "requests", "waits", "loopback", "relayed", "timed");
    for (const char* what :
         {"sign-on to the desk chosen", "a requester scanned", "an item scanned", "a booking saved",
          "a booking opened", "a booking changed and saved", "a requester picked in the search",
          "wizard: a requester scanned", "wizard: requester page left", "wizard: schedule page left",
          "wizard: an item scanned", "wizard: media page left", "wizard: room page left",
          "wizard: equipment page left", "wizard: finished and the booking shown"}) {
        const Step& direct = near.at(what);
        const Step& relayed = far.at(what);
        const double nearMs = median(direct.times);
        const double farMs = median(relayed.times);
        const double trips = (farMs - nearMs) / roundTrip;
        std::printf("%-40s %8d %6d %8.1f ms %8.1f ms %8.1f   %s\n", what, relayed.requests, relayed.waits,
                    nearMs, farMs, trips, qPrintable(relayed.codes.join(' ')));
        // Signing on has a goal of its own; the wizard's Finish both saves and opens the booking. The
        // goal is on the round trips counted: the timed figure only shows what they cost, and moves
        // with whatever else the computer does.
        const std::string_view step(what);
        const double most = step == "sign-on to the desk chosen"               ? 4
                            : step == "wizard: finished and the booking shown" ? 6
                                                                               : 3;
        goals.atMost(QStringLiteral("%1: round trips counted (timed %2)")
                         .arg(what)
                         .arg(trips, 0, 'f', 2)
                         .toUtf8()
                         .constData(),
                     relayed.waits, most, "");
    }
    window.reset();
    return goals.exitCode();
}
