#!/usr/bin/env bash
# Prints the Windows toolchain folder: $GIFTEN_WIN32_TOOLCHAIN, else the first that exists of
# ../shared/toolchains/win32 beside the repository and /work/shared/toolchains/win32.
# Exits 1, printing nothing, when none holds mingw32.cmake.
repo=$(cd "$(dirname "$0")/.." && pwd)
if [ -n "${GIFTEN_WIN32_TOOLCHAIN:-}" ]; then
  candidates=("$GIFTEN_WIN32_TOOLCHAIN")
else
  candidates=("$repo/../shared/toolchains/win32" /work/shared/toolchains/win32)
fi
for dir in "${candidates[@]}"; do
  if [ -f "$dir/mingw32.cmake" ]; then
    (cd "$dir" && pwd)
    exit 0
  fi
done
exit 1
