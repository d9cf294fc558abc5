#!/bin/sh
# Creates and configures the prefix once, then starts a persistent wineserver with its
# helper processes detached from any pipe (a helper that inherits ctest's pipe hangs it).
# TAVRIX_DPI, TAVRIX_WINVER (win7, win81, default win10) and TAVRIX_UI_FONT (a font name that
# Tahoma stands in for) are taken when the prefix is made.
. "$(dirname "$0")/wine-env.sh"
q() { "$@" </dev/null >/dev/null 2>&1; }
if [ ! -f "$WINEPREFIX/.tavrix-configured" ]; then
  mkdir -p "$WINEPREFIX"
  q $W wineboot -i || exit 1
  q $W reg add 'HKCU\Software\Wine\Explorer' /v Desktop /d Default /f
  q $W reg add 'HKCU\Software\Wine\Explorer\Desktops' /v Default /d "${TAVRIX_DESKTOP:-1280x1024}" /f
  if [ -n "$TAVRIX_DPI" ]; then
    q $W reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d "$TAVRIX_DPI" /f
  fi
  q $W reg add 'HKCU\Software\Wine\X11 Driver' /v Managed /d N /f
  q $W reg add 'HKLM\Software\Microsoft\Windows NT\CurrentVersion\AeDebug' /v Debugger /d no-debugger.exe /f
  q $W reg add 'HKCU\Software\Wine\WineDbg' /v ShowCrashDialog /t REG_DWORD /d 0 /f
  q $W winecfg -v "${TAVRIX_WINVER:-win10}"
  # A locale whose dialog font the machine lacks would get a fallback with full-width Latin
  # glyphs; Tahoma's metrics are those of the Windows fonts of such locales.
  if [ -n "$TAVRIX_UI_FONT" ]; then
    q $W reg add 'HKCU\Software\Wine\Fonts\Replacements' /v "$TAVRIX_UI_FONT" /d Tahoma /f
  fi
  if [ -d /usr/share/wine/fonts ]; then cp /usr/share/wine/fonts/* "$WINEPREFIX/drive_c/windows/Fonts/" 2>/dev/null; fi
  $WS -w
  touch "$WINEPREFIX/.tavrix-configured"
fi
q $WS -p
q $W cmd.exe /c exit 0
exit 0
