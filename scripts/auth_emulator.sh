# Sourced by scripts/test: the hosted identity service's own local emulator
# (npm firebase-tools, auth only, demo project, on 127.0.0.1) for the tests of
# the identity REST client. Without npm or the emulator those tests skip.

FIREBASE_TOOLS_VERSION="15.34.2"
AUTH_EMULATOR_PID=""
AUTH_EMULATOR_DIR=""

quorvi_free_port() {
  python3 -c 'import socket; s=socket.socket(); s.bind(("127.0.0.1", 0)); print(s.getsockname()[1]); s.close()'
}

quorvi_start_auth_emulator() {
  local tools="$BUILD_DIR/tools/firebase"
  local cli="$tools/node_modules/.bin/firebase"
  if [ ! -x "$cli" ]; then
    if ! command -v npm >/dev/null 2>&1; then
      echo "test: npm not found; the identity emulator tests skip" >&2
      return 0
    fi
    mkdir -p "$tools"
    # No install scripts: the auth emulator needs none, and the one that runs
    # otherwise compiles a regular-expression add-on from source (minutes on
    # two cores) for parts of the tools that the tests never start.
    if ! (cd "$tools" && npm install --no-audit --no-fund --silent --ignore-scripts \
            "firebase-tools@$FIREBASE_TOOLS_VERSION" >/dev/null 2>&1); then
      echo "test: firebase-tools could not be installed; the identity emulator tests skip" >&2
      return 0
    fi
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
  (cd "$AUTH_EMULATOR_DIR" && exec setsid "$cli" emulators:start --only auth --project demo-quorvi \
      >"$AUTH_EMULATOR_DIR/emulator.log" 2>&1) &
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
