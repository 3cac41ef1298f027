// Tests that the mount table is read from the kernel's text as the kernel writes it, and tells
// where each file system shows, bind mounts included.
#include "folder_rule/mount_table.h"
#include "support/mount_table_text.h"

#include <QByteArray>
#include <QList>
#include <gtest/gtest.h>

namespace {

// A machine's table: the root file system, a share mounted twice (once showing a folder of it),
// a local disk with a mount on top of it, and two file systems mounted at one place, of which
// the later hides the earlier.
const QByteArray kTable =
    "21 1 254:0 / / rw,relatime - ext4 /dev/vda rw\n"
    "30 21 0:77 / /mnt/my\\040share rw shared:5 - nfs4 server:/export rw,vers=4.2\n"
    "31 21 0:77 /course/week\\0401 /home/u/week rw - nfs4 server:/export rw\n"
    "32 21 8:17 / /data rw - ext4 /dev/sdb1 rw\n"
    "33 32 0:40 / /data/tmp rw - tmpfs tmpfs rw\n"
    "34 21 0:41 / /media rw - tmpfs tmpfs rw\n"
    "35 21 0:42 / /media rw - vfat /dev/sdc1 rw\n"
    "36 21 254:0 /srv/shown /home/u/shown rw - ext4 /dev/vda rw\n"
    "\n"
    "a line the table never writes\n"
    "37 21 0:50 relative /nowhere rw - tmpfs tmpfs rw\n";

TEST(MountTable, ReadsTheKernelsTextAndLeavesOutWhatItCannotRead)
{
    const MountTable table = MountTable::parse(kTable);
    ASSERT_EQ(table.mounts().size(), 8);
    EXPECT_EQ(table.mounts().at(1).mountPoint, "/mnt/my share");
    EXPECT_EQ(table.mounts().at(2).root, "/course/week 1");
    EXPECT_EQ(table.mounts().at(2).device, "0:77");
    EXPECT_TRUE(MountTable::parse("").mounts().isEmpty());
}

TEST(MountTable, APathLiesInTheDeepestMountThatShowsAtItsPlace)
{
    const MountTable table = MountTable::parse(kTable);
    struct MountCase {
        const char* path;
        const char* device;
    };
    const MountCase cases[] = {
        {"/", "254:0"},
        {"/home/u", "254:0"},
        {"/mnt/my share/a", "0:77"},
        {"/mnt/my shared", "254:0"},
        {"/data/x", "8:17"},
        {"/data/tmp", "0:40"},
        {"/data/tmpx", "8:17"},
        {"/media/stick", "0:42"},
        {"/home/u/week/a.txt", "0:77"},
    };
    for (const MountCase& c : cases) {
        const Mount* mount = table.mountOf(c.path);
        ASSERT_NE(mount, nullptr) << c.path;
        EXPECT_EQ(mount->device, c.device) << c.path;
    }
    EXPECT_EQ(MountTable().mountOf("/home"), nullptr);
    EXPECT_TRUE(table.isMountPoint("/data/tmp"));
    EXPECT_FALSE(table.isMountPoint("/data/tmp/x"));
    EXPECT_FALSE(table.isMountPoint("/mnt"));
}

// A folder of the root file system stands alone, at every place a mount shows it; a folder of
// any other file system stands for the whole of it, at each of its mounts.
TEST(MountTable, TellsEveryPlaceAFolderShows)
{
    const MountTable table = MountTable::parse(kTable);
    struct PlacesCase {
        const char* path;
        QList<QByteArray> places;
    };
    const PlacesCase cases[] = {
        {"/mnt/my share/course/week 1/SRC",
         {"/mnt/my share/course/week 1/SRC", "/mnt/my share", "/home/u/week"}},
        {"/home/u/week/SRC", {"/home/u/week/SRC", "/mnt/my share", "/home/u/week"}},
        {"/data/SRC", {"/data/SRC", "/data"}},
        {"/home/u/SRC", {"/home/u/SRC"}},
        {"/srv/shown/SRC", {"/srv/shown/SRC", "/home/u/shown/SRC"}},
        {"/srv", {"/srv", "/home/u/shown"}},
        {"/home/u/shown/x", {"/home/u/shown/x", "/srv/shown/x"}},
        {"/", {"/", "/home/u/shown"}},
    };
    for (const PlacesCase& c : cases)
        EXPECT_EQ(table.placesOf(c.path), c.places) << c.path;
    EXPECT_TRUE(table.onRootFileSystem("/home/u/shown/x"));
    EXPECT_FALSE(table.onRootFileSystem("/home/u/week"));
    EXPECT_TRUE(MountTable().onRootFileSystem("/mnt/share"));
    EXPECT_EQ(MountTable().placesOf("/mnt/share"), QList<QByteArray>{"/mnt/share"});
}

// The table comes from the source a test gives; without one, from the kernel's table of this
// process, which always holds a mount at "/".
TEST(MountTable, ComesFromItsSourceElseFromTheKernel)
{
    {
        const MountTableText text(kTable);
        EXPECT_EQ(MountTable::current().mounts().size(), 8);
    }
    const MountTableSource given = setMountTableSource({});
    const MountTable kernel = MountTable::current();
    setMountTableSource(given);
    ASSERT_NE(kernel.mountOf("/"), nullptr);
    EXPECT_EQ(kernel.mountOf("/")->mountPoint, "/");
}

} // namespace
