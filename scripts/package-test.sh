#!/usr/bin/env bash
# Builds the Debian package from a release build of its own (the package preset, build/package,
# beside the sanitizer build), checks it with lintian and its menu entry and metainfo with their
# validators, unpacks it into a scratch root (dpkg -x) and plays a level headless with the
# binary installed there, with the repository out of its reach.
set -euo pipefail
cd "$(dirname "${BASH_SOURCE[0]}")/.."
repo="$(pwd)"

cmake --preset package >/dev/null
cmake --build --preset package
rm -rf build/package/deb
cpack --config build/package/CPackConfig.cmake -G DEB -B build/package/deb >/dev/null
debs=(build/package/deb/velmora_*_*.deb)
deb="${debs[0]}"
lintian --fail-on error "$deb"
echo "package: $(basename "$deb"), lintian: no errors"

# The libraries dpkg-shlibdeps found, and every font package the screens open a font of
# (engine/ui/FontFiles.cpp), among its dependencies.
depends="$(dpkg-deb --field "$deb" Depends)"
mapfile -t wanted < <(grep -o '"fonts-[a-z0-9-]*"' engine/ui/FontFiles.cpp | tr -d '"' | sort -u)
for package in libsdl2-2.0-0 libepoxy0 libcurl4 "${wanted[@]}"; do
    if ! grep -q -E "(^|[ ,|])$package( |,|$)" <<<"$depends"; then
        echo "package: it does not depend on $package; Depends: $depends" >&2
        exit 1
    fi
done

scratch="$(mktemp -d)"
trap 'rm -rf "$scratch"' EXIT
dpkg -x "$deb" "$scratch/unpacked"
usr="$scratch/unpacked/usr"
desktop-file-validate "$usr/share/applications/velmora.desktop"
appstreamcli validate --no-net "$usr"/share/metainfo/*.metainfo.xml >/dev/null
echo "package: the menu entry and the metainfo are valid"

# What the menu entry names is in the package: its program and its icon at every size.
exec_name="$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$usr/share/applications/velmora.desktop")"
icon_name="$(sed -n 's/^Icon=//p' "$usr/share/applications/velmora.desktop")"
test -x "$usr/games/$exec_name"
test -f "$usr/share/icons/hicolor/scalable/apps/$icon_name.svg"
for size in 16 22 24 32 48 64 128 256 512; do
    test -f "$usr/share/icons/hicolor/${size}x$size/apps/$icon_name.png"
done

# Nothing in the package names the build's folders: the game finds its content from its own
# place. Shown by running it from a copy at another path, the unpacked root gone.
if grep -r -l -F "$repo" "$scratch/unpacked"; then
    echo "package: the files above name the build's folder $repo" >&2
    exit 1
fi
mv "$scratch/unpacked" "$scratch/elsewhere"
game="$scratch/elsewhere/usr/games/velmora"
play=("$game" --headless --events --autoplay --seed 1 --test-level 1 --frames 1200 --data-dir "$scratch/data")
# An empty folder over the repository, in a mount namespace of the run's own, where the system
# lets us make one.
if unshare --mount --map-root-user true 2>/dev/null; then
    unshare --mount --map-root-user sh -c 'mount -t tmpfs tmpfs "$1" && shift && cd / && exec "$@"' \
        sh "$repo" "${play[@]}" >"$scratch/events.txt"
    hidden="the repository hidden"
else
    (cd / && "${play[@]}") >"$scratch/events.txt"
    hidden="the repository left in place (no mount namespace here)"
fi
if ! grep -q '"state":"Ingame_CompleteLevel"' "$scratch/events.txt"; then
    tail -n 20 "$scratch/events.txt"
    echo "package: the installed game did not finish level 1" >&2
    exit 1
fi
echo "package: the installed game finished level 1 from a copy of the unpacked root, $hidden"
