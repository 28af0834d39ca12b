#!/usr/bin/env bash
# Runs Windows programs under wine the same way every time: one prefix in the
# build folder, no debug output, no offers to install Mono or Gecko, a
# virtual X server of its own, and no wine process left behind. Wine runs in
# a home of its own beside the prefix (the prefix's user folders lead there),
# with no session bus and without its menu builder, which would write menus,
# desktop entries and file types into the home.
#   wine_session.sh prefix <prefix folder>            makes the prefix once
#   wine_session.sh run <prefix folder> <program> ...  runs a program (a native
#                                                      one that starts wine, or
#                                                      wine itself) in a session
# Exit code 77: wine or the X server is not installed (the test is skipped).
set -uo pipefail
mode="$1"
prefix="$(realpath -m "$2")"
shift 2

for tool in wine wineboot wineserver xvfb-run; do
  if ! command -v "$tool" >/dev/null 2>&1; then
    echo "skipped: $tool is not installed (scripts/setup installs wine, wine64 and xvfb)"
    exit 77
  fi
done

export WINEPREFIX="$prefix"
export WINEDEBUG=-all
export WINEDLLOVERRIDES="mscoree,mshtml=;winemenubuilder.exe=d"
home="$prefix.home"
export HOME="$home"
export XDG_CONFIG_HOME="$home/.config" XDG_DATA_HOME="$home/.local/share" XDG_CACHE_HOME="$home/.cache" \
  XDG_STATE_HOME="$home/.local/state" XDG_RUNTIME_DIR="$home/run"
export DBUS_SESSION_BUS_ADDRESS="unix:path=$home/run/bus"
# Large enough for a 1280 x 720 window at 175 %: Windows keeps a window
# within the screen's size.
screen="-screen 0 3200x1800x24"

case "$mode" in
  prefix)
    # A prefix without its home was made in the user's home: made again.
    if [ -f "$prefix/.quorvi-prefix-ready" ] && [ -d "$home" ]; then
      echo "wine prefix ready: $prefix"
      exit 0
    fi
    rm -rf "$prefix" "$home"
    mkdir -p "$(dirname "$prefix")" "$home/run"
    chmod 700 "$home/run"
    # Windows not handed to an X window manager: with none on the virtual
    # server, wine would wait for one at every show and focus change.
    xvfb-run -a -s "$screen" bash -c 'wineboot -i &&
      wine reg add "HKCU\Software\Wine\X11 Driver" /v Managed /d N /f >/dev/null &&
      wineserver -w' || exit 1
    touch "$prefix/.quorvi-prefix-ready"
    echo "wine prefix made: $prefix"
    ;;
  run)
    if [ ! -f "$prefix/.quorvi-prefix-ready" ] || [ ! -d "$home" ]; then
      echo "no wine prefix at $prefix with its home (the prefix fixture makes them)" >&2
      exit 1
    fi
    # A wine server left by an interrupted run would still talk to its own,
    # gone, X server.
    wineserver -k >/dev/null 2>&1
    xvfb-run -a -s "$screen" bash -c '"$@"; rc=$?; wineserver -k >/dev/null 2>&1; exit $rc' wine_session "$@"
    ;;
  *)
    echo "usage: wine_session.sh prefix|run <prefix folder> [program args...]" >&2
    exit 2
    ;;
esac
