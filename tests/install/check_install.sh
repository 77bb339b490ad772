#!/usr/bin/env bash
# Installs the build into a fresh prefix, as `cmake --install build --prefix P`
# does for a user, and checks that the desktop finds the program there: the
# executable, a valid desktop entry named by the application's identifier
# that starts it and names its icon, the icon at every size of the hicolor
# theme, and the software-centre description.
#   check_install.sh <build dir> <source dir>
set -euo pipefail
build="$1" source="$2"
prefix="$(mktemp -d)"
trap 'rm -rf "$prefix"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

cmake --install "$build" --prefix "$prefix" >/dev/null

# The identifier the program itself carries (its built-in configuration).
id="$(sed -n 's/.*config\.identifier = "\([^"]*\)".*/\1/p' "$source/manifest/src/config.cpp")"
[ -n "$id" ] || fail "no identifier in manifest/src/config.cpp"

[ -x "$prefix/bin/quennivar" ] || fail "bin/quennivar is not installed as an executable"

entry="$prefix/share/applications/$id.desktop"
[ -f "$entry" ] || fail "no desktop entry share/applications/$id.desktop"
desktop-file-validate "$entry" || fail "desktop-file-validate rejects $entry"
value() { sed -n "s/^$1=//p" "$entry" | head -n1; }
exec_name="$(value Exec | cut -d' ' -f1)"
[ -x "$prefix/bin/$exec_name" ] || fail "Exec=$exec_name is not the installed program"
icon="$(value Icon)"
[ "$icon" = "$id" ] || fail "Icon=$icon, expected the identifier $id"
[ "$(value Type)" = Application ] || fail "Type is not Application"
[ "$(value Terminal)" = false ] || fail "the entry opens a terminal"

for size in 16 24 32 48 64 128 256; do
  png="$prefix/share/icons/hicolor/${size}x${size}/apps/$icon.png"
  [ -f "$png" ] || fail "no ${size}x${size} icon at ${png#"$prefix"/}"
  got="$(identify -format '%wx%h' "$png")"
  [ "$got" = "${size}x${size}" ] || fail "${png#"$prefix"/} is $got"
done
[ -f "$prefix/share/icons/hicolor/scalable/apps/$icon.svg" ] || fail "no scalable icon"

meta="$prefix/share/metainfo/$id.metainfo.xml"
[ -f "$meta" ] || fail "no share/metainfo/$id.metainfo.xml"
python3 - "$meta" "$id" <<'PY' || fail "the metainfo does not describe $id"
import sys, xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
id_ = sys.argv[2]
assert root.tag == "component" and root.get("type") == "desktop-application"
assert root.findtext("id") == id_
assert root.find("launchable").text == id_ + ".desktop"
PY
echo "installed and found: bin/quennivar, $id.desktop, icons 16..256 and scalable, metainfo"
