#include "support/library/TestLibrary.h"

#include "protocol/InventoryCodes.h"
#include "protocol/Password.h"

#include <QFile>
#include <QScopeGuard>

using server::fail;

TestConnection::TestConnection(const QString& path)
    : m_transport(std::make_unique<server::EmbeddedTransport>(
          path, [log = m_log](const QString& line) { log->append(line); })) {
    if (const auto problem = m_transport->open())
        fail(*problem);
}

Reply TestConnection::send(std::string_view code, const Message& request) {
    return m_transport->send(code, request);
}

Reply TestConnection::ok(std::string_view code, const Message& request) {
    const qsizetype logged = log().size();
    Reply reply = send(code, request);
    if (!isSuccess(reply.status))
        fail(QStringLiteral("%1 answered %2 %3%4")
                 .arg(QString::fromUtf8(code), QString::number(toNumber(reply.status)),
                      reply.fields.text("CANTREAD"), log().mid(logged).join(u' ')));
    return reply;
}

TestLibrary::TestLibrary() {
    if (!m_folder.isValid() || !QFile::copy(TEST_LIBRARY_FILE, path()))
        fail("cannot copy " TEST_LIBRARY_FILE);
    qputenv("QUORVEL_LIBRARY", QFile::encodeName(path()));
    setLibraryNow(testNow());
}

TestLibrary::~TestLibrary() {
    qputenv("QUORVEL_LIBRARY", m_previousLibrary);
}

server::Store& TestLibrary::db() {
    if (!m_db)
        m_db = server::openLibrary(path());
    return *m_db;
}

TestConnection TestLibrary::signOn(const QString& operatorCode, const QString& desk) {
    TestConnection connection = connect();
    connection.ok("LOGIN", {{"OI", operatorCode}, {"PW", encodePassword(kSamplePassword)}});
    if (!desk.isEmpty())
        connection.ok("SLL", {{"LOC", location(desk)}});
    return connection;
}

int TestLibrary::id(const char* table, const server::Value& value, const char* column) {
    const auto id = db().maybe<int>(
        std::string("SELECT id FROM ") + table + " WHERE " + column + " = ? ORDER BY id", value);
    if (!id)
        fail(QStringLiteral("the sample has no %1 with the %2 %3")
                 .arg(table, column, db().one<QString>("SELECT ?", value)));
    return *id;
}

int TestLibrary::booking(const server::BookingPlan& plan) {
    return signOn("admin", plan.desk)
        .ok("NEWBK", bookingRequest(plan))
        .rows("BOOKID")
        .first()
        .number("BOOKID");
}

int TestLibrary::chargedBooking(const server::BookingPlan& plan) {
    const QDateTime now = libraryNow();
    const auto restoreClock = qScopeGuard([&] { setLibraryNow(now); });
    setLibraryNow(std::min(now, plan.start));
    const int id = booking(plan);
    signOn("admin", plan.desk).ok("CBK", {{"BOOKID", id}});
    return id;
}

BookingStatus TestLibrary::status(int bookingId) {
    return db().one<BookingStatus>("SELECT shown_status FROM booking_listing WHERE id = ?", bookingId);
}

QString TestLibrary::confirmationNumber(int bookingId) {
    return db().one<QString>("SELECT confirmation_number FROM booking WHERE id = ?", bookingId);
}

void TestLibrary::addLongTitles() {
    db().write([&] {
        db().run("WITH RECURSIVE n(i) AS (SELECT 1 UNION ALL SELECT i + 1 FROM n WHERE i < 500)"
                 " INSERT INTO bib (title) SELECT 'Long ' || i || replace(hex(zeroblob(4000)), '0', 'x')"
                 " FROM n");
    });
}

void TestLibrary::clearBookings() {
    db().run("DELETE FROM booking");
    db().run("UPDATE equipment SET current_room_id = NULL");
    db().run("UPDATE equipment_status SET status_type_id = ? WHERE status_type_id = ?",
             EquipmentStatus::NotCharged, EquipmentStatus::Charged);
}
