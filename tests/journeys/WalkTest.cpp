// A seeded walk of clicks and keys through both programs. docs/architecture.md says how to make a long one.

#include "Soundness.h"
#include "admin/shell/Main.h"
#include "server/frame/Routes.h"
#include "support/HelpWatch.h"
#include "support/media/ProgramTest.h"
#include "walk/FlakyTransport.h"
#include "walk/Walker.h"

#include <QRegularExpression>

namespace {

int setting(const char* name, int otherwise) {
    return qEnvironmentVariableIsEmpty(name) ? otherwise : qEnvironmentVariableIntValue(name);
}

const int kFirstSeed = setting("QUORVEL_WALK_SEED", 1);
const int kSeeds = setting("QUORVEL_WALK_SEEDS", 2);
const int kMoves = setting("QUORVEL_WALK_MOVES", 800);
const int kRequestsPerFailure = setting("QUORVEL_WALK_FAILING", 40);
const bool kTells = setting("QUORVEL_WALK_TELL", 0) != 0;

/// The workstation has no web address and no sound file, so a walk starts neither a browser nor a player.
class Walk : public ProgramTest, public testing::WithParamInterface<int> {
protected:
    Walk() {
        QHashSeed::setDeterministicGlobalSeed();
        leaveModalsAlone();
        gRequest.setTransport(transport);
    }

    /// Starts the program again whenever the walk has ended it.
    void walkThrough(const std::function<void()>& start, int moves) {
        while (moves > 0 && !HasFailure()) {
            endsProgram([&] { moves -= std::max(1, walker.walk(start, moves)); });
            kill();
            expectSound(library.db());
        }
    }

    void walkThroughMedia(int moves) {
        requireHelpTopicsIn("Media.chm");
        walkThrough([this] { launch({"/NOCHECK"}); }, moves);
    }

    void walkThroughTolvane(int moves) {
        requireHelpTopicsIn("Tolvane.chm");
        walkThrough([] { admin::Main({"/NOCHECK"}); }, moves);
    }

    void noteFailure(const QString& line) {
        serverLog << line;
        if (kTells)
            std::cerr << "SERVER " << qPrintable(line) << '\n';
    }

    void report() const {
        const auto& windows = walker.windowsSeen();
        std::cout << windows.size() << " windows:";
        for (const QString& window : windows)
            std::cout << ' ' << qPrintable(window);
        std::cout << '\n'
                  << transport->codesSent.size() << " of " << server::libraryRoutes().table().size()
                  << " codes:";
        for (const std::string& code : transport->codesSent)
            std::cout << ' ' << code;
        std::cout << '\n' << transport->failures << " requests were made to fail\n";
    }

    QStringList serverLog;
    server::EmbeddedTransport loggingServer{library.path(),
                                            [this](const QString& line) { noteFailure(line); }};
    std::shared_ptr<FlakyTransport> transport =
        std::make_shared<FlakyTransport>(loggingServer, GetParam(), kRequestsPerFailure);
    Walker walker{static_cast<unsigned>(GetParam()), kTells};
};

TEST_P(Walk, LeavesBothProgramsUsableAndTheLibrarySound) {
    walkThroughMedia(kMoves * 6 / 10);
    walkThroughTolvane(kMoves * 3 / 10);
    walkThroughMedia(kMoves / 10);
    report();

    // A window may ask for a record that another has deleted, but nothing that the server cannot run.
    EXPECT_THAT(
        serverLog.filter(QRegularExpression("no such (transaction|column|table)|syntax|constraint|std::")),
        testing::IsEmpty());
    // A walk that stays at the door proves nothing.
    EXPECT_GE(std::ssize(transport->codesSent), std::min(kMoves / 25, 40));
}

INSTANTIATE_TEST_SUITE_P(Seed, Walk, testing::Range(kFirstSeed, kFirstSeed + kSeeds),
                         testing::PrintToStringParamName());

} // namespace
