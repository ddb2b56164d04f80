#!/usr/bin/env bash
# Installs the Debian packages the build, the viewer and the tests need; only what is missing.
# --tests adds what only the tests use (scripts/test.sh passes it): python-docx to read the Word
# documents back, LibreOffice without its desktop parts (Writer converts the documents, Draw
# renders the chart metafiles), the out-of-band peers the tests start on loopback: ipmi_sim
# (openipmi) and snmpd, and the tools that check the Debian package.
set -euo pipefail
tests=0
for argument in "$@"; do
  case "$argument" in
    --tests) tests=1 ;;
    *) echo "usage: install-deps.sh [--tests]" >&2; exit 2 ;;
  esac
done

packages=(
  cmake ninja-build g++ pkg-config git
  clang libclang-rt-14-dev
  libgtest-dev libgmock-dev googletest libbenchmark-dev
  nlohmann-json3-dev # the tests read the JSON of lsblk and ip
  qt6-base-dev qt6-base-dev-tools qt6-tools-dev qt6-tools-dev-tools qt6-l10n-tools libgl-dev
  qt6-svg-dev
  qt6-translations-l10n # Qt's own texts (message box buttons, file dialogs) in the eight languages
  libsensors-dev
  libsystemd-dev # the services' run states, asked of systemd over the system bus
  libssl-dev libcrypt-dev # the agent's TLS channel and its password hashes
  # Tav_Rem.so out of band: IPMI (FreeIPMI), SNMP (net-snmp), Intel AMT's WS-Management (libcurl)
  libfreeipmi-dev libsnmp-dev libcurl4-openssl-dev
  libgif-dev libjpeg-dev tango-icon-theme
  libzip-dev # the package of Word documents and of their template
  pci.ids usb.ids
  xvfb xauth
  iproute2 # the network namespaces in which the tests find a neighbour's MAC address
  x11-utils # xwininfo: the tests see which windows the program shows on a virtual display
  stress-ng # the test runner's stress test is tested with it and without it
  fonts-liberation2 # Arial's metrics, which the window and the views are laid out for
  chromium python3
)
if [ "$tests" -eq 1 ]; then
  packages+=(python3-docx libreoffice-writer-nogui libreoffice-draw-nogui openipmi snmpd)
  # The Debian package: made (dpkg-shlibdeps), checked (lintian, desktop-file-validate,
  # appstreamcli, man, systemd-analyze) and installed into a scratch root (systemd-sysusers,
  # systemd-tmpfiles, deb-systemd-helper).
  packages+=(dpkg-dev lintian desktop-file-utils appstream man-db systemd init-system-helpers)
fi
# The browser tests drive Chromium from Node.js; Node.js may come from elsewhere than Debian.
if ! command -v node >/dev/null 2>&1 || ! command -v npm >/dev/null 2>&1; then
  packages+=(nodejs npm)
fi

missing=()
for p in "${packages[@]}"; do
  if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
    missing+=("$p")
  fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

SUDO=""
if [ "$(id -u)" -ne 0 ]; then SUDO="sudo"; fi
echo "Installing: ${missing[*]}"
$SUDO apt-get update -qq
DEBIAN_FRONTEND=noninteractive $SUDO apt-get install -y -qq --no-install-recommends "${missing[@]}"
