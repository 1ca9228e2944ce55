# What the desktop tests share: a work folder cleaned up at the end (with the trace log, the
# program's output and a last screenshot kept on failure), waiting, and a user with one
# calendar holding one appointment today, whose open and calendar commands record what they
# were asked to open. Sourced by a test with the program's path as its first argument.
program=$(realpath "$1")
work=$(mktemp -d)
planwarte_pid=""
finish() {
    status=$?
    if [ -n "$planwarte_pid" ] && kill -0 "$planwarte_pid" 2>/dev/null; then
        kill -KILL "$planwarte_pid" 2>/dev/null || true
    fi
    if [ "$status" -ne 0 ]; then
        echo "--- trace log"
        cat "$work/temp/planwartedebug.log" 2>/dev/null || true
        echo "--- program output"
        cat "$work/output" 2>/dev/null || true
        [ -f "$work/screen.png" ] && cp "$work/screen.png" "${TMPDIR:-/tmp}/planwarte-desktop-failed.png" &&
            echo "--- last screenshot: ${TMPDIR:-/tmp}/planwarte-desktop-failed.png"
    fi
    rm -rf "$work"
}
trap finish EXIT

fail() {
    echo "FAIL: $*" >&2
    import -window root "$work/screen.png" 2>/dev/null || true
    exit 1
}
pass() {
    echo "ok: $*"
}

# Waits up to 30 s for a command to succeed.
wait_for() {
    what=$1
    shift
    tries=0
    until "$@"; do
        tries=$((tries + 1))
        [ "$tries" -lt 300 ] || fail "waited 30 s for: $what"
        sleep 0.1
    done
}

today=$(date +%Y%m%d)
tomorrow=$(date -d tomorrow +%Y%m%d)

# The speaking character is switched off: these tests are about the calendar and its menus
# (a test that needs the character's announcements switches it on).
# One calendar with one appointment running all of today (so it is still to come whenever the
# test runs, and the first page announces it), a settings file for the today view with the page
# also written to a file, and open and calendar commands that record what they were asked to
# open.
mkdir -p "$work/temp" "$work/config/planwarte" "$work/data" "$work/calendars/Arbeit"
cat >"$work/calendars/Arbeit/probe.ics" <<EOF
BEGIN:VCALENDAR
VERSION:2.0
PRODID:-//Planwarte//desktop test//DE
BEGIN:VEVENT
UID:probe-termin
DTSTAMP:${today}T080000Z
DTSTART:${today}T000000
DTEND:${tomorrow}T000000
SUMMARY:Probe-Termin
END:VEVENT
END:VCALENDAR
EOF
cat >"$work/record-open" <<EOF
#!/bin/sh
echo "\$1" >>"$work/opened"
EOF
cat >"$work/record-calendar" <<EOF
#!/bin/sh
echo "\$1" >>"$work/calendar-opened"
EOF
chmod +x "$work/record-open" "$work/record-calendar"
printf '[data]\nstore = %s\n\n[commands]\nopen = %s %%f\ncalendar = %s %%f\n' \
    "$work/calendars" "$work/record-open" "$work/record-calendar" \
    >"$work/config/planwarte/profile.ini"
settings="$work/settings.reg"
printf 'Windows Registry Editor Version 5.00\r\n\r\n[HKEY_CURRENT_USER\\Software\\Tarvolen\\Merkfalter\\Kalender]\r\n"UseDelay"=dword:00000000\r\n"VORLAGE"=dword:00000003\r\n"CreateHtmlFile"=dword:00000001\r\n"Alpha"=dword:000000f0\r\n"AlphaAktive"=dword:000000ff\r\n"CharacterUsed"=dword:00000000\r\n' >"$settings"

export PLANWARTE_SETTINGS="$settings" TEMP="$work/temp" XDG_CONFIG_HOME="$work/config" \
    XDG_DATA_HOME="$work/data" PLANWARTE_SPEECH_OUTPUT=none
unset QT_QPA_PLATFORM

# The program's main window, once its first page has loaded.
main_window() { xdotool search --onlyvisible --pid "$planwarte_pid" --name '^Planwarte$' 2>/dev/null | head -n 1; }
window_shown() { [ -n "$(main_window)" ]; }
trace_has() { grep -q "$1" "$work/temp/planwartedebug.log" 2>/dev/null; }
