#!/usr/bin/env bash
# Configures and builds into ./build (Ninja, precompiled headers, ccache when present).
# With arguments, builds only the targets named (e.g. "kelvane2 kelvane2-setup"); without, all.
set -euo pipefail
cd "$(dirname "$0")/.."
export CCACHE_SLOPPINESS=pch_defines,time_macros,include_file_mtime,include_file_ctime
# Paths relative to the checkout on the compiler's command line. The unity batches include their
# sources by absolute path, so the cache serves rebuilds in this checkout only: a clone in another
# folder compiles afresh.
export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$PWD}"
# A new build folder is made RelWithDebInfo; an existing one keeps the build type it was
# configured with, so that a build made otherwise is not switched and rebuilt whole.
if [[ -f build/CMakeCache.txt ]]; then
  cmake -S . -B build >/dev/null
else
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
# As many jobs as cores, unless CMAKE_BUILD_PARALLEL_LEVEL gives another number (fewer on a
# shared machine).
jobs="${CMAKE_BUILD_PARALLEL_LEVEL:-$(nproc)}"
if (($#)); then
  cmake --build build --parallel "$jobs" --target "$@"
else
  cmake --build build --parallel "$jobs"
fi
