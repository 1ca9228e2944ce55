#!/bin/sh
# The speaking character on the desktop: run inside scripts/desktop-session.sh and a session
# bus of its own (for the accessibility bus). At the start it appears in a window of its own,
# above the others, and greets in its balloon, which a screen reader can read; once it has
# been idle for a while it goes.
#
#     scripts/desktop-session.sh dbus-run-session tests/desktop/character_test.sh PLANWARTE
set -eu

. "$(dirname "$0")/desktop_test_setup.sh"

sed -i 's/"CharacterUsed"=dword:00000000/"CharacterUsed"=dword:00000001/' "$settings"
gdbus call --session --dest org.a11y.Bus --object-path /org/a11y/bus \
    --method org.a11y.Bus.GetAddress >/dev/null
export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1

"$program" >"$work/output" 2>&1 &
planwarte_pid=$!

# Qt's tool windows carry no process number: found by their titles.
character_window() { xdotool search --onlyvisible --name '^Falter$' 2>/dev/null | head -n 1; }
character_shown() { [ -n "$(character_window)" ]; }
wait_for "the character" character_shown
window=$(character_window)
state=$(xprop -id "$window" _NET_WM_STATE)
for wanted in _NET_WM_STATE_ABOVE _NET_WM_STATE_SKIP_TASKBAR; do
    echo "$state" | grep -q "$wanted" || fail "the character's window lacks $wanted: $state"
done
pass "the character stands above the other windows, without a task-bar entry"

# The greeting of the hour, or the plain one, in the balloon as a screen reader finds it.
PYTHONPATH="$(dirname "$0")" /usr/bin/python3 - <<'PYTHON' || fail "no greeting in the balloon"
import atspi_driver as ui

GREETINGS = {"Guten Morgen", "Mahlzeit", "Guten Abend", "Hallo", "Guten Tag"}
app = ui.application("planwarte")
ui.wait_for("a greeting in the balloon", lambda: ui.pyatspi.findDescendant(
    app, lambda node: node is not None and node.name in GREETINGS))
PYTHON
pass "the character greets in its balloon"

# Idle: hidden some twenty seconds after its last words, then unloaded.
character_gone() { ! character_shown; }
tries=0
until character_gone; do
    tries=$((tries + 1))
    [ "$tries" -lt 900 ] || fail "the character is still there after 90 s"
    sleep 0.1
done
pass "the idle character went"

kill -TERM "$planwarte_pid"
wait "$planwarte_pid" || true
planwarte_pid=""
