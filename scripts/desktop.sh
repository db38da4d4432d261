#!/usr/bin/env bash
# The real displays of the desktop tests: "start DIR SIZE..." starts one Xvfb per screen size,
# each on a display number it picks itself, with openbox on it, and writes DIR/SIZE.display
# (":N") once the window manager runs; "stop DIR" ends them. Without Xvfb or openbox it says
# so in one line and writes no display, so the tests skip.
set -uo pipefail
command=$1 dir=$2
shift 2

stop() {
  [ -f "$dir/pids" ] || return 0
  while read -r pid; do kill "$pid" 2>/dev/null; done < "$dir/pids"
  rm -f "$dir/pids" "$dir"/*.display
}

wm_runs() {
  DISPLAY=$1 xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'
}

# Waits up to 30 seconds for a test to succeed.
wait_for() {
  for _ in $(seq 300); do
    "$@" && return 0
    sleep 0.1
  done
  return 1
}

display_in() {
  [ -n "$(tr -d '[:space:]' < "$1")" ]
}

# Xvfb picks a free display number. Other programs start X servers on this machine too: a
# display that does not answer, or loses its server before the window manager runs on it,
# is given up and another started.
start_xvfb() {
  local size=$1 fd_file="$dir/$1.fd"
  : > "$fd_file"
  setsid Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3> "$fd_file" \
    >> "$dir/xvfb-$size.log" 2>&1 < /dev/null &
  xvfb_pid=$!
  echo "$xvfb_pid" >> "$dir/pids"
  wait_for display_in "$fd_file" || return 1
  display=":$(tr -d '[:space:]' < "$fd_file")"
  DISPLAY=$display xprop -root > /dev/null 2>&1
}

start_one() {
  local size=$1 display xvfb_pid wm_pid
  for _ in 1 2 3 4 5; do
    if start_xvfb "$size"; then
      DISPLAY=$display setsid openbox --sm-disable >> "$dir/openbox-$size.log" 2>&1 \
        < /dev/null &
      wm_pid=$!
      echo "$wm_pid" >> "$dir/pids"
      if wait_for wm_runs "$display"; then
        echo "$display" > "$dir/$size.display"
        return 0
      fi
      kill "$wm_pid" 2>/dev/null
    fi
    kill "$xvfb_pid" 2>/dev/null
  done
  echo "no display with openbox for $size" >&2
  return 1
}

case $command in
  start)
    mkdir -p "$dir"
    stop
    for tool in Xvfb openbox xprop xdotool; do
      if ! command -v "$tool" > /dev/null; then
        echo "$tool is not installed: the real-display tests are skipped"
        exit 0
      fi
    done
    for size in "$@"; do start_one "$size" || { stop; exit 1; }; done
    ;;
  stop) stop ;;
  *) echo "usage: $0 start|stop DIR [SIZE...]" >&2; exit 2 ;;
esac
