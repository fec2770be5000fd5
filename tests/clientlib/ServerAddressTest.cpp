#include "clientlib/remote/ServerAddress.h"

#include "clientlib/SessionContext.h"
#include "platform/Settings.h"
#include "support/Testing.h"

namespace {

TEST(ServerAddress, IsReadAsTheOperatorWritesIt) {
    struct Case {
        QString text;
        QString host; // empty where the text is refused
        quint16 port;
    };
    for (const Case& c : {
             Case{"library.example.org:7300", "library.example.org", 7300},
             Case{" 10.0.0.5:443 ", "10.0.0.5", 443},
             Case{"[::1]:7300", "::1", 7300},
             Case{"[2001:db8::5]:1", "2001:db8::5", 1},
             Case{"library.example.org", "", 0},
             Case{"::1:7300", "", 0},
             Case{"library:0", "", 0},
             Case{"library:65536", "", 0},
             Case{"library:73a", "", 0},
             Case{":7300", "", 0},
         }) {
        ServerAddress address;
        readHostAndPort(c.text, address);
        EXPECT_EQ(address.host, c.host) << c.text.toStdString();
        EXPECT_EQ(address.port, c.port) << c.text.toStdString();
        EXPECT_EQ(address.problem.isEmpty(), !c.host.isEmpty()) << c.text.toStdString();
    }
    EXPECT_EQ((ServerAddress{.host = "::1", .port = 7300}).where(), "[::1]:7300");
}

TEST(ServerAddress, AFingerprintIsThirtyTwoBytesInHexadecimal) {
    const QString hex = QString("ab").repeated(32);
    const QByteArray bytes(32, '\xab');
    EXPECT_EQ(readFingerprint(hex), bytes);
    EXPECT_EQ(readFingerprint(QString("AB:").repeated(31) + "AB"), bytes);
    EXPECT_EQ(readFingerprint("sha256 Fingerprint=" + hex.toUpper()), bytes);
    EXPECT_EQ(readFingerprint(hex.left(62)), QByteArray());
    EXPECT_EQ(readFingerprint(hex + "ab"), QByteArray());
    EXPECT_EQ(readFingerprint(hex.left(62) + "zz"), QByteArray());
}

TEST(ServerAddress, TheEnvironmentComesBeforeTheSettingsAndNeitherMeansThisComputer) {
    EXPECT_FALSE(configuredServer());

    Settings settings = SessionContext::settings();
    settings.setText("Server", "library.example.org:7300");
    settings.setText("ServerCertificate", "/etc/quorvel/server.pem");
    settings.setText("ServerFingerprint", QString("01").repeated(32));
    std::optional<ServerAddress> address = configuredServer();
    ASSERT_TRUE(address);
    EXPECT_EQ(address->where(), "library.example.org:7300");
    EXPECT_EQ(address->certificate, "/etc/quorvel/server.pem");
    EXPECT_EQ(address->fingerprint, QByteArray(32, '\x01'));
    EXPECT_FALSE(address->plain);

    qputenv("QUORVEL_SERVER", "127.0.0.1:9");
    qputenv("QUORVEL_SERVER_CERTIFICATE", "trial.pem");
    settings.setFlag("ServerPlain", true);
    address = configuredServer();
    qunsetenv("QUORVEL_SERVER");
    qunsetenv("QUORVEL_SERVER_CERTIFICATE");
    ASSERT_TRUE(address);
    EXPECT_EQ(address->where(), "127.0.0.1:9");
    EXPECT_EQ(address->certificate, "trial.pem");
    EXPECT_TRUE(address->plain && address->isLoopback());

    settings.setText("ServerFingerprint", "3F:A0");
    EXPECT_EQ(configuredServer()->problem,
              "The server's fingerprint is set as \"3F:A0\", which is not the 64 "
              "hexadecimal digits of a SHA-256 fingerprint.");
}

} // namespace
