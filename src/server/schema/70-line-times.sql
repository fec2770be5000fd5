-- What each line of a booking holds, from when until when, as its booking holds it. The lines that can
-- meet a stretch of time are then found by their piece, copy, type or title and their time, and a save
-- reads only those, however many bookings the piece or copy has at other times. As for rooms, what can
-- meet a stretch begins no earlier than the longest line of the same thing before it.
--
-- The copies follow the booking through these triggers, whatever writes it.

ALTER TABLE booking_item ADD COLUMN held_from INTEGER;
ALTER TABLE booking_item ADD COLUMN held_until INTEGER;
ALTER TABLE booking_equipment ADD COLUMN held_from INTEGER;
ALTER TABLE booking_equipment ADD COLUMN held_until INTEGER;

UPDATE booking_item SET (held_from, held_until) = (SELECT held_from, held_until FROM booking WHERE id = booking_id);
UPDATE booking_equipment SET (held_from, held_until) = (SELECT held_from, held_until FROM booking WHERE id = booking_id);

CREATE TRIGGER booking_item_held_on_insert AFTER INSERT ON booking_item BEGIN
    UPDATE booking_item SET (held_from, held_until) = (SELECT held_from, held_until FROM booking WHERE id = NEW.booking_id)
     WHERE id = NEW.id;
END;
CREATE TRIGGER booking_item_held_on_move AFTER UPDATE OF booking_id ON booking_item BEGIN
    UPDATE booking_item SET (held_from, held_until) = (SELECT held_from, held_until FROM booking WHERE id = NEW.booking_id)
     WHERE id = NEW.id;
END;
CREATE TRIGGER booking_equipment_held_on_insert AFTER INSERT ON booking_equipment BEGIN
    UPDATE booking_equipment SET (held_from, held_until) = (SELECT held_from, held_until FROM booking WHERE id = NEW.booking_id)
     WHERE id = NEW.id;
END;
CREATE TRIGGER booking_equipment_held_on_move AFTER UPDATE OF booking_id ON booking_equipment BEGIN
    UPDATE booking_equipment SET (held_from, held_until) = (SELECT held_from, held_until FROM booking WHERE id = NEW.booking_id)
     WHERE id = NEW.id;
END;
-- Every column from which the booking's own held_from and held_until are made.
CREATE TRIGGER booking_lines_held AFTER UPDATE OF start_time, end_time, setup_minutes, cleanup_minutes, charged_at ON booking
BEGIN
    UPDATE booking_item SET (held_from, held_until) = (NEW.held_from, NEW.held_until) WHERE booking_id = NEW.id;
    UPDATE booking_equipment SET (held_from, held_until) = (NEW.held_from, NEW.held_until) WHERE booking_id = NEW.id;
END;

-- These take the place of an index of the lines by piece or copy alone.
DROP INDEX booking_item_active;
DROP INDEX booking_equipment_active;

-- The lines that hold a copy or a piece, and those that ask for any copy of a title or any piece of a
-- type, each with how long the longest of them holds it.
CREATE INDEX booking_item_active ON booking_item (item_id, held_from, held_until, booking_id) WHERE state < 2;
CREATE INDEX booking_item_active_by_length ON booking_item (item_id, held_until - held_from) WHERE state < 2;
CREATE INDEX booking_item_wanted ON booking_item (bib_id, held_from, held_until, booking_id)
    WHERE state < 2 AND item_id IS NULL;
CREATE INDEX booking_item_wanted_by_length ON booking_item (bib_id, held_until - held_from)
    WHERE state < 2 AND item_id IS NULL;
CREATE INDEX booking_equipment_active ON booking_equipment (equipment_id, held_from, held_until, booking_id)
    WHERE state < 2;
CREATE INDEX booking_equipment_active_by_length ON booking_equipment (equipment_id, held_until - held_from)
    WHERE state < 2;
CREATE INDEX booking_equipment_wanted ON booking_equipment (equipment_type_id, held_from, held_until, booking_id)
    WHERE state < 2 AND equipment_id IS NULL;
CREATE INDEX booking_equipment_wanted_by_length ON booking_equipment (equipment_type_id, held_until - held_from)
    WHERE state < 2 AND equipment_id IS NULL;
