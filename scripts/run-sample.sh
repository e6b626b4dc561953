#!/usr/bin/env bash
# Installs the packages, builds, makes a sample terminal folder and data folder under ./sample
# (once; delete ./sample to start afresh) and starts the program on them.
set -euo pipefail
cd "$(dirname "$0")/.."
scripts/deps.sh
# Only the program and its set-up tool: the test command builds the tests and benchmarks.
scripts/build.sh kelvane2 kelvane2-setup
if [ ! -f sample/data/kelvane_d.imp ]; then
  build/kelvane2-setup --data sample/data --terminal sample/terminal --number 0 --sample
else
  # Bring the data files (schema version) and the terminal's stored queries and tables up to
  # date with this build.
  build/kelvane2-setup --data sample/data
  build/kelvane2-setup --terminal sample/terminal
fi
exec build/kelvane2 --program-folder sample/terminal "$@"
