# Sourced by setup.sh and emulated.sh: QEMU's user mode for the 32-bit half of Wine, on kernels
# that run no 32-bit code themselves or for the tests of that mode on one that does.

# QEMU 7 (bookworm) starts Wine in about a minute, QEMU 10 (bookworm-backports) in about a
# second, so the newer one, from the backports of the machine's own Debian source.
qemu_user_installed() {
  dpkg --compare-versions \
    "$(dpkg-query -W -f='${Version}' qemu-user-static 2>/dev/null || echo 0)" ge 1:10
}

install_qemu_user() {
  echo "setup: 32-bit programs run through QEMU's user mode; installing it from bookworm-backports"
  backports_source > /etc/apt/sources.list.d/varnok-backports.list
  apt-get update -q
  DEBIAN_FRONTEND=noninteractive apt-get install -y -q --no-install-recommends \
    -t "$(release_codename)-backports" qemu-user-static
}

# Registers QEMU for 32-bit x86 programs in the binfmt_misc folder given.
register_qemu_i386() {
  printf '%s' ':qemu-i386:M::\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00:\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff:/usr/bin/qemu-i386-static:F' > "$1/register"
}

# "natively" where the kernel runs Wine's 32-bit half itself, "through QEMU" where our
# registration hands it to QEMU.
mode_32bit() {
  local entry=/proc/sys/fs/binfmt_misc/qemu-i386
  if [ -e "$entry" ] && grep -q '^enabled' "$entry"; then echo "through QEMU"; else echo natively; fi
}
