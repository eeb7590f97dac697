#!/usr/bin/env bash
# Builds what an installation holds (the target `installation`), installs it into
# build/release/stage (the layout of a real installation: programs side by side in bin, shipped
# files under share) and runs the installed main program against the reference service, which runs
# in the background (127.0.0.1:8090, database under the user's data folder) and is stopped when
# the main program ends. Ctrl-C stops both. The user's data stays in the install root
# ($VINDARA_HOME, default ~/.vindara); on its first start the main program lays the default
# keyword list there.
set -euo pipefail
cd "$(dirname "$0")/.."
source scripts/release-build.sh

stage=$release_build/stage
configure_release
cmake --build "$release_build" -j "$(nproc)" --target installation
cmake --install "$release_build" --prefix "$stage" >/dev/null

"$stage/bin/vindara-service" >/dev/null &
service_pid=$!
trap 'kill -TERM "$service_pid" 2>/dev/null; wait "$service_pid" 2>/dev/null || true' EXIT

"$stage/bin/vindara"
