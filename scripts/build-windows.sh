#!/usr/bin/env bash
# Cross-builds Giften.dll and giften-host.exe for 32-bit Windows into build-win32/ (or
# $BUILD_WIN32_DIR), with Debian's MinGW-w64 and the Qt and SQLite of the Windows toolchain
# folder: $GIFTEN_WIN32_TOOLCHAIN, else ../shared/toolchains/win32 beside the repository,
# else /work/shared/toolchains/win32.
# With --if-possible a missing toolchain or compiler is one line on stderr and exit 0.
set -euo pipefail
repo=$(cd "$(dirname "$0")/.." && pwd)
build=${BUILD_WIN32_DIR:-$repo/build-win32}
jobs=${JOBS:-$(nproc)}

skip() {
  if [ "${1:-}" = --if-possible ]; then
    echo "Windows build skipped: $2" >&2
    exit 0
  fi
  echo "Windows build: $2" >&2
  exit 1
}

toolchain=$(bash "$repo/scripts/win32-toolchain.sh") || skip "${1:-}" \
  "no toolchain folder (set GIFTEN_WIN32_TOOLCHAIN)"
command -v i686-w64-mingw32-g++-posix >/dev/null ||
  skip "${1:-}" "no i686-w64-mingw32-g++-posix (g++-mingw-w64-i686-posix)"
[ -x /usr/lib/qt6/libexec/moc ] || skip "${1:-}" "no Qt host tools (qt6-base-dev-tools)"

cmake -S "$repo" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DGIFTEN_LIBRARY_ONLY=ON \
  -DCMAKE_TOOLCHAIN_FILE="$toolchain/mingw32.cmake" \
  -DCMAKE_PREFIX_PATH="$toolchain/qt6;$toolchain/sqlite3" \
  -DQT_HOST_PATH=/usr -DQT_HOST_PATH_CMAKE_DIR=/usr/lib/x86_64-linux-gnu/cmake
cmake --build "$build" -j "$jobs"
