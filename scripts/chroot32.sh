#!/usr/bin/env bash
# The 32-bit x86 build environment: an amd64 Debian 12 chroot with i386 multiarch (the i686 cross
# compiler and the i386 development packages), kept in a cache folder outside the work tree, and the
# user-mode emulator that runs its i386 programs. The host's packages, sources and dpkg stay untouched.
#
#   chroot32.sh ensure           make (or reuse) the chroot and register the emulator
#   chroot32.sh run DIR... -- CMD   run CMD in the chroot with each host folder DIR mounted at its own path
#   chroot32.sh path             print the chroot's folder
#
# Settings: CHROOT32_CACHE (default /var/cache/tarvolin-i386), CHROOT32_MIRROR, CHROOT32_SECURITY_MIRROR.
# The chroot is rebuilt when its package list changes; a half-made one left by a killed run is removed.
# Mounts live in a private mount namespace, so nothing stays mounted on the host when a run dies.
set -euo pipefail
CACHE=${CHROOT32_CACHE:-/var/cache/tarvolin-i386}
MIRROR=${CHROOT32_MIRROR:-http://deb.debian.org/debian}
SECURITY=${CHROOT32_SECURITY_MIRROR:-http://deb.debian.org/debian-security}
SUITE=bookworm
NEED_MB=4096   # chroot (~1.3 GB) plus the apt downloads while it is made

# amd64 tools run natively; the i386 development packages are what the 32-bit program links.
PKGS=(
  g++-i686-linux-gnu cmake ninja-build pkgconf ccache file qt6-base-dev-tools:amd64 locales
  qt6-base-dev:i386 libqt6opengl6-dev:i386 qt6-serialport-dev:i386 qt6-svg-dev:i386
  libpq-dev:i386 libsqlite3-dev:i386 libpcre2-dev:i386 zlib1g-dev:i386 libssl-dev:i386 libgtest-dev:i386
  libzip-dev:i386 libqrencode-dev:i386 libzint-dev:i386 libxlsxwriter-dev:i386 libfreexl-dev:i386
  fonts-dejavu-core:all fontconfig
)
RECIPE=2   # bump when the way the chroot is made changes
KEY=$( { echo "$RECIPE $SUITE $MIRROR $SECURITY"; printf '%s\n' "${PKGS[@]}"; } | sha256sum | cut -c1-12)
ROOTFS=$CACHE/root-$KEY
DONE=.tarvolin-complete
TOOLS=$CACHE/tools
BINFMT=/proc/sys/fs/binfmt_misc
ENTRY=tarvolin-i386

die() { echo "chroot32: $*" >&2; exit 1; }

[ "$(id -u)" = 0 ] || die "must run as root (debootstrap, chroot and the emulator's registration need it); TEST32=0 leaves the 32-bit build out"
for c in unshare chroot flock dpkg-deb apt-get sha256sum; do
  command -v "$c" >/dev/null || die "$c is missing on this machine"
done

mkdir -p "$CACHE"
exec 9>"$CACHE/lock"

free_mb() { df -Pm "$1" | awk 'NR==2{print $4}'; }
disk_hint() {
  local f; f=$(free_mb "$CACHE")
  [ "$f" -ge 200 ] || echo " (the disk holding $CACHE is full: ${f} MB free)"
}
need_space() {
  local f; f=$(free_mb "$CACHE")
  [ "$f" -ge "$NEED_MB" ] || die "not enough disk space for the 32-bit chroot in $CACHE: ${f} MB free, ${NEED_MB} MB needed"
}
# fail_clean DIR MESSAGE: the half-made DIR goes, then the message (with a word on a full disk) and exit 1.
fail_clean() {
  local hint; hint=$(disk_hint)
  remove_tree "$1"
  die "$2$hint"
}

# Removes a folder of the cache, refusing when something is mounted inside it on the host.
remove_tree() {
  local d=$1
  [ -e "$d" ] || return 0
  case $d in "$CACHE"/*) ;; *) die "refusing to remove $d (outside $CACHE)" ;; esac
  if awk -v p="$d/" '{ if (index($5 "/", p) == 1) f=1 } END { exit !f }' /proc/self/mountinfo; then
    umount -R "$d"/* 2>/dev/null || true
    awk -v p="$d/" '{ if (index($5 "/", p) == 1) f=1 } END { exit !f }' /proc/self/mountinfo \
      && die "$d still has mounts inside; unmount them and run again"
  fi
  rm -rf --one-file-system "$d"
}

# qemu-user of the backports suite (Debian 12's own breaks threaded i386 programs) and debootstrap,
# fetched by apt into the cache with a source list and state of their own, unpacked, never installed.
ensure_tools() {
  [ -x "$TOOLS/qemu/usr/bin/qemu-i386" ] && [ -x "$TOOLS/debootstrap/usr/sbin/debootstrap" ] && return 0
  local t=$CACHE/tools.part
  remove_tree "$t"; remove_tree "$TOOLS"
  mkdir -p "$t"/apt/{lists/partial,archives/partial,sources} "$t/deb"
  cat >"$t/apt/sources/tools.sources" <<SRC
Types: deb
URIs: $MIRROR
Suites: $SUITE $SUITE-backports
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
SRC
  local O=(-q -o Dir::Etc::SourceList=/dev/null -o Dir::Etc::SourceParts="$t/apt/sources"
           -o Dir::State::Lists="$t/apt/lists" -o Dir::Cache="$t/apt" -o Dir::Cache::Archives="$t/apt/archives"
           -o APT::Sandbox::User=root)
  echo "chroot32: fetching the emulator (qemu-user from $SUITE-backports) and debootstrap"
  if ! apt-get "${O[@]}" update >"$t/apt.log" 2>&1 \
     || ! (cd "$t/deb" && apt-get "${O[@]}" download "qemu-user/$SUITE-backports" "debootstrap/$SUITE") >>"$t/apt.log" 2>&1; then
    tail -n 5 "$t/apt.log" >&2
    fail_clean "$t" "could not get the emulator: qemu-user from $SUITE-backports is not available from $MIRROR"
  fi
  # Only the i386 emulator is used.
  mkdir "$t/qemu"
  { dpkg-deb --fsys-tarfile "$t"/deb/qemu-user_*.deb | tar -x -C "$t/qemu" ./usr/bin/qemu-i386; } \
    && dpkg-deb -x "$t"/deb/debootstrap_*.deb "$t/debootstrap" \
    || fail_clean "$t" "could not unpack the emulator or debootstrap"
  "$t/qemu/usr/bin/qemu-i386" --version >/dev/null 2>&1 \
    || fail_clean "$t" "the fetched emulator does not run on this machine"
  mkdir "$TOOLS"
  mv "$t/qemu" "$t/debootstrap" "$TOOLS/"
  remove_tree "$t"
}

# The kernel hands i386 programs to the emulator. F: the emulator is opened now, so it also serves
# programs inside the chroot. The entry is the kernel's, not the disk's: it is gone after a reboot.
ensure_binfmt() {
  local qemu=$TOOLS/qemu/usr/bin/qemu-i386
  if [ ! -e "$BINFMT/register" ]; then
    grep -qw binfmt_misc /proc/filesystems 2>/dev/null \
      || die "this kernel has no binfmt_misc support; 32-bit programs cannot be run here"
    mount -t binfmt_misc binfmt_misc "$BINFMT" 2>/dev/null \
      || die "cannot mount binfmt_misc on $BINFMT; 32-bit programs cannot be run here"
  fi
  [ "$(cat "$BINFMT/status")" = enabled ] || die "binfmt_misc is disabled ($BINFMT/status); enable it with: echo 1 > $BINFMT/status"
  if [ -e "$BINFMT/$ENTRY" ]; then
    if grep -qx enabled "$BINFMT/$ENTRY" && grep -qx "interpreter $qemu" "$BINFMT/$ENTRY" \
       && grep -q '^flags:.*F' "$BINFMT/$ENTRY"; then
      return 0
    fi
    echo -1 >"$BINFMT/$ENTRY" || die "cannot replace the binfmt entry $ENTRY"
  fi
  # ELF, 32-bit, little-endian, executable or shared object, machine 3 (i386).
  echo ":$ENTRY:M::"'\x7fELF\x01\x01\x01\x00\x00\x00\x00\x00\x00\x00\x00\x00\x02\x00\x03\x00'":"'\xff\xff\xff\xff\xff\xfe\xfe\x00\xff\xff\xff\xff\xff\xff\xff\xff\xfe\xff\xff\xff'":$qemu:F" \
    >"$BINFMT/register" 2>/dev/null || die "cannot register the emulator with binfmt_misc"
}

stale_trees() {  # chroots of other package lists and half-made ones
  local d
  for d in "$CACHE"/root-*; do
    [ -e "$d" ] || continue
    [ "$d" = "$ROOTFS" ] && [ -f "$d/$DONE" ] && continue
    echo "$d"
  done
}

build_root() {
  local part=$ROOTFS.part
  need_space
  echo "chroot32: making the 32-bit build chroot in $ROOTFS (once per package list; a few minutes)"
  local log=$CACHE/build-$KEY.log
  if ! unshare -m --propagation private -- bash -euo pipefail -c '
      T=$1 part=$2 suite=$3 mirror=$4 security=$5; shift 5
      DEBOOTSTRAP_DIR=$T/debootstrap/usr/share/debootstrap "$T/debootstrap/usr/sbin/debootstrap" \
        --variant=minbase "$suite" "$part" "$mirror"
      printf "deb %s %s main\ndeb %s %s-updates main\ndeb %s %s-security main\n" \
        "$mirror" "$suite" "$mirror" "$suite" "$security" "$suite" >"$part/etc/apt/sources.list"
      printf "#!/bin/sh\nexit 101\n" >"$part/usr/sbin/policy-rc.d"; chmod 755 "$part/usr/sbin/policy-rc.d"
      cp /etc/resolv.conf "$part/etc/resolv.conf" 2>/dev/null || true
      mount -t proc proc "$part/proc"
      mount --rbind /dev "$part/dev"
      inroot() { chroot "$part" /usr/bin/env -i PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root \
               DEBIAN_FRONTEND=noninteractive LANG=C.UTF-8 "$@"; }
      inroot dpkg --add-architecture i386
      inroot apt-get -q update
      inroot apt-get -q -y --no-install-recommends install "$@"
      inroot apt-get clean
      echo "C.UTF-8 UTF-8" >"$part/etc/locale.gen"
      echo "ro_RO.UTF-8 UTF-8" >>"$part/etc/locale.gen"
      inroot locale-gen
    ' chroot32 "$TOOLS" "$part" "$SUITE" "$MIRROR" "$SECURITY" "${PKGS[@]}" >"$log" 2>&1; then
    tail -n 15 "$log" >&2
    fail_clean "$part" "making the chroot failed (log: $log); nothing of it was left behind"
  fi
  touch "$part/$DONE"
  mv "$part" "$ROOTFS"
  rm -f "$log"
}

# On return fd 9 holds a shared lock on the cache: the chroot stays as it is while the caller uses it.
ensure() {
  local first=1
  while :; do
    flock -s 9
    if [ -f "$ROOTFS/$DONE" ] && [ -x "$TOOLS/qemu/usr/bin/qemu-i386" ] && [ -z "$(stale_trees)" ]; then
      break
    fi
    flock -u 9; flock -x 9   # no one else uses or makes the cache from here on
    [ $first = 1 ] || die "the chroot in $ROOTFS could not be made"
    first=0
    local d
    for d in $(stale_trees); do
      echo "chroot32: removing $d (half-made or for another package list)"
      remove_tree "$d"
    done
    [ -f "$ROOTFS/$DONE" ] || need_space
    ensure_tools
    [ -f "$ROOTFS/$DONE" ] || build_root
    flock -u 9
  done
  exec 8>"$CACHE/binfmt.lock"
  flock -x 8   # one registration at a time among the runs on this machine
  ensure_binfmt
  flock -u 8
  # One i386 program through the emulator: the loader of the chroot's i386 C library.
  chroot "$ROOTFS" /lib/ld-linux.so.2 --version >/dev/null 2>&1 \
    || die "i386 programs do not run in the chroot (the emulator's binfmt entry does not work here)"
}

# run DIR... -- CMD: CMD in the chroot, each DIR bound at its own path, a private /tmp, the host's
# network (the sandbox servers are reached as on the host).
run() {
  local dirs=()
  while [ $# -gt 0 ] && [ "$1" != -- ]; do dirs+=("$(readlink -f "$1")"); shift; done
  [ "${1:-}" = -- ] || die "usage: chroot32.sh run DIR... -- CMD"
  shift
  ensure
  unshare -m --propagation private -- bash -euo pipefail -c '
    R=$1 n=$2; shift 2
    mount -t proc proc "$R/proc"
    mount --rbind /dev "$R/dev"
    mount -t tmpfs -o mode=1777 tmpfs "$R/tmp"
    for ((i = 0; i < n; i++)); do
      d=$1; shift
      mkdir -p "$R$d"; mount --bind "$d" "$R$d"
    done
    exec chroot "$R" /usr/bin/env -u DISPLAY -u WAYLAND_DISPLAY -u XDG_RUNTIME_DIR -u LD_LIBRARY_PATH \
      PATH=/usr/sbin:/usr/bin:/sbin:/bin HOME=/root "$@"
  ' chroot32 "$ROOTFS" "${#dirs[@]}" "${dirs[@]}" "$@"
}

case ${1:-} in
  ensure) ensure ;;
  path) echo "$ROOTFS" ;;
  run) shift; run "$@" ;;
  *) echo "usage: chroot32.sh ensure|path|run DIR... -- CMD" >&2; exit 2 ;;
esac
