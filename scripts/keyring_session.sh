# Sourced by scripts/test: a private D-Bus session with an unlocked
# gnome-keyring (Secret Service) for the keyring tests of the secure store.
# Its address goes to QUORVI_TEST_KEYRING_BUS, which only those tests use:
# every other test process has no session bus or one of its own. The bus
# starts no installed service, and the keyring keeps its files, home
# included, in this run's folder.
# Without dbus-daemon or gnome-keyring-daemon those tests skip, except under
# CI=true: there a session that cannot start fails the run, and the tests
# fail instead of skipping, so a green run never hides an untested keyring.

KEYRING_BUS_PID=""
KEYRING_DAEMON_PID=""
KEYRING_DIR=""

# Says why the keyring tests cannot run; under CI=true that is a failure.
quorvi_keyring_unavailable() {
  if [ "${CI:-}" = "true" ]; then
    echo "test: $1; under CI=true the keyring tests must run" >&2
    return 1
  fi
  echo "test: $1; the keyring tests skip" >&2
  return 0
}

quorvi_start_keyring_session() {
  if ! command -v dbus-daemon >/dev/null 2>&1 || ! command -v gnome-keyring-daemon >/dev/null 2>&1 \
      || ! command -v dbus-send >/dev/null 2>&1; then
    quorvi_keyring_unavailable "dbus-daemon, dbus-send or gnome-keyring-daemon not found"
    return
  fi
  KEYRING_DIR="$(mktemp -d)"
  mkdir -p "$KEYRING_DIR/data" "$KEYRING_DIR/run"
  chmod 700 "$KEYRING_DIR/run"
  local address
  # The session bus's rules without its service folders: a name nobody
  # owns stays unowned instead of starting the machine's service for it,
  # with the user's home.
  cat >"$KEYRING_DIR/session.conf" <<CONF
<!DOCTYPE busconfig PUBLIC "-//freedesktop//DTD D-Bus Bus Configuration 1.0//EN"
 "http://www.freedesktop.org/standards/dbus/1.0/busconfig.dtd">
<busconfig>
  <type>session</type>
  <listen>unix:path=$KEYRING_DIR/bus</listen>
  <auth>EXTERNAL</auth>
  <policy context="default">
    <allow send_destination="*" eavesdrop="true"/>
    <allow eavesdrop="true"/>
    <allow own="*"/>
  </policy>
</busconfig>
CONF
  if ! dbus-daemon --config-file="$KEYRING_DIR/session.conf" --fork --nopidfile \
      --print-address=3 --print-pid=4 3>"$KEYRING_DIR/address" 4>"$KEYRING_DIR/bus.pid"; then
    quorvi_keyring_unavailable "the private D-Bus session did not start"
    return
  fi
  KEYRING_BUS_PID="$(cat "$KEYRING_DIR/bus.pid" 2>/dev/null || true)"
  address="$(head -n1 "$KEYRING_DIR/address" 2>/dev/null || true)"
  # The keyring keeps its files in this run's folder, never the user's own.
  # A throw-away password unlocks (and on first use creates) the "login"
  # collection without a prompt.
  mkdir -p "$KEYRING_DIR/home/.config" "$KEYRING_DIR/home/.cache"
  if ! printf '%s' "quorvi-test" | DBUS_SESSION_BUS_ADDRESS="$address" HOME="$KEYRING_DIR/home" \
      XDG_CONFIG_HOME="$KEYRING_DIR/home/.config" XDG_CACHE_HOME="$KEYRING_DIR/home/.cache" \
      XDG_DATA_HOME="$KEYRING_DIR/data" XDG_RUNTIME_DIR="$KEYRING_DIR/run" \
      gnome-keyring-daemon --unlock --components=secrets \
      >"$KEYRING_DIR/daemon.env" 2>"$KEYRING_DIR/daemon.log"; then
    local log="$KEYRING_DIR/daemon.log"
    [ "${CI:-}" = "true" ] && cat "$log" >&2
    quorvi_stop_keyring_session
    quorvi_keyring_unavailable "gnome-keyring-daemon did not start"
    return
  fi
  # Up to 20 s: on a busy two-core machine the collection can take more than 5.
  # Nothing is sent to the keyring's name before our daemon owns it.
  for _ in $(seq 1 200); do
    if DBUS_SESSION_BUS_ADDRESS="$address" dbus-send --session --print-reply --dest=org.freedesktop.DBus / \
        org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q 'boolean true' \
        && DBUS_SESSION_BUS_ADDRESS="$address" dbus-send --session --print-reply --dest=org.freedesktop.secrets \
        /org/freedesktop/secrets org.freedesktop.Secret.Service.ReadAlias string:default 2>/dev/null \
        | grep -q '/org/freedesktop/secrets/collection/login'; then
      # The daemon forks away; the bus knows its process, to stop it after.
      KEYRING_DAEMON_PID="$(DBUS_SESSION_BUS_ADDRESS="$address" dbus-send --session --print-reply \
          --dest=org.freedesktop.DBus / org.freedesktop.DBus.GetConnectionUnixProcessID \
          string:org.freedesktop.secrets 2>/dev/null | sed -n 's/^ *uint32 //p' || true)"
      export QUORVI_TEST_KEYRING_BUS="$address"
      return 0
    fi
    sleep 0.1
  done
  [ "${CI:-}" = "true" ] && cat "$KEYRING_DIR/daemon.log" >&2
  quorvi_stop_keyring_session
  quorvi_keyring_unavailable "the keyring's login collection did not appear"
}

quorvi_stop_keyring_session() {
  if [ -n "$KEYRING_DAEMON_PID" ]; then
    kill "$KEYRING_DAEMON_PID" 2>/dev/null || true
    KEYRING_DAEMON_PID=""
  fi
  if [ -n "$KEYRING_BUS_PID" ]; then
    kill "$KEYRING_BUS_PID" 2>/dev/null || true
    KEYRING_BUS_PID=""
  fi
  unset QUORVI_TEST_KEYRING_BUS
  if [ -n "$KEYRING_DIR" ]; then
    rm -rf "$KEYRING_DIR"
    KEYRING_DIR=""
  fi
}
