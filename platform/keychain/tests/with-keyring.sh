#!/bin/sh
# Runs the Secret Service tests of the keychain against a throw-away keyring on the private session bus that
# dbus-run-session started, then checks one item with secret-tool. Usage: with-keyring.sh TEST-BINARY
set -eu
binary="$1"
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
export HOME="$scratch" XDG_DATA_HOME="$scratch/data" XDG_CONFIG_HOME="$scratch/config" XDG_RUNTIME_DIR="$scratch/run"
mkdir -p "$XDG_DATA_HOME" "$XDG_CONFIG_HOME" "$XDG_RUNTIME_DIR"
chmod 700 "$XDG_RUNTIME_DIR"
eval "$(printf 'throw-away' | gnome-keyring-daemon --unlock --components=secrets)"
export CORELLINE_SECRET_SERVICE_TEST=1
"$binary" --gtest_filter='SecretServiceKeychain.*'
found=$(secret-tool lookup service corelline-check account check)
if [ "$found" != "checked é" ]; then
    echo "secret-tool found \"$found\" instead of the stored password" >&2
    exit 1
fi
