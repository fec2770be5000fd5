-- What other modules of the library system own, and "quorvel-library import" brings in: locations,
-- operators, patrons, the catalogue, calendars and the code tables.
--
-- In every file of the schema flags are 0 or 1, money is in hundredths of the currency's unit, dates
-- are 'YYYY-MM-DD' and times 'YYYY-MM-DD hh:mm:ss'. FOLD is the server's caseless collation.

-- Locations and operators --------------------------------------------------------------------------

CREATE TABLE location (
    id                        INTEGER PRIMARY KEY AUTOINCREMENT,
    code                      TEXT NOT NULL COLLATE FOLD UNIQUE CHECK (code <> ''),
    name                      TEXT NOT NULL COLLATE FOLD CHECK (name <> ''),
    owning_library            TEXT NOT NULL DEFAULT '',
    is_print_location         INTEGER NOT NULL DEFAULT 0 CHECK (is_print_location IN (0, 1)),
    is_default_print_location INTEGER NOT NULL DEFAULT 0 CHECK (is_default_print_location IN (0, 1))
);

CREATE TABLE operator (
    id                   INTEGER PRIMARY KEY AUTOINCREMENT,
    code                 TEXT NOT NULL COLLATE FOLD UNIQUE CHECK (length(code) BETWEEN 1 AND 10), -- "OI"
    name                 TEXT NOT NULL COLLATE FOLD CHECK (name <> ''),
    password_hash        TEXT NOT NULL CHECK (password_hash <> ''), -- Argon2id
    administers_security INTEGER NOT NULL DEFAULT 0 CHECK (administers_security IN (0, 1)), -- "Sec"
    administers_policies INTEGER NOT NULL DEFAULT 0 CHECK (administers_policies IN (0, 1))  -- "MSPG"
);

-- Patrons ------------------------------------------------------------------------------------------

CREATE TABLE patron_group (
    id   INTEGER PRIMARY KEY AUTOINCREMENT,
    code TEXT NOT NULL COLLATE FOLD UNIQUE CHECK (code <> ''),
    name TEXT NOT NULL COLLATE FOLD CHECK (name <> '')
);

CREATE TABLE patron (
    id                  INTEGER PRIMARY KEY AUTOINCREMENT,
    institution_id      TEXT NOT NULL COLLATE FOLD UNIQUE CHECK (institution_id <> ''),
    last_name           TEXT NOT NULL COLLATE FOLD CHECK (last_name <> ''),
    first_name          TEXT NOT NULL COLLATE FOLD DEFAULT '',
    middle_name         TEXT NOT NULL COLLATE FOLD DEFAULT '',
    expires_on          TEXT NOT NULL, -- the last day on which the patron may book
    address_1           TEXT NOT NULL DEFAULT '',
    address_2           TEXT NOT NULL DEFAULT '',
    address_3           TEXT NOT NULL DEFAULT '',
    address_4           TEXT NOT NULL DEFAULT '',
    address_5           TEXT NOT NULL DEFAULT '',
    city                TEXT NOT NULL DEFAULT '',
    state               TEXT NOT NULL DEFAULT '',
    postal_code         TEXT NOT NULL DEFAULT '',
    phone               TEXT NOT NULL DEFAULT '',
    hold_mail           INTEGER NOT NULL DEFAULT 0 CHECK (hold_mail IN (0, 1)),
    -- The booking counters. They are this module's own: an import leaves them alone.
    historical_bookings INTEGER NOT NULL DEFAULT 0 CHECK (historical_bookings >= 0),
    late_returns        INTEGER NOT NULL DEFAULT 0 CHECK (late_returns >= 0),
    cancelled_bookings  INTEGER NOT NULL DEFAULT 0 CHECK (cancelled_bookings >= 0),
    unclaimed_bookings  INTEGER NOT NULL DEFAULT 0 CHECK (unclaimed_bookings >= 0),
    counters_reset_at   TEXT,
    counters_reset_by   TEXT
);
CREATE INDEX patron_by_name ON patron (last_name, first_name, middle_name);

CREATE TABLE barcode_status (
    id   INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL COLLATE FOLD UNIQUE
);
INSERT INTO barcode_status (id, name)
VALUES (1, 'Active'), (2, 'Inactive'), (3, 'Lost'), (4, 'Stolen'), (5, 'Expired');

-- A patron belongs to a group through a barcode. Several patrons may carry the same one.
CREATE TABLE patron_barcode (
    id              INTEGER PRIMARY KEY AUTOINCREMENT,
    patron_id       INTEGER NOT NULL REFERENCES patron ON DELETE CASCADE,
    barcode         TEXT NOT NULL COLLATE FOLD CHECK (barcode <> ''),
    patron_group_id INTEGER NOT NULL REFERENCES patron_group,
    status_id       INTEGER NOT NULL DEFAULT 1 REFERENCES barcode_status,
    UNIQUE (patron_id, barcode)
);
CREATE INDEX patron_barcode_by_barcode ON patron_barcode (barcode);

-- What a patron still owes is the sum of these.
CREATE TABLE patron_fee (
    id          INTEGER PRIMARY KEY AUTOINCREMENT,
    patron_id   INTEGER NOT NULL REFERENCES patron ON DELETE CASCADE,
    description TEXT NOT NULL DEFAULT '',
    balance     INTEGER NOT NULL
);
CREATE INDEX patron_fee_by_patron ON patron_fee (patron_id);

CREATE TABLE patron_note_type (
    id       INTEGER PRIMARY KEY AUTOINCREMENT,
    name     TEXT NOT NULL COLLATE FOLD UNIQUE CHECK (name <> ''),
    is_popup INTEGER NOT NULL DEFAULT 0 CHECK (is_popup IN (0, 1)) -- shown whenever the patron is served
);
INSERT INTO patron_note_type (id, name, is_popup) VALUES (1, 'General', 0), (2, 'Pop-up', 1);

CREATE TABLE patron_note (
    id           INTEGER PRIMARY KEY AUTOINCREMENT,
    patron_id    INTEGER NOT NULL REFERENCES patron ON DELETE CASCADE,
    note_type_id INTEGER NOT NULL REFERENCES patron_note_type,
    text         TEXT NOT NULL,
    updated_at   TEXT NOT NULL,
    updated_by   TEXT NOT NULL DEFAULT ''
);
CREATE INDEX patron_note_by_patron ON patron_note (patron_id);

-- A patron with the texts that replies carry.
CREATE VIEW patron_listing AS
SELECT p.*,
       p.last_name || IIF(p.first_name = '', '', ', ' || p.first_name)
                   || IIF(p.middle_name = '', '', ' ' || p.middle_name) AS full_name,
       (SELECT ifnull(sum(f.balance), 0) FROM patron_fee f WHERE f.patron_id = p.id) AS balance,
       (SELECT group_concat(n.text, char(10))
          FROM patron_note n JOIN patron_note_type t ON t.id = n.note_type_id
         WHERE n.patron_id = p.id AND t.is_popup) AS popup_note
  FROM patron p;

-- The catalogue ------------------------------------------------------------------------------------
-- Bibliographic, holdings and item records keep the ids that the catalogue gave them.

CREATE TABLE bib (
    id            INTEGER PRIMARY KEY AUTOINCREMENT CHECK (id > 0),
    title         TEXT NOT NULL COLLATE FOLD CHECK (title <> ''),
    author        TEXT NOT NULL COLLATE FOLD DEFAULT '',
    publisher     TEXT NOT NULL DEFAULT '',
    year          TEXT NOT NULL DEFAULT '',
    is_suppressed INTEGER NOT NULL DEFAULT 0 CHECK (is_suppressed IN (0, 1)) -- from the public catalogue
);
CREATE INDEX bib_by_title ON bib (title);

CREATE TABLE holding (
    id            INTEGER PRIMARY KEY AUTOINCREMENT CHECK (id > 0),
    location_id   INTEGER NOT NULL REFERENCES location,
    call_number   TEXT NOT NULL COLLATE FOLD DEFAULT '',
    is_suppressed INTEGER NOT NULL DEFAULT 0 CHECK (is_suppressed IN (0, 1)),
    -- CallNumberType. A call number of no stated scheme is found under every one.
    call_number_type INTEGER CHECK (call_number_type IN (0, 1, 2, 3, 8, 999))
);
CREATE INDEX holding_by_call_number ON holding (call_number);

-- A holdings record belongs to several titles when they share a disc or a reel.
CREATE TABLE bib_holding (
    bib_id     INTEGER NOT NULL REFERENCES bib,
    holding_id INTEGER NOT NULL REFERENCES holding,
    PRIMARY KEY (bib_id, holding_id)
) WITHOUT ROWID;
CREATE INDEX bib_holding_by_holding ON bib_holding (holding_id);

CREATE TABLE item_type (
    id   INTEGER PRIMARY KEY AUTOINCREMENT,
    code TEXT NOT NULL COLLATE FOLD UNIQUE CHECK (code <> ''),
    name TEXT NOT NULL COLLATE FOLD CHECK (name <> '')
);

-- One copy. Several may carry the same barcode, and one may have none.
CREATE TABLE item (
    id            INTEGER PRIMARY KEY AUTOINCREMENT CHECK (id > 0),
    holding_id    INTEGER NOT NULL REFERENCES holding,
    location_id   INTEGER NOT NULL REFERENCES location,
    item_type_id  INTEGER NOT NULL REFERENCES item_type,
    media_type_id INTEGER REFERENCES media_type, -- NULL: the operator chooses one when booking
    barcode       TEXT NOT NULL COLLATE FOLD DEFAULT '',
    copy_number   INTEGER NOT NULL DEFAULT 1 CHECK (copy_number >= 0),
    enumeration   TEXT NOT NULL DEFAULT '',
    chronology    TEXT NOT NULL DEFAULT '',
    year          TEXT NOT NULL DEFAULT ''
);
CREATE INDEX item_by_holding ON item (holding_id);
CREATE INDEX item_by_barcode ON item (barcode);
CREATE INDEX item_by_media_type ON item (media_type_id);

-- The statuses that the catalogue has put on an item. Whether it is charged, its booking says.
CREATE TABLE item_status (
    item_id        INTEGER NOT NULL REFERENCES item ON DELETE CASCADE,
    status_type_id INTEGER NOT NULL REFERENCES item_status_type,
    PRIMARY KEY (item_id, status_type_id)
) WITHOUT ROWID;

-- Calendars ----------------------------------------------------------------------------------------
-- Hours are minutes after midnight; 1440 is the end of the day.

CREATE TABLE calendar (
    id        INTEGER PRIMARY KEY AUTOINCREMENT,
    name      TEXT NOT NULL COLLATE FOLD UNIQUE CHECK (name <> ''),
    first_day TEXT NOT NULL,
    last_day  TEXT NOT NULL,
    CHECK (first_day <= last_day)
);

-- A weekday without a row is closed.
CREATE TABLE calendar_hours (
    calendar_id INTEGER NOT NULL REFERENCES calendar ON DELETE CASCADE,
    weekday     INTEGER NOT NULL CHECK (weekday BETWEEN 1 AND 7), -- 1 is Monday
    opens       INTEGER NOT NULL,
    closes      INTEGER NOT NULL,
    PRIMARY KEY (calendar_id, weekday),
    CHECK (0 <= opens AND opens < closes AND closes <= 1440)
) WITHOUT ROWID;

-- A day whose hours differ from its weekday's. Without hours it is closed.
CREATE TABLE calendar_exception (
    calendar_id INTEGER NOT NULL REFERENCES calendar ON DELETE CASCADE,
    day         TEXT NOT NULL,
    opens       INTEGER,
    closes      INTEGER,
    PRIMARY KEY (calendar_id, day),
    CHECK ((opens IS NULL) = (closes IS NULL) AND 0 <= opens AND opens < closes AND closes <= 1440)
) WITHOUT ROWID;

-- Status types and note types ----------------------------------------------------------------------
-- Priorities run from 1 without a gap, and of several statuses the smallest shows. A status that
-- "blocks_booking" says that the thing cannot be used. Ids up to 100 are kept for fixed codes.

CREATE TABLE equipment_status_type (
    id             INTEGER PRIMARY KEY AUTOINCREMENT,
    name           TEXT NOT NULL COLLATE FOLD UNIQUE CHECK (name <> ''),
    priority       INTEGER NOT NULL,
    blocks_booking INTEGER NOT NULL DEFAULT 0 CHECK (blocks_booking IN (0, 1))
);
INSERT INTO equipment_status_type (id, name, priority, blocks_booking)
VALUES (1, 'Charged', 1, 0), (2, 'In Maintenance', 2, 1), (6, 'Not Charged', 3, 0);

CREATE TABLE room_status_type (
    id             INTEGER PRIMARY KEY AUTOINCREMENT,
    name           TEXT NOT NULL COLLATE FOLD UNIQUE CHECK (name <> ''),
    priority       INTEGER NOT NULL,
    blocks_booking INTEGER NOT NULL DEFAULT 0 CHECK (blocks_booking IN (0, 1))
);
INSERT INTO room_status_type (id, name, priority) VALUES (1, 'Available', 1);

CREATE TABLE item_status_type (
    id             INTEGER PRIMARY KEY AUTOINCREMENT,
    name           TEXT NOT NULL COLLATE FOLD UNIQUE CHECK (name <> ''),
    priority       INTEGER NOT NULL,
    blocks_booking INTEGER NOT NULL DEFAULT 0 CHECK (blocks_booking IN (0, 1))
);

INSERT INTO sqlite_sequence (name, seq) VALUES ('item_status_type', 0);
UPDATE sqlite_sequence SET seq = 100 WHERE name IN ('equipment_status_type', 'room_status_type', 'item_status_type');

CREATE TABLE equipment_note_type (
    id   INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL COLLATE FOLD UNIQUE CHECK (name <> '')
);
INSERT INTO equipment_note_type (id, name)
VALUES (1, 'Schedule Popup'), (2, 'Charge Popup'), (3, 'Discharge Popup'), (4, 'General');

CREATE TABLE room_note_type (
    id   INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL COLLATE FOLD UNIQUE CHECK (name <> '')
);
INSERT INTO room_note_type (id, name)
VALUES (1, 'Schedule Popup'), (2, 'General'), (7, 'Charge Popup'), (8, 'Discharge Popup');
