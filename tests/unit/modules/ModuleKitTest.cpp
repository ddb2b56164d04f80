// The modules' shared readers and units: texts as administrators read them (binary units with
// IEC names, one form of duration, cut lines that say so), df's definitions of disk space, the
// mount table with bind and stacked mounts, CPU lists, and the NVMe health log.
#include "ModuleKit.h"
#include "CpuTopology.h"
#include "DiskHealth.h"
#include "DiskSpace.h"
#include "MountTable.h"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>

using namespace ostero::modules;

namespace {

struct TTextCase {
    const char* Name;
    std::string Got;
    std::string Expected;
};

void PrintTo(const TTextCase& c, std::ostream* out) {
    *out << c.Name;
}

// Both suites below share this fixture. In Cuts the limit counts the three dots: ten letters cut
// to 8 keep 5 letters plus "...". In "abcdü…" the fifth byte is the first of ü, so only "abcd"
// stays. In "abüc…" the ü ends at byte 4, so c still fits as byte 5.
class Texts : public ::testing::TestWithParam<TTextCase> {};

TEST_P(Texts, ReadAsAnAdministratorExpects) {
    EXPECT_EQ(GetParam().Got, GetParam().Expected);
}

// Worked values: 8152510464 / 2^30 = 7.59, shown as 7.6 GiB. 1048575 bytes are 1023.999 KiB, which
// rounds to 1024.0 and so moves up to 1 MiB. 512110190592 / 2^30 = 476.94. 3723 s are 1 h 2 min 3
// s, and 93784 s are 86400 + 7384, one day and 02:03:04.
INSTANTIATE_TEST_SUITE_P(
    Units, Texts,
    ::testing::Values(TTextCase{"bytes_below_one_KiB", FormatBytes(512), "512 bytes"},
                      TTextCase{"whole_number_without_decimal", FormatBytes(8ull << 30), "8 GiB"},
                      TTextCase{"one_decimal", FormatBytes(8152510464ull), "7.6 GiB"},
                      TTextCase{"rounding_up_to_the_next_unit", FormatBytes(1048575), "1 MiB"},
                      TTextCase{"exact_size_beside_the_rounded", FormatBytesExact(512110190592ull),
                                "476.9 GiB (512,110,190,592 bytes)"},
                      TTextCase{"exact_size_of_a_small_file", FormatBytesExact(100), "100 bytes"},
                      TTextCase{"thousands_separator", FormatCount(1234567), "1,234,567"},
                      TTextCase{"no_separator_below_a_thousand", FormatCount(999), "999"},
                      TTextCase{"duration_under_a_day", FormatDuration(3723), "01:02:03"},
                      TTextCase{"duration_of_one_day", FormatDuration(93784), "1 day, 02:03:04"},
                      TTextCase{"duration_of_days", FormatDuration(3 * 86400 + 9),
                                "3 days, 00:00:09"}),
    [](const auto& info) { return std::string(info.param.Name); });

// "ü" is two bytes in UTF-8: a cut that falls between them moves back before the character.
INSTANTIATE_TEST_SUITE_P(Cuts, Texts,
                         ::testing::Values(TTextCase{"short_text_stays_whole", CutText("abc", 10),
                                                     "abc"},
                                           TTextCase{"cut_text_ends_with_an_ellipsis",
                                                     CutText("abcdefghij", 8), "abcde..."},
                                           TTextCase{"never_inside_a_character",
                                                     CutText("abcd\xC3\xBC"
                                                             "efgh",
                                                             8),
                                                     "abcd..."},
                                           TTextCase{"a_whole_character_before_the_cut_stays",
                                                     CutText("ab\xC3\xBC"
                                                             "cdefgh",
                                                             8),
                                                     "ab\xC3\xBC"
                                                     "c..."}),
                         [](const auto& info) { return std::string(info.param.Name); });

// --- Disk space with df's definitions.

struct TSpaceCase {
    const char* Name;
    // Numbers are given in this order: blocks, free blocks, blocks free for users, fragment size,
    // inodes and free inodes. The expected Used, Available and Reserved are in bytes, and
    // UsePercent is df's Use%, or -1 when there are no blocks.
    TStatvfsNumbers Numbers;
    uint64_t Used, Available, Reserved;
    int UsePercent;
};

class DiskSpace : public ::testing::TestWithParam<TSpaceCase> {};

// Used is blocks minus free blocks, Available is the users' free blocks and Reserved is the free
// blocks users may not take, each times the fragment size.
TEST_P(DiskSpace, FollowsDf) {
    const TSpaceCase& c = GetParam();
    const TDiskSpace space = DiskSpaceOf(c.Numbers);
    EXPECT_EQ(space.Size, c.Numbers.Blocks * c.Numbers.FragmentSize);
    EXPECT_EQ(space.Used, c.Used);
    EXPECT_EQ(space.Available, c.Available);
    EXPECT_EQ(space.Reserved, c.Reserved);
    EXPECT_EQ(space.UsePercent, c.UsePercent);
    // Everything is counted once: used, available and reserved make up the whole.
    EXPECT_EQ(space.Used + space.Available + space.Reserved, space.Size);
}

// ext4 case: used is 66053020 − 61440178 = 4612842 blocks, and reserved is 61440178 − 20472170 =
// 40968008. The percent is used / (used + available) = 4612842 / 25085012 = 18.4 %, rounded up to
// 19; one block in a million giving 1 shows the same rounding up. In the last case free and
// available exceed the 100 blocks, so used clamps to 0 and available to the whole size.
INSTANTIATE_TEST_SUITE_P(
    Cases, DiskSpace,
    ::testing::Values(
        // The audit's file system: 5 % reserved for root; "used 8.8 %" of the whole was 19 %
        // of what users may write.
        TSpaceCase{"ext4_with_root_reserve",
                   {66053020, 61440178, 20472170, 4096, 0, 0},
                   4612842ull * 4096,
                   20472170ull * 4096,
                   40968008ull * 4096,
                   19},
        TSpaceCase{"no_reserve", {1000, 400, 400, 4096, 0, 0}, 600ull * 4096, 400ull * 4096, 0, 60},
        // Users may write nothing more, root still may: df says 100 %.
        TSpaceCase{
            "full_for_users", {1000, 50, 0, 1024, 0, 0}, 950ull * 1024, 0, 50ull * 1024, 100},
        TSpaceCase{"one_block_used_is_not_zero_percent",
                   {1000000, 999999, 999999, 4096, 0, 0},
                   4096,
                   999999ull * 4096,
                   0,
                   1},
        TSpaceCase{"no_blocks", {0, 0, 0, 4096, 0, 0}, 0, 0, 0, -1},
        // A count the file system got wrong must not wrap around.
        TSpaceCase{"free_beyond_size", {100, 150, 160, 512, 0, 0}, 0, 100ull * 512, 0, 0}),
    [](const auto& info) { return std::string(info.param.Name); });

// Inodes: 6553600 − 6422528 = 131072 are used, exactly 2 %. Blocks: 400 used and 500 available
// give 400 / 900 = 44.4 %, shown as 45. "Of 3.5 MiB" is used plus available (900 × 4096 bytes),
// not the 1000 blocks of the size, and 1.6 MiB is 400 × 4096 bytes. An all-zero input shows "-".
TEST(DiskSpaceText, InodesAndUseAsDfShowsThem) {
    const TDiskSpace space = DiskSpaceOf({1000, 600, 500, 4096, 6553600, 6422528});
    EXPECT_EQ(space.InodesUsed, 131072u);
    EXPECT_EQ(space.InodesFree, 6422528u);
    EXPECT_EQ(space.InodesUsePercent, 2);
    EXPECT_EQ(UsePercentText(space), "45 % (used 1.6 MiB of 3.5 MiB)");
    EXPECT_EQ(UsePercentText(DiskSpaceOf({})), "-");
}

// --- The mount table.

TEST(MountTable, ReadsMountInfoWithEscapesAndOptions) {
    // Before " - " come the mount's own fields (ID, parent, major:minor, root, mount point,
    // options, tags); after it come the type, the source and the super options. "\040" is the
    // octal escape for a space. The line without fields is skipped, so three mounts remain.
    const auto mounts = ParseMountInfo(
        "28 1 259:2 / / rw,relatime shared:1 - ext4 /dev/nvme0n1p2 rw,errors=remount-ro\n"
        "41 28 0:44 / /mnt/my\\040files ro,relatime shared:35 - nfs4 server:/export "
        "ro,vers=4.2\n"
        "damaged line\n"
        "42 28 8:1 / /boot/efi rw,relatime - vfat /dev/sda1 rw,fmask=0077\n");
    ASSERT_EQ(mounts.size(), 3u);
    EXPECT_EQ(mounts[0].Major, 259u);
    EXPECT_EQ(mounts[0].Minor, 2u);
    // Options joins the mount options with the super options and drops the second "rw":
    // "rw,relatime" plus "rw,errors=remount-ro".
    EXPECT_EQ(mounts[0].Options(), "rw,relatime,errors=remount-ro");
    EXPECT_EQ(mounts[1].MountPoint, "/mnt/my files");
    EXPECT_TRUE(mounts[1].ReadOnly());
    EXPECT_EQ(mounts[1].Source, "server:/export");
    EXPECT_EQ(mounts[2].Options(), "rw,relatime,fmask=0077");
}

// Bind mounts are found by device number. A mount whose root is not "/" is named under the place
// where the same device's "/" is mounted. So /backup of 253:2 becomes /srv/backup, and
// /home/alice/www of 253:0, whose "/" is at /, stays as it is.
TEST(MountTable, NamesBindMountsAndShowsEachMountPointOnce) {
    const auto visible = VisibleMounts(
        ParseMountInfo("28 1 253:0 / / rw - ext4 /dev/mapper/vg0-root rw\n"
                       "45 28 253:2 / /srv rw - xfs /dev/mapper/vg0-srv rw\n"
                       "52 28 253:2 /backup /var/backups/srv rw - xfs /dev/mapper/vg0-srv rw\n"
                       "53 28 253:0 /home/alice/www /srv/www rw - ext4 /dev/mapper/vg0-root rw\n"
                       "60 28 0:50 / /data rw - btrfs /dev/sdb rw,subvolid=5,subvol=/\n"
                       "61 28 0:50 /@home /home rw - btrfs /dev/sdb rw,subvol=/@home\n"
                       "62 28 0:50 /@home/alice/music /music rw - btrfs /dev/sdb rw,subvol=/@home\n"
                       "70 28 0:45 / /tmp rw - tmpfs tmpfs rw,size=1g\n"
                       "71 70 0:46 / /tmp rw - tmpfs tmpfs rw,size=2g\n"));
    std::map<std::string, std::string> bindOf;
    std::vector<std::string> points;
    for (const TMount& m : visible) {
        bindOf[m.MountPoint] = m.BindOf;
        points.push_back(m.MountPoint);
    }
    EXPECT_EQ(bindOf["/var/backups/srv"], "/srv/backup");
    EXPECT_EQ(bindOf["/srv/www"], "/home/alice/www");
    EXPECT_EQ(bindOf["/srv"], "");
    // A subvolume mounted by its own option is a file system of its own; a folder of it
    // mounted elsewhere is a bind mount.
    EXPECT_EQ(bindOf["/home"], "");
    // Mount 62's root /@home/alice/music lies inside subvol=/@home, which is mounted at /home, so
    // it is named /home/alice/music.
    EXPECT_EQ(bindOf["/music"], "/home/alice/music");
    // The mount on top of a stack is the one in use.
    EXPECT_EQ(std::count(points.begin(), points.end(), "/tmp"), 1);
    // Mount 71 has 70 as its parent on the same point, and the last visible entry carries 71's
    // super options.
    EXPECT_EQ(visible.back().SuperOptions, "rw,size=2g");
}

TEST(MountTable, OlderMountsFormat) {
    // Lines of the older format carry no device numbers, so Major stays 0; the line with too few
    // fields is skipped.
    const auto mounts = ParseMounts("/dev/sda2 / ext4 rw,relatime 0 0\nshort line\n");
    ASSERT_EQ(mounts.size(), 1u);
    EXPECT_EQ(mounts[0].Type, "ext4");
    EXPECT_EQ(mounts[0].Major, 0u);
}

// --- Processor lists and cache sizes as sysfs writes them.

TEST(CpuLists, RangesAndDamage) {
    // A list is comma-separated numbers and inclusive ranges. Any damaged element empties the
    // whole result instead of giving part of it: an empty text, a reversed or open range, letters,
    // a range too large, or an empty element.
    EXPECT_EQ(ParseCpuList("0-3,8,10-11\n"), (std::vector<unsigned>{0, 1, 2, 3, 8, 10, 11}));
    EXPECT_EQ(ParseCpuList("5"), (std::vector<unsigned>{5}));
    for (const char* damaged : {"", "3-1", "0-", "a-b", "0-99999999", "1,,2"})
        EXPECT_TRUE(ParseCpuList(damaged).empty()) << damaged;
    // The suffix K multiplies by 1024 and M by 1024², so 8192K is 8 MiB.
    EXPECT_EQ(ParseCacheSize("32K"), 32768u);
    EXPECT_EQ(ParseCacheSize("8192K"), 8u << 20);
    EXPECT_EQ(ParseCacheSize("1M"), 1u << 20);
}

// --- The NVMe health log, from a Samsung PM981's page.

std::string HealthPage() {
    // The page is read whole, as binary, from the folder that OSTERO_TEST_DATA names.
    std::ifstream in(std::string(std::getenv("OSTERO_TEST_DATA")) +
                         "/nvme/samsung_pm981_health_log.bin",
                     std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Flattens the records that AddNvmeHealth writes into "image code|flags|text", so a whole list
// compares in one EXPECT_EQ.
std::vector<std::string> HealthLines(const TNvmeHealth& health) {
    TSubList list;
    AddNvmeHealth(list, health);
    std::vector<std::string> lines;
    for (const auto& r : list.Records())
        lines.push_back(std::to_string(r.ImageCode) + "|" + std::to_string(r.Flags) + "|" + r.Text);
    return lines;
}

TEST(NvmeHealth, ReadsTheDrivesLogPage) {
    const std::string page = HealthPage();
    ASSERT_EQ(page.size(), 512u);
    const auto health = ParseNvmeHealthLog(page);
    ASSERT_TRUE(health);
    // The drive reports kelvin and the text shows Celsius: 311 − 273 = 38. NVMe data units are
    // 1000 × 512 bytes, so 23,456,789 units are 1.2 × 10^13 bytes, or 10.9 TiB.
    EXPECT_EQ(health->TemperatureKelvin, 311u);
    EXPECT_EQ(health->PowerOnHours, 4287u);
    EXPECT_EQ(HealthLines(*health),
              (std::vector<std::string>{
                  "0|0|Health=no critical warning",
                  "0|4|Temperature=38 \xB0"
                  "C",
                  "0|4|Available spare=100 % (threshold 10 %)",
                  "0|4|Endurance used=3 %",
                  "0|4|Data read=10.9 TiB (23,456,789 units of 512,000 bytes)",
                  "0|4|Data written=9.3 TiB (19,876,543 units of 512,000 bytes)",
                  "0|4|Power-on hours=4,287",
                  "0|4|Power cycles=1,523",
                  "0|4|Unsafe shutdowns=112",
                  "0|4|Media errors=0",
                  "0|4|Error log entries=1,842",
              }));
}

TEST(NvmeHealth, AFailingDriveIsAWarningTheSearchFinds) {
    std::string page = HealthPage();
    // Bytes 0, 3 and 160 are the critical warning, available spare and media error fields of the
    // NVMe health log.
    page[0] = 0x0C; // reliability degraded, read only
    page[3] = 5;    // spare below the threshold of 10 %
    page[160] = 7;  // media errors
    // A warning line changes image code 0 to 38 and adds 2 to the flags: 0 becomes 2 on the health
    // line, and 4 becomes 6 on the others.
    const auto lines = HealthLines(*ParseNvmeHealthLog(page));
    EXPECT_EQ(lines[0], "38|2|Health=reliability degraded by media or internal errors; the drive "
                        "has switched itself to read only");
    EXPECT_EQ(lines[2], "38|6|Available spare=5 % (threshold 10 %)");
    EXPECT_EQ(lines[9], "38|6|Media errors=7");
}

TEST(NvmeHealth, ATruncatedPageIsRefused) {
    // 192 bytes reach the end of the error log entry count (offset 176, 16 bytes), the last field
    // shown, so one byte less is refused.
    EXPECT_FALSE(ParseNvmeHealthLog(HealthPage().substr(0, 191)));
    EXPECT_TRUE(ParseNvmeHealthLog(HealthPage().substr(0, 192)));
}

} // namespace
