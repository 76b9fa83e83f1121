#!/usr/bin/env bash
# How far past its time a timed search runs on a loaded machine: OTHERS single-threaded searches
# keep CORES busy while each engine given here searches POSITIONS for --time MS, in turns, side by
# side, with the strong player and the normal one. Prints, per engine and player, the largest and
# the median overrun of the search's own ms and of the whole process (launch to exit).
#
#   bench/overrun_under_load.sh [-c CORES] [-o OTHERS] [-r ROUNDS] [-t MS] ENGINE...
#   e.g. bench/overrun_under_load.sh -c 11-14 -o 12 old/pinarki-engine build/release/tools/pinarki-engine
set -euo pipefail

cores=0-3 others=12 rounds=6 ms=1000
while getopts c:o:r:t: flag; do
    case $flag in
        c) cores=$OPTARG ;;
        o) others=$OPTARG ;;
        r) rounds=$OPTARG ;;
        t) ms=$OPTARG ;;
        *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
[ $# -ge 1 ] || { echo "usage: $0 [-c CORES] [-o OTHERS] [-r ROUNDS] [-t MS] ENGINE..." >&2; exit 2; }

positions=(
    "....bbbb/....bbbb/....bbbb/......../......../wwww..../wwww..../wwww.... w rect"
    "......w./..bw..bw/..b..b.b/...b.ww./.bw.bw../.w..w.w./.b.bww../.bb..... b rect"
    "......ww/.....www/......bw/...bb.ww/.bw...../..wbb.w./bbbb..w./.bb..... w rect"
)

# The load: strong searches of an hour each on one thread, ended when the run ends.
load=()
stop_load() { for pid in "${load[@]}"; do kill "$pid" 2>/dev/null || true; done; }
trap stop_load EXIT
for ((i = 0; i < others; ++i)); do
    taskset -c "$cores" "$1" search "${positions[i % 3]}" --strong --time 3600000 --threads 1 \
        --seed "$i" >/dev/null &
    load+=($!)
done
sleep 2
echo "load: $others searches on cores $cores; $(uptime)"

results=$(mktemp)
for ((round = 0; round < rounds; ++round)); do
    for position in "${positions[@]}"; do
        for player in strong normal; do
            flag=()
            [ "$player" = strong ] && flag=(--strong)
            for engine in "$@"; do
                began=$(date +%s%N)
                line=$(taskset -c "$cores" "$engine" search "$position" --time "$ms" --threads 1 \
                    "${flag[@]}")
                ended=$(date +%s%N)
                own=$(sed -n 's/.* ms \([0-9]*\).*/\1/p' <<<"$line")
                echo "$engine $player $((own - ms)) $(((ended - began) / 1000000 - ms))" >>"$results"
            done
        done
    done
done
echo "after: $(uptime)"
printf '%-45s %-7s %5s %13s %13s %13s %13s\n' engine player runs "max over ms" "median over" \
    "max process" "median proc."
# The largest and the median of column $1 of the rows given.
stats() { sort -n | awk '{ v[NR] = $1 } END { printf "%13d %13d", v[NR], v[int((NR + 1) / 2)] }'; }
for engine in "$@"; do
    for player in strong normal; do
        rows=$(awk -v e="$engine" -v p="$player" '$1 == e && $2 == p { print $3, $4 }' "$results")
        printf '%-45s %-7s %5d %s %s\n' "$engine" "$player" "$(wc -l <<<"$rows")" \
            "$(cut -d' ' -f1 <<<"$rows" | stats)" "$(cut -d' ' -f2 <<<"$rows" | stats)"
    done
done
rm -f "$results"
