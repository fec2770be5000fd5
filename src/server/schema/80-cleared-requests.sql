-- What the server knows of each desk's writes beyond their answers: the code under which each answer
-- was recorded, so that a request of another code under the same id is refused, and the highest id of
-- each desk whose answer has been cleared, so that a question about it is answered "cannot tell" and a
-- late copy of it never runs.

ALTER TABLE answered_request ADD COLUMN code TEXT NOT NULL DEFAULT ''; -- empty in rows of before

CREATE TABLE cleared_request (
    desk       TEXT PRIMARY KEY, -- as in answered_request
    up_to      INTEGER NOT NULL, -- the highest request id of that desk whose answer has been cleared
    cleared_at TEXT NOT NULL
) WITHOUT ROWID;
