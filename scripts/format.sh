#!/usr/bin/env bash
# Formats every tracked C++ source (*.h, *.cpp) in place by the committed .clang-format.
#   bash scripts/format.sh           rewrites the files that differ
#   bash scripts/format.sh --check   only lists them, and exits 1 when there are any
# Another clang-format than version 14 lays some lines out differently; CLANG_FORMAT picks the program.
set -euo pipefail
cd "$(dirname "$0")/.."

check=false
case "${1:-}" in
"") ;;
--check) check=true ;;
*)
    echo "usage: $0 [--check]" >&2
    exit 2
    ;;
esac

tool=${CLANG_FORMAT:-}
if [ -z "$tool" ]; then
    if command -v clang-format-14 > /dev/null; then tool=clang-format-14; else tool=clang-format; fi
fi
if ! command -v "$tool" > /dev/null; then
    echo "$tool not found; bash scripts/setup.sh installs it" >&2
    exit 2
fi
case "$("$tool" --version)" in
*" 14."*) ;;
*) echo "warning: $("$tool" --version) is not clang-format 14; some lines may come out differently" >&2 ;;
esac

jobs=${JOBS:-$(nproc)}

# The tracked sources that differ from their formatted text, one a line, sorted.
differing() {
    # Each worker filters its own report, so the parallel reports do not interleave mid-line.
    git ls-files -z -- '*.h' '*.cpp' |
        xargs -0 -r -n 20 -P "$jobs" sh -c 'out=$("$0" --style=file --dry-run --ferror-limit=1 "$@" 2>&1) ||
            { echo "$out" >&2; exit 255; }
            printf "%s\n" "$out" | sed -n "s/^\(.*\):[0-9]*:[0-9]*: .*-Wclang-format-violations.*\$/\1/p" | sort -u' \
            "$tool" |
        sort -u
}

if $check; then
    files=$(differing)
    if [ -n "$files" ]; then
        echo "$files"
        echo "$(echo "$files" | wc -l) files differ from .clang-format; bash scripts/format.sh rewrites them" >&2
        exit 1
    fi
    exit 0
fi

git ls-files -z -- '*.h' '*.cpp' | xargs -0 -r -n 20 -P "$jobs" "$tool" -i --style=file
# A few layouts (a braced list with trailing comments) settle only on a second pass.
for _ in 1 2; do
    files=$(differing)
    [ -z "$files" ] && exit 0
    echo "$files" | tr '\n' '\0' | xargs -0 -r "$tool" -i --style=file
done
files=$(differing)
if [ -n "$files" ]; then
    echo "$files"
    echo "these files do not settle under $tool" >&2
    exit 1
fi
