#!/bin/sh
# Runs a command inside a desktop of its own: an X server in memory (Xvfb, with the Composite
# extension), the openbox window manager, the xcompmgr compositor, a trayer tray and a wallpaper,
# as a person's desktop has them. The command sees DISPLAY (and the X server's process as
# DESKTOP_SESSION_X_SERVER_PID); everything ends with it.
#
#     scripts/desktop-session.sh [-s WIDTHxHEIGHT] [-w COLOUR] [-n] COMMAND [ARGUMENTS...]
#
# -s the screen size (default 1280x800), -w the wallpaper colour (default #3b6e8f), -n no
# compositor (to see the window without one).
set -eu

size=1280x800
wallpaper='#3b6e8f'
compositor=yes
while getopts 's:w:n' option; do
    case "$option" in
        s) size=$OPTARG ;;
        w) wallpaper=$OPTARG ;;
        n) compositor=no ;;
        *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))

for tool in Xvfb openbox xcompmgr trayer hsetroot xprop xwininfo; do
    if ! command -v "$tool" >/dev/null 2>&1; then
        echo "desktop-session: $tool is missing (scripts/install-deps.sh installs it)" >&2
        exit 1
    fi
done

work=$(mktemp -d)
pids=""
finish() {
    # shellcheck disable=SC2086
    [ -z "$pids" ] || kill $pids 2>/dev/null || true
    wait 2>/dev/null || true
    rm -rf "$work"
}
trap finish EXIT INT TERM

# -displayfd picks a free display number, so sessions can run side by side.
Xvfb -displayfd 3 -screen 0 "${size}x24" +extension Composite -nolisten tcp \
    3>"$work/display" 2>"$work/xvfb.log" &
pids="$!"
# For a command that wants to see what a program does when its display goes away.
DESKTOP_SESSION_X_SERVER_PID=$!
export DESKTOP_SESSION_X_SERVER_PID
for _ in $(seq 1 100); do
    [ -s "$work/display" ] && break
    sleep 0.05
done
if [ ! -s "$work/display" ]; then
    echo "desktop-session: the X server did not start:" >&2
    cat "$work/xvfb.log" >&2
    exit 1
fi
DISPLAY=":$(cat "$work/display")"
export DISPLAY

# The window manager first: the compositor and the tray are clients of its screen.
openbox --sm-disable >"$work/openbox.log" 2>&1 &
pids="$pids $!"
for _ in $(seq 1 100); do
    xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
    sleep 0.05
done
hsetroot -solid "$wallpaper" >/dev/null 2>&1
if [ "$compositor" = yes ]; then
    xcompmgr >"$work/xcompmgr.log" 2>&1 &
    pids="$pids $!"
    # It owns the compositing selection through a window of its name.
    for _ in $(seq 1 100); do
        xwininfo -root -tree 2>/dev/null | grep -q '"xcompmgr"' && break
        sleep 0.05
    done
fi
trayer --edge bottom --align right --widthtype request --height 24 --transparent true \
    --alpha 0 --tint 0x202020 >"$work/trayer.log" 2>&1 &
pids="$pids $!"

"$@"
