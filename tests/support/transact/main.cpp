// transact: sends the requests of its input to the library, so that tests can use real processes.
//
// A request is one line: the code, then TAG=value fields, separated by tabs. Passwords are given as
// typed. Each is answered at once by one line: the status, then the reply's single fields and the
// fields of its rows in the same form. In a value a tab, a line break and a backslash are \t, \n
// (or \r) and \\.
//
// It connects as the programs do: to the server that QUORVEL_SERVER or the workstation's settings
// name, else to the library of this computer. When it cannot connect it says why and fails. It waits
// for each answer of a server as a desk does, without end, until SIGTERM or SIGINT stops it: the
// request that waits is then answered as one whose wait was stopped, and it ends. A request that had
// no answer is settled before the next one is sent, and what became of it goes to the standard error:
// "settled CODE: " and its answer line.

#include "connection/WorkstationTransport.h"
#include "protocol/Password.h"

#include <QCoreApplication>

#include <csignal>
#include <iostream>

namespace {

using namespace std::chrono_literals;

/// The signal that stopped it, or 0.
volatile std::sig_atomic_t gStoppedBy = 0;

void stop(int signal) {
    gStoppedBy = signal;
}

/// Lets SIGTERM and SIGINT stop a wait, and a read of the input, instead of ending the process at once.
void stopOnSignals() {
    struct sigaction action = {};
    action.sa_handler = stop;
    sigemptyset(&action.sa_mask);
    for (const int signal : {SIGTERM, SIGINT})
        sigaction(signal, &action, nullptr);
}

/// As a clerk who never gives up, until the process is told to stop.
bool waitUntilStopped(const QString&, const RemoteTransport::Arrived& arrived) {
    while (!gStoppedBy)
        if (arrived(100ms))
            return true;
    return false;
}

const QString kSpecial = QStringLiteral("\t\n\r\\");
const QString kEscapes = QStringLiteral("tnr\\");

QString unescaped(QStringView text) {
    QString plain;
    for (qsizetype at = 0; at < text.size(); ++at) {
        const qsizetype escape =
            text[at] == u'\\' && at + 1 < text.size() ? kEscapes.indexOf(text[at + 1]) : -1;
        plain += escape < 0 ? text[at] : kSpecial[escape];
        at += escape < 0 ? 0 : 1;
    }
    return plain;
}

QString escaped(const QString& plain) {
    QString text;
    for (const QChar c : plain) {
        if (const qsizetype special = kSpecial.indexOf(c); special >= 0)
            text.append(u'\\').append(kEscapes[special]);
        else
            text += c;
    }
    return text;
}

/// The operator's password as the last sign-on or change of it left it, with which a server that has
/// restarted is signed on to again.
QString gPassword;

/// The value of a field as it was typed.
QString typed(const QStringList& fields, const QString& tag) {
    for (const QString& field : fields)
        if (field.section(u'=', 0, 0) == tag)
            return unescaped(field.section(u'=', 1));
    return {};
}

Message toRequest(const QStringList& fields) {
    Message request;
    for (const QString& field : fields) {
        const QString tag = field.section(u'=', 0, 0);
        const QString value = unescaped(field.section(u'=', 1));
        request.add(tag.toStdString(), tag == "PW" || tag == "NPW" ? encodePassword(value) : value);
    }
    return request;
}

void write(const Message& message, std::ostream& out) {
    for (const Field& field : message.fields())
        out << '\t' << field.tag << '=' << escaped(field.value).toStdString();
}

void write(const Reply& reply, std::ostream& out = std::cout) {
    out << toNumber(reply.status);
    write(reply.fields, out);
    for (const Reply::Group& group : reply.groups())
        for (const Message& row : group.rows)
            write(row, out);
    out << std::endl;
}

} // namespace

int main(int argc, char* argv[]) {
    const QCoreApplication application(argc, argv);
    const std::shared_ptr<Transport> transport = workstationTransport(
        {},
        [](const QString&, const RemoteTransport::SignOn& signOn) {
            return signOn(encodePassword(gPassword)).ok();
        },
        waitUntilStopped);
    if (const auto problem = transport->open()) {
        std::cerr << problem->toStdString() << '\n';
        return EXIT_FAILURE;
    }
    stopOnSignals();
    for (std::string line; !gStoppedBy && std::getline(std::cin, line);) {
        const QStringList parts = QString::fromStdString(line).split(u'\t');
        const QStringList fields = parts.mid(1);
        const Reply reply = transport->send(parts.first().toStdString(), toRequest(fields));
        // A request that had no answer is settled before the next; the line of each goes to stderr.
        for (const Settlement& settlement : transport->takeSettlements()) {
            std::cerr << "settled " << settlement.code << ": ";
            write(settlement.reply, std::cerr);
        }
        if (reply.ok() && (parts.first() == "LOGIN" || parts.first() == "CHGPW"))
            gPassword = typed(fields, parts.first() == "LOGIN" ? "PW" : "NPW");
        write(reply);
    }
    return gStoppedBy ? 128 + gStoppedBy : EXIT_SUCCESS;
}
