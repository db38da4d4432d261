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

start_one() {
  local size=$1 fd_file="$dir/$1.fd" display=""
  : > "$fd_file"
  setsid Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3> "$fd_file" \
    > "$dir/xvfb-$size.log" 2>&1 < /dev/null &
  echo $! >> "$dir/pids"
  for _ in $(seq 100); do
    display=$(tr -d '[:space:]' < "$fd_file")
    [ -n "$display" ] && break
    sleep 0.1
  done
  [ -n "$display" ] || { echo "Xvfb did not start for $size" >&2; return 1; }
  DISPLAY=":$display" setsid openbox --sm-disable > "$dir/openbox-$size.log" 2>&1 < /dev/null &
  echo $! >> "$dir/pids"
  for _ in $(seq 100); do
    wm_runs ":$display" && break
    sleep 0.1
  done
  wm_runs ":$display" || { echo "openbox did not start on :$display" >&2; return 1; }
  echo ":$display" > "$dir/$size.display"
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
