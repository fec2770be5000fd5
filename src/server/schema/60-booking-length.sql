-- How long each open or charged booking holds its room, longest last. What can meet a stretch of time
-- then begins no earlier than the longest of them before it, so that a save reads the bookings of its
-- rooms from both sides of its time and not all that lie before it.

CREATE INDEX booking_active_by_room_length ON booking (room_id, held_until - held_from) WHERE status IN (0, 99);
