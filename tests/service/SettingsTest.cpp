#include "server/service/OpenFiles.h"
#include "server/service/ServiceSettings.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>

#include <gmock/gmock.h>

using namespace server;
using testing::HasSubstr;

namespace {

std::string refusal(const QStringList& arguments) {
    try {
        serviceSettings(arguments);
        return "accepted";
    } catch (const std::exception& error) {
        return error.what();
    }
}

} // namespace

TEST(ServiceSettings, TheShippedFileAndArgumentsAfterItMakeTheSettings) {
    const QString shipped = QDir(QStringLiteral(SOURCE_FOLDER)).filePath("data/service/server.ini");
    ServiceSettings settings = serviceSettings({"--settings", shipped});
    EXPECT_EQ(settings.where(settings.port), "0.0.0.0:7300");
    EXPECT_EQ(settings.certificateFile, "/etc/quorvel/server.pem");
    EXPECT_FALSE(settings.plain);
    EXPECT_EQ(settings.mostConnections, 500);

    // The unit that runs it under systemd lets it open the files that these settings need.
    QFile unit(QDir(QStringLiteral(SOURCE_FOLDER)).filePath("data/service/quorvel-library.service"));
    ASSERT_TRUE(unit.open(QIODevice::ReadOnly));
    const QRegularExpressionMatch limit =
        QRegularExpression(R"(^LimitNOFILE=(\d+)$)", QRegularExpression::MultilineOption)
            .match(unit.readAll());
    ASSERT_TRUE(limit.hasMatch());
    EXPECT_GE(limit.captured(1).toInt(), filesNeeded(settings));

    settings = serviceSettings({"--settings", shipped, "--listen", "[::1]:0", "--plain"});
    EXPECT_EQ(settings.where(7000), "[::1]:7000");
    EXPECT_TRUE(settings.plain);
}

TEST(ServiceSettings, WhatCannotServeSafelyIsRefusedInWords) {
    const std::pair<QStringList, const char*> cases[] = {
        {{"--listen", "192.0.2.7:7300", "--plain"}, "only on a loopback address"},
        {{"--listen", "0.0.0.0:7300"}, "needs a certificate and its key"},
        {{"--listen", "library.example:7300", "--plain"}, "is not an address and port"},
        {{"--listen", "127.0.0.1:70000", "--plain"}, "is not an address and port"},
        {{"--listen"}, "needs a value"},
        {{"--port", "7300"}, "is not one of its arguments"},
        {{"--settings", "/nonexistent/server.ini"}, "there is no settings file"},
    };
    for (const auto& [arguments, reason] : cases)
        EXPECT_THAT(refusal(arguments), HasSubstr(reason)) << arguments.join(u' ').toStdString();
    EXPECT_EQ(refusal({"--listen", "localhost:0", "--plain"}), "accepted");
}
