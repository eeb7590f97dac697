#!/usr/bin/env bash
# Builds the system and runs the main program. Ctrl-C stops it.
set -euo pipefail
cd "$(dirname "$0")/.."

cmake -S . -B build/release -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build/release -j "$(nproc)" --target vindara

exec build/release/src/app/vindara
