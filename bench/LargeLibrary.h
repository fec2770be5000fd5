#pragma once

#include "server/store/Store.h"

#include <QTemporaryDir>

/// A private copy of a university's library, for one benchmark: the sample, with its operators and
/// desks, and on top of it the records counted below. While it lives QUORVEL_LIBRARY names it and the
/// clock stands at Wednesday 12 March 2025, 10:00.
///
/// Today has 1,000 bookings, of which the first hundred are charged, and every other day 500, all of
/// the desk MEDIA. The file is generated at first need and kept in the user's cache folder.
class LargeLibrary {
public:
    /// A run of generated records with consecutive ids.
    struct Ids {
        int at(qint64 index) const { return first + static_cast<int>(index % count); }

        int first;
        int count;
    };

    /// The barcode of a patron, an item or a piece is its id plus `kBarcodeBase`.
    static constexpr int kBarcodeBase = 7'000'000;
    static constexpr Ids kPatrons{1'000, 100'000};
    static constexpr Ids kTitles{10'000, 100'000}; ///< Each with a holdings record of the same id.
    static constexpr Ids kItems{200'000, 200'000};
    static constexpr Ids kBuildings{100, 10};
    static constexpr Ids kRooms{100, 500};
    static constexpr Ids kEquipmentTypes{100, 50};
    static constexpr Ids kPieces{1'000, 5'000};
    /// The pieces that can be booked by themselves; the rest are in kits or rooms.
    static constexpr Ids kLoosePieces{kPieces.first, 4'800};
    static constexpr Ids kKits{10'000, 50};
    /// Today's and those to come, by their start.
    static constexpr Ids kActiveBookings{1'000'000, 20'000};
    static constexpr int kPastBookings = 480'000;

    explicit LargeLibrary(int pastBookings = kPastBookings);

    QString path() const { return m_folder.filePath("library.db"); }
    server::Store& db() { return *m_db; }

private:
    QTemporaryDir m_folder;
    std::unique_ptr<server::Store> m_db;
};
