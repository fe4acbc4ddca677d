-- pgbench: the statements of one service merge of {"n": value}, on plain PostgreSQL without
-- any advisory lock (variables bound as parameters with -M prepared). The client's own row
-- comes first, outside the transaction.
SELECT token_hash, uid, account, base, banned, leaf, leaf_lo, leaf_hi, base_lo, base_hi FROM load_clients WHERE n = :client_id \gset
\set v random(1, 1000000)
BEGIN;
SELECT u.uid, u.email, u.display_name, u.phone, u.provider, u.proven, s.created FROM sessions s JOIN users u ON u.uid = s.uid WHERE s.token_hash = :token_hash;
SELECT value FROM nodes WHERE path = :banned;
SELECT uid FROM owners WHERE account = :account;
INSERT INTO owners(account, uid) VALUES(:account, :uid) ON CONFLICT DO NOTHING;
DELETE FROM nodes WHERE path = :leaf OR (path >= :leaf_lo AND path < :leaf_hi);
DELETE FROM nodes WHERE path = 'AccountsData';
DELETE FROM nodes WHERE path = :base;
INSERT INTO nodes(path, value) VALUES(:leaf, :v);
SELECT coalesce(sum(octet_length(path) + octet_length(value)), 0) FROM nodes WHERE path = :base OR (path >= :base_lo AND path < :base_hi);
COMMIT;
