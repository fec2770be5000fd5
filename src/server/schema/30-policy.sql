-- What Tolvane keeps: media types, operator security and the circulation policies.
--
-- Flags are 0 or 1. Money is in whole minor units. A column "..._unit" is the unit of the column
-- before it: 'M' minutes, 'H' hours, 'D' days and, in the matrix settings, 'T' term (to the end of
-- the calendar that holds the start) and 'U' unlimited, which both ignore the amount.
-- "Kept only" marks what other modules of the library system act on.

-- The kind of a bookable library item: DVD, slide set, film.
CREATE TABLE media_type (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL COLLATE FOLD UNIQUE CHECK (name <> ''),
    code TEXT NOT NULL COLLATE FOLD UNIQUE CHECK (code <> '')
);

-- Operator security ------------------------------------------------------------------------------

-- A named set of privileges.
CREATE TABLE security_profile (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL COLLATE FOLD UNIQUE CHECK (name <> '')
);

-- One row for each privilege that a profile grants.
CREATE TABLE security_profile_privilege (
    security_profile_id INTEGER NOT NULL REFERENCES security_profile (id) ON DELETE CASCADE,
    -- The code that sign-on reports: 'EQADD', 'BKCHA', 'OVOTR'.
    privilege TEXT NOT NULL,
    PRIMARY KEY (security_profile_id, privilege)
) WITHOUT ROWID;

-- An operator holds at most one profile; without one, no desk is open to the operator.
CREATE TABLE security_profile_operator (
    operator_id INTEGER PRIMARY KEY REFERENCES operator (id) ON DELETE CASCADE,
    security_profile_id INTEGER NOT NULL REFERENCES security_profile (id) ON DELETE CASCADE
);
CREATE INDEX security_profile_operator_by_security_profile ON security_profile_operator (security_profile_id);

-- The desks at which the holders of a profile may sign on.
CREATE TABLE security_profile_location (
    security_profile_id INTEGER NOT NULL REFERENCES security_profile (id) ON DELETE CASCADE,
    location_id INTEGER NOT NULL REFERENCES location (id) ON DELETE CASCADE,
    PRIMARY KEY (security_profile_id, location_id)
) WITHOUT ROWID;
CREATE INDEX security_profile_location_by_location ON security_profile_location (location_id);

-- Where each operator may sign on, and under which profile.
CREATE VIEW operator_desk AS
SELECT operator_id, location_id, security_profile_id
  FROM security_profile_operator JOIN security_profile_location USING (security_profile_id);

-- Policy groups ----------------------------------------------------------------------------------

-- The policies that a number of locations share. The group of the booking desk governs a booking.
CREATE TABLE policy_group (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL COLLATE FOLD UNIQUE CHECK (name <> ''),
    -- Another booking of the same thing nearer than this raises a warning.
    warning_interval INTEGER NOT NULL DEFAULT 0 CHECK (warning_interval BETWEEN 0 AND 999),
    warning_interval_unit TEXT NOT NULL DEFAULT 'M' CHECK (warning_interval_unit IN ('M', 'H', 'D')),
    -- Two bookings of the same thing are kept at least this far apart.
    block_interval INTEGER NOT NULL DEFAULT 0 CHECK (block_interval BETWEEN 0 AND 999),
    block_interval_unit TEXT NOT NULL DEFAULT 'M' CHECK (block_interval_unit IN ('M', 'H', 'D')),
    -- At charge, the operator is warned when the material is needed again within this period.
    charge_warning INTEGER NOT NULL DEFAULT 0 CHECK (charge_warning BETWEEN 0 AND 999),
    charge_warning_unit TEXT NOT NULL DEFAULT 'M' CHECK (charge_warning_unit IN ('M', 'H', 'D')),
    -- A booking not charged this long after its start counts as unclaimed; 0 never gives it up.
    cancel_unclaimed_minutes INTEGER NOT NULL DEFAULT 0 CHECK (cancel_unclaimed_minutes BETWEEN 0 AND 999),
    -- The monitor reports a booking that is not back this long after its end.
    overdue_warning_minutes INTEGER NOT NULL DEFAULT 0 CHECK (overdue_warning_minutes BETWEEN 0 AND 999),
    -- Kept only, from here on: the overnight rules, overdue notices, renewals and lost items.
    delivery_shorten_at_close INTEGER NOT NULL DEFAULT 0 CHECK (delivery_shorten_at_close IN (0, 1)),
    pickup_shorten_at_close INTEGER NOT NULL DEFAULT 0 CHECK (pickup_shorten_at_close IN (0, 1)),
    delivery_accrue_fines INTEGER NOT NULL DEFAULT 0 CHECK (delivery_accrue_fines IN (0, 1)),
    pickup_accrue_fines INTEGER NOT NULL DEFAULT 0 CHECK (pickup_accrue_fines IN (0, 1)),
    first_notice_days INTEGER NOT NULL DEFAULT 0 CHECK (first_notice_days BETWEEN 0 AND 999),
    notice_interval_days INTEGER NOT NULL DEFAULT 0 CHECK (notice_interval_days BETWEEN 0 AND 999),
    notice_count INTEGER NOT NULL DEFAULT 0 CHECK (notice_count BETWEEN 0 AND 999),
    renew_overdue INTEGER NOT NULL DEFAULT 0 CHECK (renew_overdue IN (0, 1)),
    lost_interval_days INTEGER NOT NULL DEFAULT 0 CHECK (lost_interval_days BETWEEN 0 AND 999),
    lost_processing_fee INTEGER NOT NULL DEFAULT 0 CHECK (lost_processing_fee >= 0),
    lost_charge_maximum_fine INTEGER NOT NULL DEFAULT 0 CHECK (lost_charge_maximum_fine IN (0, 1))
);

-- A location belongs to at most one policy group.
CREATE TABLE policy_location (
    location_id INTEGER PRIMARY KEY REFERENCES location (id),
    policy_group_id INTEGER NOT NULL REFERENCES policy_group (id),
    -- Kept only: security_profile_location says who may sign on here.
    is_booking_desk INTEGER NOT NULL DEFAULT 0 CHECK (is_booking_desk IN (0, 1)),
    -- Patrons may pick up their bookings here.
    is_pickup_point INTEGER NOT NULL DEFAULT 0 CHECK (is_pickup_point IN (0, 1)),
    -- The time to deliver to a room of this location and set up, held before a booking's start.
    setup_minutes INTEGER NOT NULL DEFAULT 0 CHECK (setup_minutes BETWEEN 0 AND 999),
    -- The time to clean up and bring the material back, held after a booking's end.
    cleanup_minutes INTEGER NOT NULL DEFAULT 0 CHECK (cleanup_minutes BETWEEN 0 AND 999),
    -- Kept only, from here on: notices, brief records, staging, fines, shelving and transit.
    print_location_id INTEGER REFERENCES location (id) ON DELETE SET NULL,
    brief_suppressed INTEGER NOT NULL DEFAULT 0 CHECK (brief_suppressed IN (0, 1)),
    brief_item_type_id INTEGER REFERENCES item_type (id) ON DELETE SET NULL,
    brief_location_id INTEGER REFERENCES location (id) ON DELETE SET NULL,
    delivery_staging INTEGER NOT NULL DEFAULT 0 CHECK (delivery_staging IN (0, 1)),
    collects_fines INTEGER NOT NULL DEFAULT 0 CHECK (collects_fines IN (0, 1)),
    shelving_time INTEGER NOT NULL DEFAULT 0 CHECK (shelving_time BETWEEN 0 AND 999),
    shelving_time_unit TEXT NOT NULL DEFAULT 'M' CHECK (shelving_time_unit IN ('M', 'H', 'D')),
    transit_days INTEGER NOT NULL DEFAULT 0 CHECK (transit_days BETWEEN 0 AND 999)
);
CREATE INDEX policy_location_by_policy_group ON policy_location (policy_group_id);

-- The calendars that give a group's opening hours. Those of one purpose never share a day.
CREATE TABLE policy_calendar (
    policy_group_id INTEGER NOT NULL REFERENCES policy_group (id) ON DELETE CASCADE,
    -- 'room' is for library-scheduled rooms.
    purpose TEXT NOT NULL CHECK (purpose IN ('delivery', 'pickup', 'room')),
    calendar_id INTEGER NOT NULL REFERENCES calendar (id),
    PRIMARY KEY (policy_group_id, purpose, calendar_id)
) WITHOUT ROWID;
CREATE INDEX policy_calendar_by_calendar ON policy_calendar (calendar_id);

-- The equipment types that can play a media type, the preferred one first.
CREATE TABLE media_type_equipment (
    policy_group_id INTEGER NOT NULL REFERENCES policy_group (id) ON DELETE CASCADE,
    media_type_id INTEGER NOT NULL REFERENCES media_type (id),
    equipment_type_id INTEGER NOT NULL REFERENCES equipment_type (id),
    rank INTEGER NOT NULL CHECK (rank >= 1),
    PRIMARY KEY (policy_group_id, media_type_id, equipment_type_id),
    UNIQUE (policy_group_id, media_type_id, rank)
) WITHOUT ROWID;

-- Rules ------------------------------------------------------------------------------------------
-- A rule is for one patron group or type. The rule in which that column is NULL is the group's
-- default rule, which serves everything without a rule of its own.

CREATE TABLE patron_group_rule (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    policy_group_id INTEGER NOT NULL REFERENCES policy_group (id) ON DELETE CASCADE,
    patron_group_id INTEGER REFERENCES patron_group (id),
    -- Kept only: Tolvane shows it and cannot change it.
    overlapping_bookings INTEGER NOT NULL DEFAULT 0 CHECK (overlapping_bookings IN (0, 1)),
    -- How long before its start a booking may be charged.
    early_pickup INTEGER NOT NULL DEFAULT 0 CHECK (early_pickup BETWEEN 0 AND 999),
    early_pickup_unit TEXT NOT NULL DEFAULT 'H' CHECK (early_pickup_unit IN ('M', 'H', 'D')),
    -- Each "max_..." holds only while its "limits_..." is set. Fees owed:
    limits_balance INTEGER NOT NULL DEFAULT 0 CHECK (limits_balance IN (0, 1)),
    max_balance INTEGER NOT NULL DEFAULT 0 CHECK (max_balance >= 0),
    -- Open and charged bookings of one patron:
    limits_bookings INTEGER NOT NULL DEFAULT 0 CHECK (limits_bookings IN (0, 1)),
    max_bookings INTEGER NOT NULL DEFAULT 0 CHECK (max_bookings BETWEEN 0 AND 999),
    -- Library items in one booking:
    limits_items INTEGER NOT NULL DEFAULT 0 CHECK (limits_items IN (0, 1)),
    max_items INTEGER NOT NULL DEFAULT 0 CHECK (max_items BETWEEN 0 AND 999),
    -- Pieces of equipment in one booking:
    limits_equipment INTEGER NOT NULL DEFAULT 0 CHECK (limits_equipment IN (0, 1)),
    max_equipment INTEGER NOT NULL DEFAULT 0 CHECK (max_equipment BETWEEN 0 AND 999),
    -- The patron's three counters:
    limits_late_returns INTEGER NOT NULL DEFAULT 0 CHECK (limits_late_returns IN (0, 1)),
    max_late_returns INTEGER NOT NULL DEFAULT 0 CHECK (max_late_returns BETWEEN 0 AND 999),
    limits_cancelled INTEGER NOT NULL DEFAULT 0 CHECK (limits_cancelled IN (0, 1)),
    max_cancelled INTEGER NOT NULL DEFAULT 0 CHECK (max_cancelled BETWEEN 0 AND 999),
    limits_unclaimed INTEGER NOT NULL DEFAULT 0 CHECK (limits_unclaimed IN (0, 1)),
    max_unclaimed INTEGER NOT NULL DEFAULT 0 CHECK (max_unclaimed BETWEEN 0 AND 999),
    -- Kept only, from here on.
    fines_apply INTEGER NOT NULL DEFAULT 0 CHECK (fines_apply IN (0, 1)),
    fees_apply INTEGER NOT NULL DEFAULT 0 CHECK (fees_apply IN (0, 1)),
    catalogue_requests INTEGER NOT NULL DEFAULT 0 CHECK (catalogue_requests IN (0, 1))
);
CREATE UNIQUE INDEX patron_group_rule_key ON patron_group_rule (policy_group_id, ifnull(patron_group_id, 0));

CREATE TABLE room_type_rule (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    policy_group_id INTEGER NOT NULL REFERENCES policy_group (id) ON DELETE CASCADE,
    room_type_id INTEGER REFERENCES room_type (id),
    -- Rooms of the type can be booked as library-scheduled rooms.
    system_scheduled INTEGER NOT NULL DEFAULT 0 CHECK (system_scheduled IN (0, 1)),
    -- Material can be delivered to rooms of the type.
    can_deliver INTEGER NOT NULL DEFAULT 0 CHECK (can_deliver IN (0, 1))
);
CREATE UNIQUE INDEX room_type_rule_key ON room_type_rule (policy_group_id, ifnull(room_type_id, 0));

CREATE TABLE equipment_type_rule (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    policy_group_id INTEGER NOT NULL REFERENCES policy_group (id) ON DELETE CASCADE,
    equipment_type_id INTEGER REFERENCES equipment_type (id),
    -- Kept only: what a lost piece costs that has no value of its own.
    replacement_value INTEGER NOT NULL DEFAULT 0 CHECK (replacement_value >= 0),
    -- Added for each piece to the set-up and clean-up times that are suggested for a booking.
    setup_minutes INTEGER NOT NULL DEFAULT 0 CHECK (setup_minutes BETWEEN 0 AND 999),
    cleanup_minutes INTEGER NOT NULL DEFAULT 0 CHECK (cleanup_minutes BETWEEN 0 AND 999),
    -- Kept only.
    catalogue_requests INTEGER NOT NULL DEFAULT 0 CHECK (catalogue_requests IN (0, 1))
);
CREATE UNIQUE INDEX equipment_type_rule_key ON equipment_type_rule (policy_group_id, ifnull(equipment_type_id, 0));

CREATE TABLE media_type_rule (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    policy_group_id INTEGER NOT NULL REFERENCES policy_group (id) ON DELETE CASCADE,
    media_type_id INTEGER REFERENCES media_type (id),
    -- Kept only.
    replacement_value INTEGER NOT NULL DEFAULT 0 CHECK (replacement_value >= 0),
    catalogue_requests INTEGER NOT NULL DEFAULT 0 CHECK (catalogue_requests IN (0, 1))
);
CREATE UNIQUE INDEX media_type_rule_key ON media_type_rule (policy_group_id, ifnull(media_type_id, 0));

-- Matrix settings --------------------------------------------------------------------------------
-- Named terms of booking, shared by all policy groups. Record 1 of each kind cannot be deleted.

CREATE TABLE room_settings (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL COLLATE FOLD UNIQUE CHECK (name <> ''),
    -- The patron may book the room.
    can_book INTEGER NOT NULL DEFAULT 0 CHECK (can_book IN (0, 1)),
    -- The longest booking.
    max_time INTEGER NOT NULL DEFAULT 0 CHECK (max_time BETWEEN 0 AND 999),
    max_time_unit TEXT NOT NULL DEFAULT 'M' CHECK (max_time_unit IN ('M', 'H', 'D', 'T', 'U'))
);

CREATE TABLE equipment_settings (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL COLLATE FOLD UNIQUE CHECK (name <> ''),
    -- The material may be delivered to a room.
    can_deliver INTEGER NOT NULL DEFAULT 0 CHECK (can_deliver IN (0, 1)),
    -- The patron may pick it up.
    can_pickup INTEGER NOT NULL DEFAULT 0 CHECK (can_pickup IN (0, 1)),
    -- The longest booking.
    max_time INTEGER NOT NULL DEFAULT 0 CHECK (max_time BETWEEN 0 AND 999),
    max_time_unit TEXT NOT NULL DEFAULT 'M' CHECK (max_time_unit IN ('M', 'H', 'D', 'T', 'U')),
    -- Kept only, from here on: renewals (in the unit above) and fines.
    renewal_time INTEGER NOT NULL DEFAULT 0 CHECK (renewal_time BETWEEN 0 AND 999),
    renewal_count INTEGER NOT NULL DEFAULT 0 CHECK (renewal_count BETWEEN 0 AND 999),
    fine_grace INTEGER NOT NULL DEFAULT 0 CHECK (fine_grace BETWEEN 0 AND 999),
    fine_unit TEXT NOT NULL DEFAULT 'M' CHECK (fine_unit IN ('M', 'H', 'D', 'T', 'U')),
    pickup_fine_rate INTEGER NOT NULL DEFAULT 0 CHECK (pickup_fine_rate >= 0),
    delivery_fine_rate INTEGER NOT NULL DEFAULT 0 CHECK (delivery_fine_rate >= 0),
    max_fine INTEGER NOT NULL DEFAULT 0 CHECK (max_fine >= 0)
);

-- The columns are those of equipment_settings.
CREATE TABLE item_settings (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    name TEXT NOT NULL COLLATE FOLD UNIQUE CHECK (name <> ''),
    can_deliver INTEGER NOT NULL DEFAULT 0 CHECK (can_deliver IN (0, 1)),
    can_pickup INTEGER NOT NULL DEFAULT 0 CHECK (can_pickup IN (0, 1)),
    max_time INTEGER NOT NULL DEFAULT 0 CHECK (max_time BETWEEN 0 AND 999),
    max_time_unit TEXT NOT NULL DEFAULT 'M' CHECK (max_time_unit IN ('M', 'H', 'D', 'T', 'U')),
    renewal_time INTEGER NOT NULL DEFAULT 0 CHECK (renewal_time BETWEEN 0 AND 999),
    renewal_count INTEGER NOT NULL DEFAULT 0 CHECK (renewal_count BETWEEN 0 AND 999),
    fine_grace INTEGER NOT NULL DEFAULT 0 CHECK (fine_grace BETWEEN 0 AND 999),
    fine_unit TEXT NOT NULL DEFAULT 'M' CHECK (fine_unit IN ('M', 'H', 'D', 'T', 'U')),
    pickup_fine_rate INTEGER NOT NULL DEFAULT 0 CHECK (pickup_fine_rate >= 0),
    delivery_fine_rate INTEGER NOT NULL DEFAULT 0 CHECK (delivery_fine_rate >= 0),
    max_fine INTEGER NOT NULL DEFAULT 0 CHECK (max_fine >= 0)
);

-- The statuses of an item with these settings to which the operator is alerted.
CREATE TABLE item_settings_alert (
    item_settings_id INTEGER NOT NULL REFERENCES item_settings (id) ON DELETE CASCADE,
    item_status_type_id INTEGER NOT NULL REFERENCES item_status_type (id) ON DELETE CASCADE,
    PRIMARY KEY (item_settings_id, item_status_type_id)
) WITHOUT ROWID;

-- Matrices ---------------------------------------------------------------------------------------
-- An entry says which settings hold for a type and a patron group; NULL stands for all. Entries
-- rank: type and patron group, type and all, all and patron group, all and all. Entry 1 belongs to
-- no policy group, cannot be deleted, and holds where the group has no entry that fits.

CREATE TABLE room_matrix (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    policy_group_id INTEGER REFERENCES policy_group (id) ON DELETE CASCADE,
    room_type_id INTEGER REFERENCES room_type (id),
    patron_group_id INTEGER REFERENCES patron_group (id),
    settings_id INTEGER NOT NULL REFERENCES room_settings (id),
    CHECK ((id = 1) = (policy_group_id IS NULL))
);
CREATE UNIQUE INDEX room_matrix_key
    ON room_matrix (policy_group_id, ifnull(room_type_id, 0), ifnull(patron_group_id, 0));

CREATE TABLE equipment_matrix (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    policy_group_id INTEGER REFERENCES policy_group (id) ON DELETE CASCADE,
    equipment_type_id INTEGER REFERENCES equipment_type (id),
    patron_group_id INTEGER REFERENCES patron_group (id),
    settings_id INTEGER NOT NULL REFERENCES equipment_settings (id),
    CHECK ((id = 1) = (policy_group_id IS NULL))
);
CREATE UNIQUE INDEX equipment_matrix_key
    ON equipment_matrix (policy_group_id, ifnull(equipment_type_id, 0), ifnull(patron_group_id, 0));

CREATE TABLE item_matrix (
    id INTEGER PRIMARY KEY AUTOINCREMENT,
    policy_group_id INTEGER REFERENCES policy_group (id) ON DELETE CASCADE,
    media_type_id INTEGER REFERENCES media_type (id),
    patron_group_id INTEGER REFERENCES patron_group (id),
    settings_id INTEGER NOT NULL REFERENCES item_settings (id),
    CHECK ((id = 1) = (policy_group_id IS NULL))
);
CREATE UNIQUE INDEX item_matrix_key
    ON item_matrix (policy_group_id, ifnull(media_type_id, 0), ifnull(patron_group_id, 0));

-- The fallback records, which forbid nothing until the administrator says so.
INSERT INTO room_settings (id, name, can_book, max_time_unit) VALUES (1, 'Default', 1, 'U');
INSERT INTO equipment_settings (id, name, can_deliver, can_pickup, max_time_unit) VALUES (1, 'Default', 1, 1, 'U');
INSERT INTO item_settings (id, name, can_deliver, can_pickup, max_time_unit) VALUES (1, 'Default', 1, 1, 'U');
INSERT INTO room_matrix (id, settings_id) VALUES (1, 1);
INSERT INTO equipment_matrix (id, settings_id) VALUES (1, 1);
INSERT INTO item_matrix (id, settings_id) VALUES (1, 1);
