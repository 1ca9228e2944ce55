#!/bin/sh
# Installs the Debian packages Planwarte needs to build, run and test, only those missing.
# Runs apt-get as root, or through sudo for another user.
set -eu

packages="build-essential cmake pkg-config libgtest-dev libgmock-dev libbenchmark-dev clang-format clang-tidy
          libical-dev libgmime-3.0-dev clang libclang-rt-14-dev
          espeak-ng libespeak-ng-dev libpcaudio-dev
          khal todoman
          qt6-base-dev qt6-webengine-dev qt6-webchannel-dev libqt6svg6 libxcb1-dev libxkbcommon-dev
          xvfb xauth openbox xcompmgr trayer hsetroot x11-utils xdotool imagemagick
          dbus-daemon libglib2.0-bin python3-dbus python3-gi at-spi2-core python3-pyatspi
          gir1.2-atspi-2.0"

missing=""
for package in $packages; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing="$missing $package"
    fi
done

if [ -z "$missing" ]; then
    exit 0
fi

if [ "$(id -u)" -eq 0 ]; then
    as_root=""
elif command -v sudo >/dev/null 2>&1; then
    as_root="sudo"
else
    echo "install-deps: these packages are missing and neither root nor sudo is available:$missing" >&2
    exit 1
fi

echo "install-deps: installing$missing"
$as_root apt-get update -qq
# shellcheck disable=SC2086
DEBIAN_FRONTEND=noninteractive $as_root apt-get install -y -qq --no-install-recommends $missing
