#!/usr/bin/env bash
# Runs the screen reader test in a D-Bus session of its own, in which the accessibility bus
# starts on demand. Without what it needs it says so in one line and counts as skipped.
set -uo pipefail
skip() {
  echo "$1: the screen reader test is skipped"
  exit 77
}
for tool in dbus-run-session Xvfb openbox xprop xdotool; do
  command -v "$tool" > /dev/null || skip "$tool is not installed"
done
[ -x /usr/libexec/at-spi-bus-launcher ] || skip "at-spi2-core is not installed"
# Debian's python3-pyatspi is for Debian's own Python.
/usr/bin/python3 -c 'import pyatspi' 2> /dev/null || skip "python3-pyatspi is not installed"
# The accessibility bus puts its socket in the runtime folder: one of its own for each run,
# so runs side by side never meet on one bus.
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export XDG_RUNTIME_DIR=$home/runtime XDG_CACHE_HOME=$home/cache XDG_CONFIG_HOME=$home/config
mkdir -m 700 "$XDG_RUNTIME_DIR"
dbus-run-session -- /usr/bin/python3 "$(dirname "$0")/screen_reader.py" "$@"
