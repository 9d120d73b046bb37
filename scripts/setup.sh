#!/usr/bin/env bash
# Installs the Debian packages the build, the demo and the tests need. Does nothing (one dpkg-query)
# when everything is present; safe to run again.
set -euo pipefail
PKGS=(
  build-essential cmake ninja-build pkg-config ccache lld
  qt6-base-dev libqt6opengl6-dev qt6-serialport-dev qt6-charts-dev qt6-svg-dev
  libpq-dev libsqlite3-dev libpcre2-dev zlib1g-dev libssl-dev libgtest-dev
  postgresql-15 postgresql-client-15 locales fonts-dejavu-core fontconfig
  xvfb xauth trayer xdotool
  qt6-image-formats-plugins
  libzip-dev libfreexl-dev libqrencode-dev libzint-dev qt6-webengine-dev cups-client cups-daemon xdg-utils
  poppler-utils zbar-tools openssl file shared-mime-info libxml2-utils libc-bin
  libxlsxwriter-dev python3-xlrd python3-openpyxl
  python3-aiosmtpd python3-dbf
)
have=$(dpkg-query -W -f='${db:Status-Abbrev} ${Package}\n' "${PKGS[@]}" 2>/dev/null | awk '$1=="ii"{print $2}' | tr '\n' ' ' || true) 
missing=()
for p in "${PKGS[@]}"; do [[ " $have " == *" $p "* ]] || missing+=("$p"); done
SUDO=; [ "$(id -u)" = 0 ] || SUDO=sudo
if [ ${#missing[@]} -gt 0 ]; then
  echo "setup: installing ${missing[*]}"
  export DEBIAN_FRONTEND=noninteractive
  APT=(-y -q --no-install-recommends -o DPkg::Lock::Timeout=300)
  if [ -z "$(find /var/lib/apt/lists -maxdepth 1 -name '*Packages*' -mtime -1 2>/dev/null | head -n1)" ]; then
    $SUDO apt-get update -q
  fi
  $SUDO apt-get install "${APT[@]}" "${missing[@]}" \
    || { $SUDO apt-get update -q && $SUDO apt-get install "${APT[@]}" "${missing[@]}"; } \
    || { echo "setup: could not install: ${missing[*]}" >&2; exit 1; }
fi
# The Romanian locale is what the server's session settings and the sort order ask for.
if ! locale -a 2>/dev/null | grep -qi '^ro_RO\.utf-\?8$'; then
  echo "setup: generating ro_RO.UTF-8"
  if ! grep -q '^ro_RO.UTF-8 UTF-8' /etc/locale.gen 2>/dev/null; then
    echo 'ro_RO.UTF-8 UTF-8' | $SUDO tee -a /etc/locale.gen >/dev/null
  fi
  $SUDO locale-gen >/dev/null || { echo "setup: locale-gen failed" >&2; exit 1; }
fi
exit 0
