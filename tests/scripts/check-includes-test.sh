#!/usr/bin/env bash
# The include check passes on the repository and fails, naming file and line, on a copy with one
# include that crosses the layers planted in it.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
check="$repo/scripts/check-includes.py"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 "$check" "$repo" >/dev/null || { echo "the repository itself fails the check"; exit 1; }

plant() {  # folder under src, file, include line, expected fault text
  rm -rf "$work/tree" && mkdir -p "$work/tree/service"
  cp -r "$repo/src" "$work/tree/src"
  mkdir -p "$work/tree/src/$1"
  printf '#pragma once\n\n%s\n' "$3" > "$work/tree/src/$1/$2"
  if out=$(python3 "$check" "$work/tree" 2>&1); then
    echo "not caught: $3 in src/$1"; exit 1
  fi
  grep -qF "$4" <<<"$out" || { echo "unexpected report for $3: $out"; exit 1; }
}

plant Transformer Planted.h '#include "engine/core/VdraTask.h"' \
  'src/Transformer/Planted.h:3: includes "engine/core/VdraTask.h": Transformer may not include engine/core'
plant plugin Planted.h '#include "platform/ui/Window.h"' 'plugin may not include platform/ui'
plant plugin Planted.h '#include "engine/listener/VdWireReader.h"' 'plugin may not include engine/listener'
plant vindaraws Planted.h '#include "engine/core/VdraSession.h"' 'vindaraws may not include engine/core'
plant platform/draw Planted.h '#include "platform/ui/Window.h"' 'platform/draw may not include platform/ui'
plant engine/search Planted.h '#include "engine/pipeline/VdraUITask.h"' 'engine/search may not include engine/pipeline'
plant records Planted.cpp '// code' 'src/records is header-only'

# A plug-in header that keeps to Util and platform passes.
mkdir -p "$work/tree/src/plugin" && rm -f "$work/tree/src/plugin/Planted.h" "$work/tree/src/records/Planted.cpp"
rm -f "$work/tree/src/engine/search/Planted.h" "$work/tree/src/platform/draw/Planted.h" "$work/tree/src/vindaraws/Planted.h"
printf '#include "Util/StringHelpers.h"\n#include "platform/net/Socket.h"\n' > "$work/tree/src/plugin/Fine.h"
python3 "$check" "$work/tree" >/dev/null || { echo "a plug-in include of Util or platform was refused"; exit 1; }
echo "include check: planted includes caught"
