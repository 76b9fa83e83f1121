#!/usr/bin/env bash
# Installs the build into a scratch DESTDIR and checks what a desktop needs from it:
#   check-install.sh BUILD-DIR APP-ID "ICON-SIZES" window|no-window game|no-game engine|no-engine
# The launcher entry and the AppStream metadata go through their own validators, the manual
# pages through man's warnings, the icons through file(1).
set -uo pipefail

build=$1 app_id=$2 sizes=$3 window=$4 game=$5 engine=$6
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

if ! DESTDIR="$scratch" cmake --install "$build" --prefix /usr >"$scratch/install.log" 2>&1; then
    cat "$scratch/install.log"
    echo "FAIL: cmake --install"; exit 1
fi
root=$scratch/usr

need() { [[ -f "$root/$1" ]] || fail "not installed: /usr/$1"; }

[[ $engine == engine ]] && need bin/pinarki-engine
[[ $game == game ]] && need bin/pinarki
need share/doc/pinarki/copyright
need share/doc/pinarki/changelog.gz
need share/man/man6/pinarki-engine.6.gz

# A binary that does not start once installed (missing library, wrong run path) fails here.
if [[ -x $root/bin/pinarki-engine ]]; then
    "$root/bin/pinarki-engine" help >/dev/null || fail "installed pinarki-engine help did not exit 0"
fi

# man --warnings reports what groff would complain about; lintian runs the same check.
for page in "$root"/share/man/man6/*.6.gz; do
    [[ -e $page ]] || continue
    warnings=$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 \
               man --warnings -E UTF-8 -l -Tutf8 -Z "$page" 2>&1 >/dev/null)
    [[ -z $warnings ]] || fail "manual page $(basename "$page"): $warnings"
done

if [[ $window == window ]]; then
    desktop=share/applications/$app_id.desktop
    metainfo=share/metainfo/$app_id.metainfo.xml
    need "$desktop"
    need "$metainfo"
    need share/man/man6/pinarki.6.gz

    [[ -n ${sizes// /} ]] || fail "no icon sizes given"
    for size in $sizes; do
        icon=share/icons/hicolor/${size}x${size}/apps/$app_id.png
        need "$icon"
        if [[ -f $root/$icon ]]; then
            kind=$(file -b "$root/$icon")
            [[ $kind == "PNG image data, $size x $size, 8-bit/color RGBA"* ]] ||
                fail "$icon is '$kind', not a ${size}x${size} PNG with alpha"
        fi
    done

    if [[ -f $root/$desktop ]]; then
        # desktop-file-validate exits 0 on mere warnings; a warning is still a fault here.
        out=$(desktop-file-validate "$root/$desktop" 2>&1)
        status=$?
        [[ -n $out ]] && echo "$out"
        if [[ $status -ne 0 ]] || grep -qE '(error|warning):' <<<"$out"; then
            fail "desktop-file-validate $desktop"
        fi
        grep -qx "Icon=$app_id" "$root/$desktop" || fail "$desktop does not name the icon $app_id"
        grep -qx 'Categories=Game;BoardGame;' "$root/$desktop" || fail "$desktop: categories"
        exec_name=$(sed -n 's/^Exec=\([^ ]*\).*/\1/p' "$root/$desktop")
        if [[ $game == game && ! -x $root/bin/$exec_name ]]; then
            fail "$desktop starts '$exec_name', which is not installed in /usr/bin"
        fi
    fi

    if [[ -f $root/$metainfo ]]; then
        # Software centres show what the validator merely hints at, so every finding counts,
        # down to the pedantic ones. validate-tree also follows the metainfo to the launcher
        # entry it names and to that entry's icon.
        for check in "validate --no-net --pedantic $root/$metainfo" "validate-tree --no-net $scratch"; do
            # shellcheck disable=SC2086
            out=$(appstreamcli $check 2>&1)
            status=$?
            if [[ $status -ne 0 ]] || grep -qE '^ *[EWIP]: ' <<<"$out"; then
                echo "$out"
                fail "appstreamcli ${check%% *} reports findings"
            fi
        done
        grep -q '<screenshot type="default">' "$root/$metainfo" &&
            grep -qE '<image( [^>]*)?>https://' "$root/$metainfo" ||
            fail "$metainfo has no default screenshot"
        grep -q '<content_rating type="oars-1.1"' "$root/$metainfo" ||
            fail "$metainfo has no content rating"
    fi
fi

if ((failures)); then
    echo "$failures check(s) failed"
    exit 1
fi
echo "installed tree is complete and valid"
