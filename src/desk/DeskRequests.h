#pragma once

#include "clientlib/ServerRequest.h"

/// The name under which the failures of the main window's views are shown.
inline const QString kMainWindowName = QStringLiteral("frmMain");

/// A refusal that the desk puts into its own words.
struct ExpectedRefusal {
    Status status;
    const char* text;
};

/// Sends in the wait state and leaves it. Every refusal is shown, and gives false. A write whose answer
/// was lost shows its booking as it stands once the server says that it was done.
bool sendOrReport(std::string_view code, const Message& fields, const QString& caller = kMainWindowName,
                  std::initializer_list<ExpectedRefusal> expected = {});

/// Shows the refusal's own text where it is an expected one, else the common error.
void reportRefusal(Status status, std::string_view code, const QString& caller,
                   std::initializer_list<ExpectedRefusal> expected);

/// The answer to a booking that another desk has ended since this one listed it.
inline constexpr ExpectedRefusal kBookingEnded{Status::BookingChanged,
                                               "This booking has already been completed or canceled."};

/// The server's date-time text as the operator reads it; empty stays empty.
QString dateTimeText(const QString& serverText);
