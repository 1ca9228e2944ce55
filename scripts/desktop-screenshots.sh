#!/bin/sh
# Screenshots of the desktop for the README, taken inside a desktop of its own
# (scripts/desktop-session.sh) on the demo data:
#   docs/screenshots/desktop-month.png    the see-through month page over a wallpaper
#   docs/screenshots/desktop-framed.png   the same window with its frame, for moving and resizing
#   docs/screenshots/desktop-menu.png     the tray icon's menu with a submenu open
#   docs/screenshots/desktop-about.png    the about box
#   docs/screenshots/desktop-character.png  the speaking character with its balloon
#   docs/screenshots/settings-view.png, settings-outlook.png, settings-assistant.png
#                                         the settings dialog's three pages
#   docs/screenshots/settings-reminders.png  the reminder options window
#   docs/screenshots/desktop-splash.png   the splash window of a start that takes longer than a
#                                         second (a large generated calendar)
#
#     scripts/desktop-screenshots.sh [BUILD_FOLDER]     (default build)
set -eu

root=$(cd "$(dirname "$0")/.." && pwd)
build=$(cd "${1:-$root/build}" && pwd)
if [ "${INSIDE_DESKTOP_SESSION:-}" != yes ]; then
    # A session bus of its own carries the accessibility bus, through which the settings
    # dialog's buttons are found.
    INSIDE_DESKTOP_SESSION=yes exec "$root/scripts/desktop-session.sh" -s 1280x800 \
        dbus-run-session "$0" "$build"
fi

shots="$root/docs/screenshots"
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
mkdir -p "$work/temp" "$work/config" "$work/data"
cp "$root/demo/settings.reg" "$work/settings.reg"
# The character stands left of the tray, whose clicks the pictures below need: this test
# desktop's tray takes no room from the work area, at whose corner it would otherwise stand.
printf '"AgentLastPositionX"=dword:00000438\n"AgentLastPositionY"=dword:00000280\n' \
    >>"$work/settings.reg"
export PLANWARTE_SETTINGS="$work/settings.reg" TEMP="$work/temp" XDG_CONFIG_HOME="$work/config" \
    XDG_DATA_HOME="$work/data" PLANWARTE_SPEECH_OUTPUT=none
program="$build/bin/planwarte"
gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
    --method org.a11y.Bus.GetAddress >/dev/null
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1
"$program" --list-folders >/dev/null

# A wallpaper with a gradient, so that what shows through the page is plain to see.
hsetroot -add '#16324f' -add '#2a6f97' -add '#61a5c2' -add '#a9d6e5' -gradient 35 >/dev/null

window_of() {
    xdotool search --sync --onlyvisible --pid "$1" --name '^Planwarte$' | head -n 1
}

"$program" >"$work/output" 2>&1 &
pid=$!
window=$(window_of "$pid")
# The character announces the day beside the calendar: taken while its balloon shows, once
# the page is there (its greeting comes before, beside the splash window).
for _ in $(seq 1 300); do
    if grep -q "first page shown" "$work/temp/planwartedebug.log" 2>/dev/null &&
        xdotool search --onlyvisible --name '^Sprechblase' >/dev/null 2>&1; then
        break
    fi
    sleep 0.1
done
sleep 0.5
import -window root "$work/character-screen.png"
convert "$work/character-screen.png" -crop 760x420+520+380 +repage "$shots/desktop-character.png"
sleep 2
import -window root "$shots/desktop-month.png"

# The page's frame button, at the top right of the page.
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove $((X + WIDTH - 26)) $((Y + 22)) sleep 0.2 click 1
sleep 3
xdotool mousemove 5 795
sleep 1
import -window root "$shots/desktop-framed.png"
# The frame goes again with the page's button, so the next start is frameless.
window=$(window_of "$pid")
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove $((X + WIDTH - 26)) $((Y + 22)) sleep 0.2 click 1
sleep 2

# The tray icon's menu with its "Outlook" submenu open, and the about box.
icon=$(xdotool search --pid "$pid" 2>/dev/null | while read -r candidate; do
    eval "$(xdotool getwindowgeometry --shell "$candidate")"
    [ "$WIDTH" -gt 1 ] && [ "$WIDTH" -le 64 ] && echo "$candidate"
done | head -n 1)
eval "$(xdotool getwindowgeometry --shell "$icon")"
icon_x=$((X + WIDTH / 2))
icon_y=$((Y + HEIGHT / 2))
xdotool mousemove "$icon_x" "$icon_y" sleep 0.2 click 3 sleep 0.6 key Up Up Up Right sleep 0.6
import -window root "$work/menu-screen.png"
convert "$work/menu-screen.png" -crop 420x260+860+540 +repage "$shots/desktop-menu.png"
xdotool key Escape Escape
sleep 0.5
xdotool mousemove "$icon_x" "$icon_y" sleep 0.2 click 3 sleep 0.6 key Up Up Up Up Right Return
# The about box shows after its first second.
sleep 1.8
import -window root "$work/about-screen.png"
convert "$work/about-screen.png" -crop 400x200+880+600 +repage "$shots/desktop-about.png"
xdotool mousemove 1150 745 click 1
sleep 0.5

# The settings dialog from the menu's "Optionen", each of its pages, and the reminder options
# window opened from the assistant page.
xdotool mousemove "$icon_x" "$icon_y" sleep 0.2 click 3 sleep 0.6 key Up Up Right Down Return
# Qt's dialogs carry no process number of their own.
dialog=$(xdotool search --sync --onlyvisible --name '^Einstellungen' | head -n 1)
sleep 1.5
SHOTS="$shots" DIALOG="$dialog" PYTHONPATH="$root/tests/desktop" /usr/bin/python3 - <<'PYTHON'
import os
import subprocess
import time

import atspi_driver as ui

def shoot(window, name):
    subprocess.run(["import", "-frame", "-window", window, os.path.join(os.environ["SHOTS"], name)],
                   check=True)

dialog = ui.wait_find(ui.application("planwarte"), "dialog", "Einstellungen")
for tab, name in (("Ansicht", "settings-view.png"), ("Outlook", "settings-outlook.png"),
                  ("Microsoft® Agent ", "settings-assistant.png")):
    ui.press(ui.wait_find(dialog, "page tab", tab))
    time.sleep(1)
    shoot(os.environ["DIALOG"], name)
x, y = ui.centre(ui.wait_find(dialog, "push button", "Erinnerungsoptionen"))
subprocess.run(["xdotool", "mousemove", str(x), str(y), "sleep", "0.2", "click", "1"], check=True)
PYTHON
reminders=$(xdotool search --sync --onlyvisible --name '^ReminderOptions' | head -n 1)
sleep 1
import -frame -window "$reminders" "$shots/settings-reminders.png"
xdotool key Escape
sleep 0.5
xdotool key Escape
sleep 1
kill -TERM "$pid"
wait "$pid" || true

# A slow start: a calendar ten times the size of a busy person's, read at the start. The splash
# appears once the start processes its messages after its first second, and stays until the
# first page is built. The calendar comes from the bench's generator (GEN_VDIR).
generator=${GEN_VDIR:-$root/../shared/tools/gen_vdir.py}
found=no
if [ -f "$generator" ]; then
    python3 "$generator" --out "$work/big" --scale 10 --force >/dev/null
    "$program" --data "$work/big/calendars" --data "$work/big/tasks" >"$work/output" 2>&1 &
    pid=$!
    # The splash is painted a moment after it is mapped: the picture is taken again until the
    # splash's blue is in it (its window stands at the bottom right of the 1280x800 screen).
    for _ in $(seq 1 300); do
        if xdotool search --onlyvisible --name '^Planwarte startet' >/dev/null 2>&1; then
            import -window root "$work/splash-screen.png"
            if [ "$(convert "$work/splash-screen.png" -format '%[fx:p{1040,780}.b-p{1040,780}.r>0.45]' info:)" = 1 ]; then
                found=yes
                break
            fi
        fi
        sleep 0.05
    done
    kill -TERM "$pid"
    wait "$pid" || true
fi
if [ "$found" = yes ]; then
    # The splash window stands at the bottom right of the work area, with a margin around it.
    convert "$work/splash-screen.png" -crop 400x200+880+600 +repage "$shots/desktop-splash.png"
else
    echo "desktop-screenshots: no splash window (the start was too quick, or $generator is missing)" >&2
fi
ls -l "$shots"/desktop-*.png "$shots"/settings-*.png
