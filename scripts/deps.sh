#!/usr/bin/env bash
# Installs the Debian packages the build, the tests and the calculator need,
# only those that are missing. Works as root or through sudo, without a prompt.
set -euo pipefail
PKGS=(
  cmake ninja-build g++ clang libclang-rt-14-dev
  qt6-base-dev qt6-qpa-plugins qt6-translations-l10n libgl-dev fonts-dejavu-core
  xdg-utils
  libgtest-dev libgmock-dev libbenchmark-dev python3
)
missing=()
for p in "${PKGS[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  SUDO=()
  [ "$(id -u)" -ne 0 ] && SUDO=(sudo)
  echo "Installing: ${missing[*]}"
  "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get update -qq
  "${SUDO[@]}" env DEBIAN_FRONTEND=noninteractive apt-get install -y -qq "${missing[@]}" </dev/null
fi
