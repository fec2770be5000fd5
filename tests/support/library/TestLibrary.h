#pragma once

#include "protocol/BookingCodes.h"
#include "server/EmbeddedTransport.h"
#include "server/sample/BookingPlan.h"

#include <QTemporaryDir>

/// Where the tests' clock stands: Wednesday 12 March 2025, 10:00.
inline QDateTime testNow() {
    return wallClock(QDate(2025, 3, 12), QTime(10, 0));
}

/// A time of day, `days` after the tests' today.
inline QDateTime testTime(int days, int hour, int minute = 0) {
    return wallClock(testNow().date().addDays(days), QTime(hour, minute));
}

/// The password of every operator of the sample library.
inline const QString kSamplePassword = QStringLiteral("sample");

/// A connection to a library, as a program has it.
class TestConnection {
public:
    explicit TestConnection(const QString& path);

    Reply send(std::string_view code, const Message& request = {});
    /// Sends what must succeed, and throws with the status and the server's reason when it does not.
    Reply ok(std::string_view code, const Message& request = {});

    /// What the server has logged on this connection.
    const QStringList& log() const { return *m_log; }

private:
    std::shared_ptr<QStringList> m_log = std::make_shared<QStringList>();
    std::unique_ptr<server::EmbeddedTransport> m_transport;
};

/// A private copy of the sample library, for one test. While it lives the clock stands at `testNow()`
/// and QUORVEL_LIBRARY names it. Its look-ups throw when the sample has no such record.
class TestLibrary {
public:
    TestLibrary();
    ~TestLibrary();

    QString path() const { return m_folder.filePath("library.db"); }
    /// The file itself, to arrange and to check what no transaction shows.
    server::Store& db();

    /// A connection on which nobody has signed on.
    TestConnection connect() const { return TestConnection(path()); }
    /// A connection signed on at a desk; with an empty desk, as Tolvane is, at none.
    TestConnection signOn(const QString& operatorCode = "admin", const QString& desk = "MEDIA");

    /// The first record of a table with this value in a column.
    int id(const char* table, const server::Value& value, const char* column = "name");

    int location(const QString& code) { return id("location", code, "code"); }
    int patron(const QString& lastName) { return id("patron", lastName, "last_name"); }
    int patronGroup(const QString& code) { return id("patron_group", code, "code"); }
    int bib(const QString& title) { return id("bib", title, "title"); }
    int item(const QString& barcode) { return id("item", barcode, "barcode"); }
    int mediaType(const QString& code) { return id("media_type", code, "code"); }
    int room(const QString& number) { return id("room", number, "number"); }
    int roomType(const QString& name) { return id("room_type", name); }
    /// A piece or a group.
    int equipment(const QString& number) { return id("equipment", number, "number"); }
    int equipmentType(const QString& name) { return id("equipment_type", name); }

    /// Saves a booking as `admin` and answers its id. Unless told otherwise it is Abbott's pick-up for
    /// the next two hours: `library.booking({.items = {"31001"}, .equipmentTypes = {"PROJ"}})`.
    int booking(const server::BookingPlan& plan);
    /// Also charges it: now, or at its start if that is past. With a past end it is overdue.
    int chargedBooking(const server::BookingPlan& plan);
    /// The "NEWBK" request of a booking. The validations take it too.
    Message bookingRequest(const server::BookingPlan& plan) { return server::toRequest(db(), plan); }
    BookingStatus status(int bookingId);
    QString confirmationNumber(int bookingId);
    /// Takes the sample's own bookings away, for a test that counts.
    void clearBookings();
    /// Adds 500 titles long enough that one search for them all answers some four megabytes.
    void addLongTitles();

private:
    QTemporaryDir m_folder;
    QByteArray m_previousLibrary = qgetenv("QUORVEL_LIBRARY");
    std::unique_ptr<server::Store> m_db;
};
