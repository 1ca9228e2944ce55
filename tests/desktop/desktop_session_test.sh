#!/bin/sh
# The program on a desktop as a person has it: run inside scripts/desktop-session.sh (an X
# server with Composite, openbox, xcompmgr, a tray and a solid wallpaper), driven with xdotool
# and read back with xprop and screenshots.
#
#     scripts/desktop-session.sh -s 1280x800 -w '#3b6e8f' tests/desktop/desktop_session_test.sh PLANWARTE
#
# It checks the see-through window below the others and off the task bar, the page's buttons,
# an entry's click, the program's menu from the page and from the tray icon, the icon's double
# click, the frame with its resize, the single instance, the end on SIGTERM and by "Beenden"
# with the rectangle saved, and the end when the display goes away.
set -eu

. "$(dirname "$0")/desktop_test_setup.sh"
wallpaper_rgb="59,110,143" # #3b6e8f, the session's wallpaper

page_file="$work/temp/calendar.htm"
page_has() { grep -q "$1" "$page_file" 2>/dev/null; }
screenshot() { import -window root "$work/screen.png"; }
# The colour of one screen pixel as "r,g,b".
pixel() {
    convert "$work/screen.png" -format '%[fx:int(255*p{'"$1,$2"'}.r)],%[fx:int(255*p{'"$1,$2"'}.g)],%[fx:int(255*p{'"$1,$2"'}.b)]' info:
}

"$program" >"$work/output" 2>&1 &
planwarte_pid=$!

# The window appears once its first page has loaded.
wait_for "the window" window_shown
window=$(main_window)
wait_for "the first page" trace_has "first page shown"
wait_for "the page file" page_has "Probe-Termin"
pass "the window shows the page"

# The window manager takes the states over a moment after the window is mapped, which on a busy
# machine can be after the page file is written.
states_set() {
    window=$(main_window)
    state=$(xprop -id "$window" _NET_WM_STATE 2>/dev/null) || return 1
    for wanted in _NET_WM_STATE_BELOW _NET_WM_STATE_SKIP_TASKBAR _NET_WM_STATE_SKIP_PAGER; do
        echo "$state" | grep -q "$wanted" || return 1
    done
}
wait_for "the window below all others, without task-bar and pager entry" states_set
pass "below all others, no task-bar and no pager entry"

# Alpha 240 of 255, as the window manager's opacity property (0xffffffff is opaque).
opacity=$(xprop -id "$window" _NET_WM_WINDOW_OPACITY | sed 's/.*= //')
[ "$opacity" = $((240 * 0xffffffff / 255)) ] || fail "opacity $opacity"
pass "opacity 240/255"

# openbox gives a decorated window frame extents; a frameless one has none.
frame_extents() {
    xprop -id "$window" _NET_FRAME_EXTENTS | sed 's/.*= //'
}
[ "$(frame_extents)" = "0, 0, 0, 0" ] || fail "the frameless window has a frame: $(frame_extents)"
pass "no decoration"

eval "$(xdotool getwindowgeometry --shell "$window")"
window_x=$X
window_y=$Y
window_width=$WIDTH
window_height=$HEIGHT
# The today view: the window stands on the right half of the 1280x800 screen.
[ "$window_x" -eq 640 ] && [ "$window_width" -eq 620 ] && [ "$window_height" -eq 760 ] ||
    fail "placement $window_x $window_y ${window_width}x$window_height"
pass "placed for the view: $window_x,$window_y ${window_width}x$window_height"

# The page's background is the key colour: the wallpaper shows through it unchanged, while
# the day card in front of it hides the wallpaper.
sleep 0.5
screenshot
background=$(pixel $((window_x + window_width - 100)) $((window_y + 70)))
[ "$background" = "$wallpaper_rgb" ] || fail "the page background shows $background, not the wallpaper"
card=$(pixel $((window_x + 200)) $((window_y + window_height - 60)))
[ "$card" != "$wallpaper_rgb" ] || fail "the day card is see-through"
pass "the wallpaper shows through the page background ($background), the card is opaque ($card)"

# Page coordinates of the design's buttons: back, home and forward in the top left bar, the
# frame button at the top right.
click_page() {
    xdotool mousemove $((window_x + $1)) $((window_y + $2)) sleep 0.1 click "${3:-1}"
}
# Waits up to 3 s for a command to succeed.
soon() {
    tries=0
    until "$@"; do
        tries=$((tries + 1))
        [ "$tries" -lt 30 ] || return 1
        sleep 0.1
    done
}
# Clicks a point of the page until the command that checks the effect succeeds. A click that
# comes while the view is still loading the page just built is lost, as in any browser, so
# the pointer leaves the page and the click is made again, up to five times.
click_until() {
    what=$1
    x=$2
    y=$3
    shift 3
    attempt=0
    until click_page "$x" "$y" && soon "$@"; do
        attempt=$((attempt + 1))
        [ "$attempt" -lt 5 ] || fail "five clicks at $x,$y did not bring: $what"
        xdotool mousemove 5 $((window_y + window_height + 20))
        sleep 0.5
    done
}
page_lacks() { ! page_has "$1"; }
click_until "tomorrow's page" 225 22 page_lacks "Probe-Termin"
pass "the forward button moved the page on"
click_until "today's page again" 148 22 page_has "Probe-Termin"
pass "the home button brought today back"

# The entry's link: the first line under "Termine:"; tried downwards until one click opens it.
rm -f "$work/opened"
opened() { [ -s "$work/opened" ]; }
sleep 1
y=95
until opened || [ "$y" -gt 190 ]; do
    click_page 60 "$y"
    soon opened || true
    y=$((y + 6))
done
opened || fail "no click on the entry ran the open command"
grep -q "calendars/Arbeit/probe.ics" "$work/opened" || fail "opened $(cat "$work/opened")"
pass "a click on the entry opened $(cat "$work/opened")"

# A right click on the page opens the program's menu: a new window of the program.
windows_before=$(xdotool search --onlyvisible --pid "$planwarte_pid" 2>/dev/null | wc -l)
click_page 300 400 3
wait_for "the program's menu" sh -c "[ \$(xdotool search --onlyvisible --pid $planwarte_pid 2>/dev/null | wc -l) -gt $windows_before ]"
xdotool key Escape
pass "a right click opened the program's menu"

# The tray icon: embedded in the tray, showing the program's picture (the blue band of the
# calendar leaf at its top).
tray_icon() {
    for candidate in $(xdotool search --pid "$planwarte_pid" 2>/dev/null); do
        eval "$(xdotool getwindowgeometry --shell "$candidate" 2>/dev/null)"
        if [ "$WIDTH" -gt 1 ] && [ "$WIDTH" -le 64 ] && [ "$HEIGHT" -le 64 ]; then
            echo "$candidate"
            return
        fi
    done
}
icon_embedded() { [ -n "$(tray_icon)" ]; }
wait_for "the tray icon" icon_embedded
icon=$(tray_icon)
eval "$(xdotool getwindowgeometry --shell "$icon")"
icon_x=$X
icon_y=$Y
icon_size=$WIDTH
screenshot
band=$(pixel $((icon_x + icon_size / 2)) $((icon_y + icon_size / 5)))
echo "$band" | awk -F, '{ exit !($3 > $1 + 60) }' || fail "the tray icon shows $band, not its picture"
pass "the tray icon is in the tray at $icon_x,$icon_y with its picture ($band)"

# A right click on the icon opens the same menu at the pointer, upwards from it.
visible_windows() { xdotool search --onlyvisible --pid "$planwarte_pid" 2>/dev/null | wc -l; }
more_windows_than() { [ "$(visible_windows)" -gt "$1" ]; }
windows_before=$(visible_windows)
pointer_x=$((icon_x + icon_size / 2))
pointer_y=$((icon_y + icon_size / 2))
xdotool mousemove "$pointer_x" "$pointer_y" sleep 0.2 click 3
wait_for "the menu from the tray" more_windows_than "$windows_before"
menu=$(xdotool search --onlyvisible --pid "$planwarte_pid" 2>/dev/null | while read -r candidate; do
    [ "$candidate" = "$window" ] || [ "$candidate" = "$icon" ] || echo "$candidate"
done | tail -n 1)
eval "$(xdotool getwindowgeometry --shell "$menu")"
[ $((Y + HEIGHT)) -le $((pointer_y + 1)) ] && [ $((Y + HEIGHT)) -ge $((pointer_y - 8)) ] ||
    fail "the menu stands at $X,$Y ${WIDTH}x$HEIGHT, not above the pointer at y $pointer_y"
xdotool key Escape
pass "a right click on the tray icon opened the menu above the pointer ($X,$Y ${WIDTH}x$HEIGHT)"

# A double click on the icon opens the calendar program: the profile's calendar command.
rm -f "$work/calendar-opened"
sleep 0.5
xdotool mousemove "$pointer_x" "$pointer_y" sleep 0.2 click --repeat 2 --delay 80 1
calendar_opened() { [ -s "$work/calendar-opened" ]; }
wait_for "the calendar command" calendar_opened
grep -q "calendars" "$work/calendar-opened" || fail "the calendar command got $(cat "$work/calendar-opened")"
pass "a double click on the tray icon ran the calendar command"

# Its first click brought the window up above the others; once the pointer has been over it
# and leaves, it goes below all others again.
below() { xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_BELOW; }
not_below() { ! below; }
wait_for "the window brought up" not_below
xdotool mousemove $((window_x + 300)) $((window_y + 400)) sleep 0.3 mousemove 5 5
wait_for "the window below the others again" below
pass "a click on the tray icon brought the window up until the pointer left it"

# The menu's first command, "Minimieren": iconified, with a task-bar entry of its own. Brought
# back from the task bar, the entry goes again.
state_has() { xprop -id "$window" _NET_WM_STATE 2>/dev/null | grep -q "$1"; }
state_lacks() { ! state_has "$1"; }
minimised() { state_has _NET_WM_STATE_HIDDEN && state_lacks _NET_WM_STATE_SKIP_TASKBAR; }
restored() { state_lacks _NET_WM_STATE_HIDDEN && state_has _NET_WM_STATE_SKIP_TASKBAR; }
click_page 300 400 3
sleep 0.5
xdotool key Down Return
wait_for "the window minimised with a task-bar entry" minimised
xdotool windowactivate "$window" 2>/dev/null || true
wait_for "the window back without a task-bar entry" restored
pass "Minimieren iconified the window with a task-bar entry; restoring it took the entry away"

# A second start ends at once; the first keeps running.
second_status=0
timeout 20 "$program" >/dev/null 2>&1 || second_status=$?
[ "$second_status" -eq 0 ] || fail "the second instance ended with $second_status"
kill -0 "$planwarte_pid" || fail "the first instance ended"
pass "a second instance ended at once"

# The frame button: an ordinary decorated, opaque window that can be resized.
# Qt makes a new native window when the frame changes, so the window is looked for anew.
framed_window() {
    window=$(main_window)
    [ -n "$window" ] && xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '= [1-9]'
}
frameless_window() {
    window=$(main_window)
    [ -n "$window" ] && xprop -id "$window" _NET_FRAME_EXTENTS 2>/dev/null | grep -q '= 0, 0, 0, 0'
}
click_until "the frame" $((window_width - 26)) 22 framed_window
xprop -id "$window" _NET_WM_WINDOW_OPACITY | grep -q 'not found\|4294967295' ||
    fail "the framed window is not opaque: $(xprop -id "$window" _NET_WM_WINDOW_OPACITY)"
pass "the frame button showed the frame ($(frame_extents))"
xdotool windowsize --sync "$window" 560 600
# The resize is taken 500 ms after it ends: the page is built again for the new size.
sleep 1.5
eval "$(xdotool getwindowgeometry --shell "$window")"
framed_x=$X
framed_y=$Y
# Alt+F4 on the framed window takes the frame away after a second; the program runs on.
xdotool windowactivate --sync "$window" key alt+F4
wait_for "the frame to go" frameless_window
kill -0 "$planwarte_pid" || fail "the program ended on Alt+F4"
# The new window takes its place a moment after it appears.
sleep 1
eval "$(xdotool getwindowgeometry --shell "$window")"
# The window keeps its outer rectangle, so the page grows by the frame it no longer has and
# stays where it was on the screen.
near() { [ "$1" -ge "$2" ] && [ "$1" -le $(($2 + 40)) ]; }
near "$WIDTH" 560 && near "$HEIGHT" 600 || fail "the frameless window is ${WIDTH}x$HEIGHT"
near "$framed_x" "$X" && near "$framed_y" "$Y" ||
    fail "the page moved from $framed_x,$framed_y to $X,$Y"
pass "Alt+F4 removed the frame: ${WIDTH}x$HEIGHT at $X,$Y (framed page at $framed_x,$framed_y)"
frameless_width=$WIDTH
frameless_height=$HEIGHT

# SIGTERM closes as the menu does: the rectangle is saved and the exit code is 0, and the web
# engine's helper processes (the program's children and grandchildren) end with it.
helpers=$(for child in $(pgrep -P "$planwarte_pid"); do echo "$child"; pgrep -P "$child" || true; done)
[ -n "$helpers" ] || fail "the web engine runs no processes of its own"
kill -TERM "$planwarte_pid"
status=0
wait "$planwarte_pid" || status=$?
planwarte_pid=""
[ "$status" -eq 0 ] || fail "exit code $status after SIGTERM"
helpers_gone() {
    for helper in $helpers; do
        ! kill -0 "$helper" 2>/dev/null || return 1
    done
}
wait_for "the web engine's processes to end" helpers_gone
grep -qi "\"FormPosWidthNormal\"=dword:$(printf %08x "$frameless_width")" "$settings" ||
    fail "the width $frameless_width was not saved: $(grep FormPos "$settings")"
grep -qi "\"FormPosHeightNormal\"=dword:$(printf %08x "$frameless_height")" "$settings" ||
    fail "the height $frameless_height was not saved: $(grep FormPos "$settings")"
pass "SIGTERM ended the program with 0, its web engine processes with it, and saved the rectangle"

# "Beenden" in the tray icon's menu (its last entry, the first one up from the pointer) ends
# the program with 0 and keeps the window's place.
sed -i '/FormPos/d' "$settings"
"$program" >"$work/output" 2>&1 &
planwarte_pid=$!
wait_for "the window after the restart" window_shown
wait_for "the tray icon after the restart" icon_embedded
icon=$(tray_icon)
eval "$(xdotool getwindowgeometry --shell "$icon")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) sleep 0.2 click 3 sleep 0.5 key Up Return
status=0
wait "$planwarte_pid" || status=$?
planwarte_pid=""
[ "$status" -eq 0 ] || fail "exit code $status after \"Beenden\""
grep -q '"FormPosWidthNormal"' "$settings" || fail "\"Beenden\" did not save the window's place"
pass "\"Beenden\" in the tray menu ended the program with 0 and saved the window's place"

# The display goes away under the running program: it ends and keeps the window's place.
sed -i '/FormPos/d' "$settings"
"$program" >"$work/output" 2>&1 &
planwarte_pid=$!
wait_for "the window after the restart" window_shown
kill -TERM "$DESKTOP_SESSION_X_SERVER_PID"
status=0
wait "$planwarte_pid" || status=$?
planwarte_pid=""
[ "$status" -ne 0 ] || fail "the program ended with 0 although its display went away"
grep -q '"FormPosWidthNormal"' "$settings" || fail "the window's place was not saved"
trace_has "The display went away" || fail "the trace does not say why the program ended"
pass "the display went away: the program ended ($status) and saved the window's place"
