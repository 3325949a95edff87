-- The game network's schema as the first version of scripts/network-server.sql made it:
-- the upgrade test sets a database up with it, then runs the script of today over it.
-- The game network on a PostgreSQL server: tables, the players' group role, and the rules
-- the server itself enforces, so that a changed game cannot write another player's rows.
-- Run as the database's owner (scripts/network-server does); running it again is harmless.
-- Each player is a login role in the group vandry_players; the role's name is the
-- player's id on the network.
\set ON_ERROR_STOP on
SET client_min_messages = warning;
BEGIN;

DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'vandry_players') THEN
        CREATE ROLE vandry_players NOLOGIN;
    END IF;
END
$$;

CREATE SCHEMA IF NOT EXISTS vandry;
REVOKE ALL ON SCHEMA vandry FROM PUBLIC;
GRANT USAGE ON SCHEMA vandry TO vandry_players;

CREATE TABLE IF NOT EXISTS vandry.players(
    player_id text PRIMARY KEY DEFAULT current_user,
    alias text NOT NULL CHECK (length(alias) <= 200),
    display_name text NOT NULL CHECK (length(display_name) <= 200));
CREATE TABLE IF NOT EXISTS vandry.friendships(
    from_id text NOT NULL DEFAULT current_user,
    to_id text NOT NULL CHECK (length(to_id) <= 200),
    PRIMARY KEY(from_id, to_id));
CREATE TABLE IF NOT EXISTS vandry.scores(
    sequence bigserial PRIMARY KEY,
    leaderboard_id text NOT NULL CHECK (length(leaderboard_id) <= 200),
    player_id text NOT NULL DEFAULT current_user,
    value bigint NOT NULL,
    context bigint NOT NULL,
    reported_at double precision NOT NULL);
CREATE INDEX IF NOT EXISTS scores_by_leaderboard ON vandry.scores(leaderboard_id, reported_at);
CREATE TABLE IF NOT EXISTS vandry.achievements(
    player_id text NOT NULL DEFAULT current_user,
    identifier text NOT NULL CHECK (length(identifier) <= 200),
    percent double precision NOT NULL,
    reported_at double precision NOT NULL,
    PRIMARY KEY(player_id, identifier));

CREATE SEQUENCE IF NOT EXISTS vandry.match_versions;
CREATE TABLE IF NOT EXISTS vandry.matches(
    match_id text PRIMARY KEY CHECK (length(match_id) <= 200),
    creator text NOT NULL DEFAULT current_user,
    status text NOT NULL CHECK (status IN ('open', 'ended', 'matching')),
    current_seat integer CHECK (current_seat BETWEEN 0 AND 15),
    data bytea NOT NULL CHECK (octet_length(data) <= 65536),
    created_at double precision NOT NULL,
    turn_deadline double precision,
    version bigint NOT NULL DEFAULT 0);
CREATE INDEX IF NOT EXISTS matches_by_version ON vandry.matches(version);
CREATE INDEX IF NOT EXISTS matches_by_deadline ON vandry.matches(turn_deadline);
CREATE TABLE IF NOT EXISTS vandry.seats(
    match_id text NOT NULL REFERENCES vandry.matches,
    seat integer NOT NULL CHECK (seat BETWEEN 0 AND 15),
    player_id text,
    outcome text NOT NULL CHECK (outcome IN ('none', 'quit', 'won', 'lost', 'tied', 'timeExpired')),
    last_turn_at double precision,
    PRIMARY KEY(match_id, seat));
CREATE INDEX IF NOT EXISTS seats_by_player ON vandry.seats(player_id);

-- Who may change what in a match. The game changes a match's seats first, then its row,
-- in one transaction; these checks compare each row before and after.
CREATE OR REPLACE FUNCTION vandry.has_turn(match text) RETURNS boolean LANGUAGE sql STABLE AS $$
    SELECT EXISTS (SELECT 1 FROM vandry.matches m JOIN vandry.seats s ON s.match_id = m.match_id AND s.seat = m.current_seat
                   WHERE m.match_id = match AND m.status <> 'ended' AND s.player_id = current_user)
$$;
CREATE OR REPLACE FUNCTION vandry.is_seated(match text) RETURNS boolean LANGUAGE sql STABLE AS $$
    SELECT EXISTS (SELECT 1 FROM vandry.seats WHERE match_id = match AND player_id = current_user)
$$;
CREATE OR REPLACE FUNCTION vandry.turn_waits_at_open_seat(match text) RETURNS boolean LANGUAGE sql STABLE AS $$
    SELECT EXISTS (SELECT 1 FROM vandry.matches m JOIN vandry.seats s ON s.match_id = m.match_id AND s.seat = m.current_seat
                   WHERE m.match_id = match AND m.status <> 'ended' AND s.player_id IS NULL)
$$;
CREATE OR REPLACE FUNCTION vandry.turn_ran_out(match text) RETURNS boolean LANGUAGE sql STABLE AS $$
    SELECT EXISTS (SELECT 1 FROM vandry.matches WHERE match_id = match AND status <> 'ended'
                   AND turn_deadline < extract(epoch FROM clock_timestamp()))
$$;

CREATE OR REPLACE FUNCTION vandry.check_seat_change() RETURNS trigger LANGUAGE plpgsql AS $$
DECLARE
    current integer;
BEGIN
    IF NEW.match_id <> OLD.match_id OR NEW.seat <> OLD.seat THEN
        RAISE EXCEPTION 'a seat stays in its match' USING ERRCODE = 'insufficient_privilege';
    END IF;
    SELECT current_seat INTO current FROM vandry.matches WHERE match_id = OLD.match_id;
    -- The player in turn: decides the outcomes still open, and dates their own turn.
    IF vandry.has_turn(OLD.match_id) AND NEW.player_id IS NOT DISTINCT FROM OLD.player_id
       AND (NEW.outcome = OLD.outcome OR OLD.outcome = 'none')
       AND (NEW.last_turn_at IS NOT DISTINCT FROM OLD.last_turn_at OR OLD.player_id = current_user) THEN
        RETURN NEW;
    END IF;
    -- Joining: the open seat whose turn it is.
    IF OLD.player_id IS NULL AND NEW.player_id = current_user AND OLD.seat = current
       AND vandry.turn_waits_at_open_seat(OLD.match_id) AND NOT vandry.is_seated(OLD.match_id)
       AND NEW.outcome = OLD.outcome AND NEW.last_turn_at IS NOT DISTINCT FROM OLD.last_turn_at THEN
        RETURN NEW;
    END IF;
    -- Leaving: one's own seat only.
    IF OLD.player_id = current_user AND NEW.player_id = current_user AND OLD.outcome = 'none'
       AND NEW.outcome = 'quit' THEN
        RETURN NEW;
    END IF;
    -- A turn that ran out, applied by anyone in the match.
    IF OLD.seat = current AND vandry.turn_ran_out(OLD.match_id) AND vandry.is_seated(OLD.match_id)
       AND NEW.player_id IS NOT DISTINCT FROM OLD.player_id AND OLD.outcome = 'none'
       AND NEW.outcome IN ('none', 'timeExpired') AND NEW.last_turn_at IS NOT DISTINCT FROM OLD.last_turn_at THEN
        RETURN NEW;
    END IF;
    RAISE EXCEPTION 'not yours to change' USING ERRCODE = 'insufficient_privilege';
END
$$;

CREATE OR REPLACE FUNCTION vandry.check_match_change() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    IF NEW.match_id <> OLD.match_id OR NEW.creator <> OLD.creator OR NEW.created_at <> OLD.created_at THEN
        RAISE EXCEPTION 'a match keeps its name, creator and date' USING ERRCODE = 'insufficient_privilege';
    END IF;
    IF NOT (vandry.has_turn(OLD.match_id) AND OLD.status <> 'ended') THEN
        -- Out of turn nobody writes the data; only a time-out moves the turn.
        IF NEW.data <> OLD.data OR OLD.status = 'ended' OR NOT vandry.is_seated(OLD.match_id)
           OR ((NEW.current_seat IS DISTINCT FROM OLD.current_seat OR NEW.turn_deadline IS DISTINCT FROM OLD.turn_deadline)
               AND NOT vandry.turn_ran_out(OLD.match_id))
           OR (NEW.status = 'ended' AND EXISTS (SELECT 1 FROM vandry.seats WHERE match_id = OLD.match_id
                                                 AND player_id IS NOT NULL AND outcome = 'none')) THEN
            RAISE EXCEPTION 'not your turn' USING ERRCODE = 'insufficient_privilege';
        END IF;
    END IF;
    NEW.version := nextval('vandry.match_versions');
    RETURN NEW;
END
$$;

CREATE OR REPLACE FUNCTION vandry.number_new_match() RETURNS trigger LANGUAGE plpgsql AS $$
BEGIN
    NEW.version := nextval('vandry.match_versions');
    RETURN NEW;
END
$$;

DROP TRIGGER IF EXISTS seat_change ON vandry.seats;
CREATE TRIGGER seat_change BEFORE UPDATE ON vandry.seats FOR EACH ROW EXECUTE FUNCTION vandry.check_seat_change();
DROP TRIGGER IF EXISTS match_change ON vandry.matches;
CREATE TRIGGER match_change BEFORE UPDATE ON vandry.matches FOR EACH ROW EXECUTE FUNCTION vandry.check_match_change();
DROP TRIGGER IF EXISTS match_number ON vandry.matches;
CREATE TRIGGER match_number BEFORE INSERT ON vandry.matches FOR EACH ROW EXECUTE FUNCTION vandry.number_new_match();

-- Every player reads everything; each writes only their own rows.
ALTER TABLE vandry.players ENABLE ROW LEVEL SECURITY;
ALTER TABLE vandry.friendships ENABLE ROW LEVEL SECURITY;
ALTER TABLE vandry.scores ENABLE ROW LEVEL SECURITY;
ALTER TABLE vandry.achievements ENABLE ROW LEVEL SECURITY;
ALTER TABLE vandry.matches ENABLE ROW LEVEL SECURITY;
ALTER TABLE vandry.seats ENABLE ROW LEVEL SECURITY;

DO $$
DECLARE
    tablename text;
BEGIN
    FOR tablename IN SELECT unnest(ARRAY['players', 'friendships', 'scores', 'achievements', 'matches', 'seats']) LOOP
        EXECUTE format('DROP POLICY IF EXISTS read_all ON vandry.%I', tablename);
        EXECUTE format('CREATE POLICY read_all ON vandry.%I FOR SELECT TO vandry_players USING (true)', tablename);
    END LOOP;
END
$$;

DROP POLICY IF EXISTS own_insert ON vandry.players;
CREATE POLICY own_insert ON vandry.players FOR INSERT TO vandry_players WITH CHECK (player_id = current_user);
DROP POLICY IF EXISTS own_update ON vandry.players;
CREATE POLICY own_update ON vandry.players FOR UPDATE TO vandry_players
    USING (player_id = current_user) WITH CHECK (player_id = current_user);
DROP POLICY IF EXISTS own_insert ON vandry.friendships;
CREATE POLICY own_insert ON vandry.friendships FOR INSERT TO vandry_players WITH CHECK (from_id = current_user);
DROP POLICY IF EXISTS own_insert ON vandry.scores;
CREATE POLICY own_insert ON vandry.scores FOR INSERT TO vandry_players WITH CHECK (player_id = current_user);
DROP POLICY IF EXISTS own_insert ON vandry.achievements;
CREATE POLICY own_insert ON vandry.achievements FOR INSERT TO vandry_players WITH CHECK (player_id = current_user);
DROP POLICY IF EXISTS own_update ON vandry.achievements;
CREATE POLICY own_update ON vandry.achievements FOR UPDATE TO vandry_players
    USING (player_id = current_user) WITH CHECK (player_id = current_user);

-- A match is made by its creator, with the creator in seat 0 and every other seat open.
DROP POLICY IF EXISTS own_insert ON vandry.matches;
CREATE POLICY own_insert ON vandry.matches FOR INSERT TO vandry_players
    WITH CHECK (creator = current_user AND status <> 'ended' AND current_seat = 0);
DROP POLICY IF EXISTS own_insert ON vandry.seats;
CREATE POLICY own_insert ON vandry.seats FOR INSERT TO vandry_players
    WITH CHECK (outcome = 'none' AND last_turn_at IS NULL
                AND player_id IS NOT DISTINCT FROM CASE WHEN seat = 0 THEN current_user END
                AND EXISTS (SELECT 1 FROM vandry.matches m WHERE m.match_id = seats.match_id AND m.creator = current_user
                            AND m.status <> 'ended'));
-- A player changes the matches they sit in, and those whose turn waits for a player; the
-- triggers above decide what each may change.
DROP POLICY IF EXISTS seated_update ON vandry.matches;
CREATE POLICY seated_update ON vandry.matches FOR UPDATE TO vandry_players
    USING (vandry.is_seated(match_id) OR vandry.turn_waits_at_open_seat(match_id)) WITH CHECK (true);
DROP POLICY IF EXISTS seated_update ON vandry.seats;
CREATE POLICY seated_update ON vandry.seats FOR UPDATE TO vandry_players
    USING (vandry.is_seated(match_id) OR vandry.turn_waits_at_open_seat(match_id)) WITH CHECK (true);

GRANT SELECT, INSERT, UPDATE ON vandry.players, vandry.achievements, vandry.matches, vandry.seats TO vandry_players;
GRANT SELECT, INSERT ON vandry.friendships, vandry.scores TO vandry_players;
GRANT USAGE ON SEQUENCE vandry.scores_sequence_seq, vandry.match_versions TO vandry_players;

COMMIT;
