#!/bin/sh
. "$(dirname "$0")/wine-env.sh"
$WS -k 2>/dev/null; $WS -w 2>/dev/null; exit 0
