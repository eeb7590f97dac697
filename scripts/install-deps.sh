#!/usr/bin/env bash
# Installs, from Debian's package repositories, everything the build, the tests and the
# demonstration need. Runs apt-get directly as root, through sudo otherwise.
set -euo pipefail

packages=(
  g++ cmake ninja-build pkg-config
  libgtest-dev libgmock-dev libbenchmark-dev
  clang libclang-rt-14-dev clang-format
  libpcre2-dev libxml2-dev libgumbo-dev libcurl4-openssl-dev libssl-dev libproxy-dev
  gsoap libgsoap-dev libsqlite3-dev
  qt6-base-dev qt6-qpa-plugins qt6-image-formats-plugins libxcb1-dev fonts-dejavu-core libgif-dev
  xvfb xauth x11-utils dbus-daemon dbus-bin at-spi2-core procps openbox trayer
  python3 python3-zeep python3-xlib python3-pyatspi
  chromium
  desktop-file-utils appstream
)
# node and npm run the bar page's Chromium tests. Each comes from Debian only when its command is
# missing: a nodejs from elsewhere bundles its own npm, which conflicts with Debian's npm package.
command -v node >/dev/null || packages+=(nodejs)
command -v npm >/dev/null || packages+=(npm)

sudo=()
if [ "$(id -u)" -ne 0 ]; then sudo=(sudo); fi

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if [ ${#missing[@]} -gt 0 ]; then
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi
