#!/bin/sh
# The settings dialog as a person uses it, driven through the accessibility bus as a screen
# reader would: run inside scripts/desktop-session.sh and a session bus of its own. The dialog
# opens from the page's menu; the week view, the opacities, a colour for today and a second
# calendar are chosen; after the dialog closed, the settings file holds them and the page shows
# the week with that calendar's appointment.
#
#     scripts/desktop-session.sh dbus-run-session tests/desktop/settings_dialog_test.sh PLANWARTE
set -eu

. "$(dirname "$0")/desktop_test_setup.sh"

# A second calendar, not shown until it is ticked.
mkdir -p "$work/calendars/Privat"
cat >"$work/calendars/Privat/kino.ics" <<ICS
BEGIN:VCALENDAR
VERSION:2.0
PRODID:-//Planwarte//desktop test//DE
BEGIN:VEVENT
UID:privat-termin
DTSTAMP:${today}T080000Z
DTSTART:${today}T190000
DTEND:${today}T210000
SUMMARY:Privat-Termin
END:VEVENT
END:VCALENDAR
ICS

# The accessibility bus comes up before the program, whose bridge then finds it; Qt's bridge
# is switched on without a screen reader running.
gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
    --method org.a11y.Bus.GetAddress >/dev/null
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

"$program" >"$work/output" 2>&1 &
planwarte_pid=$!
wait_for "the window" window_shown
page="$work/temp/calendar.htm"
page_has() { grep -q "$1" "$page" 2>/dev/null; }
wait_for "the first page" page_has Probe-Termin
page_has Privat-Termin && fail "the calendar Privat is shown before it was ticked"

# The page's menu: "Optionen" (second from the bottom), then its second entry "Einstellungen".
window=$(main_window)
eval "$(xdotool getwindowgeometry --shell "$window")"
xdotool mousemove $((X + WIDTH / 2)) $((Y + HEIGHT / 2)) sleep 0.3 click 3 sleep 0.7 \
    key Up Up Right Down Return

/usr/bin/python3 "$(dirname "$0")/settings_dialog_steps.py" || fail "the dialog steps"

setting() { tr -d '\r' <"$settings" | grep -i "^\"$1\"=" | tail -n 1; }
[ "$(setting VORLAGE)" = '"VORLAGE"=dword:00000001' ] || fail "VORLAGE: $(setting VORLAGE)"
[ "$(setting Alpha)" = '"Alpha"=dword:000000fa' ] || fail "Alpha: $(setting Alpha)"
[ "$(setting AlphaAktive)" = '"AlphaAktive"=dword:000000fa' ] ||
    fail "AlphaAktive: $(setting AlphaAktive)"
[ "$(setting BackgroundColorToday)" = '"BackgroundColorToday"=dword:000080ff' ] ||
    fail "BackgroundColorToday: $(setting BackgroundColorToday)"
grep -q '"isUsed"=dword:00000001' "$settings" || fail "no calendar stored as used"
pass "the settings file holds the week view, the opacities, today's colour and the calendar"

week_shown() { [ "$(grep -o 'class="dow"' "$page" | wc -l)" -eq 7 ]; }
wait_for "the week view" week_shown
wait_for "the calendar Privat on the page" page_has Privat-Termin
page_has Probe-Termin && fail "the default calendar is still shown beside the ticked one"
page_has '#FF8000' || fail "today's colour is not on the page"
pass "the page shows the week with the ticked calendar's appointment in today's new colour"

kill -TERM "$planwarte_pid"
wait "$planwarte_pid" || true
planwarte_pid=""
