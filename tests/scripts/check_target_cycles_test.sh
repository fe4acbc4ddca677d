#!/usr/bin/env bash
# The target-cycle check: a cycle through a private link fails naming its members only; the
# same graph without the closing link passes (a test program's link to itself is no cycle).
set -euo pipefail
here="$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)"
check="$here/../../scripts/check-target-cycles"
tmp="$(mktemp -d)"
trap 'rm -rf "$tmp"' EXIT

if "$check" "$here/cyclic_targets.dot" >"$tmp/out"; then
  echo "a cycle passed the check"; exit 1
fi
grep -qx "targets in a cycle: accounts, profile, shell" "$tmp/out" ||
  { echo "unexpected report:"; cat "$tmp/out"; exit 1; }

grep -v '"node2" -> "node1"' "$here/cyclic_targets.dot" >"$tmp/acyclic.dot"
"$check" "$tmp/acyclic.dot" || { echo "an acyclic graph failed the check"; exit 1; }
