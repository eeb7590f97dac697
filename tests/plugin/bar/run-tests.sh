#!/usr/bin/env bash
# Runs the bar page's Chromium tests: installs the pinned playwright-core into a work folder
# (npm ci, from npm's cache when it holds the package) and runs node's test runner on the tests.
# Usage: run-tests.sh WORK_FOLDER [--update]   (--update rewrites fixture/bar-page.json)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
work=${1:?usage: run-tests.sh WORK_FOLDER [--update]}
if [ "${2:-}" = "--update" ]; then export VINDARA_UPDATE_FIXTURE=1; fi

for tool in node npm "${CHROMIUM:-/usr/bin/chromium}"; do
  if ! command -v "$tool" >/dev/null; then
    echo "bar page tests skipped: $tool not found (scripts/install-deps.sh installs it)"
    exit 77
  fi
done

mkdir -p "$work"
cp "$here/package.json" "$here/package-lock.json" "$work/"
export PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1
(cd "$work" && { npm ci --offline --no-audit --no-fund --loglevel=error 2>/dev/null \
  || npm ci --prefer-offline --no-audit --no-fund --loglevel=error; })

cd "$here"
NODE_PATH="$work/node_modules" node --test bar.test.js fixture.test.js
