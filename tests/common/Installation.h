#pragma once

#include "common/frmVersionInfo.h"
#include "platform/Paths.h"
#include "support/Files.h"
#include "support/Testing.h"

#include <QDir>
#include <QTest>

/// A copy of the programs' "system" folder as the build made it, under a name with a blank, for a
/// test to damage.
struct Installation : testing::Test {
    Installation() {
        const QDir built(programPath("system"));
        setProgramFolder(testPath("Media Desk"));
        QDir().mkpath(component());
        for (const QString& name : built.entryList(QDir::Files))
            QFile::copy(built.filePath(name), component(name));
        frmVersionInfo::pause = {};
    }
    ~Installation() override { setProgramFolder({}); }

    static QString component(const QString& name = {}) { return testPath("Media Desk/system/" + name); }

    static void expectVersionWindow(const std::function<void(frmVersionInfo&)>& operate) {
        expectDialog<frmVersionInfo>([operate](frmVersionInfo& window) {
            EXPECT_TRUE(QTest::qWaitFor([&] { return window.lstV_I_Resource.isVisible(); }));
            operate(window);
        });
    }
};
