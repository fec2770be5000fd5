-- The answers to each desk's last writes. A desk that lost an answer sends the same request again,
-- with the same id, and gets this answer instead of a second run. Each row is written in the same
-- transaction as the write that it answers.

CREATE TABLE answered_request (
    desk        TEXT NOT NULL,    -- the desk's random id for one run of its program, in hex
    request_id  INTEGER NOT NULL, -- counts up from 1 within that run
    operator_id INTEGER NOT NULL, -- only the same operator gets the answer again
    answer      TEXT NOT NULL,    -- the encoded answer, in base64
    answered_at TEXT NOT NULL,
    PRIMARY KEY (desk, request_id)
) WITHOUT ROWID;
CREATE INDEX answered_request_by_time ON answered_request (answered_at);
