#!/usr/bin/env bash
# Builds the Debian package from a configured and built tree, looks inside it and runs lintian:
#   check-deb.sh BUILD-DIR window|no-window game|no-game engine|no-engine
# Fails on a missing file or dependency in the package and on every lintian error (E:);
# lintian's warnings are shown but accepted.
set -uo pipefail

build=$1 window=$2 game=$3 engine=$4
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

if ! cpack -G DEB --config "$build/CPackConfig.cmake" -B "$scratch" >"$scratch/cpack.log" 2>&1; then
    cat "$scratch/cpack.log"
    echo "FAIL: cpack -G DEB"; exit 1
fi
debs=("$scratch"/*.deb)
if [[ ${#debs[@]} -ne 1 || ! -f ${debs[0]} ]]; then
    cat "$scratch/cpack.log"
    echo "FAIL: expected one .deb, found: ${debs[*]}"; exit 1
fi
deb=${debs[0]}
echo "package: $(basename "$deb")"

# The control fields.
info=$(dpkg-deb -I "$deb")
echo "$info" | sed -n '/^ Package:/,$p'
field() { sed -n "s/^ $1: //p" <<<"$info"; }
[[ $(field Package) == pinarki ]] || fail "Package is '$(field Package)', not pinarki"
[[ $(field Section) == games ]] || fail "Section is '$(field Section)', not games"
[[ -n $(field Maintainer) ]] || fail "no Maintainer"
depends=$(field Depends)
wanted=(libc6 libstdc++6)
[[ $game == game ]] && wanted+=(libqt6core6 libqt6gui6 libqt6widgets6)
[[ $window == window ]] && wanted+=(qt6-qpa-plugins)
for dep in "${wanted[@]}"; do
    # A dependency is a whole name, followed by a version, a comma or the end.
    grep -qE "(^|, )$dep( \(|,|$)" <<<"$depends" || fail "Depends lacks $dep: $depends"
done

# The files: everything below /usr, owned by root, and the pieces a desktop needs.
contents=$(dpkg-deb -c "$deb")
awk '$2 != "root/root" { print "FAIL: not owned by root: " $0; bad = 1 } END { exit bad }' \
    <<<"$contents" || failures=$((failures + 1))
awk '{ p = $NF } p !~ /^\.\/(usr\/.*)?$/ { print "FAIL: outside /usr: " p; bad = 1 } END { exit bad }' \
    <<<"$contents" || failures=$((failures + 1))
has() { grep -qE " \./usr/$1\$" <<<"$contents" || fail "package lacks /usr/$1"; }
[[ $engine == engine ]] && has bin/pinarki-engine
[[ $game == game ]] && has bin/pinarki
has share/doc/pinarki/copyright
has share/doc/pinarki/changelog.gz
has share/man/man6/pinarki-engine.6.gz
if [[ $window == window ]]; then
    has 'share/applications/[^/]+\.desktop'
    has 'share/metainfo/[^/]+\.metainfo\.xml'
    has 'share/icons/hicolor/16x16/apps/[^/]+\.png'
    has 'share/icons/hicolor/256x256/apps/[^/]+\.png'
    has share/man/man6/pinarki.6.gz
fi

# lintian refuses nothing as root but says so on every run; that line is not a finding.
lintian_out=$(lintian --no-tag-display-limit "$deb" 2>&1 | grep -v 'running with root privileges')
[[ -n $lintian_out ]] && echo "$lintian_out"
if grep -q '^E: ' <<<"$lintian_out"; then
    fail "lintian reports errors"
fi

if ((failures)); then
    echo "$failures check(s) failed"
    exit 1
fi
echo "package is complete; lintian reports no errors"
