#!/usr/bin/env bash
# Runs the test command in a Debian 13 (trixie) root made with debootstrap, to check
# that the set-up works there too (Qt 6.8 and a newer engine). Needs root and Debian's
# package servers. The root is kept between runs in $QUILLET_DEBIAN13_ROOT (default
# /var/tmp/quillet-debian13) and the project is copied into it afresh each time;
# arguments go to the test command.
set -euo pipefail
cd "$(dirname "$0")/.."

if [ "$(id -u)" -ne 0 ]; then
  echo "test-debian13.sh: must run as root (debootstrap and chroot)" >&2
  exit 2
fi

root="${QUILLET_DEBIAN13_ROOT:-/var/tmp/quillet-debian13}"
mirror="${QUILLET_DEBIAN_MIRROR:-http://deb.debian.org/debian}"

command -v debootstrap >/dev/null || {
  apt-get update
  DEBIAN_FRONTEND=noninteractive apt-get install -y --no-install-recommends debootstrap
}
if [ ! -x "$root/usr/bin/apt-get" ]; then
  debootstrap --variant=minbase trixie "$root" "$mirror"
fi

# The engine needs /proc, /sys, /dev and a shared-memory folder; the programs' end-to-end
# tests start their own X servers inside the root.
mounted=()
cleanup() {
  for ((i = ${#mounted[@]} - 1; i >= 0; i--)); do umount -l "${mounted[$i]}" || true; done
}
trap cleanup EXIT
for fs in proc sys dev dev/pts; do
  mount --bind "/$fs" "$root/$fs"
  mounted+=("$root/$fs")
done
mkdir -p "$root/dev/shm"
mount -t tmpfs tmpfs "$root/dev/shm"
mounted+=("$root/dev/shm")
cp /etc/resolv.conf "$root/etc/resolv.conf"

# A fresh copy of what is committed, as a clean clone would have it.
rm -rf "$root/src/quillet"
mkdir -p "$root/src/quillet"
git archive HEAD | tar -x -C "$root/src/quillet"

chroot "$root" /usr/bin/env -i HOME=/root PATH=/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin \
  LANG=C.UTF-8 bash -c 'cd /src/quillet && scripts/test.sh "$@"' test-debian13 "$@"
