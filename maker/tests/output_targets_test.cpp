// What the file layer writes over: a regular file or nothing, never a folder, a device, a socket or
// a link loop; an output is told apart from an input however it is named; "create only" holds when
// two writers race.

#include <gtest/gtest.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/sysmacros.h>
#include <sys/un.h>
#include <unistd.h>

#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <thread>

#include "maker/file.h"

namespace fs = std::filesystem;

namespace {

fs::path Scratch(const char* name) {
    fs::path p = fs::current_path() / name;
    fs::remove_all(p);
    fs::create_directories(p);
    return p;
}
std::string Slurp(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    std::ostringstream s;
    s << in.rdbuf();
    return s.str();
}
void Spit(const fs::path& p, const std::string& text) { std::ofstream(p, std::ios::binary) << text; }
int Write(const fs::path& p, const std::string& text, std::string& error,
          EFileReplace how = EFileReplace::Replace) {
    return FILE_ReplaceContents(p.string(), reinterpret_cast<const unsigned char*>(text.data()), text.size(), error,
                                how);
}
// Files in `folder` whose name holds the temporary-file mark.
int Leftovers(const fs::path& folder) {
    int n = 0;
    for (const auto& e : fs::directory_iterator(folder))
        if (e.path().filename().string().find(".halvo-") != std::string::npos) ++n;
    return n;
}

}  // namespace

// A target that is not a regular file is refused, named by what it is, and left as it was: the
// type of the node after the attempt is the type before it.
TEST(OutputTargets, OnlyAbsentOrRegularFilesAreWritten) {
    const fs::path dir = Scratch("targets");
    fs::create_directory(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);
    const int sock = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un addr{};
    addr.sun_family = AF_UNIX;
    // Bound by its name relative to the working folder: a socket's path holds at most 107 bytes,
    // and the checkout (with the test's folder below it) may live deeper than that.
    const std::string sockPath = (fs::relative(dir, fs::current_path()) / "sock").string();
    ASSERT_LT(sockPath.size(), sizeof addr.sun_path);
    std::strcpy(addr.sun_path, sockPath.c_str());
    ASSERT_EQ(::bind(sock, reinterpret_cast<sockaddr*>(&addr), sizeof addr), 0);
    fs::create_symlink("loop-b", dir / "loop-a");
    fs::create_symlink("loop-a", dir / "loop-b");
    fs::create_symlink("folder", dir / "to-folder");
    // A device node of its own (the null device's numbers) where the user may make one.
    const bool device = ::mknod((dir / "device").c_str(), S_IFCHR | 0600, makedev(1, 3)) == 0;

    struct Case {
        const char* name;
        const char* says;
    };
    const Case cases[] = {
        {"folder", "is a folder, not a file"},
        {"to-folder", "is a folder, not a file"},
        {"pipe", "is a pipe, not a file"},
        {"sock", "is a socket, not a file"},
        {"loop-a", "is a link that leads back to itself"},
        {"device", "is a device, not a file"},
    };
    for (const Case& c : cases) {
        if (std::string(c.name) == "device" && !device) continue;
        const fs::path p = dir / c.name;
        const fs::file_status before = fs::symlink_status(p);
        std::string why;
        EXPECT_EQ(FILE_CheckOutputTarget(p.string(), why), 1) << c.name;
        EXPECT_EQ(why, c.says) << c.name;
        why.clear();
        EXPECT_NE(Write(p, "new", why), 0) << c.name;
        EXPECT_EQ(why, c.says) << c.name;
        EXPECT_EQ(fs::symlink_status(p).type(), before.type()) << c.name;
    }
    ::close(sock);
    EXPECT_EQ(Leftovers(dir), 0);
    EXPECT_TRUE(fs::is_empty(dir / "folder"));

    // What may be written: nothing there, a regular file, a link to one (written through) and a
    // link to a name still to be made.
    Spit(dir / "file", "old");
    fs::create_symlink("file", dir / "to-file");
    fs::create_symlink("later", dir / "to-later");
    for (const char* name : {"absent", "file", "to-file", "to-later"}) {
        std::string why;
        EXPECT_EQ(FILE_CheckOutputTarget((dir / name).string(), why), 0) << name;
        EXPECT_EQ(Write(dir / name, name, why), 0) << name << ": " << why;
    }
    EXPECT_EQ(Slurp(dir / "file"), "to-file");
    EXPECT_TRUE(fs::is_symlink(dir / "to-file"));
    EXPECT_EQ(Slurp(dir / "later"), "to-later");
}

// An output is the same file as an input by device and inode (through links and other spellings),
// or, not existing yet, by its resolved path.
TEST(OutputTargets, AnOutputIsToldApartFromAnInputHoweverItIsNamed) {
    const fs::path dir = Scratch("same");
    Spit(dir / "p.hvf", "project");
    fs::create_directory(dir / "sub");
    fs::create_symlink("p.hvf", dir / "link.hvf");
    fs::create_hard_link(dir / "p.hvf", dir / "hard.hvf");
    Spit(dir / "other.hvf", "other");
    const std::string d = dir.string();
    struct Case {
        std::string output, input;
        int same;
    };
    const Case cases[] = {
        {d + "/p.hvf", d + "/p.hvf", 1},
        {d + "/sub/../p.hvf", d + "/p.hvf", 1},
        {d + "/./p.hvf", d + "/p.hvf", 1},
        {d + "/link.hvf", d + "/p.hvf", 1},
        {d + "/hard.hvf", d + "/p.hvf", 1},
        {d + "\\P.HVF", d + "/p.hvf", 1},  // stored form, letter case resolved
        {d + "/other.hvf", d + "/p.hvf", 0},
        {d + "/new.csv", d + "/sub/../new.csv", 1},  // neither exists yet
        {d + "/new.csv", d + "/p.hvf", 0},
        {d + "/new.csv", d + "/new2.csv", 0},
    };
    for (const Case& c : cases) EXPECT_EQ(FILE_SameFile(c.output, c.input), c.same) << c.output << " / " << c.input;
}

// Without replacing, of two writers at once exactly one creates the file and the other is told it
// exists; neither leaves a temporary file, and the file is one writer's whole text.
TEST(OutputTargets, TwoExclusiveCreatesAtOnceGiveOneFileAndOneRefusal) {
    const fs::path dir = Scratch("exclusive");
    const std::string a(40000, 'a'), b(40000, 'b');
    for (int round = 0; round < 50; ++round) {
        const fs::path p = dir / ("new-" + std::to_string(round) + ".hvf");
        int rc[2] = {-1, -1};
        std::string why[2];
        std::thread t1([&] { rc[0] = Write(p, a, why[0], EFileReplace::CreateOnly); });
        std::thread t2([&] { rc[1] = Write(p, b, why[1], EFileReplace::CreateOnly); });
        t1.join();
        t2.join();
        ASSERT_EQ((rc[0] == 0) + (rc[1] == 0), 1) << "round " << round << ": " << why[0] << " / " << why[1];
        const int loser = rc[0] == 0 ? 1 : 0;
        EXPECT_EQ(rc[loser], kFileAlreadyExists);
        EXPECT_EQ(why[loser], "already exists");
        EXPECT_EQ(Slurp(p), rc[0] == 0 ? a : b);
    }
    EXPECT_EQ(Leftovers(dir), 0);
    // Replacing still replaces.
    std::string why;
    EXPECT_EQ(Write(dir / "new-0.hvf", "c", why), 0);
    EXPECT_EQ(Slurp(dir / "new-0.hvf"), "c");
}

// A replaced file keeps its mode and its group.
TEST(OutputTargets, ReplacedFileKeepsModeAndGroup) {
    const fs::path dir = Scratch("keep");
    Spit(dir / "f", "old");
    ASSERT_EQ(::chmod((dir / "f").c_str(), 0640), 0);
    // A group the user belongs to other than the one a new file gets, where there is one.
    gid_t groups[64];
    const int n = ::getgroups(64, groups);
    gid_t other = ::getegid();
    for (int i = 0; i < n; ++i)
        if (groups[i] != ::getegid()) other = groups[i];
    if (::getuid() == 0) other = ::getegid() == 1 ? 2 : 1;  // root may give any group
    ASSERT_EQ(::chown((dir / "f").c_str(), static_cast<uid_t>(-1), other), 0);
    std::string why;
    ASSERT_EQ(Write(dir / "f", "new", why), 0) << why;
    struct stat st;
    ASSERT_EQ(::stat((dir / "f").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, 0640u);
    EXPECT_EQ(st.st_gid, other);
    EXPECT_EQ(Slurp(dir / "f"), "new");
}
