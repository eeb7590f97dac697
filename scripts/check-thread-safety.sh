#!/usr/bin/env bash
# The thread-safety analysis is live: a planted unguarded read of a GUARDED_BY member fails to
# compile under clang, and the same file taking the lock compiles.
set -euo pipefail
cd "$(dirname "$0")/.."
planted=tests/compile-fail/UnguardedAccess.cpp
flags=(-std=c++20 -fsyntax-only -Isrc -Wthread-safety -Werror=thread-safety)
if out=$(clang++ "${flags[@]}" "$planted" 2>&1); then
  echo "thread-safety check: the unguarded access compiled"; exit 1
fi
grep -q "requires holding mutex 'mutex_'" <<<"$out" || { echo "$out"; exit 1; }
clang++ "${flags[@]}" -DTAKE_THE_LOCK "$planted"
echo "thread-safety check: the unguarded access is refused"
