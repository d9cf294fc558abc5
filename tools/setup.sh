#!/bin/sh
# Installs what the build and the tests need on a Debian 12 machine (run as root).
set -e
PKGS="g++-mingw-w64-x86-64 mingw-w64-tools wine wine64 xvfb xauth fonts-wine imagemagick x11-apps cmake ninja-build googletest python3"
missing=""
for p in $PKGS; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing="$missing $p"
done
if [ -n "$missing" ]; then
  echo "Installing:$missing"
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq $missing >/dev/null
fi
