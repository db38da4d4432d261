#!/usr/bin/env bash
# Installs the Debian packages the build needs; as non-root, prints the apt-get line and stops.
set -euo pipefail
packages=(cmake ninja-build g++ make pkg-config qt6-base-dev libqt6sql6-sqlite libgtest-dev
          libgmock-dev libbenchmark-dev libsqlite3-dev libx11-dev fonts-dejavu-core)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0
line="apt-get install -y ${missing[*]}"
if [ "$(id -u)" -ne 0 ]; then
  echo "Missing packages. Run as root:  apt-get update && $line" >&2
  exit 1
fi
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
apt-get install -y -qq --no-install-recommends "${missing[@]}"
