#!/bin/sh
# The tray icon on a desktop whose tray is a StatusNotifier host (KDE Plasma, GNOME with the
# AppIndicator extension, most panels): run inside scripts/desktop-session.sh and a session bus
# of its own, with a StatusNotifier watcher in place of the panel. The icon registers with the
# watcher; the host's clicks are its calls to the icon over the bus, made here as a host makes
# them. Such hosts send no double click: two activations in quick succession stand for one.
#
#     scripts/desktop-session.sh dbus-run-session tests/desktop/status_notifier_test.sh PLANWARTE
set -eu

. "$(dirname "$0")/desktop_test_setup.sh"

"$(dirname "$0")/status_notifier_watcher.py" "$work/items" &
watcher_pid=$!
watcher_up() {
    gdbus call --session --dest org.freedesktop.DBus --object-path /org/freedesktop/DBus \
        --method org.freedesktop.DBus.NameHasOwner org.kde.StatusNotifierWatcher 2>/dev/null |
        grep -q true
}
wait_for "the StatusNotifier watcher" watcher_up

# Today's appointments reach the tool tip as the speaking character announces them.
sed -i 's/"CharacterUsed"=dword:00000000/"CharacterUsed"=dword:00000001/' "$settings"
"$program" >"$work/output" 2>&1 &
planwarte_pid=$!
wait_for "the window" window_shown
window=$(main_window)
registered() { [ -s "$work/items" ]; }
wait_for "the icon's registration" registered
item=$(head -n 1 "$work/items")
pass "the icon registered with the watcher as $item"

call_item() {
    gdbus call --session --dest "$item" --object-path /StatusNotifierItem \
        --method "org.kde.StatusNotifierItem.$1" 640 780 >/dev/null
}
item_property() {
    gdbus call --session --dest "$item" --object-path /StatusNotifierItem \
        --method org.freedesktop.DBus.Properties.Get org.kde.StatusNotifierItem "$1"
}
# The tool tip lists today's appointments once they have been announced at the first build.
tool_tip_lists_today() { item_property ToolTip | grep -q "Heute:.*Probe-Termin"; }
wait_for "today's appointment in the tool tip" tool_tip_lists_today
item_property IconPixmap | grep -q '(22, 22' || fail "the icon offers no picture"
pass "the icon offers its picture, and its tool tip lists today's appointment"

# One activation: the window comes up above the others.
below() { xprop -id "$window" _NET_WM_STATE | grep -q _NET_WM_STATE_BELOW; }
not_below() { ! below; }
call_item Activate
wait_for "the window brought up" not_below
pass "an activation brought the window up"

# Two activations within the double-click time: the calendar program opens.
sleep 1
rm -f "$work/calendar-opened"
call_item Activate
call_item Activate
calendar_opened() { [ -s "$work/calendar-opened" ]; }
wait_for "the calendar command" calendar_opened
pass "two quick activations ran the calendar command"

# The host's context-menu request: the program's menu opens, and the call returns at once.
visible_windows() { xdotool search --onlyvisible --pid "$planwarte_pid" 2>/dev/null | wc -l; }
more_windows_than() { [ "$(visible_windows)" -gt "$1" ]; }
before=$(visible_windows)
timeout 5 gdbus call --session --dest "$item" --object-path /StatusNotifierItem \
    --method org.kde.StatusNotifierItem.ContextMenu 640 780 >/dev/null ||
    fail "the context-menu call did not return"
wait_for "the menu" more_windows_than "$before"
pass "the context-menu request opened the program's menu"

# "Beenden" from that menu (the first entry up from the pointer) ends the program with 0.
xdotool key Up Return
status=0
wait "$planwarte_pid" || status=$?
planwarte_pid=""
[ "$status" -eq 0 ] || fail "exit code $status after \"Beenden\""
pass "\"Beenden\" ended the program with 0"
kill "$watcher_pid" 2>/dev/null || true
