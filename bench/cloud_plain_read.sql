-- pgbench: the statements of one service read, on plain PostgreSQL (variables bound as
-- parameters with -M prepared). The client's own row comes first, outside the transaction.
SELECT token_hash, account, base, base_lo, base_hi FROM load_clients WHERE n = :client_id \gset
BEGIN ISOLATION LEVEL REPEATABLE READ;
SELECT u.uid, u.email, u.display_name, u.phone, u.provider, u.proven, s.created FROM sessions s JOIN users u ON u.uid = s.uid WHERE s.token_hash = :token_hash;
SELECT uid FROM owners WHERE account = :account;
SELECT path, value FROM nodes WHERE path = :base OR (path >= :base_lo AND path < :base_hi);
COMMIT;
