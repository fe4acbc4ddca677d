#!/usr/bin/env bash
# Reads/s and merges/s with p50/p99 at 1, 16 and 64 clients: the embedded backend through the
# app's worker, one service instance and two instances on one private PostgreSQL cluster
# (loopback only), and plain PostgreSQL running the service's own statements (pgbench, mean
# latency) in the same run. The cluster and the folders live in a temporary folder outside
# the build, removed at the end.
#   bench/cloud_service_bench.sh [BUILD_DIR] [SECONDS] [CLIENTS...]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"; seconds="${2:-5}"
shift $(( $# < 2 ? $# : 2 ))
counts=("$@"); [ ${#counts[@]} -gt 0 ] || counts=(1 16 64)
work="$(mktemp -d "${TMPDIR:-/tmp}/rubo-cloud-service-bench.XXXXXX")"
mkdir -p "$work/storage"
db="$("$root/scripts/pg-cluster" start "$work/postgres")"
pgbin=/usr/lib/postgresql/15/bin
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  "$root/scripts/pg-cluster" stop "$work/postgres"
  rm -rf "$work"
}
trap cleanup EXIT
psql_db() { PGPASSFILE="$work/postgres/pgpass" "$pgbin/psql" -h 127.0.0.1 -p "$(cat "$work/postgres/port")" -U rubo -d rubo "$@"; }
urls=()
for i in 1 2; do
  "$build/rubo-cloud" serve --listen 127.0.0.1:0 --db "$db" --storage "$work/storage" \
    > "$work/serve$i.out" 2>/dev/null &
  pids+=($!)
  for _ in $(seq 100); do grep -q serving "$work/serve$i.out" && break; sleep 0.1; done
  urls+=("http://$(sed -n 's/.*serving on //p' "$work/serve$i.out")")
done
load="$build/bench/cloud_service_load"
for clients in "${counts[@]}"; do
  for op in read merge; do
    rm -rf "$work/embedded"
    "$load" --cloud "$work/embedded" --op "$op" --clients "$clients" --seconds "$seconds"
    "$load" --cloud "${urls[0]}" --op "$op" --clients "$clients" --seconds "$seconds"
    "$load" --cloud "${urls[0]},${urls[1]}" --op "$op" --clients "$clients" --seconds "$seconds"
    # The accounts the service runs signed up, one row per pgbench client.
    psql_db -q <<'SQL'
DROP TABLE IF EXISTS load_clients;
CREATE TABLE load_clients AS
  SELECT (row_number() OVER (ORDER BY account) - 1)::int AS n, token_hash, uid, account,
         'AccountsData/' || account AS base, 'AccountsData/' || account || '/' AS base_lo,
         'AccountsData/' || account || '0' AS base_hi, 'Accounts/' || account AS banned,
         'AccountsData/' || account || '/n' AS leaf, 'AccountsData/' || account || '/n/' AS leaf_lo,
         'AccountsData/' || account || '/n0' AS leaf_hi
  FROM (SELECT DISTINCT ON (o.account) o.account, o.uid, s.token_hash
        FROM owners o JOIN sessions s ON s.uid = o.uid) AS signed_in;
CREATE UNIQUE INDEX ON load_clients(n);
SQL
    PGPASSFILE="$work/postgres/pgpass" "$pgbin/pgbench" -n -M prepared -h 127.0.0.1 \
      -p "$(cat "$work/postgres/port")" -U rubo -c "$clients" -j "$(( clients < 8 ? clients : 8 ))" \
      -T "$seconds" -f "$root/bench/cloud_plain_$op.sql" rubo 2>/dev/null |
      awk -v op="$op" -v c="$clients" '/latency average/ {lat=$4} /^tps/ {tps=$3}
        END {printf "%s plain-postgresql clients=%d %.0f/s mean=%.0fus\n", op, c, tps, lat*1000}'
  done
done
