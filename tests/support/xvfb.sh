# shellcheck shell=bash
# Xvfb on a display number of its own, for tests that may run side by side in network namespaces
# of their own. Sourced.
#
# The number is the first from 200 up whose lock file (/tmp/.X<n>-lock) this server can take.
# Xvfb's -displayfd takes no lock file and picks the first number whose sockets it can bind; the
# abstract sockets are per network namespace, so servers started so in namespaces of their own
# would all take :0 and replace each other's socket file. The numbers start above those that
# -displayfd and xvfb-run -a pick in the shared namespace (from 0 and from 99 up).

# Starts Xvfb with these arguments on a free display and returns once it accepts connections;
# sets xvfb_pid and exports DISPLAY.
start_xvfb() {
  local number deadline
  for ((number = 200; number < 1200; number++)); do
    Xvfb ":$number" -nolisten tcp "$@" >/dev/null 2>&1 &
    xvfb_pid=$!
    # Xvfb ends at once when another server holds the lock. Until it has ended, a client may
    # reach that other server through the socket file: the display is this server's once the
    # lock file holds its process id, and ready once it answers there.
    deadline=$((SECONDS + 20))
    while kill -0 "$xvfb_pid" 2>/dev/null; do
      if [ "$(tr -d ' ' 2>/dev/null <"/tmp/.X$number-lock")" = "$xvfb_pid" ] &&
        xdpyinfo -display ":$number" >/dev/null 2>&1; then
        export DISPLAY=:$number
        return 0
      fi
      if [ "$SECONDS" -ge "$deadline" ]; then
        kill "$xvfb_pid" 2>/dev/null
        echo "Xvfb :$number did not start within 20 s" >&2
        return 1
      fi
      sleep 0.05
    done
    wait "$xvfb_pid" 2>/dev/null || true
  done
  echo "no free X display from :200 to :1199" >&2
  return 1
}
