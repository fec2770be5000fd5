#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

/// Where this workstation finds the library server, and how it knows the server is the right one.
///
/// `QUORVEL_SERVER=HOST:PORT` and `QUORVEL_SERVER_CERTIFICATE=FILE` come before the settings "Server",
/// "ServerCertificate", "ServerFingerprint" and "ServerPlain" of section "Client" of "Quorvel". Where
/// none names a server, the program opens the library file of this computer.
struct ServerAddress {
    QString host;
    quint16 port = 0;
    /// A file of certificates to trust: the server's own, or that of whoever signed it.
    QString certificate;
    /// The SHA-256 of the server's certificate, to accept that one certificate only.
    QByteArray fingerprint;
    /// Speaks without TLS; it is honoured only towards this computer itself.
    bool plain = false;
    /// What is wrong with the setting, in words for the operator; empty when it can be used.
    QString problem;

    /// "library.example.org:7300", as the operator knows it.
    QString where() const;
    /// Whether the server runs on this computer, where plain connections may be allowed.
    bool isLoopback() const;
};

/// The server that the environment or the settings name; nothing for the library of this computer.
std::optional<ServerAddress> configuredServer();

/// Reads "HOST:PORT" or "[IPv6]:PORT" into `address`, or says in `address.problem` why it cannot.
void readHostAndPort(const QString& text, ServerAddress& address);

/// The 32 bytes of a SHA-256 fingerprint written in hexadecimal, with or without colons; empty for
/// anything else.
QByteArray readFingerprint(const QString& text);
