-- The game network on a PostgreSQL server: tables, the players' group role, and the
-- server's own functions, the only way a player writes, so that a changed game cannot
-- write another player's rows nor spoil the network for the others.
-- Run as an administrator (scripts/network-server does). Running it again is harmless and
-- brings a database made by an earlier version up to date in place.
-- Each player is a login role in the group vandry_players; the role's name is the
-- player's id on the network. The tables and functions belong to vandry_owner, a role
-- nobody logs in as: the functions act with its rights, and no more, and know the player
-- by the role they signed in as (session_user).
\set ON_ERROR_STOP on
SET client_min_messages = warning;
BEGIN;
-- A player in a long transaction could keep the upgrade waiting: it gives up instead.
SET LOCAL lock_timeout = '10s';

DO $$
BEGIN
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'vandry_players') THEN
        CREATE ROLE vandry_players NOLOGIN;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM pg_roles WHERE rolname = 'vandry_owner') THEN
        CREATE ROLE vandry_owner NOLOGIN;
    END IF;
    IF NOT pg_has_role(current_user, 'vandry_owner', 'MEMBER') THEN
        EXECUTE format('GRANT vandry_owner TO %I', current_user);
    END IF;
    -- The owner of a schema needs to be able to make one.
    EXECUTE format('GRANT CREATE ON DATABASE %I TO vandry_owner', current_database());
END
$$;

CREATE SCHEMA IF NOT EXISTS vandry;
ALTER SCHEMA vandry OWNER TO vandry_owner;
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
CREATE TABLE IF NOT EXISTS vandry.seats(
    match_id text NOT NULL REFERENCES vandry.matches,
    seat integer NOT NULL CHECK (seat BETWEEN 0 AND 15),
    player_id text,
    outcome text NOT NULL CHECK (outcome IN ('none', 'quit', 'won', 'lost', 'tied', 'timeExpired')),
    last_turn_at double precision,
    PRIMARY KEY(match_id, seat));
-- The leaderboards the game reports to, with the highest score play can make on each.
CREATE TABLE IF NOT EXISTS vandry.leaderboards(
    leaderboard_id text PRIMARY KEY,
    highest bigint NOT NULL);

ALTER TABLE vandry.players OWNER TO vandry_owner;
ALTER TABLE vandry.friendships OWNER TO vandry_owner;
ALTER TABLE vandry.scores OWNER TO vandry_owner;
ALTER TABLE vandry.achievements OWNER TO vandry_owner;
ALTER TABLE vandry.matches OWNER TO vandry_owner;
ALTER TABLE vandry.seats OWNER TO vandry_owner;
ALTER TABLE vandry.leaderboards OWNER TO vandry_owner;
ALTER SEQUENCE vandry.match_versions OWNER TO vandry_owner;

-- The level is reported up to 20000, and the experience that goes with it; a century of
-- half-hours played; coins far beyond any hoard; 38 achievements; a clan of the player and
-- the hundred friends the game reads; the three support actions; and counts of wins and
-- of enemies beyond a lifetime of play.
INSERT INTO vandry.leaderboards VALUES
    ('LevelsLeaderboard', 20000),
    ('XpLeaderboard', 4000400010),
    ('HourGlassLeaderboard', 1753200),
    ('CoinsLeaderboard', 1000000000000),
    ('AchievementsLeaderboard', 38),
    ('ClansLeaderboard', 101),
    ('SupportersLeaderboard', 130),
    ('PvPLeaderboard', 1000000),
    ('EnemiesDefeatedLeaderboard', 1000000000)
ON CONFLICT (leaderboard_id) DO UPDATE SET highest = excluded.highest;

-- What an earlier version let players do is undone: their own writes, their triggers and
-- their policies go, and rows they could make that the game cannot are taken out.
DROP TRIGGER IF EXISTS seat_change ON vandry.seats;
DROP TRIGGER IF EXISTS match_change ON vandry.matches;
DROP TRIGGER IF EXISTS match_number ON vandry.matches;
DO $$
DECLARE
    rule record;
BEGIN
    FOR rule IN SELECT policyname, tablename FROM pg_policies WHERE schemaname = 'vandry' LOOP
        EXECUTE format('DROP POLICY %I ON vandry.%I', rule.policyname, rule.tablename);
    END LOOP;
END
$$;
DROP FUNCTION IF EXISTS vandry.check_seat_change(), vandry.check_match_change(), vandry.number_new_match(),
    vandry.has_turn(text), vandry.is_seated(text), vandry.turn_waits_at_open_seat(text), vandry.turn_ran_out(text);
REVOKE ALL ON ALL TABLES IN SCHEMA vandry FROM PUBLIC, vandry_players;
REVOKE ALL ON ALL SEQUENCES IN SCHEMA vandry FROM PUBLIC, vandry_players;

DELETE FROM vandry.scores s WHERE NOT EXISTS (SELECT 1 FROM vandry.leaderboards l WHERE l.leaderboard_id = s.leaderboard_id
                                              AND s.value BETWEEN 0 AND l.highest)
    OR NOT (s.reported_at <= extract(epoch FROM now()) + 86400);
DELETE FROM vandry.achievements WHERE NOT (percent BETWEEN 0 AND 100) OR NOT (reported_at <= extract(epoch FROM now()) + 86400);
DELETE FROM vandry.friendships f WHERE f.from_id = f.to_id
    OR NOT EXISTS (SELECT 1 FROM vandry.players p WHERE p.player_id = f.to_id);
-- The numbers the server hands out start above any a player wrote.
DO $$
BEGIN
    PERFORM setval(pg_get_serial_sequence('vandry.scores', 'sequence'), greatest((SELECT max(sequence) FROM vandry.scores), 1));
    PERFORM setval('vandry.match_versions', greatest((SELECT max(version) FROM vandry.matches), 1));
END
$$;
-- Aliases are one a player without regard to case: the first by id keeps one taken twice.
UPDATE vandry.players p SET alias = left(p.alias, 150) || ' (' || left(p.player_id, 40) || ')',
                            display_name = left(p.alias, 150) || ' (' || left(p.player_id, 40) || ')'
    WHERE EXISTS (SELECT 1 FROM vandry.players q WHERE lower(q.alias) = lower(p.alias) AND q.player_id < p.player_id);

CREATE UNIQUE INDEX IF NOT EXISTS players_by_alias ON vandry.players(lower(alias));
CREATE INDEX IF NOT EXISTS friendships_to ON vandry.friendships(to_id);
CREATE INDEX IF NOT EXISTS scores_by_leaderboard ON vandry.scores(leaderboard_id, reported_at);
CREATE INDEX IF NOT EXISTS scores_by_player ON vandry.scores(leaderboard_id, player_id, value DESC, sequence);
CREATE INDEX IF NOT EXISTS matches_by_version ON vandry.matches(version);
CREATE INDEX IF NOT EXISTS matches_by_deadline ON vandry.matches(turn_deadline);
CREATE INDEX IF NOT EXISTS seats_by_player ON vandry.seats(player_id);

-- How many rows one player may own: far above what play makes, so that one player cannot
-- fill the server. Scores past the cap make room by dropping the player's oldest, never
-- their best.
CREATE OR REPLACE FUNCTION vandry.scores_kept() RETURNS integer LANGUAGE sql IMMUTABLE AS 'SELECT 1000';
CREATE OR REPLACE FUNCTION vandry.friends_kept() RETURNS integer LANGUAGE sql IMMUTABLE AS 'SELECT 500';
CREATE OR REPLACE FUNCTION vandry.achievements_kept() RETURNS integer LANGUAGE sql IMMUTABLE AS 'SELECT 100';
CREATE OR REPLACE FUNCTION vandry.matches_going() RETURNS integer LANGUAGE sql IMMUTABLE AS 'SELECT 50';

DELETE FROM vandry.scores s WHERE s.sequence IN (
    SELECT ranked.sequence FROM (
        SELECT t.sequence, row_number() OVER (PARTITION BY t.leaderboard_id, t.player_id ORDER BY t.sequence DESC) AS newest,
               t.sequence = first_value(t.sequence) OVER (PARTITION BY t.leaderboard_id, t.player_id
                                                          ORDER BY t.value DESC, t.sequence) AS best
        FROM vandry.scores t) ranked
    WHERE ranked.newest > vandry.scores_kept() AND NOT ranked.best);

-- The server's clock, in seconds since 1970: every date a player's row carries.
CREATE OR REPLACE FUNCTION vandry.server_now() RETURNS double precision LANGUAGE sql STABLE
SET search_path = pg_catalog, pg_temp AS $$
    SELECT extract(epoch FROM now())::double precision
$$;

-- An alias a player may take: 1 to 40 characters, no control characters, not all blanks.
CREATE OR REPLACE FUNCTION vandry.is_fit_alias(alias text) RETURNS boolean LANGUAGE sql IMMUTABLE
SET search_path = pg_catalog, pg_temp AS $$
    SELECT alias IS NOT NULL AND length(alias) BETWEEN 1 AND 40 AND alias !~ '[[:cntrl:]]' AND btrim(alias) <> ''
$$;

-- The player's own row. An alias another player has (without regard to case), or one that
-- is not fit, is not taken: the player keeps the one they had, or their id. Never fails, so
-- that the scores reported with it still count. Answers the alias kept.
CREATE OR REPLACE FUNCTION vandry.save_player(wanted text) RETURNS text LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    kept text;
BEGIN
    IF NOT vandry.is_fit_alias(wanted)
       OR EXISTS (SELECT 1 FROM vandry.players WHERE lower(alias) = lower(wanted) AND player_id <> session_user) THEN
        wanted := NULL;
    END IF;
    SELECT alias INTO kept FROM vandry.players WHERE player_id = session_user;
    IF kept IS NOT NULL THEN
        IF wanted IS NOT NULL AND wanted <> kept THEN
            BEGIN
                UPDATE vandry.players SET alias = wanted, display_name = wanted WHERE player_id = session_user;
                kept := wanted;
            EXCEPTION WHEN unique_violation THEN
                NULL;   -- taken by another in the meantime
            END;
        END IF;
        RETURN kept;
    END IF;
    kept := coalesce(wanted, left(session_user, 40));
    BEGIN
        INSERT INTO vandry.players(player_id, alias, display_name) VALUES (session_user, kept, kept);
    EXCEPTION WHEN unique_violation THEN
        kept := left(session_user, 30) || ' ' || substr(md5(random()::text), 1, 8);
        INSERT INTO vandry.players(player_id, alias, display_name) VALUES (session_user, kept, kept)
            ON CONFLICT DO NOTHING;
    END;
    RETURN kept;
END
$$;

-- A score of a leaderboard the game has, within what play can make, dated by the server
-- and numbered by it. Anything else is dropped without failing the report it came with.
CREATE OR REPLACE FUNCTION vandry.report_score(leaderboard text, score bigint, score_context bigint) RETURNS boolean
LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    highest bigint;
    kept bigint;
BEGIN
    SELECT l.highest INTO highest FROM vandry.leaderboards l WHERE l.leaderboard_id = leaderboard;
    IF highest IS NULL OR score IS NULL OR score < 0 OR score > highest THEN
        RETURN false;
    END IF;
    INSERT INTO vandry.scores(leaderboard_id, player_id, value, context, reported_at)
        VALUES (leaderboard, session_user, score, coalesce(score_context, 0), vandry.server_now());
    SELECT count(*) INTO kept FROM vandry.scores WHERE leaderboard_id = leaderboard AND player_id = session_user;
    IF kept > vandry.scores_kept() THEN
        DELETE FROM vandry.scores WHERE sequence IN (
            SELECT s.sequence FROM vandry.scores s WHERE s.leaderboard_id = leaderboard AND s.player_id = session_user
                AND s.sequence <> (SELECT b.sequence FROM vandry.scores b WHERE b.leaderboard_id = leaderboard
                                   AND b.player_id = session_user ORDER BY b.value DESC, b.sequence LIMIT 1)
            ORDER BY s.sequence LIMIT kept - vandry.scores_kept());
    END IF;
    RETURN true;
END
$$;

-- Each player's best score of a leaderboard since a date (the highest, of equal ones the
-- first), highest first, at most the rows asked for (a thousand at most); only the player
-- and those they count as friends when asked. One look through the index for each player.
CREATE OR REPLACE FUNCTION vandry.top_scores(leaderboard text, since double precision, friends_only boolean,
                                             most_rows integer)
RETURNS TABLE(player_id text, value bigint, context bigint, reported_at double precision, sequence bigint)
LANGUAGE sql STABLE SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
    SELECT best.player_id, best.value, best.context, best.reported_at, best.sequence
    FROM vandry.players who
    CROSS JOIN LATERAL (
        SELECT s.player_id, s.value, s.context, s.reported_at, s.sequence FROM vandry.scores s
        WHERE s.leaderboard_id = leaderboard AND s.player_id = who.player_id AND s.reported_at >= since
        ORDER BY s.value DESC, s.sequence LIMIT 1) best
    WHERE NOT friends_only OR who.player_id = session_user
        OR who.player_id IN (SELECT f.to_id FROM vandry.friendships f WHERE f.from_id = session_user)
    ORDER BY best.value DESC, best.sequence
    LIMIT least(greatest(most_rows, 0), 1000)
$$;

-- The highest percent reported for each achievement, from 0 to 100, dated by the server.
CREATE OR REPLACE FUNCTION vandry.report_achievement(achievement text, percent_complete double precision)
RETURNS boolean LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
    IF achievement IS NULL OR length(achievement) NOT BETWEEN 1 AND 200
       OR percent_complete IS NULL OR NOT (percent_complete BETWEEN 0 AND 100) THEN
        RETURN false;
    END IF;
    IF NOT EXISTS (SELECT 1 FROM vandry.achievements WHERE player_id = session_user AND identifier = achievement)
       AND (SELECT count(*) FROM vandry.achievements WHERE player_id = session_user) >= vandry.achievements_kept() THEN
        RETURN false;
    END IF;
    INSERT INTO vandry.achievements AS a VALUES (session_user, achievement, percent_complete, vandry.server_now())
        ON CONFLICT (player_id, identifier) DO UPDATE SET percent = greatest(a.percent, excluded.percent),
            reported_at = CASE WHEN excluded.percent > a.percent THEN excluded.reported_at ELSE a.reported_at END;
    RETURN true;
END
$$;

-- The player counts another player as a friend: a request, or the answer to theirs.
CREATE OR REPLACE FUNCTION vandry.add_friend(other text) RETURNS boolean LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp AS $$
BEGIN
    IF other IS NULL OR other = session_user OR NOT EXISTS (SELECT 1 FROM vandry.players WHERE player_id = other) THEN
        RETURN false;
    END IF;
    IF (SELECT count(*) FROM vandry.friendships WHERE from_id = session_user) >= vandry.friends_kept() THEN
        RETURN false;
    END IF;
    INSERT INTO vandry.friendships VALUES (session_user, other) ON CONFLICT DO NOTHING;
    RETURN true;
END
$$;

-- Neither counts the other any more: a request declined or withdrawn, or a friend removed.
CREATE OR REPLACE FUNCTION vandry.remove_friend(other text) RETURNS boolean LANGUAGE sql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp AS $$
    DELETE FROM vandry.friendships WHERE (from_id = session_user AND to_id = other) OR (from_id = other AND to_id = session_user);
    SELECT true
$$;

-- Matches. Each function looks at the match before it locks it, and locks only one the
-- player sits in (or, to join, one waiting for a player), so that nobody can hold up a
-- match of others. It first applies a turn's time-out that has passed (by the server's
-- clock), then the player's move, and numbers every change; it answers why a move was
-- refused (the game's names), or NULL.
CREATE OR REPLACE FUNCTION vandry.is_seated(match text, who text) RETURNS boolean LANGUAGE sql STABLE
SET search_path = pg_catalog, pg_temp AS $$
    SELECT EXISTS (SELECT 1 FROM vandry.seats WHERE match_id = match AND player_id = who)
$$;

CREATE OR REPLACE FUNCTION vandry.status_of(match text) RETURNS text LANGUAGE sql STABLE
SET search_path = pg_catalog, pg_temp AS $$
    SELECT CASE WHEN EXISTS (SELECT 1 FROM vandry.seats WHERE match_id = match AND player_id IS NULL)
                THEN 'matching' ELSE 'open' END
$$;

CREATE OR REPLACE FUNCTION vandry.matches_going_of(who text) RETURNS bigint LANGUAGE sql STABLE
SET search_path = pg_catalog, pg_temp AS $$
    SELECT count(*) FROM vandry.seats s JOIN vandry.matches m ON m.match_id = s.match_id
    WHERE s.player_id = who AND m.status <> 'ended'
$$;

-- A passed deadline: a seated player's outcome becomes timeExpired and the turn goes round
-- to the next player still in play, with no deadline; an open seat nobody took hands the
-- turn back with no outcome; with nobody left in play the match ends. The match is locked.
CREATE OR REPLACE FUNCTION vandry.apply_time_out(match text) RETURNS boolean LANGUAGE plpgsql
SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    current integer;
    deadline double precision;
    state text;
    seat_count integer;
    next_seat integer;
BEGIN
    SELECT current_seat, turn_deadline, status INTO current, deadline, state FROM vandry.matches WHERE match_id = match;
    IF state IS NULL OR state = 'ended' OR current IS NULL OR deadline IS NULL OR NOT (vandry.server_now() > deadline) THEN
        RETURN false;
    END IF;
    UPDATE vandry.seats SET outcome = 'timeExpired' WHERE match_id = match AND seat = current AND player_id IS NOT NULL;
    SELECT count(*) INTO seat_count FROM vandry.seats WHERE match_id = match;
    SELECT s.seat INTO next_seat FROM vandry.seats s
    WHERE s.match_id = match AND s.seat <> current AND s.player_id IS NOT NULL AND s.outcome = 'none'
    ORDER BY (s.seat - current + seat_count) % seat_count LIMIT 1;
    IF next_seat IS NULL THEN
        UPDATE vandry.matches SET status = 'ended', current_seat = NULL, turn_deadline = NULL,
                                  version = nextval('vandry.match_versions') WHERE match_id = match;
    ELSE
        UPDATE vandry.matches SET current_seat = next_seat, turn_deadline = NULL,
                                  version = nextval('vandry.match_versions') WHERE match_id = match;
    END IF;
    RETURN true;
END
$$;

CREATE OR REPLACE FUNCTION vandry.create_match(match text, seat_count integer) RETURNS text LANGUAGE plpgsql
SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
BEGIN
    IF match IS NULL OR length(match) NOT BETWEEN 1 AND 200 OR seat_count IS NULL OR seat_count NOT BETWEEN 2 AND 16 THEN
        RETURN 'notFound';
    END IF;
    IF vandry.matches_going_of(session_user) >= vandry.matches_going() THEN
        RETURN 'tooManyMatches';
    END IF;
    INSERT INTO vandry.matches(match_id, creator, status, current_seat, data, created_at, turn_deadline, version)
        VALUES (match, session_user, 'matching', 0, '', vandry.server_now(), NULL, nextval('vandry.match_versions'))
        ON CONFLICT DO NOTHING;
    IF NOT FOUND THEN
        RETURN 'unavailable';
    END IF;
    INSERT INTO vandry.seats SELECT match, n, CASE WHEN n = 0 THEN session_user END, 'none', NULL
        FROM generate_series(0, seat_count - 1) n;
    RETURN NULL;
END
$$;

-- Takes the open seat whose turn it is, in a match whose seated players are all in play.
CREATE OR REPLACE FUNCTION vandry.join_match(match text) RETURNS text LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    m vandry.matches%ROWTYPE;
BEGIN
    SELECT * INTO m FROM vandry.matches WHERE match_id = match;
    IF NOT FOUND THEN
        RETURN 'notFound';
    END IF;
    IF vandry.is_seated(match, session_user) THEN
        RETURN 'alreadyInMatch';
    END IF;
    IF m.status = 'ended' OR m.current_seat IS NULL
       OR NOT EXISTS (SELECT 1 FROM vandry.seats WHERE match_id = match AND seat = m.current_seat AND player_id IS NULL) THEN
        RETURN CASE WHEN m.status = 'ended' THEN 'ended' ELSE 'notOpen' END;
    END IF;
    IF vandry.matches_going_of(session_user) >= vandry.matches_going() THEN
        RETURN 'tooManyMatches';
    END IF;
    SELECT * INTO m FROM vandry.matches WHERE match_id = match FOR UPDATE;
    PERFORM vandry.apply_time_out(match);
    SELECT * INTO m FROM vandry.matches WHERE match_id = match;
    IF m.status = 'ended' THEN
        RETURN 'ended';
    END IF;
    IF m.current_seat IS NULL
       OR NOT EXISTS (SELECT 1 FROM vandry.seats WHERE match_id = match AND seat = m.current_seat AND player_id IS NULL)
       OR EXISTS (SELECT 1 FROM vandry.seats WHERE match_id = match AND player_id IS NOT NULL AND outcome <> 'none') THEN
        RETURN 'notOpen';
    END IF;
    UPDATE vandry.seats SET player_id = session_user WHERE match_id = match AND seat = m.current_seat;
    UPDATE vandry.matches SET status = vandry.status_of(match), version = nextval('vandry.match_versions')
        WHERE match_id = match;
    RETURN NULL;
END
$$;

-- Locks a match the player sits in, when it is their turn or a deadline has passed, and
-- applies a passed time-out; answers the refusal of a move in turn, if any.
CREATE OR REPLACE FUNCTION vandry.take_turn(match text, new_data bytea) RETURNS text LANGUAGE plpgsql
SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    m vandry.matches%ROWTYPE;
BEGIN
    SELECT * INTO m FROM vandry.matches WHERE match_id = match;
    IF NOT FOUND THEN
        RETURN 'notFound';
    END IF;
    IF NOT vandry.is_seated(match, session_user) THEN
        RETURN 'notInMatch';
    END IF;
    IF m.status <> 'ended' AND NOT vandry.server_now() > coalesce(m.turn_deadline, 'Infinity')
       AND NOT EXISTS (SELECT 1 FROM vandry.seats WHERE match_id = match AND seat = m.current_seat
                       AND player_id = session_user) THEN
        RETURN 'notYourTurn';
    END IF;
    SELECT * INTO m FROM vandry.matches WHERE match_id = match FOR UPDATE;
    PERFORM vandry.apply_time_out(match);
    SELECT * INTO m FROM vandry.matches WHERE match_id = match;
    IF m.status = 'ended' THEN
        RETURN 'ended';
    END IF;
    IF m.current_seat IS NULL
       OR NOT EXISTS (SELECT 1 FROM vandry.seats WHERE match_id = match AND seat = m.current_seat AND player_id = session_user) THEN
        RETURN 'notYourTurn';
    END IF;
    IF new_data IS NULL OR octet_length(new_data) > 65536 THEN
        RETURN 'dataTooLarge';
    END IF;
    RETURN NULL;
END
$$;

-- Stores the data and gives the turn to the first of the next seats still in play (an open
-- seat counts). The deadline is the server's: from an hour to thirty days from now, or
-- none when the timeout is not a positive number of seconds.
CREATE OR REPLACE FUNCTION vandry.end_turn(match text, next_seats integer[], timeout double precision, new_data bytea)
RETURNS text LANGUAGE plpgsql SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    refused text;
    current integer;
    next_seat integer;
BEGIN
    refused := vandry.take_turn(match, new_data);
    IF refused IS NOT NULL THEN
        RETURN refused;
    END IF;
    SELECT current_seat INTO current FROM vandry.matches WHERE match_id = match;
    SELECT wanted.seat INTO next_seat FROM unnest(next_seats) WITH ORDINALITY AS wanted(seat, place)
        JOIN vandry.seats s ON s.match_id = match AND s.seat = wanted.seat AND s.outcome = 'none'
        ORDER BY wanted.place LIMIT 1;
    IF next_seat IS NULL THEN
        RETURN 'noNextParticipant';
    END IF;
    UPDATE vandry.seats SET last_turn_at = vandry.server_now() WHERE match_id = match AND seat = current;
    UPDATE vandry.matches SET data = new_data, current_seat = next_seat,
        turn_deadline = CASE WHEN timeout > 0 AND timeout < 'Infinity'::double precision
                             THEN vandry.server_now() + least(greatest(timeout, 3600), 30 * 86400) END,
        status = vandry.status_of(match), version = nextval('vandry.match_versions')
        WHERE match_id = match;
    RETURN NULL;
END
$$;

-- Ends the match in turn: a seat that already has an outcome keeps it, every other takes
-- the one given, and none may be left without.
CREATE OR REPLACE FUNCTION vandry.end_match(match text, outcomes text[], new_data bytea) RETURNS text LANGUAGE plpgsql
SECURITY DEFINER SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    refused text;
    current integer;
BEGIN
    refused := vandry.take_turn(match, new_data);
    IF refused IS NOT NULL THEN
        RETURN refused;
    END IF;
    IF cardinality(outcomes) IS DISTINCT FROM (SELECT count(*) FROM vandry.seats WHERE match_id = match)
       OR EXISTS (SELECT 1 FROM vandry.seats s WHERE s.match_id = match AND s.outcome = 'none'
                  AND coalesce(outcomes[s.seat + 1], 'none') NOT IN ('quit', 'won', 'lost', 'tied', 'timeExpired')) THEN
        RETURN 'outcomeMissing';
    END IF;
    SELECT current_seat INTO current FROM vandry.matches WHERE match_id = match;
    UPDATE vandry.seats SET outcome = outcomes[seat + 1] WHERE match_id = match AND outcome = 'none';
    UPDATE vandry.seats SET last_turn_at = vandry.server_now() WHERE match_id = match AND seat = current;
    UPDATE vandry.matches SET data = new_data, status = 'ended', current_seat = NULL, turn_deadline = NULL,
        version = nextval('vandry.match_versions') WHERE match_id = match;
    RETURN NULL;
END
$$;

-- Leaves a match out of turn: the player's own seat's outcome becomes quit, and the match
-- ends when nobody else is left in play.
CREATE OR REPLACE FUNCTION vandry.quit_match(match text) RETURNS text LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    m vandry.matches%ROWTYPE;
    own integer;
    own_outcome text;
BEGIN
    SELECT * INTO m FROM vandry.matches WHERE match_id = match;
    IF NOT FOUND THEN
        RETURN 'notFound';
    END IF;
    SELECT seat, outcome INTO own, own_outcome FROM vandry.seats WHERE match_id = match AND player_id = session_user;
    IF own IS NULL THEN
        RETURN 'notInMatch';
    END IF;
    -- Nothing to write: refused before the match is locked.
    IF m.status = 'ended' THEN
        RETURN 'ended';
    END IF;
    IF m.current_seat = own AND NOT vandry.server_now() > coalesce(m.turn_deadline, 'Infinity') THEN
        RETURN 'yourTurn';
    END IF;
    IF own_outcome <> 'none' THEN
        RETURN 'alreadyOut';
    END IF;
    PERFORM 1 FROM vandry.matches WHERE match_id = match FOR UPDATE;
    PERFORM vandry.apply_time_out(match);
    SELECT * INTO m FROM vandry.matches WHERE match_id = match;
    SELECT outcome INTO own_outcome FROM vandry.seats WHERE match_id = match AND seat = own;
    IF m.status = 'ended' THEN
        RETURN 'ended';
    END IF;
    IF m.current_seat = own THEN
        RETURN 'yourTurn';
    END IF;
    IF own_outcome <> 'none' THEN
        RETURN 'alreadyOut';
    END IF;
    UPDATE vandry.seats SET outcome = 'quit', last_turn_at = vandry.server_now() WHERE match_id = match AND seat = own;
    IF NOT EXISTS (SELECT 1 FROM vandry.seats WHERE match_id = match AND player_id IS NOT NULL AND outcome = 'none') THEN
        UPDATE vandry.matches SET status = 'ended', current_seat = NULL, turn_deadline = NULL WHERE match_id = match;
    END IF;
    UPDATE vandry.matches SET version = nextval('vandry.match_versions') WHERE match_id = match;
    RETURN NULL;
END
$$;

-- Applies the passed time-outs of the player's matches; a match someone else is changing
-- right now is left for the next look rather than waited for.
CREATE OR REPLACE FUNCTION vandry.expire_turns() RETURNS integer LANGUAGE plpgsql SECURITY DEFINER
SET search_path = pg_catalog, pg_temp AS $$
DECLARE
    due text;
    applied integer := 0;
BEGIN
    FOR due IN SELECT m.match_id FROM vandry.matches m
               WHERE m.status <> 'ended' AND m.turn_deadline < vandry.server_now()
                   AND EXISTS (SELECT 1 FROM vandry.seats s WHERE s.match_id = m.match_id AND s.player_id = session_user)
               ORDER BY m.turn_deadline LIMIT 100 FOR UPDATE OF m SKIP LOCKED LOOP
        IF vandry.apply_time_out(due) THEN
            applied := applied + 1;
        END IF;
    END LOOP;
    RETURN applied;
END
$$;

ALTER FUNCTION vandry.scores_kept() OWNER TO vandry_owner;
ALTER FUNCTION vandry.friends_kept() OWNER TO vandry_owner;
ALTER FUNCTION vandry.achievements_kept() OWNER TO vandry_owner;
ALTER FUNCTION vandry.matches_going() OWNER TO vandry_owner;
ALTER FUNCTION vandry.server_now() OWNER TO vandry_owner;
ALTER FUNCTION vandry.is_fit_alias(text) OWNER TO vandry_owner;
ALTER FUNCTION vandry.save_player(text) OWNER TO vandry_owner;
ALTER FUNCTION vandry.report_score(text, bigint, bigint) OWNER TO vandry_owner;
ALTER FUNCTION vandry.top_scores(text, double precision, boolean, integer) OWNER TO vandry_owner;
ALTER FUNCTION vandry.report_achievement(text, double precision) OWNER TO vandry_owner;
ALTER FUNCTION vandry.add_friend(text) OWNER TO vandry_owner;
ALTER FUNCTION vandry.remove_friend(text) OWNER TO vandry_owner;
ALTER FUNCTION vandry.is_seated(text, text) OWNER TO vandry_owner;
ALTER FUNCTION vandry.status_of(text) OWNER TO vandry_owner;
ALTER FUNCTION vandry.matches_going_of(text) OWNER TO vandry_owner;
ALTER FUNCTION vandry.apply_time_out(text) OWNER TO vandry_owner;
ALTER FUNCTION vandry.create_match(text, integer) OWNER TO vandry_owner;
ALTER FUNCTION vandry.join_match(text) OWNER TO vandry_owner;
ALTER FUNCTION vandry.take_turn(text, bytea) OWNER TO vandry_owner;
ALTER FUNCTION vandry.end_turn(text, integer[], double precision, bytea) OWNER TO vandry_owner;
ALTER FUNCTION vandry.end_match(text, text[], bytea) OWNER TO vandry_owner;
ALTER FUNCTION vandry.quit_match(text) OWNER TO vandry_owner;
ALTER FUNCTION vandry.expire_turns() OWNER TO vandry_owner;

REVOKE ALL ON ALL FUNCTIONS IN SCHEMA vandry FROM PUBLIC, vandry_players;

-- What players may do: read (their own friendships only) and call the functions above.
-- With no right to change a table, a player can neither lock one nor lock its rows.
ALTER TABLE vandry.players ENABLE ROW LEVEL SECURITY;
ALTER TABLE vandry.friendships ENABLE ROW LEVEL SECURITY;
ALTER TABLE vandry.scores ENABLE ROW LEVEL SECURITY;
ALTER TABLE vandry.achievements ENABLE ROW LEVEL SECURITY;
ALTER TABLE vandry.matches ENABLE ROW LEVEL SECURITY;
ALTER TABLE vandry.seats ENABLE ROW LEVEL SECURITY;
CREATE POLICY read_all ON vandry.players FOR SELECT TO vandry_players USING (true);
CREATE POLICY read_all ON vandry.scores FOR SELECT TO vandry_players USING (true);
CREATE POLICY read_all ON vandry.achievements FOR SELECT TO vandry_players USING (true);
CREATE POLICY read_all ON vandry.matches FOR SELECT TO vandry_players USING (true);
CREATE POLICY read_all ON vandry.seats FOR SELECT TO vandry_players USING (true);
CREATE POLICY read_own ON vandry.friendships FOR SELECT TO vandry_players
    USING (from_id = session_user OR to_id = session_user);
GRANT SELECT ON vandry.players, vandry.friendships, vandry.scores, vandry.achievements, vandry.matches, vandry.seats
    TO vandry_players;
GRANT EXECUTE ON FUNCTION vandry.save_player(text), vandry.report_score(text, bigint, bigint),
    vandry.top_scores(text, double precision, boolean, integer), vandry.report_achievement(text, double precision),
    vandry.add_friend(text), vandry.remove_friend(text), vandry.create_match(text, integer), vandry.join_match(text),
    vandry.end_turn(text, integer[], double precision, bytea), vandry.end_match(text, text[], bytea),
    vandry.quit_match(text), vandry.expire_turns() TO vandry_players;

-- Each player's connection: statements, waits for a lock and idle transactions are cut
-- short, and a player has a few connections at most, so that nobody can take the server's
-- slots. Role settings are not inherited from the group, so each player gets them.
CREATE OR REPLACE FUNCTION vandry.fit_player(player name) RETURNS void LANGUAGE plpgsql
SET search_path = pg_catalog, pg_temp AS $$
BEGIN
    EXECUTE format('ALTER ROLE %I CONNECTION LIMIT 4', player);
    EXECUTE format('ALTER ROLE %I SET statement_timeout = %L', player, '3s');
    EXECUTE format('ALTER ROLE %I SET lock_timeout = %L', player, '1s');
    EXECUTE format('ALTER ROLE %I SET idle_in_transaction_session_timeout = %L', player, '10s');
END
$$;
REVOKE ALL ON FUNCTION vandry.fit_player(name) FROM PUBLIC;
DO $$
BEGIN
    PERFORM vandry.fit_player(member.rolname) FROM pg_roles member
        JOIN pg_auth_members link ON link.member = member.oid
        JOIN pg_roles team ON team.oid = link.roleid AND team.rolname = 'vandry_players'
        WHERE member.rolcanlogin;
END
$$;

COMMIT;
