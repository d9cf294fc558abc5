#!/bin/sh
# Installs what is missing, builds, and runs every test.
set -e
cd "$(dirname "$0")/.."
tools/setup.sh
tools/build.sh build
tools/run-tests.sh build --output-on-failure "$@"
