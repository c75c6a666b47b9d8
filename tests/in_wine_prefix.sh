#!/usr/bin/env bash
# Runs a command of a test in a Wine prefix of its own: a copy of the prepared prefix, with a
# wineserver of its own, so that tests running side by side share nothing of Wine (the desktop
# of a test with a display, the registry). The copy is taken down again when the command ends.
#
#   in_wine_prefix.sh TEMPLATE PREFIX COMMAND [ARG...]
set -euo pipefail
[ $# -ge 3 ] || { echo "usage: in_wine_prefix.sh TEMPLATE PREFIX COMMAND [ARG...]" >&2; exit 2; }
template=$1
export WINEPREFIX=$2
shift 2

take_down() {
  wineserver -k 2>/dev/null || true
  rm -rf "$WINEPREFIX"
}
[ ! -e "$WINEPREFIX" ] || take_down
mkdir -p "$(dirname "$WINEPREFIX")"
trap take_down EXIT
trap 'exit 143' TERM
trap 'exit 130' INT
bash "$(dirname "$0")/../scripts/wine_prefix.sh" "$WINEPREFIX" --copy-of "$template" >/dev/null
"$@"
