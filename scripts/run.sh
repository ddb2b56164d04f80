#!/usr/bin/env bash
# Installs what is missing, builds the optimised program (preset "release"), and starts the
# viewer from that build's staged tree. When no agent serves this computer (no running vigant
# service), the staged agent is started beside the viewer for the current user and stopped again
# when the viewer ends.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/install-deps.sh
cmake --preset release >/dev/null
# Only the staged tree: the tests and benchmarks of this preset are built by hand.
cmake --build --preset release -j "$(nproc)" --target ostero_stage
stage="$(sed -n 's/^OSTERO_STAGE_DIR:PATH=//p' build/release/CMakeCache.txt)"

agent_pid=""
if ! systemctl is-active --quiet vigant.service 2>/dev/null; then
  "$stage/Vigant/vigantd" &
  agent_pid=$!
  trap 'kill "$agent_pid" 2>/dev/null || true; wait "$agent_pid" 2>/dev/null || true' EXIT
  # "another process serves it": an agent of this user already runs; the viewer uses that one.
  sleep 0.2
  kill -0 "$agent_pid" 2>/dev/null || agent_pid=""
fi
status=0
"$stage/Ostero/ostero" "$@" || status=$?
exit $status
