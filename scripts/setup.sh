#!/usr/bin/env bash
# Installs the Debian packages that the build, the tests and the programs need, when one is
# missing. As root it runs apt-get; otherwise it prints the one command to run.
set -euo pipefail
packages=(cmake g++ make pkg-config libsdl2-dev libxext-dev libfreetype-dev libfontconfig-dev fonts-liberation2
          libpng-dev libgtest-dev libbenchmark-dev binutils-mingw-w64-x86-64 libcairo2-dev libpixman-1-dev
          libxinerama-dev xvfb xserver-xephyr xdotool x11-utils libxtst-dev libxml2-utils clang libclang-rt-14-dev clang-format
          weston libegl-mesa0 libgl1-mesa-dri openbox wmctrl xscreensaver procps)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
if [ "$(id -u)" -eq 0 ]; then
  export DEBIAN_FRONTEND=noninteractive
  apt-get update -qq
  apt-get install -y -qq --no-install-recommends "${missing[@]}"
else
  echo "Ruvadidav needs these packages. Install them with:" >&2
  echo "  sudo apt-get install ${missing[*]}" >&2
  exit 1
fi
