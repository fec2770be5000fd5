#pragma once

#include <QString>

#include <optional>

struct IdNameBean;

/// A patron under one of the patron's barcodes, which decides the group.
struct PatronChoice {
    int id = 0;
    QString name;
    int groupId = 0;
    QString groupName;
};

inline const QString kBarcodeNotActiveText = QStringLiteral("Patron barcode not active!");

/// What a patron is wanted for. Only a requester needs a usable barcode.
enum class PatronRole { Requester, PickUp, Staff };

/// The outcome of a look-up. It is true when there is a patron.
struct PatronResult {
    enum Outcome {
        Found,
        NoPatron, ///< The barcode is unknown or not usable, or the search or the list was cancelled.
        Stopped,  ///< The server failed, or the list of barcodes was cancelled: change nothing.
    };

    explicit operator bool() const { return outcome == Found; }

    Outcome outcome = NoPatron;
    PatronChoice patron;
};

/// Finds who carries the barcode. It tells the operator of a failure or that nobody does, and lets the
/// operator choose among several.
PatronResult findPatronByBarcode(const QString& barcode, PatronRole role);

/// Opens the patron search.
std::optional<IdNameBean> pickPatron();

/// Finds the group of a patron by the patron's only barcode, or by the one that the operator chooses.
PatronResult choosePatronBarcode(const IdNameBean& patron);

/// pickPatron, then choosePatronBarcode.
PatronResult pickRequester();
