# Sourced by scripts/test: the hosted identity service's own local emulator
# (npm firebase-tools, auth only, demo project, on 127.0.0.1) for the tests of
# the identity REST client. Without npm or the emulator those tests skip.

FIREBASE_TOOLS_VERSION="15.34.2"
AUTH_EMULATOR_PID=""
AUTH_EMULATOR_DIR=""

quorvi_free_port() {
  python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()'
}

# The tools live in the machine's cache, outside any checkout, so a fresh
# clone (CI's) finds them installed; a version of its own per folder.
AUTH_EMULATOR_TOOLS="${XDG_CACHE_HOME:-$HOME/.cache}/quorvi/firebase-tools-$FIREBASE_TOOLS_VERSION"
AUTH_EMULATOR_INSTALL_PID=""

# Installs the tools when missing; run in the background while the build
# runs (mostly downloads), then waited for by quorvi_start_auth_emulator.
quorvi_install_auth_emulator() {
  local cli="$AUTH_EMULATOR_TOOLS/node_modules/.bin/firebase"
  [ -x "$cli" ] && return 0
  command -v npm >/dev/null 2>&1 || return 0
  mkdir -p "$(dirname "$AUTH_EMULATOR_TOOLS")"
  # Installed beside and moved in place whole: a run stopped half-way, or two
  # checkouts installing at once, never leave a broken folder behind.
  local partial
  partial="$(mktemp -d "$AUTH_EMULATOR_TOOLS.partial.XXXXXX")"
  # No install scripts: the auth emulator needs none, and the one that runs
  # otherwise compiles a regular-expression add-on from source (minutes on
  # two cores) for parts of the tools that the tests never start.
  # npm's downloads go to the cache scripts/setup names, not ~/.npm.
  if (cd "$partial" && npm_config_cache="${XDG_CACHE_HOME:-$HOME/.cache}/quorvi/npm" \
        npm install --no-audit --no-fund --silent --ignore-scripts \
        "firebase-tools@$FIREBASE_TOOLS_VERSION" >/dev/null 2>&1) \
      && mv -T "$partial" "$AUTH_EMULATOR_TOOLS" 2>/dev/null; then
    return 0
  fi
  rm -rf "$partial"
}

quorvi_install_auth_emulator_in_background() {
  quorvi_install_auth_emulator &
  AUTH_EMULATOR_INSTALL_PID=$!
}

quorvi_start_auth_emulator() {
  if [ -n "$AUTH_EMULATOR_INSTALL_PID" ]; then
    wait "$AUTH_EMULATOR_INSTALL_PID" || true
    AUTH_EMULATOR_INSTALL_PID=""
  fi
  # Again when the background install found no npm yet (the set-up installs
  # it on a fresh machine) or failed.
  quorvi_install_auth_emulator
  local cli="$AUTH_EMULATOR_TOOLS/node_modules/.bin/firebase"
  if [ ! -x "$cli" ]; then
    if ! command -v npm >/dev/null 2>&1; then
      echo "test: npm not found; the identity emulator tests skip" >&2
    else
      echo "test: firebase-tools could not be installed; the identity emulator tests skip" >&2
    fi
    return 0
  fi
  local port hub logging
  port="$(quorvi_free_port)"; hub="$(quorvi_free_port)"; logging="$(quorvi_free_port)"
  AUTH_EMULATOR_DIR="$(mktemp -d)"
  cat >"$AUTH_EMULATOR_DIR/firebase.json" <<JSON
{"emulators": {"auth": {"host": "127.0.0.1", "port": $port},
               "hub": {"host": "127.0.0.1", "port": $hub},
               "logging": {"host": "127.0.0.1", "port": $logging},
               "ui": {"enabled": false}}}
JSON
  # Its own settings (the tools' config store and update checks) stay in
  # this run's folder, never the user's home.
  mkdir -p "$AUTH_EMULATOR_DIR/home"
  (cd "$AUTH_EMULATOR_DIR" && HOME="$AUTH_EMULATOR_DIR/home" XDG_CONFIG_HOME="$AUTH_EMULATOR_DIR/home/.config" \
      XDG_CACHE_HOME="$AUTH_EMULATOR_DIR/home/.cache" exec setsid "$cli" emulators:start --only auth \
      --project demo-quorvi >"$AUTH_EMULATOR_DIR/emulator.log" 2>&1) &
  AUTH_EMULATOR_PID=$!
  for _ in $(seq 1 120); do
    if curl -s -o /dev/null "http://127.0.0.1:$port/"; then
      export QUORVI_AUTH_EMULATOR="127.0.0.1:$port"
      return 0
    fi
    sleep 0.5
  done
  echo "test: the identity emulator did not start; its tests skip (log: $AUTH_EMULATOR_DIR/emulator.log)" >&2
}

quorvi_stop_auth_emulator() {
  if [ -n "$AUTH_EMULATOR_PID" ]; then
    # Its own process group (setsid): the CLI and what it started.
    kill -- "-$AUTH_EMULATOR_PID" 2>/dev/null || kill "$AUTH_EMULATOR_PID" 2>/dev/null || true
    AUTH_EMULATOR_PID=""
  fi
}
