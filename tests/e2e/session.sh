# shellcheck shell=bash
# The end-to-end tests' session, sourced by scenarios.sh: a private X server (Xvfb on a display it
# picks itself, optionally with openbox), a folder with a copy of tachlyn beside its Tachlyn.ini
# and the stand-in LFS.exe in a folder of its own, the dashboard started there, bounded waits, and
# the end of every process the test started, however the test ends.
#
# The stand-in inherits the dashboard's standard output, where it reports how it was started
# ("arg ...", "cwd ...") and everything it receives ("insim SSG 10", "key down 4", "close
# request"); the tests read that log.

work=$(mktemp -d "${TMPDIR:-/tmp}/tachlyn-e2e.XXXXXX")
app_dir=$work/Tachlyn
lfs_dir="$work/Live For Speed"
lfs_exe=$lfs_dir/LFS.exe
ini=$app_dir/Tachlyn.ini
# The dashboard the test starts: the copy in its folder, unless a scenario names another.
program=$app_dir/tachlyn
log=$work/output.log
pids=()
dashboard_pid=""
# The virtual screen and the rows of the strip on it; a scenario at another scale sets both.
screen_size=1280x1024
strip_rows=105

# What a scenario adds to the end of the session, before its processes are ended.
on_end() { :; }

# Ends what the test started, newest first, and removes the folder; shows the log on failure.
end_session() {
  local status=$?
  on_end
  local standin
  standin=$(standin_pid)
  [ -z "$standin" ] || kill "$standin" 2>/dev/null || true
  local i
  for ((i = ${#pids[@]} - 1; i >= 0; i--)); do
    stop_process "${pids[i]}"
    wait "${pids[i]}" 2>/dev/null || true
  done
  if [ "$status" -ne 0 ] && [ -e "$log" ]; then
    echo "--- output of tachlyn and LFS.exe ---" >&2
    cat "$log" >&2
  fi
  rm -rf "$work"
  exit "$status"
}
# SIGTERM, then SIGKILL if the process is still there a second later: the dashboard takes a
# first SIGTERM as a close request and may wait in a dialog.
stop_process() {
  kill "$1" 2>/dev/null || return 0
  local _
  for _ in 1 2 3 4 5 6 7 8 9 10; do
    running "$1" || return 0
    sleep 0.1
  done
  kill -KILL "$1" 2>/dev/null || true
}
trap end_session EXIT
trap 'exit 1' INT TERM

fail() {
  echo "FAIL: $*" >&2
  exit 1
}

# Polls the command every 0.1 s until it succeeds; answers whether it did within the timeout
# (seconds).
succeeds_within() {
  local timeout=$1
  shift
  local deadline=$((SECONDS + timeout))
  until "$@"; do
    [ "$SECONDS" -lt "$deadline" ] || return 1
    sleep 0.1
  done
}
# The same, failing the test after the timeout.
wait_until() {
  local timeout=$1 what=$2
  shift 2
  succeeds_within "$timeout" "$@" || fail "waited ${timeout} s in vain for: $what"
}

# Xvfb at 1280 x 1024 (or screen_size) on a display of its own (tests/support/xvfb.sh), with openbox when asked
# ("openbox").
# shellcheck source=../support/xvfb.sh
source "$(dirname "${BASH_SOURCE[0]}")/../support/xvfb.sh"
start_x() {
  start_xvfb -screen 0 "${screen_size}x24" || fail "Xvfb did not start"
  pids+=("$xvfb_pid")
  if [ "${1:-}" = openbox ]; then
    # openbox runs the start-up command once it manages windows.
    openbox --sm-disable --startup "touch $work/openbox-ready" >/dev/null 2>&1 &
    pids+=("$!")
    wait_until 20 "openbox" test -e "$work/openbox-ready"
    settle_key_bindings
  fi
}

# The first synthetic key after openbox has started makes it reload its key bindings: it lets go
# of its key grabs and takes them again, and a bound key that arrives in between (Alt+F4 right
# after the start) goes to the focused window as an ordinary key, so the close it stands for never
# happens. A key bound to nothing sets that off now, and a change of the number of desktops,
# which openbox handles after the reload, shows when the grabs are back.
settle_key_bindings() {
  xdotool key shift
  local desktops
  desktops=$(xdotool get_num_desktops)
  xdotool set_num_desktops $((desktops + 1))
  wait_until 20 "openbox to add a desktop" desktops_are $((desktops + 1))
  xdotool set_num_desktops "$desktops"
  wait_until 20 "openbox to remove it again" desktops_are "$desktops"
}
desktops_are() { [ "$(xdotool get_num_desktops)" = "$1" ]; }

# The programs' folders; Tachlyn.ini gets the given lines when there are any.
prepare_folders() {
  mkdir -p "$app_dir" "$lfs_dir"
  cp "$TACHLYN" "$app_dir/tachlyn"
  # shellcheck disable=SC2153 # STANDIN, like TACHLYN, is set by the script that sources this
  ln -s "$STANDIN" "$lfs_exe"
  [ $# -eq 0 ] || printf '%s\n' "$@" >"$ini"
}

# The dashboard with these arguments, in the work folder.
start_dashboard() {
  (cd "$work" && exec "$program" "$@" >>"$log" 2>&1) &
  dashboard_pid=$!
  pids+=("$dashboard_pid")
}

running() { kill -0 "$1" 2>/dev/null; }
dashboard_ended() { ! running "$dashboard_pid"; }

standin_pid() { sed -n 's/^started pid //p' "$log" 2>/dev/null | tail -1; }
standin_ended() {
  local pid
  pid=$(standin_pid)
  [ -n "$pid" ] && ! running "$pid"
}

# How often the stand-in logged exactly this line.
logged_count() { grep -cxF -- "$1" "$log" || true; }
logged() { grep -qxF -- "$1" "$log"; }

# The first visible window with this exact title, or nothing.
window_titled() { xdotool search --onlyvisible --name "^$1\$" 2>/dev/null | head -1; }
has_window_titled() { [ -n "$(window_titled "$1")" ]; }

# The dashboard's strip: the visible window of tachlyn's process 105 pixels high.
strip_window() {
  local id
  for id in $(xdotool search --onlyvisible --pid "$dashboard_pid" 2>/dev/null); do
    [ "$(geometry_of "$id" | cut -d' ' -f4)" = "$strip_rows" ] && echo "$id" && return
  done
}
has_strip() { [ -n "$(strip_window)" ]; }

# "x y width height" of a window's client area, in screen pixels.
geometry_of() {
  xwininfo -id "$1" | awk '
    /Absolute upper-left X/ { x = $NF } /Absolute upper-left Y/ { y = $NF }
    /Width:/ { w = $NF } /Height:/ { h = $NF } END { print x, y, w, h }'
}

# "left right top bottom" of the frame the window manager put around a window.
frame_of() {
  xprop -id "$1" _NET_FRAME_EXTENTS | sed -n 's/.*= \([0-9]*\), \([0-9]*\), \([0-9]*\), \([0-9]*\)/\1 \2 \3 \4/p'
}

# The pixels of an area of a window, as a checksum.
area_checksum() {
  local window=$1 area=$2
  import -window "$window" -crop "$area" +repage ppm:- 2>/dev/null | md5sum | cut -d' ' -f1
}
area_changed_from() {
  local now
  now=$(area_checksum "$1" "$2")
  [ -n "$now" ] && [ "$now" != "$3" ]
}

# Opens the strip's popup menu with a right click and chooses an entry by keyboard: "Down" is
# the first entry ("Start connection to LFS"), "Up" the last ("Quit ..."). Returns once the menu
# has closed again, so that the next call does not count a menu still on its way out as open.
# The dashboard hands the keyboard to the simulator after some commands, a moment after the
# connection starts among them; that closes a menu opened in between. So a menu that has not
# opened, or is no longer open a moment after, is opened again.
choose_from_popup() {
  local strip=$1 key=$2
  local menus_before try
  menus_before=$(visible_windows)
  for try in 1 2 3 4 5; do
    xdotool mousemove --sync --window "$strip" 640 60 click 3
    if succeeds_within 2 popup_open "$menus_before" && sleep 0.5 &&
      popup_open "$menus_before"; then
      xdotool key "$key" Return
      wait_until 10 "the popup menu to close" popup_closed "$menus_before"
      return
    fi
    succeeds_within 2 popup_closed "$menus_before" || true
  done
  fail "the popup menu did not stay open in $try tries"
}
visible_windows() { xdotool search --onlyvisible --pid "$dashboard_pid" 2>/dev/null | wc -l; }
popup_open() { [ "$(visible_windows)" -gt "$1" ]; }
popup_closed() { [ "$(visible_windows)" -le "$1" ]; }

now_ms() { date +%s%3N; }

# What the stand-in logs for the closing packets of a quit, in the protocol it speaks.
closing_pattern='^insim (SSG|ISC) '
closing_packets='insim SSG 0|insim ISC 0'

# The shutdown seen from the stand-in: the key-up, then (with an open connection) "SSG" 0 and
# "ISC" 0, about 4 seconds later the close request; both programs end; Tachlyn.ini is written.
expect_shutdown_from() {
  local quit_ms=$1 connected=$2
  wait_until 20 "the key-up of the light key" logged "key up 4"
  if [ "$connected" = yes ]; then
    # The key goes through the X server, the packets through UDP: their order on arrival is
    # not the order of sending, so only the packets' own order is checked.
    wait_until 20 "the closing packets" logged "${closing_packets#*|}"
    local closing
    closing=$(grep -E "$closing_pattern" "$log" | tail -2 | paste -sd '|')
    [ "$closing" = "$closing_packets" ] || fail "the connection ended with: $closing"
  fi
  wait_until 30 "the stand-in's close request" logged "close request"
  local paused=$(($(now_ms) - quit_ms))
  [ "$paused" -ge 3500 ] || fail "the stand-in was closed ${paused} ms after the quit"
  wait_until 20 "the stand-in's end" standin_ended
  wait_until 20 "the dashboard's end" dashboard_ended
  [ -s "$ini" ] || fail "$ini was not written"
}

# Whether the stand-in has received at least this many InSim packets.
packets_received() { [ "$(grep -c '^insim ' "$log")" -ge "$1" ]; }

# The old protocol: the five opening packets, then the state packet makes the dashboard ask for
# every player and result, and the packets that ask for it are acknowledged.
expect_old_connection() {
  wait_until 20 "the connection's five packets" packets_received 5
  local first
  first=$(grep '^insim ' "$log" | head -5 | paste -sd '|')
  [ "$first" = "insim ISI|insim SSG 10|insim SST 0|insim NLI 500|insim VER 0" ] ||
    fail "the connection began with: $first"
  wait_until 20 "the players asked for" logged "insim NPL 0"
  wait_until 20 "an acknowledgement" grep -qE '^insim ACK [1-9]' "$log"
}

# The connection opened from the popup menu (its packets checked by `expect_connection`): live
# digits and standings on the strip, and the relay's light key at the stand-in. With
# E2E_SCREENSHOT=FILE the screen is saved there then.
expect_live_race() {
  local expect_connection=$1
  local digits=168x62+705+39 standings=265x71+16+26
  local digits_before standings_before
  digits_before=$(area_checksum "$strip" "$digits")
  standings_before=$(area_checksum "$strip" "$standings")

  choose_from_popup "$strip" Down
  "$expect_connection"
  wait_until 20 "live digits on the strip" area_changed_from "$strip" "$digits" "$digits_before"
  wait_until 20 "standings on the strip" area_changed_from "$strip" "$standings" "$standings_before"

  # The stand-in's headlights come on 8 s into its drive: one rising edge, one key-down a
  # second later, after which the key keeps them on.
  wait_until 30 "the light key" logged "key down 4"
  if [ -n "${E2E_SCREENSHOT:-}" ]; then
    sleep 1 # let the key show in the stand-in's window
    import -window root "$E2E_SCREENSHOT"
  fi
}

# One Wine server for the run, on this run's display, in $WINEPREFIX. The prefix is made once,
# for every run.
start_wine() {
  if [ ! -f "$WINEPREFIX/.tachlyn-e2e-ready" ]; then
    mkdir -p "$WINEPREFIX"
    # shellcheck disable=SC2016 # the inner shell expands its own argument
    flock -o "$WINEPREFIX.lock" sh -c \
      '[ -f "$1" ] || { wineboot --init && wineserver -w && touch "$1"; }' sh \
      "$WINEPREFIX/.tachlyn-e2e-ready" </dev/null >/dev/null 2>&1
  fi
  wineserver -p 60 </dev/null >/dev/null 2>&1
}
