#!/bin/sh
# Runs a Windows executable under wine64 in the build folder's own prefix.
. "$(dirname "$0")/wine-env.sh"
exec /usr/lib/wine/wine64 "$@"
