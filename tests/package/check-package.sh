#!/usr/bin/env bash
# The Debian packages as an administrator gets them: made by cpack from the install rules,
# checked by lintian, installed into a scratch root with dpkg (as root), their desktop entry,
# metainfo, manual pages and service unit validated, the agent stopped by the package's prerm,
# then removed and purged with nothing left behind.
#   check-package.sh BUILD_DIR
set -euo pipefail

build="$1"
work="$(mktemp -d /tmp/ostero-package.XXXXXX)"
trap 'rm -rf "$work"' EXIT
fail() { echo "FAIL: $*" >&2; exit 1; }

echo "== cpack"
cpack --config "$build/CPackConfig.cmake" -G DEB -B "$work/out" >/dev/null
main=$(ls "$work"/out/taveric-ostero_*.deb)
remote=$(ls "$work"/out/taveric-ostero-remote_*.deb)

echo "== control and contents"
depends="$(dpkg-deb -f "$main" Depends)"
grep -q "libqt6widgets6" <<<"$depends" || fail "no Qt in the dependencies"
grep -q "libsensors5" <<<"$depends" || fail "no libsensors in the dependencies"
grep -qx "/etc/taveric/vigant.conf" <<<"$(dpkg-deb -I "$main" conffiles)" || fail "no conffile"
contents="$(dpkg-deb -c "$main")"
for file in ./opt/taveric/Ostero/ostero ./opt/taveric/Ostero/ostero-report \
    ./opt/taveric/Vigant/vigantd ./opt/taveric/Shared/DevSurvey.so \
    ./opt/taveric/Shared/SysFacts.so ./opt/taveric/Shared/tDialogs.so \
    "./opt/taveric/Ostero/Taveric Report.dotx" ./lib/systemd/system/vigant.service \
    ./usr/lib/sysusers.d/taveric.conf ./usr/lib/tmpfiles.d/taveric.conf \
    ./usr/share/applications/com.taveric.Ostero.desktop \
    ./usr/share/metainfo/com.taveric.Ostero.metainfo.xml \
    ./usr/share/mime/packages/com.taveric.Ostero.xml \
    ./usr/share/icons/hicolor/48x48/apps/com.taveric.Ostero.png \
    ./usr/share/icons/hicolor/scalable/apps/com.taveric.Ostero.svg \
    ./usr/share/man/man1/ostero.1.gz ./usr/share/man/man1/ostero-report.1.gz \
    ./usr/share/man/man8/vigantd.8.gz ./usr/share/bash-completion/completions/ostero-report; do
    grep -qF " $file" <<<"$contents" || fail "$file is not in the package"
done
grep -qF "./usr/bin/ostero -> /opt/taveric/Ostero/ostero" <<<"$contents" || fail "no /usr/bin/ostero"
grep -qF "./opt/taveric/Ostero/Tav_Rem.so" <<<"$(dpkg-deb -c "$remote")" || fail "no Tav_Rem.so"

echo "== lintian"
lintian --tag-display-limit 0 "$main" "$remote" 2>&1 | grep -v "root privileges" \
    | tee "$work/lintian.txt" || true
if grep -qE '^(E|W): ' "$work/lintian.txt"; then fail "lintian found errors or warnings"; fi

if [ "$(id -u)" -ne 0 ]; then
    echo "SKIP: installing into a scratch root with dpkg needs root"
    exit 77
fi

echo "== install into a scratch root"
root="$work/root"
mkdir -p "$root/var/lib/dpkg/info" "$root/var/lib/dpkg/updates" "$root/etc"
touch "$root/var/lib/dpkg/status" "$root/var/lib/dpkg/available"
( cd "$root" && find . | sort ) >"$work/before.txt"
# The scratch root has no libraries: their dependencies are not installed there (the programs
# run with this machine's). dpkg's complaints about them go to a log shown on failure.
dpkg() {
    command dpkg --root="$root" --force-script-chrootless --force-depends --log=/dev/null "$@" \
        >>"$work/dpkg.log" 2>&1 || { cat "$work/dpkg.log" >&2; fail "dpkg $*"; }
}
dpkg -i "$main" "$remote"

# Run from /usr/bin as the link leads, inside the scratch root.
report="$root$(readlink "$root/usr/bin/ostero-report")"
"$report" --version | grep -q "^ostero-report (Taveric Ostero)" || fail "ostero-report --version"
[ -f "$root/opt/taveric/Ostero/Tav_Rem.so" ] || fail "the remote variant's library is missing"
grep -q '^vigant:' "$root/etc/passwd" || fail "no user vigant"
grep -q '^taveric:.*:vigant' "$root/etc/group" || fail "vigant is not in the group taveric"
[ "$(stat -c %a "$root/var/lib/Taveric")" = 2770 ] || fail "the device list folder's mode"
[ "$(stat -c %g "$root/var/lib/Taveric")" = "$(awk -F: '$1=="taveric"{print $3}' "$root/etc/group")" ] ||
    fail "the device list folder's group"
[ "$(stat -c %a "$root/etc/taveric/vigant.conf")" = 600 ] || fail "the configuration's mode"
[ "$(stat -c %u "$root/etc/taveric/vigant.conf")" = "$(awk -F: '$1=="vigant"{print $3}' "$root/etc/passwd")" ] ||
    fail "the configuration's owner"
[ -L "$root/etc/systemd/system/multi-user.target.wants/vigant.service" ] || fail "the service is not enabled"

echo "== desktop entry, metainfo, manual pages, service unit"
desktop-file-validate "$root/usr/share/applications/com.taveric.Ostero.desktop"
appstreamcli validate --no-net "$root/usr/share/metainfo/com.taveric.Ostero.metainfo.xml" >/dev/null
for page in "$root"/usr/share/man/man1/*.gz "$root"/usr/share/man/man8/*.gz; do
    warnings="$(LC_ALL=C.UTF-8 MANROFFSEQ='' MANWIDTH=80 man --warnings -E UTF-8 -l "$page" 2>&1 >/dev/null)"
    [ -z "$warnings" ] || fail "$(basename "$page"): $warnings"
done
# The unit as installed, its program looked for inside the scratch root.
sed "s|ExecStart=/opt/taveric|ExecStart=$root/opt/taveric|" \
    "$root/lib/systemd/system/vigant.service" >"$work/vigant.service"
systemd-analyze verify "$work/vigant.service"

echo "== the package's prerm stops a running agent"
if ls /dev/shm/VigantSpecific_Object >/dev/null 2>&1 || pgrep -x vigantd >/dev/null; then
    echo "SKIP: an agent runs on this machine; the prerm would stop it too"
else
    "$root/opt/taveric/Vigant/vigantd" --runtime-dir "$work" --shared-folder "$root/opt/taveric/Shared" &
    agent=$!
    for _ in $(seq 50); do [ -e /dev/shm/VigantSpecific_Object ] && break; sleep 0.1; done
    [ -e /dev/shm/VigantSpecific_Object ] || fail "the installed agent did not start"
    env -u DPKG_ROOT "$root/var/lib/dpkg/info/taveric-ostero.prerm" remove
    ! kill -0 "$agent" 2>/dev/null || fail "the agent still runs"
    wait "$agent" || true
    for object in VigantSpecific_Object VigantGuiSpecificExec VigantSpecificDone VigantWork; do
        [ ! -e "/dev/shm/$object" ] || fail "/dev/shm/$object stayed behind"
    done
fi

echo "== remove and purge"
dpkg -r taveric-ostero-remote taveric-ostero
[ ! -e "$root/opt/taveric" ] || fail "/opt/taveric stayed after removal"
[ ! -e "$root/usr/bin/ostero" ] || fail "/usr/bin/ostero stayed after removal"
[ ! -e "$root/etc/systemd/system/multi-user.target.wants/vigant.service" ] ||
    fail "the service stays enabled after removal"
[ -e "$root/etc/taveric/vigant.conf" ] || fail "removal took the configuration"
mkdir -p "$root/var/lib/vigant" && touch "$root/var/lib/vigant/key.pem"
dpkg -P taveric-ostero-remote taveric-ostero
( cd "$root" && find . | sort ) >"$work/after.txt"
# What may differ: dpkg's own files, the users and groups, systemd's enablement state.
left="$(comm -13 "$work/before.txt" "$work/after.txt" |
    grep -vE '^\./(var/lib/dpkg|var/lib/systemd|etc/(passwd|group|shadow|gshadow|\.pwd\.lock|systemd)|etc/(passwd|group|shadow|gshadow)-|var$|var/lib$|var/log)' || true)"
[ -z "$left" ] || fail "left after purge: $left"
echo "package checks passed"
