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
dpkg-deb -f "$deb"
field() { sed -n "s/^ $1: //p" <<<"$info"; }
[[ $(field Package) == pinarki ]] || fail "Package is '$(field Package)', not pinarki"
[[ $(field Section) == games ]] || fail "Section is '$(field Section)', not games"
[[ -n $(field Maintainer) ]] || fail "no Maintainer"
depends=$(field Depends)
wanted=(libc6 libstdc++6)
[[ $game == game ]] && wanted+=(libqt6core6 libqt6gui6 libqt6widgets6)
[[ $window == window ]] && wanted+=(qt6-qpa-plugins fonts-dejavu-core qt6-translations-l10n)
# The bare package names, one a line: "libc6 (>= 2.34), a | b" gives libc6, a, b.
names=$(tr ',|' '\n\n' <<<"$depends" | awk 'NF { print $1 }')
for dep in "${wanted[@]}"; do
    grep -qxF "$dep" <<<"$names" || fail "Depends lacks $dep: $depends"
done

# The files: everything below /usr, owned by root, and the pieces a desktop needs.
contents=$(dpkg-deb -c "$deb")
awk '$2 != "root/root" { print "FAIL: not owned by root: " $0; bad = 1 } END { exit bad }' \
    <<<"$contents" || failures=$((failures + 1))
awk '{ p = $NF } p !~ /^\.\/(usr\/.*)?$/ { print "FAIL: outside /usr: " p; bad = 1 } END { exit bad }' \
    <<<"$contents" || failures=$((failures + 1))
has() { grep -qE " \./usr/$1\$" <<<"$contents" || fail "package lacks /usr/$1"; }
# Debian's place for the programs of a game.
[[ $engine == engine ]] && has games/pinarki-engine
[[ $game == game ]] && has games/pinarki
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

# The packaged programs still run after CPack stripped and moved them: the console answers
# help, the game window stays up until it is stopped (offscreen, there is no display here).
unpacked=$scratch/root
dpkg-deb -x "$deb" "$unpacked" || fail "dpkg-deb -x"
if [[ $engine == engine && -x $unpacked/usr/games/pinarki-engine ]]; then
    "$unpacked/usr/games/pinarki-engine" help >/dev/null || fail "packaged pinarki-engine help"
fi
if [[ $game == game && -x $unpacked/usr/games/pinarki ]]; then
    QT_QPA_PLATFORM=offscreen XDG_RUNTIME_DIR=$scratch timeout 3 "$unpacked/usr/games/pinarki" \
        >"$scratch/game.log" 2>&1
    status=$?
    if ((status != 124)); then
        cat "$scratch/game.log"
        fail "packaged pinarki ended by itself (status $status) instead of running"
    fi
fi

# lintian refuses nothing as root but says so on every run; that line is not a finding.
lintian_out=$(lintian --fail-on error --tag-display-limit 0 "$deb" 2>&1)
status=$?
lintian_out=$(grep -v 'running with root privileges' <<<"$lintian_out")
[[ -n $lintian_out ]] && echo "$lintian_out"
# lintian exits 1 when it could not check at all, 2 when it found errors (--fail-on error).
((status != 1)) || fail "lintian did not run"
if ((status == 2)) || grep -q '^E: ' <<<"$lintian_out"; then
    fail "lintian reports errors"
fi

if ((failures)); then
    echo "$failures check(s) failed"
    exit 1
fi
echo "package is complete; lintian reports no errors"
