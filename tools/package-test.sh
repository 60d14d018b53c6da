#!/usr/bin/env bash
# Builds the Debian package and uses it as a new user would: checks it against Debian's conventions
# (lintian, the desktop entry, the software-centre metadata), installs it, starts the installed
# program on an X server of its own with the desktop's data list unset and then set as a desktop
# session sets it, clicks the help button and presses F1, checks that the installed help page is what
# the viewer is asked to open, and removes the package, checking that nothing is left behind.
# Usage: package-test.sh [BUILD_FOLDER]   (default: build; the folder must hold a configured build)
# Run as root or with sudo: it installs and removes the package.
set -Eeuo pipefail
trap 'echo "FAIL: line $LINENO: $BASH_COMMAND"' ERR
cd "$(dirname "$0")/.."
build=${1:-build}
fail() { echo "FAIL: $*"; exit 1; }
sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi

cmake --build "$build" -j"$(nproc)" >/dev/null
(cd "$build" && cpack >/dev/null)
deb=$(ls "$build"/vorlan_*_amd64.deb | head -n 1)
[ -f "$deb" ] || fail "cpack made no package"

# Debian's conventions: no errors and no warnings. Lintian's notes on hardening flags and the help
# page's folder are informational (the README's packaging lines say why).
lintian_out=$(lintian --tag-display-limit 0 "$deb" 2>&1 | grep -v 'running with root privileges' || true)
if grep -E '^(E|W):' <<<"$lintian_out"; then fail "lintian finds errors or warnings in $deb"; fi
desktop-file-validate app/vorlan.desktop
appstreamcli validate --no-net app/package/example.brellic.Vorlan.metainfo.xml >/dev/null ||
  fail "the metainfo file does not validate: $(appstreamcli validate --no-net app/package/example.brellic.Vorlan.metainfo.xml)"

out=$build/package-test
rm -rf "$out"
mkdir -p "$out/bin"
source tools/xserver.sh
start_x_server
runtime=$(mktemp -d)
export XDG_RUNTIME_DIR=$runtime
app_pid=""
installed=""
cleanup() {
  [ -n "$app_pid" ] && kill "$app_pid" 2>/dev/null || true
  kill "$xvfb_pid" 2>/dev/null || true
  rm -rf "$runtime"
  if [ -n "$installed" ]; then $sudo dpkg -r vorlan >/dev/null 2>&1 || true; fi
}
trap cleanup EXIT

# The desktop's viewer is a stand-in that notes what it was asked to open.
viewer_log=$out/viewer.log
stand_in_viewer "$out/bin" "$PWD/$viewer_log"

if dpkg-query -W vorlan >/dev/null 2>&1; then $sudo dpkg -r vorlan >/dev/null; fi
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "./$deb" >/dev/null
installed=yes
for f in /usr/bin/vorlan /usr/bin/vorlan-sim /usr/share/Brellic/Vorlan/vorlan.htm /usr/share/man/man1/vorlan.1.gz \
  /usr/share/doc/vorlan/copyright /usr/share/doc/vorlan/changelog.gz /usr/share/icons/hicolor/48x48/apps/vorlan.png; do
  [ -e "$f" ] || fail "the package did not install $f"
done
/usr/bin/vorlan-sim --seed 1 --max-generations 3 >/dev/null || fail "the installed vorlan-sim does not run"

page=/usr/share/Brellic/Vorlan/vorlan.htm
# The desktop's data list: unset (the defaults), then as a desktop session sets it.
for data_dirs in unset /usr/share/gnome:/usr/local/share/:/usr/share/; do
  rm -f "$viewer_log"
  if [ "$data_dirs" = unset ]; then
    (unset XDG_DATA_DIRS; PATH="$PWD/$out/bin:$PATH" exec /usr/bin/vorlan) >"$out/vorlan.log" 2>&1 &
  else
    PATH="$PWD/$out/bin:$PATH" XDG_DATA_DIRS=$data_dirs /usr/bin/vorlan >"$out/vorlan.log" 2>&1 &
  fi
  app_pid=$!
  wait_for_window Vorlan 100 0.1 "$app_pid" || fail "the installed program showed no window: $(cat "$out/vorlan.log")"
  wid=$window
  sleep 1
  xdotool mousemove --sync $((X + 707)) $((Y + 228)) click 1
  for _ in $(seq 1 50); do [ -s "$viewer_log" ] && break; sleep 0.1; done
  grep -qx "file://$page" "$viewer_log" 2>/dev/null ||
    fail "XDG_DATA_DIRS $data_dirs: the help button asked for '$(cat "$viewer_log" 2>/dev/null)', not $page"
  rm -f "$viewer_log"
  xdotool windowfocus --sync "$wid" key F1
  for _ in $(seq 1 50); do [ -s "$viewer_log" ] && break; sleep 0.1; done
  grep -qx "file://$page" "$viewer_log" 2>/dev/null ||
    fail "XDG_DATA_DIRS $data_dirs: F1 asked for '$(cat "$viewer_log" 2>/dev/null)', not $page"
  kill "$app_pid"
  wait "$app_pid" 2>/dev/null || true
  app_pid=""
done

$sudo dpkg -r vorlan >/dev/null
installed=""
left=""
for f in /usr/bin/vorlan /usr/bin/vorlan-sim /usr/share/Brellic /usr/share/doc/vorlan /usr/share/man/man1/vorlan.1.gz \
  /usr/share/metainfo/example.brellic.Vorlan.metainfo.xml /usr/share/applications/vorlan.desktop \
  /usr/share/icons/hicolor/256x256/apps/vorlan.png; do
  [ -e "$f" ] && left="$left $f"
done
[ -z "$left" ] || fail "removing the package left$left"
echo "package: lintian clean, installed, help found with XDG_DATA_DIRS unset and set, removed cleanly"
