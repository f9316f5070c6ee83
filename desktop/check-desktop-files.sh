#!/usr/bin/env bash
# check-desktop-files.sh DIR [ICON-DIR SIZE...] - the desktop integration files in DIR are what desktops
# accept, and ICON-DIR (a hicolor theme folder) holds the icon at each SIZE: the entry
# passes desktop-file-validate and offers a New Document action, and the MIME database built from our types gives .qv7 and .qv6 documents
# our document type. Exits 77 (skipped) when the desktop tools are not installed.
set -euo pipefail
dir=$1
icons=${2:-}
shift $(( $# > 1 ? 2 : 1 ))
# Each picture is a PNG of its size with an alpha channel: width and height in the header, colour type 6.
for size in "$@"; do
    png="$icons/${size}x${size}/apps/org.corvantine.Corvantine.png"
    [ -f "$png" ] || { echo "no icon of size $size: $png" >&2; exit 1; }
    header=$(od -An -tu1 -j16 -N10 "$png" | tr -s ' \n' ' ')
    read -r w1 w2 w3 w4 h1 h2 h3 h4 depth colour <<<"$header"
    width=$(( (w1 << 24) | (w2 << 16) | (w3 << 8) | w4 )) height=$(( (h1 << 24) | (h2 << 16) | (h3 << 8) | h4 ))
    [ "$width" = "$size" ] && [ "$height" = "$size" ] && [ "$colour" = 6 ] \
        || { echo "$png is ${width} x ${height}, colour type $colour; want $size x $size with alpha" >&2; exit 1; }
done
command -v desktop-file-validate >/dev/null && command -v update-mime-database >/dev/null || exit 77
out=$(desktop-file-validate "$dir/org.corvantine.Corvantine.desktop" 2>&1)
if [ -n "$out" ]; then
    echo "$out" >&2
    exit 1
fi
# The entry's New Document action runs what the program takes as the request for a new document.
grep -qx 'Exec=corvantine --new' "$dir/org.corvantine.Corvantine.desktop" \
    || { echo "no New Document action running corvantine --new" >&2; exit 1; }
scratch=$(mktemp -d "${TMPDIR:-/tmp}/corvantine-mime-XXXXXX")
trap 'rm -rf "$scratch"' EXIT
mkdir -p "$scratch/mime/packages"
cp "$dir/org.corvantine.Corvantine.xml" "$scratch/mime/packages/"
update-mime-database "$scratch/mime" >/dev/null 2>&1
for pattern in '*.qv7' '*.qv6'; do
    grep -qF "application/x-corvantine-notebook:$pattern" "$scratch/mime/globs2" \
        || { echo "no document type for $pattern" >&2; exit 1; }
done
grep -q '^application/x-corvantine-notebook application/x-ole-storage$' "$scratch/mime/subclasses" \
    || { echo "the document type is not a compound file" >&2; exit 1; }
