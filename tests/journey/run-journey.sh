#!/usr/bin/env bash
# Starts the real cartwerk binary on its own X display with a window manager,
# an accessibility bus and a session bus, and lets journey.py use it as a
# person would: with the mouse and the keyboard, reading what the screen
# shows through the accessibility tree.
#   run-journey.sh CARTWERK_BINARY ARTEFACT_DIR
set -euo pipefail
binary=$(realpath "$1")
artefacts=$(realpath -m "$2")
here=$(dirname "$(realpath "$0")")
mkdir -p "$artefacts"

inner() {
  local display=:$(( 100 + RANDOM % 400 ))
  Xvfb "$display" -screen 0 1024x768x24 -nolisten tcp >"$artefacts/xvfb.log" 2>&1 &
  export DISPLAY=$display
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  openbox >"$artefacts/openbox.log" 2>&1 &
  /usr/libexec/at-spi-bus-launcher --launch-immediately >"$artefacts/atspi.log" 2>&1 &
  # Until the window manager has announced itself and the accessibility bus answers.
  for _ in $(seq 100); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q "window id" && break; sleep 0.05; done
  for _ in $(seq 100); do
    dbus-send --session --dest=org.a11y.Bus --print-reply /org/a11y/bus org.a11y.Bus.GetAddress >/dev/null 2>&1 && break
    sleep 0.05
  done
  export QT_LINUX_ACCESSIBILITY_ALWAYS_ON=1 QT_ACCESSIBILITY=1
  set +e
  /usr/bin/python3 "$here/journey.py" "$binary" "$artefacts"
  local code=$?
  kill $(jobs -p) 2>/dev/null
  wait 2>/dev/null
  return $code
}
export -f inner
export binary artefacts here
exec dbus-run-session -- bash -c inner 2> >(grep -v -E 'dbus-daemon|fd limit' >&2)
