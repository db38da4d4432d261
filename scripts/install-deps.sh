#!/usr/bin/env bash
# Installs the Debian packages the build needs; as non-root, prints the apt-get line and stops.
# Wanted, not needed: PostgreSQL's server and Qt's driver for it (the PostgreSQL tests),
# poppler's PDF tools (the checks of the printed PDF's text and picture), Xvfb, openbox,
# xprop, xdotool and Qt's xcb platform plugin, which Debian ships in libqt6gui6 (the
# real-display tests), Qt's translations (its dialogs in Dutch, and their test), the
# accessibility bus, its Python reader and the D-Bus daemon (the screen reader test), clang
# for make test-clang and clang-format for make check-format. When they cannot be installed,
# the build goes on and those tests are skipped (make test-clang and make check-format stop).
# So are the Windows build and its wine tests without what they want: the MinGW cross
# compilers, Qt's host tools and wine with its 32-bit half (after adding the i386
# architecture).
set -euo pipefail
required=(cmake ninja-build g++ make pkg-config qt6-base-dev libqt6printsupport6 libqt6sql6-sqlite
          libgtest-dev libgmock-dev libbenchmark-dev libsqlite3-dev libpq-dev libx11-dev
          fonts-dejavu-core)
wanted=(postgresql libqt6sql6-psql poppler-utils xvfb openbox x11-utils xdotool libqt6gui6
        qt6-translations-l10n at-spi2-core python3-pyatspi dbus-daemon clang clang-format)
windows=(g++-mingw-w64-i686-posix gcc-mingw-w64-i686-posix binutils-mingw-w64-i686
         qt6-base-dev-tools wine wine32)

missing_of() {
  for p in "$@"; do
    dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q 'install ok installed' || echo "$p"
  done
}
mapfile -t missing < <(missing_of "${required[@]}")
mapfile -t missing_wanted < <(missing_of "${wanted[@]}")
mapfile -t missing_windows < <(missing_of "${windows[@]}")
[ ${#missing[@]} -eq 0 ] && [ ${#missing_wanted[@]} -eq 0 ] && [ ${#missing_windows[@]} -eq 0 ] &&
  exit 0
if [ "$(id -u)" -ne 0 ]; then
  if [ ${#missing[@]} -ne 0 ]; then
    echo "Missing packages. Run as root:  apt-get update &&" \
         "apt-get install -y ${missing[*]} ${missing_wanted[*]}" >&2
    exit 1
  fi
  echo "Not installed: ${missing_wanted[*]} ${missing_windows[*]}:" \
       "the builds and tests that need them will be skipped" >&2
  exit 0
fi
export DEBIAN_FRONTEND=noninteractive
added_i386=no
if [ ${#missing_windows[@]} -ne 0 ] && ! dpkg --print-foreign-architectures | grep -qx i386 &&
   dpkg --add-architecture i386; then
  added_i386=yes
fi
# Lists that cannot be fetched for the added architecture must not stop the required packages.
if ! apt-get update -qq && [ $added_i386 = yes ]; then
  dpkg --remove-architecture i386
  apt-get update -qq
fi
[ ${#missing[@]} -eq 0 ] || apt-get install -y -qq --no-install-recommends "${missing[@]}"
# One by one: a package that cannot be installed leaves the others.
for p in "${missing_wanted[@]}" "${missing_windows[@]}"; do
  apt-get install -y -qq --no-install-recommends "$p" ||
    echo "Could not install $p: the builds and tests that need it will be skipped" >&2
done
