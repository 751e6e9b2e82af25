#!/bin/sh
# Runs the Secret Service tests of the given test program inside a private session bus with a
# freshly created, unlocked keyring. Exit code 77 (skipped) when the tools are not installed.
set -u
binary=$1
for tool in dbus-run-session dbus-send gnome-keyring-daemon; do
  command -v "$tool" >/dev/null 2>&1 || { echo "skipped: $tool is not installed"; exit 77; }
done
home=$(mktemp -d)
trap 'rm -rf "$home"' EXIT
export HOME="$home" XDG_DATA_HOME="$home/data" XDG_RUNTIME_DIR="$home/run"
mkdir -m 700 -p "$XDG_RUNTIME_DIR"
exec dbus-run-session -- sh -c '
  printf "keyring-test" | gnome-keyring-daemon --foreground --unlock --components=secrets \
    >"$HOME/keyring.log" 2>&1 &
  keyring=$!
  i=0
  until dbus-send --session --print-reply --dest=org.freedesktop.DBus /org/freedesktop/DBus \
      org.freedesktop.DBus.NameHasOwner string:org.freedesktop.secrets 2>/dev/null | grep -q true; do
    i=$((i + 1))
    if [ "$i" -gt 100 ]; then
      echo "the keyring did not start:"; cat "$HOME/keyring.log"; kill "$keyring"; exit 1
    fi
    sleep 0.1
  done
  ARCSHOT_EXPECT_SECRET_SERVICE=1 "$1" --gtest_filter="SecretService*"
  status=$?
  kill "$keyring"
  wait "$keyring" 2>/dev/null
  exit $status
' sh "$binary"
