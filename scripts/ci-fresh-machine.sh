#!/usr/bin/env bash
# Times the CI run on a fresh Debian 12: a minimal bookworm tree made with
# debootstrap (not timed), a clone of this checkout inside it, then .ci/run
# in a chroot. Leaner than a real fresh machine, which already has a
# compiler, cmake and Python: the figure is an upper bound.
# Usage (as root): scripts/ci-fresh-machine.sh [ROOT]   (default /tmp/zv-fresh-root)
set -euo pipefail

here=$(cd "$(dirname "$0")/.." && pwd)
root=${1:-/tmp/zv-fresh-root}

command -v debootstrap >/dev/null || apt-get install -y -q debootstrap
if [ ! -x "$root/usr/bin/apt-get" ]; then
    debootstrap --variant=minbase bookworm "$root" http://deb.debian.org/debian
fi
# The archive as the host reaches it, and a name server.
cp /etc/apt/sources.list.d/debian.sources "$root/etc/apt/sources.list.d/" 2>/dev/null &&
    rm -f "$root/etc/apt/sources.list"
cp /etc/resolv.conf "$root/etc/resolv.conf"

mount -t proc proc "$root/proc"
mount --rbind /dev "$root/dev"
mount -t tmpfs tmpfs "$root/tmp"
unmount() {
    umount "$root/tmp" || true
    umount -R "$root/dev" || true
    umount "$root/proc" || true
}
trap unmount EXIT

checkout=/srv/zelvio-saver
rm -rf "${root:?}$checkout"
mkdir -p "$root/srv"
git clone -q "$here" "$root$checkout"
start=$(date +%s)
chroot "$root" /usr/bin/env -i HOME=/root TERM=dumb PATH=/usr/sbin:/usr/bin:/sbin:/bin \
    bash -c "cd $checkout && .ci/run"
echo "ci-fresh-machine: .ci/run took $(( $(date +%s) - start )) s on a fresh tree"
