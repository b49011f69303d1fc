#!/bin/sh
# Builds the Debian package from a fresh build folder (build/package) and checks it with lintian:
#   tools/package.sh [extra cmake arguments, e.g. -DHALVO_PACKAGE_MAINTAINER="Name <address>"]
# The package is left as build/package/halvo_<version>_<arch>.deb.
set -e
cd "$(dirname "$0")/.."
tools/deps.sh
# lintian only checks the package; the builds and the tests never need it.
if ! dpkg-query -W -f='${Status}' lintian 2>/dev/null | grep -q "install ok installed"; then
  echo "Installing: lintian" >&2
  SUDO=""; [ "$(id -u)" -ne 0 ] && SUDO=sudo
  $SUDO apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends lintian
fi
BUILD=build/package
rm -rf "$BUILD"
cmake --preset default -B "$BUILD" -DHALVO_BUILD_TESTS=OFF -DHALVO_BUILD_BENCHMARKS=OFF "$@" >/dev/null
cmake --build "$BUILD" -j2 --target package
DEB=$(ls "$BUILD"/halvo_*.deb)
echo "$DEB: $(du -k "$DEB" | cut -f1) kB"
# Errors fail the script; warnings are printed (the package notes say why each stays).
lintian --fail-on error --tag-display-limit 0 "$DEB"
