#!/usr/bin/env bash
# Runs the README's install command on a copy of the source tree, as a
# packager's machine would, without GoogleTest (CMake is told to find none),
# then checks what the Debian package holds and depends on, unpacks it into
# a scratch root and starts the packaged binary there (offscreen), which must
# come up and keep running.
#   check-package.sh SOURCE_DIR
set -euo pipefail
source=$(realpath "$1")
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT

build="$work/build"
cmake -S "$source" -B "$build" -DCMAKE_BUILD_TYPE=Release -DCMAKE_DISABLE_FIND_PACKAGE_GTest=ON >"$work/configure.log"
grep -q "GoogleTest not found" "$work/configure.log" || { echo "FAIL: GoogleTest was found after all"; exit 1; }
cmake --build "$build" -j"$(nproc)" >"$work/build.log" || { tail -n 40 "$work/build.log"; exit 1; }
(cd "$build" && cpack >/dev/null)
deb=$(ls "$build"/cartwerk_*.deb)
echo "package: $(basename "$deb"), built without GoogleTest"

fail() { echo "FAIL: $*"; exit 1; }
depends=$(dpkg-deb -f "$deb" Depends)
for needed in libqt6widgets6 libqt6gui6 qt6-qpa-plugins fonts-dejavu-extra libdivsufsort3 liblzma5; do
  [[ "$depends" == *"$needed"* ]] || fail "Depends lacks $needed: $depends"
done
[[ "$(dpkg-deb -f "$deb" Suggests)" == *mupen64plus-data* ]] || fail "Suggests lacks mupen64plus-data: $(dpkg-deb -f "$deb" Suggests)"
[[ "$(dpkg-deb -f "$deb" Suggests)" == *"fonts-noto-cjk | fonts-ipafont-gothic"* ]] \
  || fail "Suggests lacks a font with Japanese: $(dpkg-deb -f "$deb" Suggests)"
contents=$(dpkg-deb -c "$deb")
for path in ./usr/bin/cartwerk \
            ./usr/bin/cartwerk-cli \
            ./usr/share/man/man1/cartwerk-cli.1.gz \
            ./usr/share/bash-completion/completions/cartwerk-cli \
            ./usr/share/applications/org.example.Cartwerk.desktop \
            ./usr/share/metainfo/org.example.Cartwerk.metainfo.xml \
            ./usr/share/icons/hicolor/scalable/apps/org.example.Cartwerk.svg \
            ./usr/share/mime/packages/org.example.Cartwerk.mime.xml; do
  grep -q " $path\$" <<<"$contents" || fail "the package lacks $path"
done

root="$work/root"
dpkg-deb -x "$deb" "$root"
desktop="$root/usr/share/applications/org.example.Cartwerk.desktop"
exec_line=$(sed -n 's/^Exec=//p' "$desktop")
[[ "$exec_line" == cartwerk* ]] || fail "the menu entry runs '$exec_line'"
# Start what the menu entry starts; it must still be running after 3 s.
set +e
(cd "$work" && QT_QPA_PLATFORM=offscreen timeout 3 "$root/usr/bin/${exec_line%% *}" >/dev/null 2>&1)
code=$?
set -e
[[ $code -eq 124 ]] || fail "the packaged cartwerk ended with $code instead of running"
echo "the packaged cartwerk starts from its menu entry's command"
# The command line needs no display: it answers from the package as it is.
version=$(env -u DISPLAY "$root/usr/bin/cartwerk-cli" --version) || fail "the packaged cartwerk-cli did not answer --version"
[[ "$version" == "cartwerk-cli $(dpkg-deb -f "$deb" Version)" ]] || fail "cartwerk-cli --version says '$version'"
zcat "$root/usr/share/man/man1/cartwerk-cli.1.gz" | grep -q '^\.TH CARTWERK-CLI 1' || fail "the manual page is no manual page"
echo "the packaged cartwerk-cli answers, with its manual page and completion"
