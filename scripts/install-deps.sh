#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the program need.
# Idempotent: apt-get runs only when something is missing.
set -euo pipefail

packages=(
    cmake ninja-build g++ make pkg-config lld
    qt6-base-dev qt6-base-private-dev qt6-base-dev-tools libqt6printsupport6 qt6-qpa-plugins libqt6svg6 qt6-l10n-tools
    qt6-translations-l10n
    libgl-dev libxkbcommon-dev
    libsimpleini-dev
    libicu-dev
    libgtest-dev libgmock-dev googletest
    libbenchmark-dev
    fonts-ipafont-gothic
    desktop-file-utils
    xvfb xauth xclip xdotool libxcb1-dev
    python3
    locales
)

missing=()
for p in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed'; then
        missing+=("$p")
    fi
done

if [ "$(id -u)" -ne 0 ]; then
    sudo=sudo
else
    sudo=
fi

if [ ${#missing[@]} -gt 0 ]; then
    echo "Installing: ${missing[*]}"
    export DEBIAN_FRONTEND=noninteractive
    $sudo apt-get update -qq
    $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The program words the system's reasons in Japanese with the C library's Japanese messages,
# which a Japanese locale brings; the tests also run under one.
if ! locale -a 2>/dev/null | grep -qix 'ja_JP\.utf-\?8'; then
    echo "Generating the locale ja_JP.UTF-8"
    if grep -q '^# *ja_JP\.UTF-8 UTF-8' /etc/locale.gen; then
        $sudo sed -i 's/^# *\(ja_JP\.UTF-8 UTF-8\)/\1/' /etc/locale.gen
    elif ! grep -q '^ja_JP\.UTF-8 UTF-8' /etc/locale.gen; then
        echo 'ja_JP.UTF-8 UTF-8' | $sudo tee -a /etc/locale.gen >/dev/null
    fi
    $sudo locale-gen >/dev/null
fi
