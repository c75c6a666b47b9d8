#!/usr/bin/env bash
# Makes a Wine prefix in which Varnok's windows look as they do on Windows, or brings an
# existing one up to that. The one place for these settings: the run command, the tests and the
# benchmarks all make their prefixes here.
#
#   wine_prefix.sh PREFIX [--fresh] [--unmanaged] [--copy-of TEMPLATE]
#
#   --fresh      remove PREFIX first: nothing left over from an earlier run
#   --unmanaged  Wine draws caption and frame itself (for an X server without a window manager,
#                such as Xvfb), so that screenshots show them
#   --copy-of    make PREFIX, which must not exist yet, as a copy of the prepared prefix
#                TEMPLATE (a test's own, with a wineserver of its own), instead of a new one
#                (which takes about 20 s under QEMU). The copy links the template's files
#                rather than copying its 1.3 GB: Wine writes a file of a prefix only by writing
#                a new one in its place, except for the registry files, which are copied.
#
# What a prefix gets:
# - Wine's own Marlett and Tahoma in C:\windows\Fonts. Wine draws the caption buttons with
#   Marlett and message boxes with Tahoma; without them the buttons are the letters "0", "1",
#   "r" and a box's text is measured with another face and cut. Wine ships them in fonts-wine,
#   but does not always look in its data folder (not under QEMU's user mode), so they are copied.
# - "Times New Roman" replaced by Liberation Serif, which has the same metrics: Wine has no
#   Times New Roman of its own.
#
# Each setting is checked and added only when missing, so calling this again is cheap and does
# not wait for programs running in the prefix.
set -euo pipefail

prefix=
fresh=0
unmanaged=0
template=
while [ $# -gt 0 ]; do
  case $1 in
    --fresh) fresh=1 ;;
    --unmanaged) unmanaged=1 ;;
    --copy-of) template=${2:-}; shift ;;
    -*) echo "wine_prefix: unknown option $1" >&2; exit 2 ;;
    *) prefix=$1 ;;
  esac
  shift
done
[ -n "$prefix" ] ||
  { echo "usage: wine_prefix.sh PREFIX [--fresh] [--unmanaged] [--copy-of TEMPLATE]" >&2; exit 2; }

wine_fonts=${VARNOK_WINE_FONTS:-/usr/share/wine/fonts}
needed_fonts=(marlett.ttf tahoma.ttf tahomabd.ttf)
for font in "${needed_fonts[@]}"; do
  [ -f "$wine_fonts/$font" ] || {
    echo "wine_prefix: $wine_fonts/$font is missing (package fonts-wine; scripts/setup.sh installs it)" >&2
    exit 1
  }
done

export WINEPREFIX=$prefix WINEDEBUG=-all WINEDLLOVERRIDES="mscoree,mshtml="
if [ "$fresh" = 1 ] && [ -d "$prefix" ]; then
  wineserver -k 2>/dev/null || true
  rm -rf "$prefix"
fi
if [ -n "$template" ]; then
  [ -f "$template/system.reg" ] || { echo "wine_prefix: $template is no prepared prefix" >&2; exit 1; }
  [ ! -e "$prefix" ] || { echo "wine_prefix: $prefix exists already" >&2; exit 1; }
  cp -al "$template" "$prefix"
  for registry in "$prefix"/*.reg; do
    cp --remove-destination "$template/${registry##*/}" "$registry"
  done
fi
if [ ! -f "$prefix/system.reg" ]; then
  # About 20 s under QEMU.
  wineboot -i >/dev/null 2>&1
  wineserver -w
fi

fonts_dir=$prefix/drive_c/windows/Fonts
mkdir -p "$fonts_dir"
for font in "${needed_fonts[@]}"; do
  cmp -s "$wine_fonts/$font" "$fonts_dir/$font" ||
    cp --remove-destination "$wine_fonts/$font" "$fonts_dir/$font"
done

# Registry settings: key (backslashes doubled, as in the registry files) and value line.
settings=('Software\\Wine\\Fonts\\Replacements' '"Times New Roman"="Liberation Serif"')
if [ "$unmanaged" = 1 ]; then
  settings+=('Software\\Wine\\X11 Driver' '"Managed"="N"')
fi
missing=()
for ((i = 0; i < ${#settings[@]}; i += 2)); do
  grep -qxF "${settings[i + 1]}" "$prefix/user.reg" || missing+=("${settings[i]}" "${settings[i + 1]}")
done
if [ ${#missing[@]} -gt 0 ]; then
  # The prefix's wineserver writes the registry files when it ends: wait for that, or its copy
  # would overwrite what is added here. A key section appended to user.reg is read over the
  # earlier ones when Wine next starts.
  wineserver -w
  for ((i = 0; i < ${#missing[@]}; i += 2)); do
    printf '\n[%s] 1765800000\n%s\n' "${missing[i]}" "${missing[i + 1]}" >>"$prefix/user.reg"
  done
fi
