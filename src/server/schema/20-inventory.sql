-- The inventory: rooms, equipment, groups of equipment and maintenance.
--
-- The stamps of a record keep the operator's code as text, so that they outlive the operator.

-- Type lists ---------------------------------------------------------------------------------------

CREATE TABLE room_type (
    id         INTEGER PRIMARY KEY AUTOINCREMENT,
    code       TEXT NOT NULL COLLATE FOLD UNIQUE,
    name       TEXT NOT NULL COLLATE FOLD UNIQUE,
    is_storage INTEGER NOT NULL DEFAULT 0 CHECK (is_storage IN (0, 1))
);

CREATE TABLE room_detail_type (
    id            INTEGER PRIMARY KEY AUTOINCREMENT,
    code          TEXT NOT NULL COLLATE FOLD UNIQUE,
    name          TEXT NOT NULL COLLATE FOLD UNIQUE,
    is_repeatable INTEGER NOT NULL DEFAULT 0 CHECK (is_repeatable IN (0, 1))
);

-- The types of pieces and the types of groups.
CREATE TABLE equipment_type (
    id       INTEGER PRIMARY KEY AUTOINCREMENT,
    code     TEXT NOT NULL COLLATE FOLD UNIQUE,
    name     TEXT NOT NULL COLLATE FOLD UNIQUE,
    is_group INTEGER NOT NULL DEFAULT 0 CHECK (is_group IN (0, 1))
);

CREATE TABLE maintenance_type (
    id   INTEGER PRIMARY KEY AUTOINCREMENT,
    code TEXT NOT NULL COLLATE FOLD UNIQUE,
    name TEXT NOT NULL COLLATE FOLD UNIQUE
);

-- Rooms --------------------------------------------------------------------------------------------

CREATE TABLE room (
    id                  INTEGER PRIMARY KEY AUTOINCREMENT,
    room_type_id        INTEGER NOT NULL REFERENCES room_type,
    location_id         INTEGER NOT NULL REFERENCES location,
    number              TEXT NOT NULL COLLATE FOLD CHECK (number <> ''),
    name                TEXT NOT NULL DEFAULT '',
    capacity            INTEGER NOT NULL DEFAULT 0 CHECK (capacity >= 0),
    created_at          TEXT,
    created_by          TEXT,
    created_location_id INTEGER REFERENCES location,
    updated_at          TEXT,
    updated_by          TEXT,
    updated_location_id INTEGER REFERENCES location
);
CREATE INDEX room_by_type ON room (room_type_id);
CREATE INDEX room_by_location ON room (location_id);

CREATE TABLE room_detail (
    id                  INTEGER PRIMARY KEY AUTOINCREMENT,
    room_id             INTEGER NOT NULL REFERENCES room ON DELETE CASCADE,
    room_detail_type_id INTEGER NOT NULL REFERENCES room_detail_type,
    text                TEXT NOT NULL DEFAULT ''
);
CREATE INDEX room_detail_by_room ON room_detail (room_id);

-- The statuses that are applied to a room. "Available" always is.
CREATE TABLE room_status (
    room_id        INTEGER NOT NULL REFERENCES room ON DELETE CASCADE,
    status_type_id INTEGER NOT NULL REFERENCES room_status_type,
    applied_at     TEXT NOT NULL,
    note           TEXT NOT NULL DEFAULT '',
    PRIMARY KEY (room_id, status_type_id)
) WITHOUT ROWID;

CREATE TABLE room_note (
    room_id      INTEGER NOT NULL REFERENCES room ON DELETE CASCADE,
    note_type_id INTEGER NOT NULL REFERENCES room_note_type,
    text         TEXT NOT NULL,
    updated_at   TEXT NOT NULL,
    updated_by   TEXT NOT NULL,
    PRIMARY KEY (room_id, note_type_id)
) WITHOUT ROWID;

-- Equipment ----------------------------------------------------------------------------------------

-- A piece of equipment, or a group of pieces that is booked as one. A piece that joins a group goes to
-- the group's room, and moves with the group.
CREATE TABLE equipment (
    id                  INTEGER PRIMARY KEY AUTOINCREMENT,
    equipment_type_id   INTEGER NOT NULL REFERENCES equipment_type,
    is_group            INTEGER NOT NULL DEFAULT 0 CHECK (is_group IN (0, 1)),
    group_id            INTEGER REFERENCES equipment ON DELETE SET NULL,
    room_id             INTEGER NOT NULL REFERENCES room, -- where it is kept
    current_room_id     INTEGER REFERENCES room ON DELETE SET NULL, -- where it was taken; NULL at home
    number              TEXT NOT NULL COLLATE FOLD CHECK (number <> ''),
    manufacturer        TEXT NOT NULL DEFAULT '',
    model               TEXT NOT NULL DEFAULT '',
    serial_number       TEXT NOT NULL DEFAULT '',
    format              TEXT NOT NULL DEFAULT '',
    dealer              TEXT NOT NULL DEFAULT '',
    purchase_value      INTEGER NOT NULL DEFAULT 0,
    replacement_value   INTEGER NOT NULL DEFAULT 0, -- of a piece; a group's is the sum of its members'
    acquired_on         TEXT,
    next_maintenance_on TEXT,
    created_at          TEXT,
    created_by          TEXT,
    created_location_id INTEGER REFERENCES location,
    updated_at          TEXT,
    updated_by          TEXT,
    updated_location_id INTEGER REFERENCES location,
    CHECK (NOT is_group OR group_id IS NULL)
);
CREATE INDEX equipment_by_type ON equipment (equipment_type_id);
CREATE INDEX equipment_by_room ON equipment (room_id);
CREATE INDEX equipment_by_group ON equipment (group_id) WHERE group_id IS NOT NULL;
CREATE INDEX equipment_by_number ON equipment (number);

-- Several records may carry one barcode. A record has at most one that is active.
CREATE TABLE equipment_barcode (
    equipment_id INTEGER NOT NULL REFERENCES equipment ON DELETE CASCADE,
    barcode      TEXT NOT NULL COLLATE FOLD CHECK (barcode <> ''),
    is_active    INTEGER NOT NULL DEFAULT 1 CHECK (is_active IN (0, 1)),
    PRIMARY KEY (equipment_id, barcode)
) WITHOUT ROWID;
CREATE INDEX equipment_barcode_by_barcode ON equipment_barcode (barcode);
CREATE UNIQUE INDEX equipment_barcode_active ON equipment_barcode (equipment_id) WHERE is_active;

-- The statuses that are applied to a piece or group. Either "Charged" or "Not Charged" always is.
CREATE TABLE equipment_status (
    equipment_id   INTEGER NOT NULL REFERENCES equipment ON DELETE CASCADE,
    status_type_id INTEGER NOT NULL REFERENCES equipment_status_type,
    applied_at     TEXT NOT NULL,
    note           TEXT NOT NULL DEFAULT '',
    PRIMARY KEY (equipment_id, status_type_id)
) WITHOUT ROWID;

CREATE TABLE equipment_note (
    equipment_id INTEGER NOT NULL REFERENCES equipment ON DELETE CASCADE,
    note_type_id INTEGER NOT NULL REFERENCES equipment_note_type,
    text         TEXT NOT NULL,
    updated_at   TEXT NOT NULL,
    updated_by   TEXT NOT NULL,
    PRIMARY KEY (equipment_id, note_type_id)
) WITHOUT ROWID;

-- Maintenance --------------------------------------------------------------------------------------

CREATE TABLE maintenance (
    id                  INTEGER PRIMARY KEY AUTOINCREMENT,
    equipment_id        INTEGER NOT NULL REFERENCES equipment ON DELETE CASCADE,
    barcode             TEXT NOT NULL DEFAULT '', -- the one under which the piece was handed in
    date_in             TEXT NOT NULL,
    date_out            TEXT,
    note                TEXT NOT NULL DEFAULT '',
    created_at          TEXT,
    created_by          TEXT,
    created_location_id INTEGER REFERENCES location,
    updated_at          TEXT,
    updated_by          TEXT,
    updated_location_id INTEGER REFERENCES location
);
CREATE INDEX maintenance_by_equipment ON maintenance (equipment_id);
CREATE INDEX maintenance_by_date_in ON maintenance (date_in);

CREATE TABLE maintenance_detail (
    id                  INTEGER PRIMARY KEY AUTOINCREMENT,
    maintenance_id      INTEGER NOT NULL REFERENCES maintenance ON DELETE CASCADE,
    maintenance_type_id INTEGER NOT NULL REFERENCES maintenance_type,
    text                TEXT NOT NULL DEFAULT ''
);
CREATE INDEX maintenance_detail_by_maintenance ON maintenance_detail (maintenance_id);

-- Records as lists show them. Of several statuses the one with the smallest priority number counts. --

CREATE VIEW room_listing AS
SELECT r.*,
       r.number || IIF(r.name = '', '', ' - ' || r.name) AS label,
       t.name AS type_name,
       t.is_storage,
       l.name AS location_name,
       (SELECT st.name
          FROM room_status s JOIN room_status_type st ON st.id = s.status_type_id
         WHERE s.room_id = r.id ORDER BY st.priority, st.id LIMIT 1) AS status_name,
       (SELECT count(*) FROM room_note n WHERE n.room_id = r.id) AS note_count
  FROM room r
  JOIN room_type t ON t.id = r.room_type_id
  JOIN location l ON l.id = r.location_id;

CREATE VIEW equipment_listing AS
SELECT e.*,
       t.name AS type_name,
       r.location_id,
       l.name AS location_name,
       r.number || IIF(r.name = '', '', ' - ' || r.name) AS room_label,
       rt.is_storage AS in_storage,
       (SELECT b.barcode FROM equipment_barcode b WHERE b.equipment_id = e.id AND b.is_active) AS barcode,
       (SELECT g.number FROM equipment g WHERE g.id = e.group_id) AS group_number,
       (SELECT st.name
          FROM equipment_status s JOIN equipment_status_type st ON st.id = s.status_type_id
         WHERE s.equipment_id = e.id ORDER BY st.priority, st.id LIMIT 1) AS status_name,
       (SELECT count(*) FROM equipment_note n WHERE n.equipment_id = e.id) AS note_count
  FROM equipment e
  JOIN equipment_type t ON t.id = e.equipment_type_id
  JOIN room r ON r.id = e.room_id
  JOIN room_type rt ON rt.id = r.room_type_id
  JOIN location l ON l.id = r.location_id;
