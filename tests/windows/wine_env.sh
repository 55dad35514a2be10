# SPDX-License-Identifier: GPL-3.0-or-later
# Sourced by the Windows tests: `wine_run PROGRAM ARGS...` runs a Windows program of the cross
# build under Wine in a private WINEPREFIX, with the toolkit's DLLs on its path (Qt finds its
# plugins beside its own DLLs). Needs MARVEK_WINDOWS_PREFIX (the toolkit) and
# MARVEK_WINEPREFIX (the Wine folder, made on first use).
wine=${MARVEK_WINE:-/usr/lib/wine/wine64}
[ -x "$wine" ] || wine=$(command -v wine64 || command -v wine || true)
[ -n "$wine" ] || {
  echo "FAILED: no wine64 (Debian's wine64 package)" >&2
  exit 1
}
: "${MARVEK_WINDOWS_PREFIX:?the toolkit prefix of scripts/windows-toolchain}"
: "${MARVEK_WINEPREFIX:?a folder for the private Wine prefix}"
export WINEPREFIX=$MARVEK_WINEPREFIX WINEDEBUG=${WINEDEBUG:--all}
# Wine gives Windows programs the Linux file names in the locale's encoding: under the C locale
# (scripts/test's fuzzing sets it) a name with letters beyond ASCII cannot be made at all.
export LC_ALL=C.UTF-8
# No Mono or Gecko: nothing here needs them, and Wine would offer to download them.
export WINEDLLOVERRIDES="mscoree,mshtml="
wineserver=$(dirname "$wine")/wineserver
[ -x "$wineserver" ] || wineserver=$(command -v wineserver || echo true)
wine_server() { "$wineserver" "$@" || true; }
windows_path() { echo "Z:${1//\//\\}"; }
export WINEPATH="$(windows_path "$MARVEK_WINDOWS_PREFIX/bin");$(windows_path "$MARVEK_WINDOWS_PREFIX/mingw-runtime")"

# Makes the prefix once. Wine has no Arial: the captions' "Arial" is Liberation Sans here, as
# fontconfig makes it on Linux.
wine_prefix_ready() {
  [ -f "$WINEPREFIX/.marvek-ready" ] && return 0
  mkdir -p "$WINEPREFIX"
  "$wine" wineboot --init >"$WINEPREFIX/wineboot.log" 2>&1 || {
    tail -n 20 "$WINEPREFIX/wineboot.log" >&2
    echo "FAILED: wineboot could not make $WINEPREFIX" >&2
    return 1
  }
  "$wine" reg add 'HKCU\Software\Wine\Fonts\Replacements' /v Arial /d "Liberation Sans" /f \
    >>"$WINEPREFIX/wineboot.log" 2>&1
  wine_server -w
  touch "$WINEPREFIX/.marvek-ready"
}

# Wine hands no QT_ variable of Linux on to a Windows program: those go into the prefix's own
# environment, which every program started in it has.
wine_setenv() {
  "$wine" reg add 'HKCU\Environment' /v "$1" /d "$2" /f >>"$WINEPREFIX/wineboot.log" 2>&1 || {
    echo "FAILED: could not set $1 in $WINEPREFIX" >&2
    return 1
  }
  wine_server -w
}

wine_run() { "$wine" "$@"; }
