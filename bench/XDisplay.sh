# Sourced by the scripts that run the program on an X display of their own.

# The screenshot scripts' workspace: out (bench/out, made) for what they
# write, and work, a scratch folder removed at the exit, when every job the
# script still runs is ended.
screens_workspace() {
  out=bench/out
  mkdir -p "$out"
  work=$(mktemp -d)
  trap 'kill $(jobs -p) 2>/dev/null || true; rm -rf "$work"' EXIT
}

# Starts Xvfb on the display at the given size and openbox on it, and waits
# until both answer; DISPLAY is set, XVFB_PID holds the server's process.
start_display() { # display WIDTHxHEIGHT
  Xvfb "$1" -screen 0 "$2x24" -nolisten tcp >/dev/null 2>&1 &
  XVFB_PID=$!
  export DISPLAY=$1
  for _ in $(seq 50); do xdpyinfo >/dev/null 2>&1 && break; sleep 0.1; done
  openbox >/dev/null 2>&1 &
  for _ in $(seq 50); do xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q window && break; sleep 0.1; done
}

# The id of the first window whose title matches the pattern, once it is
# mapped (within about 5 s); nothing when none comes.
find_window() { # pattern
  local id=
  for _ in $(seq 50); do
    id=$(xdotool search --name "$1" 2>/dev/null | head -1) && [[ -n "$id" ]] && break
    sleep 0.1
  done
  echo "$id"
}

# A screenshot of the window with the frame the window manager put around it.
shot() { # window file
  local ax ay w h l r t b
  ax=$(xwininfo -id "$1" | awk '/Absolute upper-left X/ {print $4}')
  ay=$(xwininfo -id "$1" | awk '/Absolute upper-left Y/ {print $4}')
  w=$(xwininfo -id "$1" | awk '/Width:/ {print $2}')
  h=$(xwininfo -id "$1" | awk '/Height:/ {print $2}')
  read -r l r t b < <(xprop -id "$1" _NET_FRAME_EXTENTS | sed 's/.*= //; s/,//g')
  import -window root -crop "$(( w + l + r ))x$(( h + t + b ))+$(( ax - l ))+$(( ay - t ))" +repage "$2"
  echo "$(basename "$2"): client ${w}x${h} at $ax,$ay, outer $(( w + l + r ))x$(( h + t + b )) at $(( ax - l )),$(( ay - t ))"
}

# qt6ct's 12 pt desktop font under $XDG_CONFIG_HOME; a look's program runs
# with it where "${theme[@]}" stands before it (theme_for designed|12pt).
write_12pt_theme() {
  mkdir -p "$XDG_CONFIG_HOME/qt6ct"
  printf '[Fonts]\ngeneral="DejaVu Sans,12,-1,5,50,0,0,0,0,0"\nfixed="DejaVu Sans Mono,12,-1,5,50,0,0,0,0,0"\n' \
    > "$XDG_CONFIG_HOME/qt6ct/qt6ct.conf"
}
theme_for() { # look
  theme=()
  [[ $1 == 12pt ]] && theme=(env QT_QPA_PLATFORMTHEME=qt6ct)
  return 0
}
