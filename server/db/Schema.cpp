#include "server/db/Schema.h"

#include "server/Secrets.h"

namespace server {
namespace {

// The tree keeps its leaves only, one row per path ("leaderboard/ann/score"); an object is the
// rows below its path. Paths compare by bytes ("C"), so a subtree is one range of the key.
// "usernames/<name>" rows also keep who reserved the name: the installation or account that wrote
// it (owner) and the account that took it as its user name (owner_account).
constexpr const char* kTables = R"sql(
SET client_min_messages = warning;
CREATE TABLE IF NOT EXISTS tree_leaves (
  path text COLLATE "C" PRIMARY KEY,
  text_value text,
  int_value integer,
  owner text,
  owner_account text
);
CREATE TABLE IF NOT EXISTS accounts (
  id text PRIMARY KEY,
  email text,
  email_key text UNIQUE,
  password_hash text,
  display_name text NOT NULL DEFAULT '',
  device_subject text UNIQUE,
  created_at bigint NOT NULL
);
CREATE TABLE IF NOT EXISTS sessions (
  token_hash text PRIMARY KEY,
  account_id text NOT NULL REFERENCES accounts(id) ON DELETE CASCADE,
  created_at bigint NOT NULL
);
CREATE INDEX IF NOT EXISTS sessions_by_age ON sessions(created_at);
CREATE TABLE IF NOT EXISTS rate_limits (
  bucket text COLLATE "C" PRIMARY KEY,
  window_start bigint NOT NULL,
  hits integer NOT NULL
);
CREATE TABLE IF NOT EXISTS secrets (
  name text PRIMARY KEY,
  value text NOT NULL
);
)sql";

// Writes that replace a node take an advisory lock on the node's first two keys: every write
// the access rules allow is at least two keys deep, so two writes whose nodes overlap (one
// below the other) always take the same lock and cannot leave a leaf with children.
constexpr const char* kFunctions = R"sql(
CREATE OR REPLACE FUNCTION mv_lock_node(p text) RETURNS void LANGUAGE sql AS $$
  SELECT pg_advisory_xact_lock(hashtext(split_part(p, '/', 1) || '/' || split_part(p, '/', 2)));
$$;
-- Two statements, each a range or a few keys of the index: joined by OR they scan the table.
CREATE OR REPLACE FUNCTION mv_clear_around(p text) RETURNS void LANGUAGE sql AS $$
  DELETE FROM tree_leaves WHERE path > p || '/' AND path < p || '0';
  DELETE FROM tree_leaves
  WHERE path = ANY (ARRAY(SELECT array_to_string(k[1:n], '/')
                          FROM string_to_array(p, '/') AS k, generate_series(1, cardinality(k) - 1) AS n));
$$;
CREATE OR REPLACE FUNCTION mv_tree_set(p text, t text, i integer) RETURNS void LANGUAGE plpgsql AS $$
BEGIN
  PERFORM mv_lock_node(p);
  PERFORM mv_clear_around(p);
  IF t IS NULL AND i IS NULL THEN
    DELETE FROM tree_leaves WHERE path = p;
  ELSE
    INSERT INTO tree_leaves(path, text_value, int_value) VALUES (p, t, i)
    ON CONFLICT (path) DO UPDATE SET text_value = EXCLUDED.text_value, int_value = EXCLUDED.int_value;
  END IF;
END $$;
CREATE OR REPLACE FUNCTION mv_tree_set_if_absent(p text, t text, i integer) RETURNS boolean LANGUAGE plpgsql AS $$
BEGIN
  PERFORM mv_lock_node(p);
  IF EXISTS (SELECT 1 FROM tree_leaves WHERE path = p OR (path > p || '/' AND path < p || '0')) THEN
    RETURN false;
  END IF;
  PERFORM mv_clear_around(p);
  INSERT INTO tree_leaves(path, text_value, int_value) VALUES (p, t, i);
  RETURN true;
END $$;
-- A score under a name: allowed to the holders of the name's reservation (ids a and b), and to
-- anyone for the shared entry "Player". False when refused.
CREATE OR REPLACE FUNCTION mv_set_score(n text, s integer, a text, b text) RETURNS boolean LANGUAGE plpgsql AS $$
BEGIN
  IF n <> 'Player' AND NOT EXISTS (
      SELECT 1 FROM tree_leaves WHERE path = 'usernames/' || n
        AND (owner IN (a, b) OR owner_account IN (a, b))) THEN
    RETURN false;
  END IF;
  PERFORM mv_tree_set('leaderboard/' || n || '/score', NULL, s);
  RETURN true;
END $$;
-- Many scores in one statement, given as [{"n": name, "s": score, "a": id, "b": id}, ...]: what
-- mv_set_score does to each, the last of one name winning, and the answers in their order. The
-- nodes' locks are taken first and in one order, so batches on other servers wait for this one
-- rather than deadlock with it.
CREATE OR REPLACE FUNCTION mv_set_scores(w json) RETURNS boolean[] LANGUAGE plpgsql AS $$
DECLARE
  done boolean[];
BEGIN
  PERFORM pg_advisory_xact_lock(k)
  FROM (SELECT DISTINCT hashtext('leaderboard/' || (e->>'n')) AS k FROM json_array_elements(w) e ORDER BY k) locks;
  WITH given AS (
    SELECT e->>'n' AS n, (e->>'s')::integer AS s, e->>'a' AS a, e->>'b' AS b, i
    FROM json_array_elements(w) WITH ORDINALITY AS t(e, i)),
  checked AS (
    SELECT given.*, (n = 'Player' OR EXISTS (
        SELECT 1 FROM tree_leaves u WHERE u.path = 'usernames/' || n
          AND (u.owner IN (a, b) OR u.owner_account IN (a, b)))) AS allowed
    FROM given),
  latest AS (SELECT DISTINCT ON (n) n, s FROM checked WHERE allowed ORDER BY n, i DESC),
  below AS (
    DELETE FROM tree_leaves t USING latest
    WHERE t.path > 'leaderboard/' || latest.n || '/score/' AND t.path < 'leaderboard/' || latest.n || '/score0'),
  above AS (
    DELETE FROM tree_leaves
    WHERE path = ANY (ARRAY(SELECT 'leaderboard/' || n FROM latest) || 'leaderboard'::text)),
  written AS (
    INSERT INTO tree_leaves(path, int_value) SELECT 'leaderboard/' || n || '/score', s FROM latest
    ON CONFLICT (path) DO UPDATE SET text_value = NULL, int_value = EXCLUDED.int_value)
  SELECT array_agg(allowed ORDER BY i) INTO done FROM checked;
  RETURN done;
END $$;
)sql";

}  // namespace

void CreateSchema(PgConnection& conn) {
  conn.Exec("SELECT pg_advisory_lock(7061)");
  try {
    conn.ExecScript(kTables);
    conn.ExecScript(kFunctions);
    // The key that signs device identity tokens, made once for every server of this database.
    conn.Exec("INSERT INTO secrets(name, value) VALUES ('device-token-key', $1) ON CONFLICT (name) DO NOTHING",
              {RandomHex(32)});
  } catch (...) {
    conn.Exec("SELECT pg_advisory_unlock(7061)");
    throw;
  }
  conn.Exec("SELECT pg_advisory_unlock(7061)");
}

}  // namespace server
