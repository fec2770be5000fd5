-- Bookings, their lines, and the staff who set up and clean up.
--
-- Times are server date-time text. Nearly all bookings are past ones, so whatever asks about the
-- present says "status IN (0, 99)" of a booking and "state < 2" of a line, in just these words: the
-- small partial indexes then answer it.

-- The patrons whom a booking can name as its staff.
CREATE TABLE staff (
    patron_id INTEGER PRIMARY KEY REFERENCES patron,
    is_active INTEGER NOT NULL DEFAULT 1 CHECK (is_active IN (0, 1))
);

CREATE TABLE booking (
    id                  INTEGER PRIMARY KEY AUTOINCREMENT,
    confirmation_number TEXT GENERATED ALWAYS AS (CAST(100000 + id AS TEXT)) STORED,
    -- BookingType: 1 library-scheduled room, 2 delivery, 3 pick-up.
    type                INTEGER NOT NULL CHECK (type IN (1, 2, 3)),
    -- BookingStatus: 0 open, 99 charged; 1 complete, 2 unclaimed, 3 and 4 cancelled. A charged
    -- booking is overdue, and reads 999, once its end has passed.
    status              INTEGER NOT NULL DEFAULT 0 CHECK (status IN (0, 1, 2, 3, 4, 99)),
    -- The desk at which it was made: its policy group governs, and its monitor lists the booking.
    desk_location_id    INTEGER NOT NULL REFERENCES location,

    -- An administrative booking has neither requester nor patron group.
    patron_id           INTEGER REFERENCES patron,
    patron_group_id     INTEGER REFERENCES patron_group,
    pickup_patron_id    INTEGER REFERENCES patron,

    start_time          TEXT NOT NULL,
    end_time            TEXT NOT NULL CHECK (end_time >= start_time),
    setup_minutes       INTEGER NOT NULL DEFAULT 0 CHECK (setup_minutes >= 0),
    cleanup_minutes     INTEGER NOT NULL DEFAULT 0 CHECK (cleanup_minutes >= 0),
    charged_at          TEXT,
    ended_at            TEXT, -- when it was completed, cancelled or given up
    start_day           TEXT GENERATED ALWAYS AS (substr(start_time, 1, 10)) STORED,
    -- The last day that it touches: one that ends at midnight is not on the next day's schedule.
    end_day             TEXT GENERATED ALWAYS AS (max(substr(start_time, 1, 10), date(end_time, '-1 second'))) STORED,
    -- What it holds is held from set-up, or from an earlier charge, until after clean-up. These two
    -- are seconds as unixepoch() counts them, and the end is exclusive.
    held_from           INTEGER GENERATED ALWAYS AS
        (min(unixepoch(start_time) - 60 * setup_minutes, unixepoch(ifnull(charged_at, start_time)))) STORED,
    held_until          INTEGER GENERATED ALWAYS AS
        (max(unixepoch(end_time) + 60 * cleanup_minutes, unixepoch(start_time) + 1)) STORED,

    -- A pick-up has a location. The others have a room, or ask for any room at a location that is of
    -- a type (NULL: any) and a capacity (0: any). Such a request stays when its room is assigned.
    room_id             INTEGER REFERENCES room ON DELETE SET NULL,
    location_id         INTEGER REFERENCES location,
    is_generic_room     INTEGER NOT NULL DEFAULT 0 CHECK (is_generic_room IN (0, 1)),
    room_type_id        INTEGER REFERENCES room_type,
    room_capacity       INTEGER NOT NULL DEFAULT 0 CHECK (room_capacity >= 0),
    capacity_compare    INTEGER NOT NULL DEFAULT 0 CHECK (capacity_compare IN (0, 1)), -- 0 at least, 1 at most

    setup_staff_id      INTEGER REFERENCES patron,
    cleanup_staff_id    INTEGER REFERENCES patron,
    from_wizard         INTEGER NOT NULL DEFAULT 0 CHECK (from_wizard IN (0, 1)),
    -- Raised by every change, so that a window can tell that its copy is stale.
    update_stamp        INTEGER NOT NULL DEFAULT 1,
    created_at          TEXT,
    created_by          TEXT,
    created_location_id INTEGER REFERENCES location,
    updated_at          TEXT,
    updated_by          TEXT,
    updated_location_id INTEGER REFERENCES location,
    note                TEXT NOT NULL DEFAULT '',
    CHECK ((patron_id IS NULL) = (patron_group_id IS NULL)),
    CHECK (location_id IS NOT NULL OR (type <> 3 AND NOT is_generic_room))
);
CREATE UNIQUE INDEX booking_by_confirmation_number ON booking (confirmation_number);
-- The bookings of some days are those with "end_day >= first AND start_day <= last".
CREATE INDEX booking_by_day ON booking (end_day, start_day, status);
CREATE INDEX booking_by_patron ON booking (patron_id, status) WHERE patron_id IS NOT NULL;
CREATE INDEX booking_by_pickup_patron ON booking (pickup_patron_id) WHERE pickup_patron_id IS NOT NULL;
CREATE INDEX booking_by_setup_staff ON booking (setup_staff_id, status) WHERE setup_staff_id IS NOT NULL;
CREATE INDEX booking_by_cleanup_staff ON booking (cleanup_staff_id, status) WHERE cleanup_staff_id IS NOT NULL;
CREATE INDEX booking_by_room ON booking (room_id) WHERE room_id IS NOT NULL;
CREATE INDEX booking_active ON booking (id, held_from, held_until, desk_location_id, status)
    WHERE status IN (0, 99);
CREATE INDEX booking_active_by_start ON booking (start_time) WHERE status IN (0, 99);
CREATE INDEX booking_active_by_room ON booking (room_id, held_from, held_until, status) WHERE status IN (0, 99);
CREATE INDEX booking_generic_room ON booking (location_id) WHERE status = 0 AND is_generic_room AND room_id IS NULL;

-- Lines --------------------------------------------------------------------------------------------
-- A line's state is 0 reserved, 1 out, 2 returned, 3 released without having been out. A generic
-- line names no item or piece until one is assigned; it is still marked generic afterwards.

CREATE TABLE booking_item (
    id            INTEGER PRIMARY KEY AUTOINCREMENT,
    booking_id    INTEGER NOT NULL REFERENCES booking ON DELETE CASCADE,
    bib_id        INTEGER NOT NULL REFERENCES bib,
    holding_id    INTEGER REFERENCES holding, -- as asked for; NULL for any copy of the title
    item_id       INTEGER REFERENCES item,
    media_type_id INTEGER NOT NULL REFERENCES media_type,
    is_generic    INTEGER NOT NULL DEFAULT 0 CHECK (is_generic IN (0, 1)),
    state         INTEGER NOT NULL DEFAULT 0 CHECK (state BETWEEN 0 AND 3),
    returned_at   TEXT,
    CHECK (item_id IS NOT NULL OR (is_generic AND state IN (0, 3)))
);
CREATE INDEX booking_item_by_booking ON booking_item (booking_id);
CREATE INDEX booking_item_by_item ON booking_item (item_id);
CREATE INDEX booking_item_by_bib ON booking_item (bib_id);
CREATE INDEX booking_item_active ON booking_item (item_id, bib_id, booking_id, state) WHERE state < 2;
CREATE UNIQUE INDEX booking_item_out_once ON booking_item (item_id) WHERE state = 1;

CREATE TABLE booking_equipment (
    id                INTEGER PRIMARY KEY AUTOINCREMENT,
    booking_id        INTEGER NOT NULL REFERENCES booking ON DELETE CASCADE,
    -- A piece or a group. The members of a group have no lines of their own.
    equipment_id      INTEGER REFERENCES equipment ON DELETE CASCADE,
    -- The type asked for; only a generic line has one.
    equipment_type_id INTEGER REFERENCES equipment_type,
    -- The media type that the equipment was chosen to play, if it was.
    media_type_id     INTEGER REFERENCES media_type,
    -- It stands in the booking's room and goes with it. On a generic line: the room met the request.
    is_in_room        INTEGER NOT NULL DEFAULT 0 CHECK (is_in_room IN (0, 1)),
    is_generic        INTEGER GENERATED ALWAYS AS (equipment_type_id IS NOT NULL) VIRTUAL,
    state             INTEGER NOT NULL DEFAULT 0 CHECK (state BETWEEN 0 AND 3),
    returned_at       TEXT,
    CHECK (equipment_id IS NOT NULL OR (equipment_type_id IS NOT NULL AND state IN (0, 3)))
);
CREATE INDEX booking_equipment_by_booking ON booking_equipment (booking_id);
CREATE INDEX booking_equipment_by_equipment ON booking_equipment (equipment_id);
CREATE INDEX booking_equipment_active ON booking_equipment (equipment_id, equipment_type_id, booking_id, state)
    WHERE state < 2;
CREATE UNIQUE INDEX booking_equipment_out_once ON booking_equipment (equipment_id) WHERE state = 1;

-- A booking as lists show it. Equipment that merely goes with the room is not counted.
CREATE VIEW booking_listing AS
SELECT b.*,
       IIF(b.status = 99 AND b.end_time < now(), 999, b.status) AS shown_status,
       CASE b.type WHEN 1 THEN 'Library Scheduled' WHEN 2 THEN 'Delivery' ELSE 'Pick-Up' END AS type_name,
       (SELECT full_name FROM patron_listing WHERE id = b.patron_id) AS requester_name,
       (SELECT full_name FROM patron_listing WHERE id = b.pickup_patron_id) AS pickup_patron_name,
       ifnull((SELECT label FROM room_listing WHERE id = b.room_id),
              (SELECT IIF(b.is_generic_room, 'Any room - ', '') || name FROM location WHERE id = b.location_id))
           AS place_name,
       (SELECT t.title FROM booking_item l JOIN bib t ON t.id = l.bib_id
         WHERE l.booking_id = b.id ORDER BY l.id LIMIT 1) AS first_title,
       (SELECT count(*) FROM booking_item WHERE booking_id = b.id) AS item_count,
       (SELECT count(*) FROM booking_equipment WHERE booking_id = b.id AND (is_generic OR NOT is_in_room))
           AS equipment_count
  FROM booking b;
