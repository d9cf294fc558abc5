# Sourced by the Wine scripts: one prefix per build folder, 64-bit loader, quiet.
: "${WINEPREFIX:=$(pwd)/wineprefix}"
export WINEPREFIX WINEARCH=win64 WINELOADER=/usr/lib/wine/wine64
export WINEDEBUG="${WINEDEBUG:--all}" WINEDLLOVERRIDES="${WINEDLLOVERRIDES:-mscoree,mshtml=}"
W=/usr/lib/wine/wine64
WS=/usr/lib/wine/wineserver
