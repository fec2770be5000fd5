#include "support/TestRun.h"

#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/Paths.h"
#include "platform/WaitGate.h"
#include "protocol/ServerTime.h"
#include "support/Modals.h"
#include "support/library/TestLibrary.h"

#include <QApplication>
#include <QTemporaryDir>

namespace {

std::optional<QTemporaryDir> s_folder;

std::vector<std::function<void()>>& workBeforeEachTest() {
    static std::vector<std::function<void()>> work;
    return work;
}

class Isolation : public testing::EmptyTestEventListener {
    void OnTestStart(const testing::TestInfo&) override {
        s_folder.emplace();
        for (const auto& [variable, name] : {std::pair{"XDG_CONFIG_HOME", "config"},
                                             {"XDG_DATA_HOME", "data"},
                                             {"XDG_STATE_HOME", "state"},
                                             {"QUORVEL_LIBRARY", "library.db"},
                                             {"QUORVEL_PRINT_DIR", "printed"}})
            qputenv(variable, testPath(name).toLocal8Bit());
        // Documents are on Letter paper, whatever the developer's region is.
        qunsetenv("LC_ALL");
        qputenv("LC_PAPER", "C");
        setProgramFolder({});
        setLibraryNow(testStartTime());
        keepProcessAtProgramEnd();
        watchModals();
        for (const auto& work : workBeforeEachTest())
            work();
    }

    void OnTestEnd(const testing::TestInfo&) override {
        verifyModals();
        if (programHasEnded())
            ADD_FAILURE() << "The program ended outside endsProgram()";
        const HandlerSilence silence;
        Form::deleteCreated();
        for (QWidget* window : QApplication::topLevelWidgets())
            window->hide();
        endWait();
        QApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        s_folder.reset();
    }
};

} // namespace

QDateTime testStartTime() {
    return testNow();
}

QString testPath(const QString& name) {
    return name.isEmpty() ? s_folder->path() : s_folder->filePath(name);
}

bool beforeEachTest(std::function<void()> work) {
    workBeforeEachTest().push_back(std::move(work));
    return true;
}

bool endsProgram(const std::function<void()>& action) {
    try {
        action();
    } catch (const ProgramEnded&) {
        // It is also on record, as it is when a handler ends the program.
    }
    const bool ended = programHasEnded();
    keepProcessAtProgramEnd();
    return ended;
}

void isolateEachTest() {
    testing::UnitTest::GetInstance()->listeners().Append(new Isolation);
}
