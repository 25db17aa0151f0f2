#!/usr/bin/env bash
# Sets up what the build needs on a Debian machine, builds Plotvex, then
#   ./run.sh game   starts the game
#   ./run.sh test   runs every test headless
#   ./run.sh build  does nothing more
set -euo pipefail
cd "$(dirname "$0")"

case "${1:-}" in
game | test | build) ;;
*)
    echo "usage: $0 game|test|build" >&2
    exit 2
    ;;
esac

packages=(cmake ninja-build g++ qt6-base-dev qt6-base-private-dev qt6-base-dev-tools qt6-multimedia-dev qt6-tools-dev qt6-l10n-tools
    qt6-qpa-plugins qt6-translations-l10n qt6-websockets-dev libgl-dev fonts-dejavu-core qt6-charts-dev
    libqt6sql6-sqlite pkg-config libavcodec-dev libavformat-dev libavfilter-dev libswscale-dev libavutil-dev
    libsdl2-dev)
missing=()
for p in "${packages[@]}"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
    sudo=""
    [ "$(id -u)" -ne 0 ] && sudo=sudo
    $sudo apt-get update
    DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y "${missing[@]}"
fi

cmake --preset release
cmake --build --preset release

if [ "$1" = game ]; then
    exec build/release/bin/plotvex
elif [ "$1" = test ]; then
    ctest --preset release
fi
