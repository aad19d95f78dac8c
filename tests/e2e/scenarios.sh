#!/usr/bin/env bash
# The real tachlyn program with the stand-in LFS.exe on a private X server, driven with xdotool
# as a user would: usage: scenarios.sh TACHLYN LFS_EXE SCENARIO [ARGUMENT]
#   startup PORT   the stand-in starts with its command line and folder, both windows are
#                  arranged, a close request runs the shutdown
#   race [today]   the connection from the popup menu, gauge records and standings on the
#                  strip, the headlight key, Quit from the popup menu; with "today" the
#                  stand-in speaks today's protocol and the dashboard must find that out
#   protocols      the stand-in held at one moment of its script, once in each protocol: the
#                  strip shows the same standings, track, weather, lamps and readouts
#   join           today's race joined in progress: the gaps appear from the viewed driver's
#                  first split after the connection opens, not before
#   grid           today's race with a full grid of 48, chat of every length and a qualifying,
#                  six times as fast and without gauge records: standings around the viewed
#                  player at the back, and no digit lit or key pressed by any chat line
#   replay         today's race held at one moment, recorded with --record; that recording
#                  and the fixture tests/e2e/fixtures/today-race.tlnrec, replayed by the
#                  stand-in, show the same strip
#   stale          the stand-in killed in mid-drive: the large digits dim within seconds
#   first-run      no Tachlyn.ini: the language question, the search for lfs.exe, the file
#                  written at quit
#   signal         SIGTERM with the connection open runs the same shutdown as Quit
#   second-signal  a second SIGTERM in the pause of the shutdown ends the program at once
#   save-fails     a folder named Tachlyn.ini: at quit the failed save is told, and the program
#                  still ends
#   restart        the stand-in killed and started again while connected: the race part
#                  comes back with no menu click
#   screensaver    under with_screensaver_standin.sh: the desktop's screensaver inhibited over
#                  D-Bus at start, dropped with a killed dashboard, given back at Quit
#   scaled WxH@DPI the screen W x H at a desktop's scale for X11 programs (Xft.dpi DPI): the
#                  strip and the stand-in arranged in the screen's pixels, digits lit at the scale
#   mutter         on a private session bus: in GNOME's compositor (mutter, nested, Wayland with
#                  XWayland) the strip docks as a dock window, the work area shrinks by it, the
#                  stand-in fills the rest, the menu opens the connection, Quit closes the stand-in
#   mutter-wayland the same compositor with native Wayland forced: the program runs and tells
#                  why the strip cannot dock
#   second-screen  "Second screen" from the popup menu: the window with the links opens, the
#                  page answers with the token from Tachlyn.ini and refuses a request without
#                  it; ticked off, the port closes; each switch saved at once
#   signal-in-startup  SIGTERM while the first-start question or the file dialog waits: the
#                  program ends within 5 s, starts nothing and writes nothing
#   desktop WM     on an X11 desktop's window manager (openbox, mutter, kwin): the strip a dock
#                  above the stand-in, the light key and no key of the menu at the stand-in
#   wine WIN_LFS WINEPREFIX  the Windows stand-in under Wine as the simulator, started through
#                  wine with its window 8 s late (a sixth argument: the Wine prefix)
#   installed      TACHLYN and LFS_EXE are the installed programs (/usr/bin/tachlyn and
#                  /usr/bin/tachlyn-standin, scripts/test.sh after installing the package):
#                  settings in the user's configuration folder, live digits, saved there at quit
# With E2E_SCREENSHOT=FILE the race scenario saves the screen in mid-race there (the grid
# scenario at the end of its qualifying, the scaled scenario its strip with live digits); with
# E2E_STRIP=FILE the protocols scenario saves the strip at its moment in the old protocol (the
# Windows build's end-to-end tests compare their strip with it); with E2E_RECORDING=FILE the
# replay scenario keeps its recording there (how the fixture was made).
set -euo pipefail

TACHLYN=$(realpath "$1")
STANDIN=$(realpath "$2")
scenario=$3
argument=${4:-}
# shellcheck source=session.sh
source "$(dirname "$0")/session.sh"

settings_for_port() {
  local port=$1
  prepare_folders "[LFS]" "Complete path to lfs.exe=$lfs_exe" "Load LFS at start=1" \
    "Insim port=$port" "Ends with Tachlyn=1" "[Lights]" "Hotkey=4" "Always on=1" \
    "[Language]" "Language=1"
}

# LFS.exe becomes a script that starts the stand-in with these options after its own.
standin_options() {
  rm -f "$lfs_exe"
  printf '#!/bin/sh\nexec %q "$@"%s\n' "$STANDIN" "$(printf ' %q' "$@")" >"$lfs_exe"
  chmod +x "$lfs_exe"
}

speak_today() {
  standin_options --protocol today
  closing_pattern='^insim (SMALL_SSG|TINY_CLOSE) '
  closing_packets='insim SMALL_SSG UVal 0|insim TINY_CLOSE ReqI 0'
}

# The stand-in was started as "<lfs.exe> /Insim=<port>" in the folder of lfs.exe.
expect_standin_started_with_port() {
  local port=$1
  wait_until 30 "the stand-in's start" logged "cwd $lfs_dir"
  local args
  args=$(sed -n 's/^arg //p' "$log" | paste -sd '|')
  [ "$args" = "$lfs_exe|/Insim=$port" ] || fail "LFS.exe started with: $args"
}

# The strip borderless across the screen at the bottom, the stand-in's window filling the rest
# (with its frame: 4 pixels beyond each side, 20 above the screen, unless the frame's place and
# size are given as "x y width height").
expect_windows_arranged() {
  local simulator_frame=${1:-"-4 -20 1288 939"}
  wait_until 30 "the dashboard's strip" has_strip
  wait_until 30 "the stand-in's window" has_window_titled "Live for Speed"
  strip=$(strip_window)
  simulator=$(window_titled "Live for Speed")
  wait_until 20 "the strip at the bottom" strip_docked
  wait_until 20 "the stand-in's window above the strip" simulator_fitted "$simulator_frame"
}
strip_place="0 919 1280 105"
strip_docked() {
  [ "$(geometry_of "$strip")" = "$strip_place" ] && [ -z "$(frame_of "$strip" | tr -d ' 0')" ]
}
simulator_fitted() {
  local x y w h left right top bottom
  read -r x y w h < <(geometry_of "$simulator")
  read -r left right top bottom < <(frame_of "$simulator")
  [ "$((x - left)) $((y - top)) $((w + left + right)) $((h + top + bottom))" = "$1" ]
}

# Whether Tachlyn.ini holds this line (the file has Windows line ends).
ini_has() { tr -d '\r' <"$ini" | grep -qxF -- "$1"; }

close_strip_with_keyboard() {
  xdotool windowactivate --sync "$strip" key --clearmodifiers alt+F4
}

scenario_startup() {
  local port=$1
  start_x openbox
  settings_for_port "$port"
  start_dashboard
  expect_standin_started_with_port "$port"
  expect_windows_arranged
  # A close request (Alt+F4 through the window manager) instead of Quit: no connection was
  # opened, so nothing is sent; the port is saved as it was read.
  sed -i '/^Insim port=/d' "$ini"
  local quit_ms
  quit_ms=$(now_ms)
  close_strip_with_keyboard
  expect_shutdown_from "$quit_ms" no
  ini_has "Insim port=$port" || fail "Tachlyn.ini lacks the port: $(cat "$ini")"
}

# Today's protocol: whatever the dashboard tried first, an IS_ISI that asks for the version and
# for answers at the listener's port, then the players asked for.
expect_today_connection() {
  wait_until 20 "today's IS_ISI" grep -qE '^insim IS_ISI ReqI [1-9][0-9]* UDPPort 61001 ' "$log"
  wait_until 20 "the players asked for" grep -qE '^insim TINY_NPL ReqI [1-9]' "$log"
}

# The three large readouts (engine speed, gear, speed), below the unit captions above them.
readouts=("184x59+368+42" "44x48+604+36" "168x59+705+42")
# How many pixels of an area of the strip are navy or red, the colours of live digits.
lit_pixels_in() {
  import -window "$strip" -crop "$1" +repage -depth 8 -format %c histogram:info:- 2>/dev/null |
    awk '$3 == "#000080" || $3 == "#FF0000" { sum += $1 } END { print sum + 0 }'
}
lit_digit_pixels() {
  local area total=0
  for area in "${readouts[@]}"; do
    total=$((total + $(lit_pixels_in "$area")))
  done
  echo "$total"
}
digits_lit() { [ "$(lit_digit_pixels)" -gt 100 ]; }
digits_dimmed() { [ "$(lit_digit_pixels)" = 0 ]; }

scenario_stale() {
  start_x openbox
  settings_for_port 61000
  start_dashboard
  expect_windows_arranged
  choose_from_popup "$strip" Down
  wait_until 20 "live digits on the strip" digits_lit
  # The simulator dies in mid-drive: no record comes any more, and the strip must say so.
  kill "$(standin_pid)"
  wait_until 20 "the stand-in's end" standin_ended
  wait_until 6 "the digits dimmed" digits_dimmed
  choose_from_popup "$strip" Up
  wait_until 20 "the dashboard's end" dashboard_ended
}

# The screen at the scale a desktop sets for X11 programs (Xft.dpi; 96 is 100 %), argument
# WIDTHxHEIGHT@DPI: the strip docks at the bottom across the screen, round(105 s) rows high, the
# stand-in fills the rest above it exactly, and the digits light up where the strip at that scale
# shows them.
scenario_scaled() {
  screen_size=${1%@*}
  local dpi=${1#*@}
  local width=${screen_size%x*} height=${screen_size#*x}
  strip_rows=$(((105 * dpi + 48) / 96))
  strip_place="0 $((height - strip_rows)) $width $strip_rows"
  start_x openbox
  echo "Xft.dpi: $dpi" | xrdb -merge
  settings_for_port 61000
  start_dashboard
  expect_windows_arranged "-4 -20 $((width + 8)) $((height - strip_rows + 20))"
  local area scaled=()
  for area in "${readouts[@]}"; do
    scaled+=("$(scaled_area "$area" "$dpi")")
  done
  readouts=("${scaled[@]}")
  choose_from_popup "$strip" Down
  wait_until 20 "live digits on the strip" digits_lit
  [ -z "${E2E_SCREENSHOT:-}" ] || import -window "$strip" "$E2E_SCREENSHOT"
  choose_from_popup "$strip" Up
  wait_until 20 "the dashboard's end" dashboard_ended
}
# An area WxH+X+Y of the design at DPI / 96, its edges rounded as the strip rounds them.
scaled_area() {
  local w h x y
  IFS='x+' read -r w h x y <<<"$1"
  local left=$(((x * $2 + 48) / 96)) top=$(((y * $2 + 48) / 96))
  echo "$((((x + w) * $2 + 48) / 96 - left))x$((((y + h) * $2 + 48) / 96 - top))+$left+$top"
}

scenario_race() {
  local protocol=${1:-old}
  start_x openbox
  settings_for_port 61000
  [ "$protocol" = old ] || speak_today
  start_dashboard
  expect_windows_arranged
  expect_live_race "expect_${protocol}_connection"

  local quit_ms
  quit_ms=$(now_ms)
  choose_from_popup "$strip" Up
  expect_shutdown_from "$quit_ms" yes
  [ "$(logged_count "key down 4")" = 1 ] || fail "the light key was pressed more than once"
}

# Today's race joined in progress, the stand-in a 0.8 simulator (InSim version 10 in its IS_VER):
# the connection is opened 26 s after the dashboard started the stand-in, after the viewed
# driver's first lap (24.2 s into the stand-in's race). The standings
# come at once with no gap, for no line has been passed since; the gaps to the drivers ahead
# appear when the viewed driver passes the first split of its second lap (31.2 s), never before.
# tests/sim/today_join_session_test.cpp checks their values against the script.
scenario_join() {
  start_x openbox
  settings_for_port 61000
  speak_today
  standin_options --protocol today --version 0.8B
  local started
  started=$(now_ms)
  start_dashboard
  expect_windows_arranged
  local wait_ms=$((started + 26000 - $(now_ms)))
  [ "$wait_ms" -le 0 ] || sleep "$(awk -v ms="$wait_ms" 'BEGIN { print ms / 1000 }')"
  local standings=265x71+16+26 gaps=64x71+216+26 standings_before no_gaps
  standings_before=$(area_checksum "$strip" "$standings")
  choose_from_popup "$strip" Down
  expect_today_connection
  wait_until 10 "standings on the strip" area_changed_from "$strip" "$standings" "$standings_before"
  no_gaps=$(area_checksum "$strip" "$gaps")
  wait_until 15 "gaps on the strip" area_changed_from "$strip" "$gaps" "$no_gaps"
  local shown_ms=$(($(now_ms) - started))
  [ "$shown_ms" -ge 31000 ] || fail "gaps shown ${shown_ms} ms after the start, before the split"
  if [ -n "${E2E_SCREENSHOT:-}" ]; then
    sleep 1 # the gaps of the drivers behind come with their split
    import -window "$strip" "$E2E_SCREENSHOT"
  fi

  local quit_ms
  quit_ms=$(now_ms)
  choose_from_popup "$strip" Up
  expect_shutdown_from "$quit_ms" yes
}

# Starts the stand-in as the user would start the simulator: in its folder, with its InSim port.
start_standin_by_hand() {
  local port=$1
  shift
  (cd "$lfs_dir" && exec "$lfs_exe" "/Insim=$port" "$@" >>"$log" 2>&1) &
  pids+=("$!")
}
standins_started() { [ "$(grep -c '^started pid ' "$log")" -ge "$1" ]; }
version_asked() { [ "$(logged_count "insim VER 0")" -ge "$1" ]; }

scenario_restart() {
  local port=63010 # InSim answers at 63011, whatever else uses the default ports
  start_x openbox
  prepare_folders "[LFS]" "Complete path to lfs.exe=$lfs_exe" "Load LFS at start=0" \
    "Insim port=$port" "Ends with Tachlyn=1" "[Lights]" "Hotkey=4" "Always on=0" \
    "[Language]" "Language=1"
  # First a simulator without a race: its state packet says it is not in a session.
  start_standin_by_hand "$port" --scenario drive
  wait_until 30 "the stand-in's start" standins_started 1
  start_dashboard
  wait_until 30 "the dashboard's strip" has_strip
  strip=$(strip_window)
  choose_from_popup "$strip" Down
  wait_until 20 "the connection's requests" logged "insim VER 0"
  sleep 1 # the answers shown
  local standings=265x71+16+26
  local standings_before
  standings_before=$(area_checksum "$strip" "$standings")

  # The simulator ends and is started again, now in a race. It waits for an ISI, which the
  # dashboard sends by itself once a keep-alive period has passed without InSim packets.
  local first
  first=$(standin_pid)
  kill "$first"
  wait_until 10 "the stand-in's end" standin_ended
  start_standin_by_hand "$port"
  wait_until 20 "the stand-in's second start" standins_started 2
  wait_until 40 "the opening packets sent again" version_asked 2
  local again
  again=$(grep '^insim ' "$log" | grep -A4 -m2 -xF 'insim ISI' | tail -5 | paste -sd '|')
  [ "$again" = "insim ISI|insim SSG 10|insim SST 0|insim NLI 500|insim VER 0" ] ||
    fail "the connection was opened again with: $again"
  wait_until 20 "the players asked for" logged "insim NPL 0"
  wait_until 20 "standings on the strip" area_changed_from "$strip" "$standings" "$standings_before"

  local quit_ms
  quit_ms=$(now_ms)
  choose_from_popup "$strip" Up
  expect_shutdown_from "$quit_ms" yes
}

scenario_first_run() {
  start_x openbox
  prepare_folders
  start_dashboard
  answer_first_start

  expect_standin_started_with_port 61000
  wait_until 30 "the dashboard's strip" has_strip
  strip=$(strip_window)
  local quit_ms
  quit_ms=$(now_ms)
  close_strip_with_keyboard
  expect_shutdown_from "$quit_ms" no
  local keys
  keys=$(grep -c '=' "$ini")
  [ "$keys" = 9 ] || fail "Tachlyn.ini has $keys keys: $(cat "$ini")"
  ini_has "Complete path to lfs.exe=$lfs_exe" || fail "path not saved: $(cat "$ini")"
  ini_has "Language=1" || fail "language not saved: $(cat "$ini")"
}

# The questions of a start without settings: the first-start question (Yes: English), the notice
# that lfs.exe is needed (OK), and the search for it, answered with the stand-in's path.
answer_first_start() {
  wait_until 30 "the first-start question" dialog_shown ""
  local question
  question=$(dialog_of_dashboard)
  xdotool windowactivate --sync "$question" key Return
  wait_until 30 "the notice that lfs.exe is needed" dialog_shown "$question"
  xdotool windowactivate --sync "$(dialog_of_dashboard)" key Return
  # The search dialog: the stand-in's path typed in the file name field.
  wait_until 30 "the search for lfs.exe" has_window_titled "Please search your lfs.exe!"
  local search
  search=$(window_titled "Please search your lfs.exe!")
  xdotool windowactivate --sync "$search" type --delay 20 "$lfs_exe"
  xdotool key Return
  wait_until 30 "the search dialog to close" dialog_closed "$search"
}
# The dashboard's visible window (a message box while it starts), once it differs from `before`.
# The strip, a dock, may be stacked above the dashboard's other windows: it is left out.
dialog_of_dashboard() {
  xdotool search --onlyvisible --pid "$dashboard_pid" 2>/dev/null | grep -vxF "${strip:-none}" |
    tail -1
}
dialog_shown() {
  local id
  id=$(dialog_of_dashboard)
  [ -n "$id" ] && [ "$id" != "$1" ]
}
# The first Return may only have taken the file name's completion: another one every 2 s.
dialog_closed() {
  [ "$(window_titled "Please search your lfs.exe!")" = "$1" ] || return 0
  polls_open=$((${polls_open:-0} + 1))
  [ $((polls_open % 20)) -ne 0 ] || xdotool key Return
  return 1
}

# The strip's face in each protocol at one held moment of the script: the race is over with
# every result in, the car in third gear with the shift light, headlights and right indicator
# on. Everything but the clock, the elapsed time and the standings is compared: a dashboard that
# joins the race at its end orders the drivers by their arrival in the old protocol, by the
# simulator's running order in today's.
scenario_protocols() {
  local moment=75200
  start_x openbox
  face_in_protocol old "$moment"
  local old=${face#"${strip_areas[0]}"=* }
  [ -z "${E2E_STRIP:-}" ] || cp "$work/strip.png" "$E2E_STRIP"
  face_in_protocol today "$moment"
  local today=${face#"${strip_areas[0]}"=* }
  [ "$old" = "$today" ] || fail "the strip differs between the protocols: $(diff <(tr ' ' '\n' <<<"$old") <(tr ' ' '\n' <<<"$today") | tr '\n' ' ')"
}

# The checksums of the strip's areas, in `face`, once the dashboard shows the held moment; the
# dashboard is started with the arguments after the moment.
face_in_protocol() {
  local protocol=$1 moment=$2
  shift 2
  rm -rf "$app_dir" "$lfs_dir"
  settings_for_port 61000
  standin_options --protocol "$protocol" --at "$moment"
  start_dashboard "$@"
  face_when_settled "$protocol"
}

# The face of the strip once the connection is opened from the popup menu and the standings
# came and settled; then both programs are ended.
face_when_settled() {
  local what=$1
  expect_windows_arranged
  local standings=265x89+16+8 standings_before
  standings_before=$(area_checksum "$strip" "$standings")
  choose_from_popup "$strip" Down
  wait_until 20 "standings on the strip ($what)" area_changed_from "$strip" "$standings" \
    "$standings_before"
  wait_until 20 "the strip to settle ($what)" strip_settled
  face=$(strip_face)
  import -window "$strip" "$work/strip.png"
  [ -z "${linger:-}" ] || sleep "$linger"
  kill "$dashboard_pid" "$(standin_pid)"
  wait_until 20 "the dashboard's end" dashboard_ended
  wait_until 20 "the stand-in's end" standin_ended
}

# No gauge record comes (scenario race): whatever lit a digit would be a chat line read as one.
# The session is six times as fast: the qualifying of 48 drivers ends some 240 s of session
# (40 s) after the stand-in's start; the screen is taken just before.
scenario_grid() {
  start_x openbox
  prepare_folders "[LFS]" "Complete path to lfs.exe=$lfs_exe" "Load LFS at start=1" \
    "Insim port=61000" "Ends with Tachlyn=1" "[Lights]" "Hotkey=4" "Always on=0" \
    "[Language]" "Language=1"
  speak_today
  standin_options --protocol today --players 48 --scenario race --speed 6
  start_dashboard
  wait_until 30 "the stand-in's start" standins_started 1
  local until
  until=$(($(now_ms) + 39000))
  expect_windows_arranged
  local standings=265x89+16+8 standings_before
  standings_before=$(area_checksum "$strip" "$standings")
  choose_from_popup "$strip" Down
  expect_today_connection
  wait_until 20 "standings on the strip" area_changed_from "$strip" "$standings" "$standings_before"
  # The readouts keep their colour from the start until the gauge watch has seen two quiet
  # seconds; from then on only a gauge record could light them again.
  wait_until 6 "the digits dimmed" digits_dimmed
  while [ "$(now_ms)" -lt "$until" ]; do
    digits_dimmed || fail "a digit lit without a gauge record"
    sleep 1
  done
  [ -z "${E2E_SCREENSHOT:-}" ] || import -window root "$E2E_SCREENSHOT"
  grep -q '^key down' "$log" && fail "a key was pressed: $(grep '^key down' "$log" | head -1)"
  local quit_ms
  quit_ms=$(now_ms)
  choose_from_popup "$strip" Up
  expect_shutdown_from "$quit_ms" yes
}

# A recording replays to the strip it was recorded from. The live run lingers after its face, so
# that the replays, which take the same steps, still have datagrams when they take theirs.
scenario_replay() {
  local moment=75200 recording="$work/session.tlnrec"
  start_x openbox
  linger=8 face_in_protocol today "$moment" --record "$recording"
  local live=$face
  [ -z "${E2E_RECORDING:-}" ] || cp "$recording" "$E2E_RECORDING"
  face_of_replay "$recording"
  expect_same_face "$live" "$face" "the replay of the new recording"
  face_of_replay "$(realpath "$(dirname "$0")/fixtures/today-race.tlnrec")"
  expect_same_face "$live" "$face" "the replay of the fixture"
}

face_of_replay() {
  rm -rf "$app_dir" "$lfs_dir"
  settings_for_port 61000
  standin_options --protocol today --replay "$1"
  start_dashboard
  face_when_settled "replay of $(basename "$1")"
}

expect_same_face() {
  [ "$1" = "$2" ] || fail "$3 differs from the live strip: $(diff <(tr ' ' '\n' <<<"$1") <(tr ' ' '\n' <<<"$2") | tr '\n' ' ')"
}

# The areas compared: standings, lamps, readouts, track, weather and version; the clock at
# 418-462 x 17-32 and the elapsed time at 780-822 x 17-32 are left out.
strip_areas=(300x105+0+0 60x105+300+0 190x67+370+38 270x24+490+0 140x75+560+30 180x67+700+38 60x105+880+0
  340x105+940+0)
strip_face() {
  local area
  for area in "${strip_areas[@]}"; do
    printf '%s=%s ' "$area" "$(area_checksum "$strip" "$area")"
  done
}
# The same face twice, a second apart.
strip_settled() {
  local before
  before=$(strip_face)
  sleep 1
  [ "$(strip_face)" = "$before" ]
}

# Started with the connection open, and Insim port taken out of Tachlyn.ini so that a save shows.
start_connected() {
  start_x openbox
  settings_for_port 61900
  start_dashboard
  expect_windows_arranged
  choose_from_popup "$strip" Down
  wait_until 20 "the connection's five packets" packets_received 5
  sed -i '/^Insim port=/d' "$ini"
}

# The exit status of the dashboard, which has ended, into `exit_status` (in this shell: only it
# can wait for its child).
take_exit_status() {
  exit_status=0
  wait "$dashboard_pid" || exit_status=$?
}

scenario_signal() {
  start_connected
  local quit_ms
  quit_ms=$(now_ms)
  kill -TERM "$dashboard_pid"
  expect_shutdown_from "$quit_ms" yes
  ini_has "Insim port=61900" || fail "Tachlyn.ini was not saved: $(cat "$ini")"
  take_exit_status
  [ "$exit_status" = 0 ] || fail "tachlyn ended with status $exit_status"
}

scenario_second_signal() {
  start_connected
  local before first_ms
  before=$(cat "$ini")
  first_ms=$(now_ms)
  kill -TERM "$dashboard_pid"
  wait_until 20 "the closing packets" logged "insim ISC 0"
  kill -TERM "$dashboard_pid"
  wait_until 3 "the dashboard's end at once" dashboard_ended
  local ended=$(($(now_ms) - first_ms))
  [ "$ended" -lt 3500 ] || fail "tachlyn ended ${ended} ms after the first signal"
  take_exit_status
  [ "$exit_status" = 143 ] || fail "tachlyn ended with status $exit_status, not by SIGTERM"
  sleep 1
  ! logged "close request" || fail "the stand-in was closed"
  running "$(standin_pid)" || fail "the stand-in has ended"
  [ "$(cat "$ini")" = "$before" ] || fail "Tachlyn.ini was written: $(cat "$ini")"
}

scenario_save_fails() {
  start_x openbox
  prepare_folders
  mkdir "$ini"
  touch "$ini/kept"
  start_dashboard
  answer_first_start
  wait_until 30 "the dashboard's strip" has_strip
  strip=$(strip_window)
  close_strip_with_keyboard
  # Standard error says which file and why; the box says it too and waits for OK.
  local told="tachlyn: The settings of this run could not be saved to this file: $ini ($ini: Is a directory)"
  wait_until 20 "the failure on standard error" logged "$told"
  wait_until 20 "the message box" dialog_shown "$strip"
  xdotool windowactivate --sync "$(dialog_of_dashboard)" key Return
  wait_until 20 "the dashboard's end" dashboard_ended
  take_exit_status
  [ "$exit_status" = 0 ] || fail "tachlyn ended with status $exit_status"
  [[ -d $ini && $(ls "$ini") = kept ]] || fail "the folder Tachlyn.ini was changed"
  [ "$(logged_count "$told")" = 1 ] || fail "the failure was told more than once"
}

# The HTTP status of a GET of the URL, 000 when nothing answers.
http_status() {
  python3 - "$1" <<'PYTHON'
import sys, urllib.error, urllib.request
try:
    print(urllib.request.urlopen(sys.argv[1], timeout=5).status)
except urllib.error.HTTPError as error:
    print(error.code)
except OSError:
    print("000")
PYTHON
}
status_is() { [ "$(http_status "$2")" = "$1" ]; }

# The popup menu's third entry, "Second screen", by keyboard.
choose_second_screen() {
  local menus_before
  menus_before=$(visible_windows)
  xdotool mousemove --sync --window "$strip" 640 60 click 3
  wait_until 10 "the popup menu" popup_open "$menus_before"
  xdotool key Down Down Down Return
}

scenario_second_screen() {
  start_x openbox
  prepare_folders "[LFS]" "Complete path to lfs.exe=$lfs_exe" "Load LFS at start=0" \
    "[Language]" "Language=1" "[Second screen]" "Port=61980"
  start_dashboard
  wait_until 30 "the dashboard's strip" has_strip
  strip=$(strip_window)
  local page=http://127.0.0.1:61980/
  status_is 000 "$page" || fail "the second screen serves before it is switched on"

  choose_second_screen
  wait_until 20 "On=1 saved" ini_has "On=1"
  local token
  token=$(tr -d '\r' <"$ini" | sed -n 's/^Token=//p')
  [[ "$token" =~ ^[0-9a-f]{32}$ ]] || fail "no token in Tachlyn.ini: $(cat "$ini")"
  wait_until 20 "the window with the links" dialog_shown "$strip"
  wait_until 10 "the page" status_is 200 "$page?token=$token"
  status_is 403 "$page" || fail "a request without the token was not refused"
  local other=${token%?}0
  [ "$other" != "$token" ] || other=${token%?}1
  status_is 403 "$page?token=$other" || fail "a request with another token was not refused"
  xdotool windowactivate --sync "$(dialog_of_dashboard)" key Return
  wait_until 20 "the window with the links to close" no_dialog

  choose_second_screen
  wait_until 20 "On=0 saved" ini_has "On=0"
  wait_until 10 "the port to close" status_is 000 "$page?token=$token"
  ini_has "Token=$token" || fail "the token was not kept: $(cat "$ini")"
  close_strip_with_keyboard
  wait_until 30 "the dashboard's end" dashboard_ended
}
no_dialog() { [ -z "$(dialog_of_dashboard)" ]; }

# The installed dashboard, run as it is installed, with a fresh home and configuration folder.
scenario_installed() {
  start_x openbox
  export HOME=$work/home XDG_CONFIG_HOME=$work/config
  ini=$XDG_CONFIG_HOME/tachlyn/Tachlyn.ini
  mkdir -p "$HOME" "$(dirname "$ini")"
  printf '%s\n' "[LFS]" "Complete path to lfs.exe=$STANDIN" "Load LFS at start=1" \
    "Ends with Tachlyn=1" "[Language]" "Language=1" >"$ini"
  program=$TACHLYN
  start_dashboard
  expect_windows_arranged
  choose_from_popup "$strip" Down
  wait_until 20 "live digits on the strip" digits_lit
  local quit_ms
  quit_ms=$(now_ms)
  choose_from_popup "$strip" Up
  expect_shutdown_from "$quit_ms" yes
  ini_has "Hotkey=4" || fail "the settings were not saved to $ini: $(cat "$ini")"
  [ ! -e "$(dirname "$TACHLYN")/Tachlyn.ini" ] || fail "Tachlyn.ini was written beside $TACHLYN"
}

# The desktop's screensaver service, the stand-in on a private session bus (run under
# with_screensaver_standin.sh, which names its log in SCREENSAVER_LOG): "Prevent screensaver"
# ticked at start takes an inhibition; a killed dashboard's inhibition ends with its connection
# to the bus; Quit gives the inhibition back.
standin_logged() { grep -qxF -- "$1" "$SCREENSAVER_LOG"; }
scenario_screensaver() {
  [ -n "${SCREENSAVER_LOG:-}" ] || fail "no screensaver stand-in (with_screensaver_standin.sh)"
  start_x openbox
  prepare_folders "[LFS]" "Complete path to lfs.exe=$lfs_exe" "Load LFS at start=0" \
    "Prevent screensaver=1" "Ends with Tachlyn=0" "[Language]" "Language=1"
  start_dashboard
  wait_until 30 "the inhibition at start" standin_logged "inhibit 1 Tachlyn: Prevent screensaver"
  kill -KILL "$dashboard_pid"
  wait_until 10 "the killed dashboard's inhibition dropped" standin_logged "dropped 1"

  start_dashboard
  wait_until 30 "the second inhibition" standin_logged "inhibit 2 Tachlyn: Prevent screensaver"
  wait_until 30 "the dashboard's strip" has_strip
  choose_from_popup "$(strip_window)" Up
  wait_until 20 "the dashboard's end" dashboard_ended
  standin_logged "uninhibit 2" || fail "Quit left the inhibition: $(cat "$SCREENSAVER_LOG")"
}

# GNOME's compositor, mutter, nested on the virtual X display as a Wayland session with XWayland
# (on the private session bus of dbus-run-session); DISPLAY names XWayland then, and the virtual
# X display is kept in host_display. The scenario is skipped (status 77) only when mutter cannot
# start on the machine.
start_mutter() {
  local runtime=$work/runtime
  mkdir -m 700 "$runtime"
  export XDG_RUNTIME_DIR=$runtime
  MUTTER_DEBUG_DUMMY_MODE_SPECS=1280x1024 mutter --nested --wayland --wayland-display=tachlyn-e2e \
    >"$work/mutter.log" 2>&1 &
  local mutter=$!
  pids+=("$mutter")
  local deadline=$((SECONDS + 30))
  until grep -q "public X11 display" "$work/mutter.log" && ls "$runtime"/.mutter-Xwaylandauth.* \
    >/dev/null 2>&1; do
    if ! running "$mutter" || [ "$SECONDS" -ge "$deadline" ]; then
      echo "SKIP: mutter cannot start a Wayland session with XWayland here:" >&2
      cat "$work/mutter.log" >&2
      exit 77
    fi
    sleep 0.1
  done
  host_display=$DISPLAY
  DISPLAY=$(sed -n 's/.*public X11 display \(:[0-9]*\).*/\1/p' "$work/mutter.log" | head -1)
  local authorities=("$runtime"/.mutter-Xwaylandauth.*)
  XAUTHORITY=${authorities[0]}
  export DISPLAY XAUTHORITY WAYLAND_DISPLAY=tachlyn-e2e XDG_SESSION_TYPE=wayland
  unset QT_QPA_PLATFORM
  wait_until 30 "XWayland" x_answers
}
x_answers() { xdotool getdisplaygeometry >/dev/null 2>&1; }
work_area() { xprop -root _NET_WORKAREA | sed 's/.*= //' | cut -d, -f1-4; }

# As an XWayland window the strip docks and says it is a dock, mutter keeps its 105 rows out of
# the work area, the stand-in fills the rest, the menu opens the connection and Quit closes the
# stand-in. With E2E_SCREENSHOT=FILE the nested session is saved there in mid-race.
scenario_mutter() {
  start_x
  start_mutter
  settings_for_port 61000
  start_dashboard
  # mutter keeps a window's title bar on the screen: the stand-in's frame fills the screen above
  # the strip instead of reaching 4 pixels beyond its sides and 20 above it.
  expect_windows_arranged "0 0 1280 919"
  xprop -id "$strip" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_DOCK ||
    fail "the strip is no dock window: $(xprop -id "$strip" _NET_WM_WINDOW_TYPE)"
  wait_until 10 "the work area above the strip" test "$(work_area)" = "0, 0, 1280, 919"
  E2E_SCREENSHOT='' expect_live_race expect_old_connection
  [ "$(geometry_of "$strip")" = "0 919 1280 105" ] || fail "the strip moved: $(geometry_of "$strip")"
  if [ -n "${E2E_SCREENSHOT:-}" ]; then
    sleep 1
    DISPLAY=$host_display import -window root "$E2E_SCREENSHOT"
  fi
  local quit_ms
  quit_ms=$(now_ms)
  choose_from_popup "$strip" Up
  expect_shutdown_from "$quit_ms" yes
}

# Native Wayland forced: the program runs all the same and says why the strip cannot dock.
scenario_mutter_wayland() {
  start_x
  start_mutter
  export QT_QPA_PLATFORM=wayland
  prepare_folders "[LFS]" "Complete path to lfs.exe=$lfs_exe" "Load LFS at start=0" \
    "[Language]" "Language=1"
  start_dashboard
  wait_until 30 "the reason the strip cannot dock" grep -q "cannot dock" "$log"
  grep -q "Die Leiste kann nicht" "$log" || fail "the reason was not told in German"
  sleep 2
  running "$dashboard_pid" || fail "the dashboard ended on Wayland"
  kill "$dashboard_pid"
  wait_until 20 "the dashboard's end" dashboard_ended
}

# SIGTERM while a question of the start-up waits, the file dialog or the first-start box (as at a
# log-off or "systemctl stop"): the program ends within 5 s, starts nothing and writes nothing.
scenario_signal_in_startup() {
  start_x openbox
  local question
  for question in "the first-start question" "the search for lfs.exe"; do
    rm -rf "$app_dir" "$lfs_dir"
    prepare_folders
    [ "$question" = "the first-start question" ] || printf '[Language]\nLanguage=1\n' >"$ini"
    local before
    before=$(cat "$ini" 2>/dev/null || true)
    start_dashboard
    wait_until 30 "the first box" dialog_shown ""
    if [ "$question" = "the search for lfs.exe" ]; then
      xdotool windowactivate --sync "$(dialog_of_dashboard)" key Return
      wait_until 30 "$question" has_window_titled "Please search your lfs.exe!"
    fi
    local signal_ms
    signal_ms=$(now_ms)
    kill -TERM "$dashboard_pid"
    wait_until 6 "the dashboard's end" dashboard_ended
    local ended=$(($(now_ms) - signal_ms))
    [ "$ended" -lt 5000 ] || fail "tachlyn ended ${ended} ms after the signal in $question"
    [ "$(cat "$ini" 2>/dev/null || true)" = "$before" ] || fail "Tachlyn.ini was written"
    ! grep -q '^started pid ' "$log" || fail "the stand-in was started"
  done
}

# A window manager of a desktop on the virtual display: mutter as GNOME runs it on X11 (on the
# session bus of dbus-run-session), or KDE's KWin. Each publishes the manager's check window on the root once it manages.
start_x11_manager() {
  local manager=$1
  start_x
  local runtime=$work/runtime
  mkdir -m 700 "$runtime"
  export XDG_RUNTIME_DIR=$runtime
  # A manager that ends before it manages (seen once for mutter on a loaded machine) is started
  # again, twice at most; what it said is shown when it never manages.
  local attempt
  for attempt in 1 2 3; do
    case $manager in
      mutter) mutter --x11 --replace >>"$work/manager.log" 2>&1 & ;;
      # Without a session bus: on one, KWin has the bus start its global shortcuts' service,
      # which cannot reach the display from there and is started again and again.
      kwin)
        DBUS_SESSION_BUS_ADDRESS=unix:path=$work/no-bus QT_QPA_PLATFORM=xcb kwin_x11 --replace \
          >>"$work/manager.log" 2>&1 &
        ;;
    esac
    manager_pid=$!
    pids+=("$manager_pid")
    if succeeds_within 60 manager_managing; then
      manager_running && return 0
      echo "$manager ended before it managed the display (attempt $attempt)" >&2
    else
      break
    fi
  done
  cat "$work/manager.log" >&2
  fail "waited in vain for: $manager to manage the display"
}
manager_running() { xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id'; }
# The manager manages the display, or has ended.
manager_managing() { manager_running || ! kill -0 "$manager_pid" 2>/dev/null; }

# Bottom to top, as the manager stacks its clients.
stacking() { xprop -root _NET_CLIENT_LIST_STACKING | sed 's/.*# //; s/, / /g'; }
stacked_above() {
  local upper=$1 lower=$2 i=0 upper_at=-1 lower_at=-1 id
  for id in $(stacking); do
    [ "$((id))" != "$((upper))" ] || upper_at=$i
    [ "$((id))" != "$((lower))" ] || lower_at=$i
    i=$((i + 1))
  done
  [ "$upper_at" -gt "$lower_at" ] && [ "$lower_at" -ge 0 ]
}
# Keys the stand-in received other than the light key: the Return that chose a menu item, say.
stray_keys() { grep -E '^key (down|up) ' "$log" | grep -vE ' 4$' || true; }

# An X11 desktop (openbox, GNOME's mutter, KDE's KWin): the strip a dock at the bottom, the
# stand-in filling the screen above it and stacked below it even with the keyboard, the light key
# and no other key at the stand-in, Quit from the menu closing it. With E2E_SCREENSHOT=FILE the
# screen is saved there in mid-race.
scenario_desktop() {
  local manager=$1
  if [ "$manager" = openbox ]; then
    start_x openbox
  else
    start_x11_manager "$manager"
  fi
  settings_for_port 61000
  start_dashboard
  wait_until 30 "the dashboard's strip" has_strip
  wait_until 30 "the stand-in's window" has_window_titled "Live for Speed"
  strip=$(strip_window)
  simulator=$(window_titled "Live for Speed")
  xprop -id "$strip" _NET_WM_WINDOW_TYPE | grep -q _NET_WM_WINDOW_TYPE_DOCK ||
    fail "the strip is no dock window: $(xprop -id "$strip" _NET_WM_WINDOW_TYPE)"
  wait_until 20 "the strip at the bottom" test "$(geometry_of "$strip")" = "0 919 1280 105"
  # openbox lets the frame reach beyond the screen's edges; mutter keeps the title bar on the
  # screen, and KWin the whole window, one row taller, under the strip.
  local frame
  case $manager in
    openbox) frame="-4 -20 1288 939" ;;
    mutter) frame="0 0 1280 919" ;;
    kwin) frame="0 0 1280 920" ;;
  esac
  succeeds_within 20 simulator_fitted "$frame" ||
    fail "the stand-in's window is not above the strip: $(geometry_of "$simulator")," \
      "frame $(frame_of "$simulator"), work area $(work_area)"
  expect_live_race expect_old_connection
  [ "$(geometry_of "$strip")" = "0 919 1280 105" ] || fail "the strip moved: $(geometry_of "$strip")"
  wait_until 10 "the strip stacked above the stand-in" stacked_above "$strip" "$simulator"
  local quit_ms
  quit_ms=$(now_ms)
  choose_from_popup "$strip" Up
  expect_shutdown_from "$quit_ms" yes
  [ -z "$(stray_keys)" ] || fail "keys of the menu reached the stand-in: $(stray_keys)"
  [ "$(logged_count "key down 4")" = 1 ] || fail "the light key was pressed more than once"
}

# The simulator as Linux users run it: the Windows stand-in under Wine (WIN_LFS_EXE, in the Wine
# prefix WINEPREFIX, made once), started by the program through wine, its window coming 8 s
# late. The window is arranged when it comes; the light key reaches it while the strip has the
# keyboard, once, and its key-up at Quit comes before the close request. With E2E_SCREENSHOT=FILE
# the screen is saved there once the key has come.
scenario_wine() {
  local windows_lfs=$1
  export WINEPREFIX=$2 WINEDEBUG=-all WINEARCH=win64
  export WINEDLLOVERRIDES="mscoree,mshtml=;winebus.sys,wineusb.sys=d"
  start_x openbox
  start_wine
  # The stand-in's "started pid" is a Windows process id; Wine's server ends what it runs.
  standin_pid() { :; }
  on_end() { { wineserver -k && wineserver -w; } 2>/dev/null || true; }
  # The wine the program finds on the PATH starts the stand-in with its window 8 s late.
  mkdir -p "$work/bin"
  printf '#!/bin/sh\nexec %q "$@" --show-after 8000\n' "$(command -v wine)" >"$work/bin/wine"
  chmod +x "$work/bin/wine"
  export PATH=$work/bin:$PATH
  mkdir -p "$app_dir" "$lfs_dir"
  cp "$TACHLYN" "$app_dir/tachlyn"
  cp "$windows_lfs" "$lfs_exe"
  printf '%s\n' "[LFS]" "Complete path to lfs.exe=$lfs_exe" "Load LFS at start=1" \
    "Insim port=61000" "Ends with Tachlyn=1" "[Lights]" "Hotkey=4" "Always on=1" \
    "[Language]" "Language=1" >"$ini"
  local start_ms
  start_ms=$(now_ms)
  start_dashboard
  wait_until 30 "the dashboard's strip" has_strip
  strip=$(strip_window)
  wait_until 60 "the stand-in's window" has_window_titled "Live for Speed"
  local late=$(($(now_ms) - start_ms))
  [ "$late" -ge 8000 ] || fail "the stand-in's window came ${late} ms after the start"
  simulator=$(window_titled "Live for Speed")
  wait_until 20 "the late window arranged" simulator_fitted "-4 -20 1288 939"
  # The strip has the keyboard when the headlights come on: the key must reach Wine all the same.
  choose_from_popup "$strip" Down
  expect_old_connection
  sleep 2 # the program hands the keyboard to the stand-in once the connection is open
  xdotool windowactivate --sync "$strip"
  wait_until 30 "the light key" logged "key down 4"
  if [ -n "${E2E_SCREENSHOT:-}" ]; then
    sleep 1 # let the key show in the stand-in's window
    import -window root "$E2E_SCREENSHOT"
  fi
  local quit_ms
  quit_ms=$(now_ms)
  choose_from_popup "$strip" Up
  wait_until 20 "the key-up of the light key" logged "key up 4"
  wait_until 30 "the stand-in's close request" logged "close request"
  local up close
  up=$(grep -nxF "key up 4" "$log" | head -1 | cut -d: -f1)
  close=$(grep -nxF "close request" "$log" | head -1 | cut -d: -f1)
  [ "$up" -lt "$close" ] || fail "the key-up came after the close request"
  [ $(($(now_ms) - quit_ms)) -ge 3500 ] || fail "the stand-in was closed before the pause"
  wait_until 20 "the dashboard's end" dashboard_ended
  [ "$(logged_count "key down 4")" = 1 ] || fail "the light key was pressed more than once"
  [ -z "$(stray_keys)" ] || fail "other keys reached the stand-in: $(stray_keys)"
  [ -s "$ini" ] || fail "$ini was not written"
}

case $scenario in
  startup) scenario_startup "$argument" ;;
  race) scenario_race "${argument:-old}" ;;
  scaled) scenario_scaled "$argument" ;;
  protocols) scenario_protocols ;;
  join) scenario_join ;;
  replay) scenario_replay ;;
  grid) scenario_grid ;;
  stale) scenario_stale ;;
  first-run) scenario_first_run ;;
  signal) scenario_signal ;;
  second-signal) scenario_second_signal ;;
  save-fails) scenario_save_fails ;;
  restart) scenario_restart ;;
  second-screen) scenario_second_screen ;;
  installed) scenario_installed ;;
  screensaver) scenario_screensaver ;;
  mutter) scenario_mutter ;;
  mutter-wayland) scenario_mutter_wayland ;;
  signal-in-startup) scenario_signal_in_startup ;;
  desktop) scenario_desktop "$argument" ;;
  wine) scenario_wine "$argument" "${5:-}" ;;
  *) fail "unknown scenario $scenario" ;;
esac
echo "PASS: $scenario $argument"
