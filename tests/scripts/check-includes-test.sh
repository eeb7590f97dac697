#!/usr/bin/env bash
# The include check passes on the repository and fails, naming file and line, on a copy with one
# include planted in it that crosses the layers of the build's targets or reaches into another
# folder's detail/. The build's targets are configured once (about 10 s); every copy is checked
# against them.
set -euo pipefail
repo=$(cd "$(dirname "$0")/../.." && pwd)
check="$repo/scripts/check-includes.py"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

python3 "$check" --build-dir "$work/build" "$repo" >/dev/null ||
  { echo "the repository itself fails the check"; exit 1; }

fresh() {
  rm -rf "$work/tree" && mkdir -p "$work/tree"
  cp -r "$repo/src" "$repo/service" "$work/tree/"
  mkdir -p "$work/tree/tests" "$work/tree/bench" "$work/tree/fuzz"
}

write() {  # file under the tree, lines...
  mkdir -p "$(dirname "$work/tree/$1")"
  local file=$1; shift
  printf '%s\n' "$@" > "$work/tree/$file"
}

checked() { python3 "$check" --build-dir "$work/build" --no-configure "$work/tree" 2>&1; }

# The plug-in's folders are found from a file they hold, wherever its target's folder lies.
plugin=$(cd "$repo" && dirname "$(find src/plugin -name Module.cpp | head -1)")

# file | include | expected fault text
faults=(
  # Not linked at all.
  "src/Transformer/Planted.h|engine/core/VdraTask.h|src/Transformer/Planted.h:2: includes \"engine/core/VdraTask.h\": transformer does not link engine_core"
  "src/vindaraws/Planted.h|engine/core/VdraSession.h|vindaraws, vindaraws_soap does not link engine_core"
  "src/engine/search/Planted.h|engine/pipeline/VdraUITask.h|engine_search does not link engine_pipeline"
  "src/platform/draw/Planted.h|platform/ui/Window.h|platform_draw does not link platform_ui"
  # A sub-folder without sources of its own belongs to the target of the folder above it.
  "src/engine/listener/parts/Planted.h|engine/fetch/VdraWinHttp.h|engine_listener does not link engine_fetch"
  "$plugin/Planted.h|platform/ui/Window.h|does not link platform_ui"
  "$plugin/Planted2.h|engine/listener/VdWireReader.h|does not link engine_listener"
  # Reached only through another target's PRIVATE link: startup links the pipeline, which links
  # the template applier privately.
  "src/engine/startup/Planted.h|Transformer/VdraTemplateApplier.h|engine does not link transformer"
  # Another folder's detail/, though the target is linked.
  "src/engine/pipeline/Planted.h|engine/listener/detail/VdPageTextPool.h|src/engine/pipeline/Planted.h:2: includes \"engine/listener/detail/VdPageTextPool.h\": only src/engine/listener and its tests"
  "src/Updater/signtool/Planted.cpp|Updater/detail/Planted.h|only src/Updater and its tests"
  "tests/platform/Planted.cpp|platform/ui/detail/CallQueue.h|only src/platform/ui and its tests"
  "tests/engine/listenerish/Planted.cpp|engine/listener/detail/VdPageTextPool.h|only src/engine/listener"
  "bench/service/Planted.cpp|engine/listener/detail/VdPageTextPool.h|only src/engine/listener"
  "tests/Util/Planted.cpp|detail/Planted.h|only service and its tests"
)
# All planted at once, each in a file of its own: each must be reported on its own line.
fresh
write src/Updater/detail/Planted.h '#pragma once'
write service/detail/Planted.h '#pragma once'
for case in "${faults[@]}"; do
  IFS='|' read -r file include _ <<<"$case"
  write "$file" '#pragma once' "#include \"$include\""
done
write src/records/Planted.cpp '// code'
write src/Orphan/Planted.h '#pragma once'
if out=$(checked); then
  echo "no planted include was caught"; exit 1
fi
for case in "${faults[@]}"; do
  IFS='|' read -r file include expected <<<"$case"
  grep -F "$file:2: includes \"$include\"" <<<"$out" | grep -qF "$expected" ||
    { echo "not caught as expected: $include in $file: $out"; exit 1; }
done
grep -qF 'src/records/Planted.cpp: src/records is header-only' <<<"$out" ||
  { echo "code in the header-only records was not caught: $out"; exit 1; }
# A folder no target holds would have its includes go unchecked.
grep -qF 'src/Orphan/Planted.h: no target of the build has its sources in src/Orphan' <<<"$out" ||
  { echo "a folder outside every target was not caught: $out"; exit 1; }

# Includes that keep to the links and to the detail/ rule pass: a linked target's header, one of
# the folder's own detail/ headers, and a detail/ header from the folder's mirrors at any depth.
fresh
write src/Updater/detail/Planted.h '#pragma once'
write service/detail/Planted.h '#pragma once'
write "$plugin/Fine.h" '#include "Util/StringHelpers.h"' '#include "platform/net/TcpSocket.h"'
write src/engine/pipeline/Fine.h '#include "engine/listener/VdWireReader.h"'
write src/Updater/Fine.cpp '#include "Updater/detail/Planted.h"'
write src/Updater/detail/Fine.cpp '#include "Updater/detail/Planted.h"'
write service/Fine.cpp '#include "detail/Planted.h"'
write tests/engine/listener/deeper/Fine.cpp '#include "engine/listener/detail/VdPageTextPool.h"'
write bench/platform/ui/Fine.cpp '#include "platform/ui/detail/CallQueue.h"'
write fuzz/engine/listener/Fine.cpp '#include "engine/listener/detail/VdPageTextPool.h"'
write tests/service/Fine.cpp '#include "detail/Planted.h"'
out=$(checked) || { echo "includes that keep to the layers were refused: $out"; exit 1; }
echo "include check: planted includes caught"
