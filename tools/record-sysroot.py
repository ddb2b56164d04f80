#!/usr/bin/env python3
"""Records the files of this machine that the information modules and the agent read into a
folder, as a tree that OSTERO_SYSROOT can point at (the test fixtures in tests/data/sysroot are
such trees).

    tools/record-sysroot.py OUT_FOLDER [--processes N] [--keep-private]

Only the files the modules read are copied, with the kernel's links (sysfs device links, driver
links) kept as links, so that the tree reads like the machine. Large files are cut to what the
modules use: the package database to the fields read, the ID databases to the devices present.

Private data: /etc/shadow is never copied as it is; each account keeps only its password state
("!" locked, "" none, "*" never set, a placeholder hash for a set password). Unless
--keep-private is given, serial numbers, UUIDs, MAC addresses, the machine ID, host names and
the processes' command lines are replaced by stand-ins. The raw DMI tables
(/sys/firmware/dmi/entries) keep their serial numbers: look at them before publishing a tree.
Run it as root to record what only root may read (DMI tables, /etc/shadow, process 1).
"""

import argparse
import glob
import os
import re
import sys

MAX_FILE = 1 << 20


def under(prefix, names):
    return [prefix + name for name in names]


# Files (glob patterns) the modules read; a pattern whose match is a link is recorded as a link.
FILES = [
    # Processors, memory, NUMA, vulnerabilities, clock sources.
    "/proc/cpuinfo", "/proc/meminfo", "/proc/stat", "/proc/uptime", "/proc/loadavg",
    "/proc/cmdline", "/proc/version", "/proc/modules", "/proc/swaps",
    "/proc/sys/kernel/ostype", "/proc/sys/kernel/osrelease", "/proc/sys/kernel/version",
    "/proc/sys/kernel/arch", "/proc/sys/kernel/hostname",
    "/proc/net/route", "/proc/net/fib_trie", "/proc/net/if_inet6", "/proc/net/ipv6_route",
    "/proc/net/dev", "/proc/bus/input/devices", "/proc/asound/cards", "/proc/asound/pcm",
    "/proc/asound/card*/codec#*", "/proc/xen/capabilities",
    "/proc/device-tree/hypervisor/compatible", "/proc/1/mountinfo",
    "/sys/devices/system/cpu/online",
    "/sys/devices/system/cpu/cpu[0-9]*/topology/physical_package_id",
    "/sys/devices/system/cpu/cpu[0-9]*/topology/core_id",
    "/sys/devices/system/cpu/cpu[0-9]*/topology/core_cpus_list",
    "/sys/devices/system/cpu/cpu[0-9]*/topology/thread_siblings_list",
    "/sys/devices/system/cpu/cpu[0-9]*/cache/index*/level",
    "/sys/devices/system/cpu/cpu[0-9]*/cache/index*/type",
    "/sys/devices/system/cpu/cpu[0-9]*/cache/index*/size",
    "/sys/devices/system/cpu/cpu[0-9]*/cache/index*/id",
    "/sys/devices/system/cpu/cpu[0-9]*/cache/index*/shared_cpu_list",
    "/sys/devices/system/cpu/cpu[0-9]*/cpufreq/scaling_cur_freq",
    "/sys/devices/system/cpu/cpu[0-9]*/cpufreq/cpuinfo_max_freq",
    "/sys/devices/system/cpu/cpu[0-9]*/cpufreq/scaling_governor",
    "/sys/devices/system/cpu/vulnerabilities/*",
    "/sys/devices/system/node/node[0-9]*/cpulist", "/sys/devices/system/node/node[0-9]*/meminfo",
    "/sys/devices/system/memory/block_size_bytes", "/sys/devices/system/memory/memory*/online",
    "/sys/devices/system/clocksource/clocksource0/available_clocksource",
    "/sys/hypervisor/type",
    # Mainboard, firmware.
    "/sys/class/dmi/id/*", "/sys/firmware/dmi/entries/17-*/raw",
    "/sys/firmware/efi/fw_platform_size",
    "/sys/firmware/efi/efivars/SecureBoot-8be4df61-93ca-11d2-aa0d-00e098032b8c",
    # PCI and USB devices.
    *under("/sys/bus/pci/devices/*/", (
        "class", "vendor", "device", "subsystem_vendor", "subsystem_device", "revision",
        "driver", "irq", "msi_irqs/*", "resource", "config", "current_link_speed",
        "current_link_width", "max_link_speed", "max_link_width", "virtio*/driver")),
    *under("/sys/bus/usb/devices/*/", (
        "idVendor", "idProduct", "product", "manufacturer", "bDeviceClass", "busnum", "devnum",
        "version", "speed", "bMaxPower", "serial", "driver", "bInterfaceClass")),
    # Disks, partitions, mapped devices, zram.
    *under("/sys/block/*/", (
        "size", "removable", "ro", "dev", "serial", "queue/rotational",
        "queue/logical_block_size", "queue/physical_block_size", "queue/discard_max_bytes",
        "queue/discard_granularity", "queue/scheduler", "device", "device/model",
        "device/vendor", "device/firmware_rev", "device/serial", "*/partition", "*/size",
        "*/dev", "holders/*", "slaves/*", "dm/name", "dm/uuid", "md/level", "md/array_state",
        "md/degraded", "disksize", "comp_algorithm", "mm_stat")),
    "/sys/class/block/*", "/sys/class/block/*/holders/*", "/sys/dev/block/*",
    "/run/udev/data/b*",
    # Network adapters.
    *under("/sys/class/net/*/", (
        "type", "address", "operstate", "carrier", "speed", "duplex", "mtu", "uevent",
        "tun_flags", "wireless", "phy80211", "bridge", "bonding", "device/driver",
        "device/driver/module", "statistics/rx_bytes", "statistics/tx_bytes",
        "statistics/rx_packets", "statistics/tx_packets", "statistics/rx_errors",
        "statistics/tx_errors", "statistics/rx_dropped", "statistics/tx_dropped")),
    # Displays, batteries, serial ports, Plug and Play devices.
    "/sys/class/drm/card*-*/status", "/sys/class/drm/card*-*/edid",
    *under("/sys/class/power_supply/*/", (
        "type", "online", "manufacturer", "model_name", "technology", "serial_number", "status",
        "capacity", "energy_full", "energy_full_design", "charge_full", "charge_full_design",
        "cycle_count")),
    *under("/sys/class/tty/ttyS*/", ("type", "port", "iomem_base", "io_type", "irq", "uartclk")),
    "/sys/bus/pnp/devices/*/id", "/sys/bus/pnp/devices/*/resources",
    # Sensors, as libsensors reads them.
    "/sys/class/hwmon/*/name", "/sys/class/hwmon/*/*_input", "/sys/class/hwmon/*/*_label",
    "/sys/class/hwmon/*/*_min", "/sys/class/hwmon/*/*_max", "/sys/class/hwmon/*/*_crit",
    "/sys/class/hwmon/*/*_lcrit", "/sys/class/hwmon/*/*_emergency",
    "/sys/class/hwmon/*/*_alarm", "/sys/class/hwmon/*/*_fault", "/sys/class/hwmon/*/*_average",
    "/sys/class/hwmon/*/*_cap", "/sys/class/hwmon/*/device",
    "/sys/class/hwmon/*/device/subsystem", "/sys/class/hwmon/*/device/model",
    "/sys/class/hwmon/*/device/nvme/*/model", "/sys/class/hwmon/*/device/block/*",
    # The operating system.
    "/etc/os-release", "/usr/lib/os-release", "/etc/debian_version", "/etc/hostname",
    "/etc/machine-id", "/etc/passwd", "/etc/shells", "/etc/resolv.conf",
    "/etc/default/locale", "/etc/timezone", "/etc/localtime", "/etc/adjtime",
    "/etc/systemd/system/*", "/etc/systemd/system/*/*",
    "/run/systemd/system", "/run/systemd/system/*", "/run/systemd/generator/*",
    "/lib/systemd/system/*.service", "/usr/lib/systemd/system/*.service",
    "/usr/local/lib/systemd/system/*.service",
    "/run/systemd/container", "/run/host/container-manager", "/.dockerenv", "/run/.containerenv",
    "/proc/vz", "/proc/bc",
]

PRIVATE_FILES = {
    "/etc/machine-id": "0123456789abcdef0123456789abcdef\n",
    "/etc/hostname": "recorded-host\n",
    "/proc/sys/kernel/hostname": "recorded-host\n",
}
PRIVATE_NAMES = re.compile(r"(serial|uuid|_serial|serial_number|asset_tag)$")
MAC = re.compile(r"^([0-9a-f]{2}:){5}[0-9a-f]{2}$")


class Recorder:
    def __init__(self, out, keep_private):
        self.out = os.path.abspath(out)
        self.keep_private = keep_private
        self.skipped = []

    def target(self, path):
        return self.out + path

    def make_link(self, path):
        """Records the link at `path` (a path without links before its last part)."""
        target = self.target(path)
        if os.path.lexists(target):
            return
        os.makedirs(os.path.dirname(target), exist_ok=True)
        os.symlink(os.readlink(path), target)

    def resolve(self, path, depth=0):
        """The real place of `path`, every link on the way recorded."""
        real = "/"
        for part in [p for p in path.split("/") if p]:
            step = os.path.join(real, part)
            # /proc/net leads to /proc/self, the recorder's own process: kept as a folder.
            if os.path.islink(step) and depth < 40 and not step.startswith("/proc/"):
                self.make_link(step)
                target = os.path.normpath(os.path.join(real, os.readlink(step)))
                step = self.resolve(target, depth + 1)
            real = step
        return real

    def content(self, path, data):
        if self.keep_private:
            return data
        if path in PRIVATE_FILES:
            return PRIVATE_FILES[path].encode()
        name = os.path.basename(path)
        text = data.decode("utf-8", "replace").strip()
        if PRIVATE_NAMES.search(name) and path.startswith("/sys") and text:
            return b"RECORDED0000\n"
        if name == "address" and MAC.match(text) and text != "00:00:00:00:00:00":
            return b"02:00:00:00:00:01\n"
        return data

    def copy(self, path):
        """Records `path`: a link as a link (with what it leads to where that is a file), a
        folder as a folder, a file with its content."""
        parent = self.resolve(os.path.dirname(path))
        here = os.path.join(parent, os.path.basename(path))
        if os.path.islink(here):
            self.make_link(here)
            target = os.path.normpath(os.path.join(parent, os.readlink(here)))
            # Masked units lead to /dev/null; device nodes are never copied.
            if target.startswith(("/dev/", "/proc/self")):
                return
            if os.path.isfile(target) and not target.startswith("/sys/"):
                self.copy(target)
            elif os.path.isdir(target):
                os.makedirs(self.target(self.resolve(target)), exist_ok=True)
            return
        target = self.target(here)
        if os.path.isdir(here):
            os.makedirs(target, exist_ok=True)
            return
        try:
            with open(here, "rb") as f:
                data = f.read(MAX_FILE)
        except OSError as e:
            self.skipped.append(f"{path}: {e.strerror}")
            return
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "wb") as f:
            f.write(self.content(here, data))

    def record_patterns(self):
        # Loop and RAM disks are listed, never read.
        unread = re.compile(r"^/sys/block/(loop|ram)[0-9]+/.")
        for pattern in FILES:
            for path in sorted(glob.glob(pattern)):
                if not unread.match(path):
                    self.copy(path)

    def record_driver_modules(self):
        """The kernel modules of the network drivers, whose version the adapters show."""
        for link in glob.glob("/sys/class/net/*/device/driver") + \
                glob.glob("/sys/class/net/*/device/driver/module"):
            name = os.path.basename(os.readlink(link))
            if os.path.isdir(f"/sys/module/{name}"):
                os.makedirs(self.target(f"/sys/module/{name}"), exist_ok=True)
                if os.path.exists(f"/sys/module/{name}/version"):
                    self.copy(f"/sys/module/{name}/version")

    def record_shadow(self):
        try:
            with open("/etc/shadow") as f:
                lines = f.read(MAX_FILE).splitlines()
        except OSError as e:
            self.skipped.append(f"/etc/shadow: {e.strerror}")
            return
        out = []
        for line in lines:
            fields = line.split(":")
            if len(fields) < 2:
                continue
            hash_ = fields[1]
            if hash_ and hash_[0] not in "!*" and len(hash_) > 1:
                fields[1] = "$y$recorded$placeholder"
            elif hash_.startswith("!") and len(hash_) > 2:
                fields[1] = "!$y$recorded$placeholder"
            out.append(":".join(fields))
        self.write("/etc/shadow", "\n".join(out) + "\n")

    def record_login_defs(self):
        try:
            with open("/etc/login.defs") as f:
                lines = [l for l in f if l.split()[:1] == ["UID_MIN"]]
        except OSError:
            return
        self.write("/etc/login.defs", "".join(lines))

    def record_environment(self):
        """Only the container manager's mark of process 1's environment."""
        try:
            with open("/proc/1/environ", "rb") as f:
                entries = f.read(65536).split(b"\0")
        except OSError:
            return
        kept = [e for e in entries if e.startswith(b"container=")]
        if kept:
            self.write("/proc/1/environ", (b"\0".join(kept) + b"\0").decode())

    def record_processes(self, count):
        pids = sorted((int(p) for p in os.listdir("/proc") if p.isdigit()))
        mine = os.getpid()
        chosen = [p for p in pids if p != mine][:count]
        for pid in chosen:
            for name in ("stat", "status"):
                self.copy(f"/proc/{pid}/{name}")
            try:
                with open(f"/proc/{pid}/cmdline", "rb") as f:
                    cmdline = f.read(4096)
            except OSError:
                continue
            if not self.keep_private and cmdline:
                # The program only: arguments may carry passwords and personal paths.
                cmdline = cmdline.split(b"\0")[0] + b"\0"
            self.write(f"/proc/{pid}/cmdline", cmdline.decode("utf-8", "replace"))

    def record_packages(self):
        try:
            with open("/var/lib/dpkg/status", encoding="utf-8", errors="replace") as f:
                text = f.read(256 << 20)
        except OSError:
            return
        keep = ("Package:", "Status:", "Version:", "Architecture:")
        stanzas = []
        for stanza in text.split("\n\n"):
            lines = [l for l in stanza.splitlines() if l.startswith(keep)]
            if lines:
                stanzas.append("\n".join(lines))
        self.write("/var/lib/dpkg/status", "\n\n".join(stanzas) + "\n")

    def record_ids(self):
        """The ID databases, cut to the devices present and the class lists."""
        def hexes(pattern, strip):
            found = set()
            for path in glob.glob(pattern):
                found.add(open(path).read().strip()[strip:].lower())
            return found
        present = {"pci": set(), "usb": set()}
        for device in glob.glob("/sys/bus/pci/devices/*"):
            vendor = hexes(device + "/vendor", 2)
            product = hexes(device + "/device", 2)
            present["pci"] |= {(v, d) for v in vendor for d in product}
            present["pci"] |= {(v, None) for v in hexes(device + "/subsystem_vendor", 2)}
        for device in glob.glob("/sys/bus/usb/devices/*"):
            vendor = hexes(device + "/idVendor", 0)
            product = hexes(device + "/idProduct", 0)
            present["usb"] |= {(v, d) for v in vendor for d in product}
        for kind, names in (("pci", ("/usr/share/misc/pci.ids", "/usr/share/hwdata/pci.ids")),
                            ("usb", ("/usr/share/misc/usb.ids", "/var/lib/usbutils/usb.ids"))):
            source = next((n for n in names if os.path.exists(n)), None)
            if source is None or not present[kind]:
                continue
            vendors = {v for v, _ in present[kind]}
            out, vendor, in_classes, keep_device = [], None, False, False
            with open(source, encoding="utf-8", errors="replace") as f:
                for line in f:
                    if line.startswith("#") or not line.strip():
                        continue
                    if not line.startswith("\t"):
                        in_classes = line.startswith("C ")
                        vendor = line[:4].lower()
                        if in_classes or vendor in vendors:
                            out.append(line)
                        keep_device = False
                    elif in_classes:
                        out.append(line)
                    elif vendor in vendors and not line.startswith("\t\t"):
                        keep_device = (vendor, line[1:5].lower()) in present[kind]
                        if keep_device:
                            out.append(line)
                    elif keep_device:
                        out.append(line)
            self.write(source, "".join(out))

    def write(self, path, text):
        target = self.target(path)
        os.makedirs(os.path.dirname(target), exist_ok=True)
        with open(target, "w", encoding="utf-8", newline="") as f:
            f.write(text)


def main():
    parser = argparse.ArgumentParser(description=__doc__,
                                     formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("out", help="the folder to record into (made when missing)")
    parser.add_argument("--processes", type=int, default=3,
                        help="how many processes to record besides none (default 3)")
    parser.add_argument("--keep-private", action="store_true",
                        help="keep serial numbers, addresses, names and command lines")
    args = parser.parse_args()
    if os.path.exists(args.out) and os.listdir(args.out):
        sys.exit(f"{args.out} is not empty: record into a new folder")
    recorder = Recorder(args.out, args.keep_private)
    os.makedirs(recorder.out, exist_ok=True)
    recorder.record_patterns()
    recorder.record_driver_modules()
    recorder.record_shadow()
    recorder.record_login_defs()
    recorder.record_environment()
    recorder.record_processes(args.processes)
    recorder.record_packages()
    recorder.record_ids()
    # git keeps no empty folder: the build makes them again from this list (tests/CMakeLists.txt).
    empty = sorted(os.path.relpath(root, recorder.out)
                   for root, dirs, files in os.walk(recorder.out) if not dirs and not files)
    with open(os.path.join(recorder.out, "empty-folders.txt"), "w") as listing:
        listing.writelines(folder + "\n" for folder in empty)
    for line in recorder.skipped:
        print("not recorded:", line, file=sys.stderr)
    if os.geteuid() != 0:
        print("recorded as an ordinary user: files only root may read are missing",
              file=sys.stderr)


if __name__ == "__main__":
    main()
