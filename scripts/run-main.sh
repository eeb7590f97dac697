#!/usr/bin/env bash
# Builds the system and runs the main program against the reference service, which runs in the
# background (127.0.0.1:8090, database under the user's data folder) and is stopped when the
# main program ends. Ctrl-C stops both.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/release -j "$(nproc)" --target vindara vindara-service

build/release/service/vindara-service >/dev/null &
service_pid=$!
trap 'kill -TERM "$service_pid" 2>/dev/null; wait "$service_pid" 2>/dev/null || true' EXIT

build/release/src/app/vindara
