#!/bin/sh
# Runs the Secret Service tests of the keychain against a throw-away keyring on a private session bus: makes a
# scratch home, starts dbus-run-session in it, starts gnome-keyring-daemon there with a known password, runs the
# tests, checks one stored item with secret-tool, and last stops the keyring daemon under a running test to show
# that the passwords then go to the store file. Usage: with-keyring.sh TEST-BINARY
set -eu
binary="$1"
if [ "${2:-}" != "--on-bus" ]; then
    scratch=$(mktemp -d)
    trap 'rm -rf "$scratch"' EXIT
    # The bus and every service it starts live in the scratch home.
    export HOME="$scratch" XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config"
    export XDG_CACHE_HOME="$scratch/cache" XDG_RUNTIME_DIR="$scratch/run"
    mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_CACHE_HOME" "$XDG_RUNTIME_DIR"
    chmod 700 "$XDG_RUNTIME_DIR"
    dbus-run-session -- sh "$0" "$binary" --on-bus
    exit $?
fi

printf 'throw-away' | gnome-keyring-daemon --foreground --unlock --components=secrets >/dev/null 2>&1 &
keyring=$!
answers() {
    dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
        org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q 'boolean true'
}
tries=0
until answers; do
    tries=$((tries + 1))
    if [ "$tries" -gt 200 ]; then
        echo "the keyring daemon did not start" >&2
        kill "$keyring" 2>/dev/null || true
        exit 1
    fi
    sleep 0.05
done
export CORELLINE_SECRET_SERVICE_TEST=1
"$binary" --gtest_filter='SecretServiceKeychain.StoresInTheKeyringAndFallsBackToTheFile'
found=$(secret-tool lookup service corelline-check account check)
if [ "$found" != "checked é" ]; then
    echo "secret-tool found \"$found\" instead of the stored password" >&2
    kill "$keyring" 2>/dev/null || true
    exit 1
fi
CORELLINE_KEYRING_PID="$keyring" "$binary" --gtest_filter='SecretServiceKeychain.KeyringGoneMidRun'
