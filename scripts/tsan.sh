#!/bin/sh
# The test programs that run threads of their own, built with the thread sanitizer and run:
# the reminder workers and the virtual loop's worker turns (core_tests, fake_tests), the
# system event loop woken from other threads (linux_tests), a calendar file rewritten while
# it is read (ical_tests), the speech worker (speech_tests) and concurrent file replacement
# (posix_tests). Without the desktop, whose
# threads are Qt's own, so that the build stays short.
set -eu
cd "$(dirname "$0")/.."
folder=build-tsan
programs="core_tests fake_tests linux_tests ical_tests speech_tests posix_tests"

cmake -S . -B "$folder" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DPLANWARTE_THREAD_SANITIZE=ON \
    -DPLANWARTE_DESKTOP=OFF -DPLANWARTE_WARNINGS_AS_ERRORS=ON >/dev/null
# shellcheck disable=SC2086
cmake --build "$folder" -j "$(nproc)" --target $programs

# halt_on_error: the first race fails the run instead of scrolling past.
export TSAN_OPTIONS="halt_on_error=1 second_deadlock_stack=1 suppressions=$(pwd)/tests/tsan-suppressions.txt"
for program in $programs; do
    echo "tsan: $program"
    "$folder/tests/$program" --gtest_brief=1
done
