#!/usr/bin/env bash
# Runs one command with every 32-bit program it starts (Wine's 32-bit half) run through QEMU's
# user mode, as on a machine whose kernel runs no 32-bit code, and leaves the rest of the machine
# as it was: the command runs in user and mount namespaces of its own, whose binfmt_misc (one
# per user namespace since Linux 6.7) has QEMU registered. As root; installs QEMU if missing.
#
#   emulated.sh COMMAND [ARG...]   the command's exit code
#   emulated.sh --mode             how this machine runs 32-bit code now: "natively" or
#                                  "through QEMU"
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
# shellcheck source=scripts/debian_sources.sh
. "$here/debian_sources.sh"
# shellcheck source=scripts/qemu_user.sh
. "$here/qemu_user.sh"

case ${1:-} in
  "") echo "usage: emulated.sh COMMAND [ARG...] | emulated.sh --mode" >&2; exit 2 ;;
  --mode) mode_32bit; exit 0 ;;
  --inside)
    # In the new namespaces: a binfmt_misc of their own, QEMU registered, then the command.
    shift
    binfmt=/proc/sys/fs/binfmt_misc
    if ! mount -t binfmt_misc binfmt_misc "$binfmt" 2>/dev/null; then
      echo "emulated.sh: this kernel has no binfmt_misc for a user namespace (Linux 6.7 and" \
           "later); VARNOK_32BIT=emulated bash scripts/setup.sh switches the whole machine" >&2
      exit 1
    fi
    register_qemu_i386 "$binfmt"
    [ "$(mode_32bit)" = "through QEMU" ] || { echo "emulated.sh: QEMU did not register" >&2; exit 1; }
    exec "$@"
    ;;
esac

qemu_user_installed || install_qemu_user
exec unshare --user --map-root-user --mount --fork bash "$here/emulated.sh" --inside "$@"
