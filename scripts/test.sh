#!/usr/bin/env bash
# Installs the packages, builds, and runs every test headless.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
scripts/build.sh
export QT_QPA_PLATFORM=offscreen
cd build
# As many tests at once as cores, unless CTEST_PARALLEL_LEVEL says otherwise.
ctest --output-on-failure --parallel "${CTEST_PARALLEL_LEVEL:-$(nproc)}" --timeout 300
