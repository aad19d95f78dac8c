# shellcheck shell=bash
# The script's side of second_screen_check.js, sourced after tests/e2e/session.sh by the
# end-to-end scenarios of the second screen (Linux and Windows). The caller has the dashboard
# running with the second screen on, the stand-in held at one moment, the connection open and the
# strip's X window written to $work/strip-window, and defines:
#   end_standin      ends the stand-in
#   kill_dashboard   kills the dashboard at once (SIGKILL)
#   start_again      starts the stand-in's session and the dashboard again, opens the connection
#                    and writes the new strip's X window to $work/strip-window
#   usage: second_screen_turns NODE_PREFIX URL TOKEN

# Whether the check has done this step; fails the test when the check has ended without it.
check_did() {
  # shellcheck disable=SC2154 # work is the session's folder (tests/e2e/session.sh)
  [ -e "$work/$1" ] && return 0
  running "$check" || { wait "$check" || true; fail "the browser's check ended before \"$1\""; }
  return 1
}

second_screen_turns() {
  local node_prefix=$1 url=$2 token=$3 web
  web=$(dirname "${BASH_SOURCE[0]}")
  bash "$web/with_playwright.sh" "$node_prefix" \
    node "$web/second_screen_check.js" "$url" "$token" "$work" &
  check=$!
  pids+=("$check")
  wait_until 60 "the page compared with the window" check_did compared
  end_standin
  touch "$work/standin-ended"
  wait_until 30 "the page following the window" check_did followed
  kill_dashboard
  touch "$work/killed"
  wait_until 30 "the page telling the connection lost" check_did lost
  rm "$work/strip-window"
  start_again
  touch "$work/started"
  wait "$check" || fail "the browser's check failed"
}
