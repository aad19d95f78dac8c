#!/usr/bin/env bash
# tachlyn.exe with the Windows stand-in LFS.exe under Wine on a private X server, driven with
# xdotool as a user would; window_probe.exe reads the windows' places as Windows sees them.
# usage: wine_scenarios.sh TACHLYN_EXE LFS_EXE WINDOW_PROBE_EXE WINEPREFIX SCENARIO [NODE_PREFIX]
#   startup   a copy that cannot make its window says why and ends; then the stand-in starts
#             with "/Insim=61000" in its own folder, both windows are arranged and the stand-in
#             keeps the keyboard, a second copy of the program ends at once and brings the strip
#             to the front (past another program's window of the strip's class), "Quit" from the
#             popup menu closes the stand-in about 4 s later and Tachlyn.ini is written
#   race      the popup menu opens on a right-click and its first item starts the connection:
#             live gauges and standings on the strip, the relay's light key reaches the
#             stand-in, "Quit" ends the connection and the stand-in
#   layout    the stand-in, started by hand and held at one moment of its script: the strip
#             has the layout of the Linux strip of the same moment (linux_strip.png, saved by
#             E2E_STRIP=$PWD/tests/e2e/win32/linux_strip.png bash tests/e2e/scenarios.sh
#             TACHLYN LFS.EXE protocols)
#   hung      the stand-in, started by hand, stops handling its messages at once: the strip is
#             docked all the same, "Quit" goes through and Tachlyn.ini is written
#   endsession  the session ends (wineboot --end-session) while both run: the program lets it
#             end, closes the stand-in and writes Tachlyn.ini in the time it is given
#   second-screen  the stand-in held as in layout, the second screen switched on: the page in
#             Debian's headless Chromium beside the strip (tests/web/second_screen_check.js says
#             what is checked), then the stand-in ended, the program killed and both started
#             again; NODE_PREFIX, a sixth argument, is where playwright-core is (or goes)
#   dpi144    Wine at 144 DPI (give it a prefix of its own): the strip at 150 %, 158 pixels
#             high, and both windows arranged in the screen's pixels, "Quit" closes the stand-in
#   installed the installer (given as TACHLYN_EXE, scripts/package-windows.sh) run silently with
#             /S: the installed tachlyn.exe starts the installed stand-in demo\LFS.exe and shows
#             live data; the installer run again over the running copy has it quit (it saves
#             and closes the stand-in) before it writes the files; then the uninstaller, run
#             silently while a copy runs, has it quit too, removes what was installed and leaves
#             the user's Tachlyn.ini
# With E2E_SCREENSHOT=FILE the race scenario saves the screen with live data there.
set -euo pipefail

TACHLYN=$(realpath "$1")
STANDIN=$(realpath "$2")
PROBE=$(realpath "$3")
WINEPREFIX=$(realpath -m "$4")
export WINEPREFIX
scenario=$5
node_prefix=${6:-}
here=$(dirname "$(realpath "$0")")
# shellcheck source=../session.sh
source "$here/../session.sh"
# shellcheck source=../../web/second_screen_turns.sh
source "$here/../../web/second_screen_turns.sh"
export WINEDEBUG=-all WINEARCH=win64 WINEDLLOVERRIDES="mscoree,mshtml=;winebus.sys,wineusb.sys=d"

# The stand-in's "started pid" is a Windows process id: the session must not take it for a Linux
# one. Wine's server ends every Windows process of the run.
standin_pid() { :; }
on_end() { { wineserver -k && wineserver -w; } 2>/dev/null || true; }


probe() { wine "$PROBE" "$@" 2>/dev/null | tr -d '\r'; }

windows_path() { winepath -w "$1" 2>/dev/null; }

# tachlyn.exe beside its Tachlyn.ini, LFS.exe in a folder of its own with blanks in its name.
prepare_folders() {
  mkdir -p "$app_dir" "$lfs_dir"
  cp "$TACHLYN" "$app_dir/tachlyn.exe"
  cp "$STANDIN" "$lfs_exe"
  [ $# -eq 0 ] || printf '%s\r\n' "$@" >"$ini"
}

settings() {
  local load_at_start=$1
  lfs_exe_windows=$(windows_path "$lfs_exe")
  prepare_folders "[LFS]" "Complete path to lfs.exe=$lfs_exe_windows" \
    "Load LFS at start=$load_at_start" "Insim port=61000" "Ends with Tachlyn=1" "[Lights]" \
    "Hotkey=4" "Always on=1" "[Language]" "Language=1"
}

start_dashboard() {
  (cd "$work" && exec wine "$app_dir/tachlyn.exe" >>"$log" 2>&1) &
  dashboard_pid=$!
  pids+=("$dashboard_pid")
}

# The strip as Windows sees it: its window class is TForm1.
strip_rect() { probe class TForm1; }
standin_rect() { probe rect "Live for Speed"; }
has_standin_window() { [ -n "$(standin_rect)" ]; }
standin_ended() { ! has_standin_window; }
# The strip's height: 105 pixels at 96 DPI, round(105 s) at the scale s of another DPI.
strip_height=105
strip_geometry() { echo "0 $((1024 - strip_height)) 1280 $strip_height"; }
# The strip's X window: the visible one of the strip's height at the bottom of the screen.
strip_x_window() {
  local id
  for id in $(xdotool search --onlyvisible --name '' 2>/dev/null); do
    [ "$(geometry_of "$id")" = "$(strip_geometry)" ] && echo "$id" && return
  done
}

# No taskbar under Wine: the strip across the bottom of the screen, the stand-in's window over
# the rest with its frame 4 pixels beyond each side and 20 above the screen.
strip_docked() { [ "$(strip_rect)" = "$(strip_geometry)" ]; }
standin_fitted() { [ "$(standin_rect)" = "-4 -20 1288 $((1024 - strip_height + 20))" ]; }
expect_windows_arranged() {
  wait_until 40 "the strip at the bottom" strip_docked
  wait_until 40 "the stand-in's window above the strip" standin_fitted
  wait_until 20 "the strip's X window" test -n "$(strip_x_window)"
  strip=$(strip_x_window)
}

expect_standin_started() {
  wait_until 40 "the stand-in's start" logged "cwd ${lfs_exe_windows%\\*}"
  local args
  args=$(sed -n 's/^arg //p' "$log" | paste -sd '|')
  [ "$args" = "$lfs_exe_windows|/Insim=61000" ] || fail "LFS.exe started with: $args"
}

expect_saved() {
  tr -d '\r' <"$ini" | grep -qxF "Insim port=61000" || fail "the port was not saved: $(cat "$ini")"
}

# "Quit" from the popup menu, with the port taken out of Tachlyn.ini so that the save shows.
quit_and_expect_shutdown() {
  local connected=$1 quit_ms
  sed -i '/^Insim port=/d' "$ini"
  quit_ms=$(now_ms)
  choose_from_popup "$strip" Up
  expect_shutdown_from "$quit_ms" "$connected"
  expect_saved
}

windows_of_class_are() { [ "$(probe count "$1")" = "$2" ]; }
# "CLASS CAPTION" of the window with the keyboard.
foreground_is() { [ "$(probe foreground)" = "$1" ]; }

# Once started, the stand-in has the keyboard: the strip was shown without being activated, which
# Windows would have let take the keyboard back or flash the strip's taskbar button.
expect_standin_keeps_keyboard() {
  sleep 1 # anything the start-up would still do to the windows
  foreground_is "TachlynStandin Live for Speed" ||
    fail "the keyboard is with $(probe foreground), not the stand-in"
  [ "$(probe active TForm1)" = none ] || fail "the strip was activated: $(probe active TForm1)"
}

# A second copy started while one runs ends at once, starts no second stand-in and brings the
# running strip to the front, not the window of another program of the strip's class (made
# later, so above the strip, where a search by class alone finds it first).
expect_second_copy_ends() {
  wine "$PROBE" window TForm1 >/dev/null 2>&1 &
  local other_program=$!
  wait_until 20 "another program's window of class TForm1" windows_of_class_are TForm1 2
  (cd "$work" && exec wine "$app_dir/tachlyn.exe" >>"$log" 2>&1) &
  second_pid=$!
  pids+=("$second_pid")
  wait_until 30 "the second copy's end" second_copy_ended
  [ "$(logged_count "cwd ${lfs_exe_windows%\\*}")" = 1 ] || fail "a second stand-in was started"
  wait_until 10 "the strip in front" foreground_is "TForm1 Tachlyn1E2"
  kill "$other_program"
  wait_until 20 "the other program's end" windows_of_class_are TForm1 1
  strip_docked || fail "the running strip went away"
}
second_copy_ended() { ! running "$second_pid"; }

# A copy that cannot make its window (Wine without its display driver, as when Wine's desktop
# process has failed to start) says why and ends, instead of waiting for messages with nothing on
# the screen; it starts no stand-in.
expect_end_without_window() {
  local status=0
  (cd "$work" && WINEDLLOVERRIDES="$WINEDLLOVERRIDES;winex11.drv=d" exec timeout 30 \
    wine "$app_dir/tachlyn.exe" >"$work/no-window.log" 2>&1) || status=$?
  [ "$status" = 1 ] || fail "a copy without its window ended with status $status (124: never)"
  grep -q "^tachlyn: The window could not be created" "$work/no-window.log" ||
    fail "a copy without its window did not say why: $(cat "$work/no-window.log")"
  ! grep -qs '^cwd ' "$log" "$work/no-window.log" ||
    fail "a copy without its window started the stand-in"
}

scenario_startup() {
  settings 1
  expect_end_without_window
  start_dashboard
  expect_standin_started
  expect_windows_arranged
  expect_standin_keeps_keyboard
  expect_second_copy_ends
  quit_and_expect_shutdown no
}

scenario_race() {
  settings 1
  start_dashboard
  expect_windows_arranged
  expect_live_race expect_old_connection
  quit_and_expect_shutdown yes
  [ "$(logged_count "key down 4")" = 1 ] || fail "the light key was pressed more than once"
}

# The areas compared (those of the Linux protocols scenario without the clock and the elapsed
# time), and how far each may be from the Linux strip. The two builds draw text with other
# rasterisers: blurred, their pictures are 0.01 to 0.035 apart, while a panel without its text
# (the standings left empty) is 0.12 away.
layout_areas=(300x105+0+0 60x105+300+0 190x67+370+38 270x24+490+0 140x75+560+30 180x67+700+38
  60x105+880+0 340x105+940+0)
max_rmse=0.06
area_rmse() {
  convert "$1" -crop "$3" +repage -blur 0x3 "$work/a.png"
  convert "$2" -crop "$3" +repage -blur 0x3 "$work/b.png"
  # compare fails when the pictures differ at all; the figure in brackets is what counts.
  { compare -metric RMSE "$work/a.png" "$work/b.png" null: 2>&1 || true; } |
    sed -n 's/.*(\(.*\)).*/\1/p'
}

# The stand-in started by hand with these options; its process is `standin`.
start_standin_by_hand() {
  (cd "$lfs_dir" && exec wine "$lfs_exe" /Insim=61000 "$@" >>"$log" 2>&1) &
  standin=$!
  pids+=("$standin")
  wait_until 40 "the stand-in's window" has_standin_window
}

# The dashboard started, docked, and its connection opened from the popup menu.
start_connected_dashboard() {
  start_dashboard
  wait_until 40 "the strip at the bottom" strip_docked
  wait_until 20 "the strip's X window" test -n "$(strip_x_window)"
  strip=$(strip_x_window)
  local standings=265x89+16+8 standings_before
  standings_before=$(area_checksum "$strip" "$standings")
  choose_from_popup "$strip" Down
  wait_until 20 "standings on the strip" area_changed_from "$strip" "$standings" "$standings_before"
}

scenario_layout() {
  settings 0
  # The race over with every result in, the car in third gear with the shift light, headlights
  # and right indicator on: as in the Linux picture.
  start_standin_by_hand --at 75200
  start_connected_dashboard
  sleep 2 # every result and the lamps in
  import -window "$strip" "$work/strip.png"
  local area rmse far=""
  for area in "${layout_areas[@]}"; do
    rmse=$(area_rmse "$work/strip.png" "$here/linux_strip.png" "$area")
    awk -v r="$rmse" -v m="$max_rmse" 'BEGIN { exit !(r <= m) }' || far+=" $area=$rmse"
  done
  [ -z "$far" ] || {
    cp "$work/strip.png" "${TMPDIR:-/tmp}/wine-strip-$$.png"
    fail "the strip differs from Linux's in:$far (saved: ${TMPDIR:-/tmp}/wine-strip-$$.png)"
  }
}

# The turns of the browser's check (tests/web/second_screen_turns.sh).
end_standin() {
  kill "$standin"
  wait_until 20 "the stand-in's end" standin_ended
}
kill_dashboard() { kill -KILL "$dashboard_pid"; }
start_again() {
  start_standin_by_hand
  start_connected_dashboard
  echo "$strip" >"$work/strip-window"
}

scenario_second_screen() {
  local port=61080 token
  token=$(od -An -N16 -tx1 /dev/urandom | tr -d ' \n')
  settings 0
  printf '%s\r\n' "[Second screen]" "On=1" "Port=$port" "Address=127.0.0.1" "Token=$token" >>"$ini"
  start_standin_by_hand --at 75200
  start_connected_dashboard
  echo "$strip" >"$work/strip-window"
  export E2E_WINDOW_DRAWN_BY=gdi
  second_screen_turns "$node_prefix" "http://127.0.0.1:$port" "$token"
}

scenario_hung() {
  settings 0
  (cd "$lfs_dir" && exec wine "$lfs_exe" /Insim=61000 --hang-after 0 >>"$log" 2>&1) &
  pids+=("$!")
  wait_until 40 "the stand-in hanging" logged hanging
  start_dashboard
  wait_until 40 "the strip at the bottom" strip_docked
  wait_until 20 "the strip's X window" test -n "$(strip_x_window)"
  strip=$(strip_x_window)
  sed -i '/^Insim port=/d' "$ini"
  choose_from_popup "$strip" Up
  wait_until 30 "the dashboard's end" dashboard_ended
  expect_saved
}

scenario_endsession() {
  settings 1
  start_dashboard
  expect_standin_started
  expect_windows_arranged
  sed -i '/^Insim port=/d' "$ini"
  timeout 60 wineboot --end-session </dev/null >>"$log" 2>&1 ||
    fail "wineboot --end-session failed ($?): the session did not end"
  wait_until 20 "the dashboard's end" dashboard_ended
  logged "key up 4" || fail "the light key was not let go"
  logged "close request" || fail "the stand-in was not asked to close"
  expect_saved
}

# A folder of Windows' environment (e.g. %LOCALAPPDATA%) as a path of this machine; cmd puts
# quotes round a path with blanks.
unix_path_of() {
  winepath -u "$(wine cmd /c echo "$1" 2>/dev/null | tr -d '\r"')" 2>/dev/null
}

uninstall_key='HKCU\Software\Microsoft\Windows\CurrentVersion\Uninstall\Tachlyn'
installed_files=(tachlyn.exe README-windows.txt LICENSE.txt DSEG-font-licence.txt Library-licences.txt
  demo/LFS.exe uninstall.exe)
registered() { wine reg query "$uninstall_key" /v UninstallString >/dev/null 2>&1; }
# The uninstaller runs from a copy of itself in the temporary folder and returns at once.
uninstalled() {
  local file
  for file in "${installed_files[@]}"; do [ ! -e "$app_dir/$file" ] || return 1; done
  [ ! -e "$start_menu/Tachlyn.lnk" ] && ! registered
}

expect_installed() {
  local file
  for file in "${installed_files[@]}"; do
    [ -f "$app_dir/$file" ] || fail "not installed: $file"
  done
}

# The installer run silently while the dashboard runs: the dashboard quits as from its menu (it
# saves and closes the stand-in) and has ended before the files are written. The installed
# tachlyn.exe is marked first, so that its replacement shows.
install_over_running_dashboard() {
  sed -i '/^Insim port=/d' "$ini"
  printf 'old' >>"$app_dir/tachlyn.exe"
  wine "$TACHLYN" /S </dev/null >>"$log" 2>&1 || fail "the installer failed over a running copy"
  dashboard_ended || fail "the installer returned while the dashboard still ran"
  standin_ended || fail "the stand-in still runs after the installer"
  expect_saved
  expect_installed
  cmp -s "$app_dir/tachlyn.exe" "$work/installed.exe" ||
    fail "the running copy's tachlyn.exe was not replaced"
}

scenario_installed() {
  app_dir=$(unix_path_of '%LOCALAPPDATA%\Programs\Tachlyn')
  start_menu=$(unix_path_of '%APPDATA%\Microsoft\Windows\Start Menu\Programs')
  [[ -n $app_dir && -n $start_menu ]] || fail "Wine names no user folders"
  rm -rf "$app_dir" # left by an earlier run that failed
  wine "$TACHLYN" /S </dev/null >>"$log" 2>&1 || fail "the installer failed"
  expect_installed
  cp "$app_dir/tachlyn.exe" "$work/installed.exe"
  [ -f "$start_menu/Tachlyn.lnk" ] || fail "no Start-menu entry"
  [ "$(wine reg query "$uninstall_key" /v InstallLocation 2>/dev/null | tr -d '\r' |
    sed -n 's/.*REG_SZ *//p')" = "$(windows_path "$app_dir")" ] ||
    fail "the uninstaller is not registered: $(wine reg query "$uninstall_key" 2>&1)"

  ini=$app_dir/Tachlyn.ini
  lfs_dir=$app_dir/demo
  lfs_exe=$lfs_dir/LFS.exe
  lfs_exe_windows=$(windows_path "$lfs_exe")
  printf '%s\r\n' "[LFS]" "Complete path to lfs.exe=$lfs_exe_windows" "Load LFS at start=1" \
    "Insim port=61000" "Ends with Tachlyn=1" "[Language]" "Language=1" >"$ini"
  start_dashboard
  expect_standin_started
  expect_windows_arranged
  expect_live_race expect_old_connection
  install_over_running_dashboard

  start_dashboard
  wait_until 40 "the installed copy's strip at the bottom" strip_docked
  # The uninstaller, run while the dashboard runs, has it quit (it saves) before it removes the
  # files; it runs from a copy of itself and returns at once, so the end is waited for.
  sed -i '/^Insim port=/d' "$ini"
  wine "$app_dir/uninstall.exe" /S </dev/null >>"$log" 2>&1 || fail "the uninstaller failed"
  wait_until 30 "the uninstall" uninstalled
  dashboard_ended || fail "the uninstall ended while the dashboard still ran"
  expect_saved
  [ "$(ls -A "$app_dir")" = Tachlyn.ini ] || fail "left in $app_dir: $(ls -A "$app_dir")"
  rm -rf "$app_dir"
}

# Wine at 144 DPI (LogPixels, what Windows sets at 150 %), in a prefix of its own: the strip,
# drawn at 150 %, docks at the bottom 158 pixels high and the stand-in's window fills exactly the
# rest, both in the screen's own pixels.
scenario_dpi144() {
  wine reg add 'HKCU\Control Panel\Desktop' /v LogPixels /t REG_DWORD /d 144 /f >/dev/null 2>&1
  # Wine started anew, so that every program of the session, the stand-in's window included, is
  # at 144 DPI from its start; a fresh prefix otherwise keeps parts of it at 96.
  wineserver -k </dev/null >/dev/null 2>&1 || true
  wineserver -w </dev/null >/dev/null 2>&1
  start_wine
  strip_height=158
  settings 1
  start_dashboard
  expect_standin_started
  expect_windows_arranged
  quit_and_expect_shutdown no
}

start_x
start_wine
case $scenario in
  startup) scenario_startup ;;
  race) scenario_race ;;
  layout) scenario_layout ;;
  hung) scenario_hung ;;
  endsession) scenario_endsession ;;
  installed) scenario_installed ;;
  second-screen) scenario_second_screen ;;
  dpi144) scenario_dpi144 ;;
  *) fail "unknown scenario $scenario" ;;
esac
echo "PASS: $scenario"
