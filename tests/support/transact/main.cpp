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
// request that waits is then answered as one whose wait was stopped, and it ends. With
// QUORVEL_TRANSACT_PATIENCE_MS it stops waiting after so many milliseconds, as a clerk who gives up.
// A write left without an answer is settled before the next write, and at the end of the input; the
// standard error says so: "unanswered CODE" and its fields, then "settled OUTCOME CODE" (done, not
// done or cannot tell) with its fields, ": " and its answer line. When a server that restarted has lost
// the session, it signs on again with the operator's last password between two requests, and sends
// anew a request that was refused unsent for that; one that went out before the loss is settled.

#include "connection/WorkstationTransport.h"
#include "protocol/Password.h"

#include <QCoreApplication>

#include <csignal>
#include <iostream>
#include <thread>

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

/// How long a clerk waits for an answer; without end unless it is set.
std::optional<std::chrono::milliseconds> patience() {
    bool given = false;
    const int milliseconds = qEnvironmentVariableIntValue("QUORVEL_TRANSACT_PATIENCE_MS", &given);
    return given ? std::optional(std::chrono::milliseconds(milliseconds)) : std::nullopt;
}

/// As a clerk who never gives up, or gives up after the patience, until the process is told to stop.
bool waitUntilStopped(const QString&, const RemoteTransport::Arrived& arrived) {
    static const std::optional<std::chrono::milliseconds> givesUpAfter = patience();
    const auto started = std::chrono::steady_clock::now();
    while (!gStoppedBy && (!givesUpAfter || std::chrono::steady_clock::now() - started < *givesUpAfter))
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

/// How often a request refused unsent for a lost session is sent anew: the server may restart again
/// each time.
constexpr int kSendsAtOnce = 10;

/// What became of the writes without an answer, once the server has said.
void tellSettlements(Transport& transport) {
    for (const Settlement& settlement : transport.takeSettlements()) {
        std::cerr << "settled "
                  << (settlement.outcome == Settlement::Outcome::Done      ? "done"
                      : settlement.outcome == Settlement::Outcome::NotDone ? "not done"
                                                                           : "cannot tell")
                  << ' ' << settlement.code;
        write(settlement.fields, std::cerr);
        std::cerr << ": ";
        write(settlement.reply, std::cerr);
    }
}

} // namespace

int main(int argc, char* argv[]) {
    const QCoreApplication application(argc, argv);
    const std::shared_ptr<Transport> transport = workstationTransport(
        {},
        // As often as it takes: the server may restart again while the desk signs on to it again.
        [](const QString&, const RemoteTransport::SignOn& signOn) {
            while (!gStoppedBy) {
                const Reply reply = signOn(encodePassword(gPassword));
                if (reply.ok() || reply.status == Status::NothingFound)
                    return reply.ok();
                std::this_thread::sleep_for(250ms);
            }
            return false;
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
        const Message request = toRequest(fields);
        Reply reply = transport->send(parts.first().toStdString(), request);
        // Refused unsent because the server lost the session: it changed nothing, so it goes anew.
        for (int send = 1; send < kSendsAtOnce && !gStoppedBy && !transport->wasSent() &&
                           transport->isSessionLost() && transport->signOnAgain();
             ++send)
            reply = transport->send(parts.first().toStdString(), request);
        if (transport->lastUnanswered() != 0) {
            std::cerr << "unanswered " << parts.first().toStdString();
            write(request, std::cerr);
            std::cerr << std::endl;
        }
        tellSettlements(*transport);
        if (reply.ok() && (parts.first() == "LOGIN" || parts.first() == "CHGPW"))
            gPassword = typed(fields, parts.first() == "LOGIN" ? "PW" : "NPW");
        write(reply);
    }
    // What still has no answer is settled before the end, for as long as a clerk would wait.
    for (const auto until = std::chrono::steady_clock::now() + 20s;
         !gStoppedBy && transport->hasUnanswered() && std::chrono::steady_clock::now() < until;) {
        // A server that lost the session is signed on to again first, and asked at once.
        if (!transport->settle() && !(transport->isSessionLost() && transport->signOnAgain()))
            std::this_thread::sleep_for(100ms);
        tellSettlements(*transport);
    }
    return gStoppedBy ? 128 + gStoppedBy : EXIT_SUCCESS;
}
