#!/usr/bin/env bash
# Reads/s and merges/s with p50/p99 at 64 clients: the embedded backend, one service
# instance and two instances on one private PostgreSQL cluster (loopback only).
#   bench/cloud_service_bench.sh [BUILD_DIR] [SECONDS]
set -euo pipefail
root="$(cd "$(dirname "${BASH_SOURCE[0]}")/.." && pwd)"
build="${1:-$root/build}"; seconds="${2:-5}"
work="$build/cloud-service-bench"
rm -rf "$work/embedded" "$work/storage"; mkdir -p "$work/storage"
db="$("$root/scripts/pg-cluster" start "$work/postgres")"
pids=()
cleanup() {
  for p in "${pids[@]}"; do kill "$p" 2>/dev/null || true; done
  "$root/scripts/pg-cluster" stop "$work/postgres"
}
trap cleanup EXIT
urls=()
for i in 1 2; do
  "$build/rubo-cloud" serve --listen 127.0.0.1:0 --db "$db" --storage "$work/storage" \
    > "$work/serve$i.out" 2>/dev/null &
  pids+=($!)
  for _ in $(seq 100); do grep -q serving "$work/serve$i.out" && break; sleep 0.1; done
  urls+=("http://$(sed -n 's/.*serving on //p' "$work/serve$i.out")")
done
load="$build/bench/cloud_service_load"
for op in read merge; do
  "$load" --cloud "$work/embedded" --op "$op" --seconds "$seconds"
  "$load" --cloud "${urls[0]}" --op "$op" --seconds "$seconds"
  "$load" --cloud "${urls[0]},${urls[1]}" --op "$op" --seconds "$seconds"
done
