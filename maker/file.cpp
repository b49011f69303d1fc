/*
 * Provides binary and text access to a CFile backed by stdio, by read-only memory or by an output
 * vector. It also maps stored backslash paths to host paths and replaces whole files through a
 * synced temporary. A CFile is opened by FILE_Open, FILE_OpenMemory or FILE_OpenMemoryWrite. It is
 * read or written through FILE_Read and FILE_Write, which the little-endian typed and
 * length-prefixed helpers build on, and closed by FILE_Close or the destructor. The stream calls
 * return 0 or -1 and leave that code, per thread, for GEN_GetRetCode. Path arguments pass through
 * FILE_HostPath, which matches each existing component while ignoring ASCII case.
 */
#include "maker/file.h"

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

namespace {
// Holds the latest code given to Ret in this thread. The typed helpers leave it as their inner
// FILE_Read or FILE_Write set it.
thread_local int t_lastRet = 0;

int Ret(int code) {
    t_lastRet = code;
    return code;
}

char LowerAscii(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }

// Only ASCII letters fold; every other byte, UTF-8 ones included, must match exactly.
bool EqualNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (LowerAscii(a[i]) != LowerAscii(b[i])) return false;
    return true;
}

// symlink_status does not follow links, so a dangling link counts as existing, while an error
// counts as absent.
bool Exists(const std::string& p) {
    std::error_code ec;
    return fs::symlink_status(p, ec).type() != fs::file_type::not_found && !ec;
}

// The entry of `folder` whose name equals `name` ignoring ASCII case; the smallest such name when
// several do (a case-sensitive folder may hold "A" and "a"), so the choice does not depend on the
// order of the folder listing. Empty when there is none.
std::string FindNoCase(const std::string& folder, std::string_view name) {
    std::error_code ec;
    // An empty folder means the working folder. An unreadable folder, or an error part way through
    // the listing, ends the search with what was found so far.
    fs::directory_iterator it(folder.empty() ? "." : folder, ec);
    std::string best;
    if (ec) return best;
    for (fs::directory_iterator end; it != end; it.increment(ec)) {
        if (ec) break;
        std::string entry = it->path().filename().string();
        if (EqualNoCase(entry, name) && (best.empty() || entry < best)) best = entry;
    }
    return best;
}

// Stored numbers are little-endian: 0x01020304 in 4 bytes is 04 03 02 01.
void PutLE(unsigned char* b, std::uint64_t v, int n) {
    for (int i = 0; i < n; ++i) b[i] = static_cast<unsigned char>(v >> (8 * i));
}
std::uint64_t GetLE(const unsigned char* b, int n) {
    std::uint64_t v = 0;
    for (int i = 0; i < n; ++i) v |= static_cast<std::uint64_t>(b[i]) << (8 * i);
    return v;
}
}  // namespace

// A CFile left open is closed here, and its close result reaches only the thread's return code.
CFile::~CFile() {
    if (IsOpen()) FILE_Close(*this);
}

std::size_t CFile::Remaining() const { return m_pos < m_size ? m_size - m_pos : 0; }

// HALVO_HOME, when set and not empty, takes precedence over the folder of the running executable
// found through /proc/self/exe. Trailing separators are stripped, but a lone "/" stays. Returns 1,
// or 0 with folder untouched when the link cannot be read.
int FILE_GetModulePathName(std::string& folder) {
    const char* home = std::getenv("HALVO_HOME");
    std::string result;
    if (home != nullptr && *home != '\0') {
        result = home;
    } else {
        std::error_code ec;
        fs::path exe = fs::read_symlink("/proc/self/exe", ec);
        if (ec) return 0;
        result = exe.parent_path().string();
    }
    while (result.size() > 1 && (result.back() == '/' || result.back() == '\\')) result.pop_back();
    folder = result;
    return 1;
}

// Puts exactly one separator between the parts: "a\" + "\b" and "a" + "b" both give "a\b", and
// "a/" + "b" gives "a/b".
int FILE_PathFile(std::string& out, std::string_view folder, std::string_view name) {
    std::string joined(folder);
    bool folderEnds = !joined.empty() && (joined.back() == '\\' || joined.back() == '/');
    bool nameBegins = !name.empty() && (name.front() == '\\' || name.front() == '/');
    if (folderEnds && nameBegins)
        name.remove_prefix(1);
    else if (!folderEnds && !nameBegins)
        joined += '\\';
    joined.append(name);
    out = std::move(joined);
    return 1;
}

// Backslashes become slashes, and empty components from doubled separators are dropped. Each
// component that does not exist as written is replaced by the folder entry that matches it
// ignoring ASCII case; for example, "Data\a.TXT" beside a folder "data" holding "A.txt" gives
// "data/A.txt". From the first component with no match on, the rest is kept as given.
std::string FILE_HostPath(std::string_view path) {
    std::string p(path);
    for (char& c : p)
        if (c == '\\') c = '/';
    bool absolute = !p.empty() && p.front() == '/';

    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= p.size()) {
        std::size_t slash = p.find('/', start);
        if (slash == std::string::npos) slash = p.size();
        if (slash > start) parts.emplace_back(p.substr(start, slash - start));
        start = slash + 1;
    }

    std::string cur = absolute ? "/" : "";
    bool resolving = true;
    for (const std::string& part : parts) {
        std::string candidate = cur.empty() || cur.back() == '/' ? cur + part : cur + "/" + part;
        // "." and ".." are taken literally and never searched for, so they do not stop the
        // resolving.
        if (resolving && part != "." && part != ".." && !Exists(candidate)) {
            std::string match = FindNoCase(cur, part);
            if (match.empty())
                resolving = false;  // the rest names something still to be created
            else
                candidate = cur.empty() || cur.back() == '/' ? cur + match : cur + "/" + match;
        }
        cur = std::move(candidate);
    }
    // A path made only of separators, or an empty one, gives "/" or ".".
    if (cur.empty()) cur = absolute ? "/" : ".";
    return cur;
}

// The first usable choice wins: HALVO_DATA as given, then XDG_DATA_HOME/halvo, then
// HOME/.local/share/halvo. The last two apply only when the variable is absolute, and 0 is
// returned when no choice applies.
int FILE_GetUserDataPath(std::string& folder) {
    std::string result;
    if (const char* data = std::getenv("HALVO_DATA"); data != nullptr && *data != '\0') {
        result = data;
    } else if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg != nullptr && *xdg == '/') {
        result = std::string(xdg) + "/halvo";
    } else if (const char* home = std::getenv("HOME"); home != nullptr && *home == '/') {
        result = std::string(home) + "/.local/share/halvo";
    } else {
        return 0;
    }
    while (result.size() > 1 && (result.back() == '/' || result.back() == '\\')) result.pop_back();
    folder = result;
    return 1;
}

// Returns 1 only for an existing, writable folder that holds no kFileInstalledTreeMarker entry.
int FILE_ProgramFolderIsUsers(std::string_view folder) {
    const std::string host = FILE_HostPath(folder);
    std::error_code ec;
    if (host.empty() || !fs::is_directory(host, ec) || ::access(host.c_str(), W_OK) != 0) return 0;
    // Any kind of entry counts: a marker that is a folder or a dangling link still marks the tree.
    const fs::file_status marker = fs::symlink_status(fs::path(host) / kFileInstalledTreeMarker, ec);
    return fs::exists(marker) ? 0 : 1;
}

// A path whose first component is "Weather", in any letter case, is taken from the user data
// folder only when a regular file exists there. Otherwise, and for every other path, the path is
// placed under the program folder whether or not it exists. Leading separators are skipped only
// for the test.
std::string FILE_ProgramPath(std::string_view storedRelative) {
    std::string_view rest = storedRelative;
    while (!rest.empty() && (rest.front() == '\\' || rest.front() == '/')) rest.remove_prefix(1);
    const std::size_t end = rest.find_first_of("\\/");
    std::string user;
    if (end != std::string_view::npos && EqualNoCase(rest.substr(0, end), "Weather") &&
        FILE_GetUserDataPath(user)) {
        std::string joined;
        FILE_PathFile(joined, user, storedRelative);
        std::string host = FILE_HostPath(joined);
        std::error_code ec;
        if (fs::is_regular_file(host, ec)) return host;
    }
    std::string folder;
    FILE_GetModulePathName(folder);
    std::string joined;
    FILE_PathFile(joined, folder, storedRelative);
    return FILE_HostPath(joined);
}

int FILE_FileExists(std::string_view path) { return Exists(FILE_HostPath(path)) ? 1 : 0; }

// Mode (0, 0) reads, and (1, 1) writes, truncating any existing file; any other pair fails. For
// reading, the size is measured once here, and every later read is checked against it.
int FILE_Open(CFile& file, const std::string& path, int modeA, int modeB) {
    if (file.IsOpen()) FILE_Close(file);
    bool write = modeA == 1 && modeB == 1;
    if (!write && !(modeA == 0 && modeB == 0)) return Ret(-1);
    std::string host = FILE_HostPath(path);
    std::FILE* fp = std::fopen(host.c_str(), write ? "wb" : "rb");
    if (fp == nullptr) return Ret(-1);
    std::size_t size = 0;
    if (!write) {
        std::error_code ec;
        // fopen can succeed on a folder for reading, so a folder is refused here.
        if (fs::is_directory(host, ec)) {
            std::fclose(fp);
            errno = EISDIR;  // callers word the failure from errno
            return Ret(-1);
        }
        if (std::fseek(fp, 0, SEEK_END) != 0) {
            std::fclose(fp);
            return Ret(-1);
        }
        long end = std::ftell(fp);
        if (end < 0 || std::fseek(fp, 0, SEEK_SET) != 0) {
            std::fclose(fp);
            return Ret(-1);
        }
        size = static_cast<std::size_t>(end);
    }
    file.m_fp = fp;
    file.m_mem = nullptr;
    file.m_size = size;
    file.m_pos = 0;
    file.m_writing = write;
    file.m_path = host;
    return Ret(0);
}

// The caller's memory is not copied and must outlive the reads. Null data gives an empty file
// whose m_mem is still non-null, because FILE_Read uses m_mem to tell memory from stdio.
int FILE_OpenMemory(CFile& file, const void* data, std::size_t size, std::string_view name) {
    if (file.IsOpen()) FILE_Close(file);
    static const unsigned char kEmpty = 0;
    file.m_mem = data != nullptr ? static_cast<const unsigned char*>(data) : &kEmpty;
    file.m_size = data != nullptr ? size : 0;
    file.m_pos = 0;
    file.m_writing = false;
    file.m_path = std::string(name);
    return Ret(0);
}

// Writes append to out after whatever it already holds. Size and position count only the bytes
// written through this CFile.
int FILE_OpenMemoryWrite(CFile& file, std::vector<unsigned char>& out) {
    if (file.IsOpen()) FILE_Close(file);
    file.m_out = &out;
    file.m_size = file.m_pos = 0;
    file.m_writing = true;
    file.m_path.clear();
    return Ret(0);
}

// Only a stdio close can fail, and every field is reset either way.
int FILE_Close(CFile& file) {
    int rc = 0;
    file.m_out = nullptr;
    if (file.m_fp != nullptr) rc = std::fclose(file.m_fp) == 0 ? 0 : -1;
    file.m_fp = nullptr;
    file.m_mem = nullptr;
    file.m_size = file.m_pos = 0;
    file.m_writing = false;
    return Ret(rc);
}

// A read is all or nothing: a count beyond the remaining bytes fails without reading any. The last
// argument is unused.
int FILE_Read(CFile& file, void* address, std::size_t count, int) {
    if (!file.IsOpen() || file.m_writing || count > file.Remaining()) return Ret(-1);
    if (count == 0) return Ret(0);
    if (file.m_mem != nullptr) {
        std::memcpy(address, file.m_mem + file.m_pos, count);
    } else if (std::fread(address, 1, count, file.m_fp) != count) {
        file.m_pos = file.m_size;  // the file shrank under us: nothing more to trust
        return Ret(-1);
    }
    file.m_pos += count;
    return Ret(0);
}

// Each write extends the data with no seeking, so m_size follows m_pos.
int FILE_Write(CFile& file, const void* address, std::size_t count) {
    if (!file.m_writing) return Ret(-1);
    if (count == 0) return Ret(0);
    if (file.m_out != nullptr) {
        const unsigned char* p = static_cast<const unsigned char*>(address);
        file.m_out->insert(file.m_out->end(), p, p + count);
    } else if (file.m_fp == nullptr || std::fwrite(address, 1, count, file.m_fp) != count) {
        return Ret(-1);
    }
    file.m_pos += count;
    file.m_size = file.m_pos;
    return Ret(0);
}

// A memory target always succeeds. An EINVAL from fsync means the descriptor cannot be synced and
// does not count as a failure.
int FILE_Flush(CFile& file) {
    if (file.m_out != nullptr) return Ret(0);
    if (file.m_fp == nullptr || !file.m_writing) return Ret(-1);
    if (std::fflush(file.m_fp) != 0) return Ret(-1);
    if (::fsync(fileno(file.m_fp)) != 0 && errno != EINVAL) return Ret(-1);
    return Ret(0);
}

// Reads one line of at most capacity characters, and buffer must hold capacity + 1 bytes for the
// terminator. The newline is consumed and one trailing carriage return is dropped, while a longer
// line leaves its rest for the next call. For example, "ab\r\ncd" gives "ab", then "cd", then a
// failure.
int FILE_ReadStr(CFile& file, char* buffer, int capacity, int) {
    if (buffer == nullptr || capacity < 0) return Ret(-1);
    // Setting this first means a call on a closed file or at the end of the data leaves an empty
    // string.
    buffer[0] = '\0';
    if (!file.IsOpen() || file.m_writing || file.Remaining() == 0) return Ret(-1);
    int n = 0;
    while (n < capacity && file.Remaining() > 0) {
        char c = 0;
        if (FILE_Read(file, &c, 1, 0) != 0) return Ret(-1);
        if (c == '\n') break;
        buffer[n++] = c;
    }
    if (n > 0 && buffer[n - 1] == '\r') --n;
    buffer[n] = '\0';
    return Ret(0);
}

int FILE_WriteStr(CFile& file, std::string_view text) { return FILE_Write(file, text.data(), text.size()); }

// A text is stored as a 32-bit length followed by its bytes, with no terminator, so "Hi" becomes
// 02 00 00 00 'H' 'i'. Texts over kFileMaxCStringBytes are refused before anything is written.
int FILE_WriteCString(CFile& file, std::string_view text) {
    if (text.size() > kFileMaxCStringBytes) return Ret(-1);
    if (FILE_WriteI32(file, static_cast<std::int32_t>(text.size())) != 0) return Ret(-1);
    return FILE_Write(file, text.data(), text.size());
}

int FILE_ReadCString(CFile& file, std::string& text) {
    std::int32_t len = 0;
    if (FILE_ReadI32(file, len) != 0) return Ret(-1);
    // The length is checked against the bytes left before the string is allocated, so a damaged
    // length fails instead of allocating.
    if (len < 0 || static_cast<std::uint32_t>(len) > kFileMaxCStringBytes ||
        static_cast<std::size_t>(len) > file.Remaining())
        return Ret(-1);
    std::string s(static_cast<std::size_t>(len), '\0');
    if (FILE_Read(file, s.data(), s.size(), 0) != 0) return Ret(-1);
    text = std::move(s);
    return Ret(0);
}

int FILE_ReadI16(CFile& file, std::int16_t& v) {
    unsigned char b[2];
    if (FILE_Read(file, b, 2, 0) != 0) return -1;
    // Casting through the unsigned type keeps the two's-complement bits, so FF FF reads as -1.
    v = static_cast<std::int16_t>(static_cast<std::uint16_t>(GetLE(b, 2)));
    return 0;
}
int FILE_ReadI32(CFile& file, std::int32_t& v) {
    unsigned char b[4];
    if (FILE_Read(file, b, 4, 0) != 0) return -1;
    v = static_cast<std::int32_t>(static_cast<std::uint32_t>(GetLE(b, 4)));
    return 0;
}
// The float's bit pattern is copied unchanged, with no conversion.
int FILE_ReadF32(CFile& file, float& v) {
    unsigned char b[4];
    if (FILE_Read(file, b, 4, 0) != 0) return -1;
    std::uint32_t bits = static_cast<std::uint32_t>(GetLE(b, 4));
    std::memcpy(&v, &bits, 4);
    return 0;
}
int FILE_ReadF64(CFile& file, double& v) {
    unsigned char b[8];
    if (FILE_Read(file, b, 8, 0) != 0) return -1;
    std::uint64_t bits = GetLE(b, 8);
    std::memcpy(&v, &bits, 8);
    return 0;
}
int FILE_WriteI16(CFile& file, std::int16_t v) {
    unsigned char b[2];
    PutLE(b, static_cast<std::uint16_t>(v), 2);
    return FILE_Write(file, b, 2);
}
int FILE_WriteI32(CFile& file, std::int32_t v) {
    unsigned char b[4];
    PutLE(b, static_cast<std::uint32_t>(v), 4);
    return FILE_Write(file, b, 4);
}
int FILE_WriteF32(CFile& file, float v) {
    std::uint32_t bits;
    std::memcpy(&bits, &v, 4);
    unsigned char b[4];
    PutLE(b, bits, 4);
    return FILE_Write(file, b, 4);
}
int FILE_WriteF64(CFile& file, double v) {
    std::uint64_t bits;
    std::memcpy(&bits, &v, 8);
    unsigned char b[8];
    PutLE(b, bits, 8);
    return FILE_Write(file, b, 8);
}

int GEN_GetRetCode() { return t_lastRet; }

// Follows a chain of links, at most 40 steps, to the name a save should replace. A relative link
// is resolved from the link's own folder, and a failed link read ends the chain at the current
// name.
std::string FILE_SaveTarget(const std::string& hostPath) {
    namespace fs = std::filesystem;
    std::error_code ec;
    fs::path p = hostPath;
    // A chain of links ends at a file or a missing name; a loop stops after a bound.
    for (int i = 0; i < 40 && fs::is_symlink(p, ec); ++i) {
        const fs::path to = fs::read_symlink(p, ec);
        if (ec) break;
        p = to.is_absolute() ? to : p.parent_path() / to;
    }
    return p.string();
}

namespace {

constexpr const char* kSaveTempMark = ".halvo-";

// Removes "<name>.halvo-<pid>-XXXXXX" beside `target` whose process no longer runs.
void RemoveSaveLeftovers(const std::string& target) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path t = target;
    const fs::path folder = t.has_parent_path() ? t.parent_path() : fs::path(".");
    const std::string prefix = t.filename().string() + kSaveTempMark;
    for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        if (name.compare(0, prefix.size(), prefix) != 0) continue;
        const std::string rest = name.substr(prefix.size());
        const std::size_t dash = rest.find('-');
        // After the mark there must be a non-empty run before a dash and exactly six characters
        // after it, the shape FILE_CreateSaveTemp makes.
        if (dash == std::string::npos || dash == 0 || rest.size() - dash - 1 != 6) continue;
        long pid = 0;
        bool digits = true;
        for (std::size_t i = 0; i < dash; ++i) {
            // A pid past 100000000 counts as not digits, which keeps the value from overflowing.
            if (rest[i] < '0' || rest[i] > '9' || pid > 100000000) digits = false;
            else pid = pid * 10 + (rest[i] - '0');
        }
        if (!digits || pid <= 0) continue;
        // Signal 0 only probes. Success, or an error such as EPERM for another user's process,
        // keeps the file; only ESRCH lets it go.
        if (::kill(static_cast<pid_t>(pid), 0) == 0 || errno != ESRCH) continue;  // still running
        std::error_code rm;
        if (it->is_regular_file(rm)) fs::remove(it->path(), rm);
    }
}

}  // namespace

// Clears stale temporaries first, then creates a temporary in the target's folder; for pid 4242
// and target "a.hv" it is "a.hv.halvo-4242-" plus six characters. Returns mkstemp's descriptor or
// -1, and tmp holds the created name.
int FILE_CreateSaveTemp(const std::string& target, std::string& tmp) {
    RemoveSaveLeftovers(target);
    tmp = target + kSaveTempMark + std::to_string(static_cast<long>(::getpid())) + "-XXXXXX";
    return ::mkstemp(tmp.data());
}

// Returns 0 when the path names a regular file or nothing, and 1 with a phrase in error otherwise.
// stat follows links, so a link is judged by what it leads to.
int FILE_CheckOutputTarget(std::string_view path, std::string& error) {
    const std::string host = FILE_HostPath(path);
    struct stat st;
    if (::stat(host.c_str(), &st) != 0) {
        if (errno == ELOOP) {
            error = "is a link that leads back to itself";
            return 1;
        }
        return 0;  // nothing there (a dangling link is written through); other failures come later
    }
    if (S_ISREG(st.st_mode)) return 0;
    if (S_ISDIR(st.st_mode)) error = "is a folder, not a file";
    else if (S_ISCHR(st.st_mode) || S_ISBLK(st.st_mode)) error = "is a device, not a file";
    else if (S_ISSOCK(st.st_mode)) error = "is a socket, not a file";
    else if (S_ISFIFO(st.st_mode)) error = "is a pipe, not a file";
    else error = "is not a regular file";
    return 1;
}

namespace {

// A path with links, "." and ".." resolved as far as it exists, the rest kept as given.
std::string Resolved(std::string_view path) {
    std::error_code ec;
    // Missing trailing parts are kept as given, so two paths to the same missing file compare
    // equal.
    const fs::path p = fs::absolute(FILE_HostPath(path), ec);
    if (ec) return std::string(path);
    const fs::path r = fs::weakly_canonical(p, ec);
    return ec ? p.lexically_normal().string() : r.string();
}

}  // namespace

// When both files exist, device and inode decide, which catches hard links and symbolic links.
// When only one exists they differ, and when neither exists the resolved paths are compared.
int FILE_SameFile(std::string_view output, std::string_view input) {
    const std::string out = FILE_HostPath(output), in = FILE_HostPath(input);
    struct stat a, b;
    const bool outThere = ::stat(out.c_str(), &a) == 0, inThere = ::stat(in.c_str(), &b) == 0;
    if (outThere && inThere) return a.st_dev == b.st_dev && a.st_ino == b.st_ino ? 1 : 0;
    if (outThere != inThere) return 0;
    return Resolved(output) == Resolved(input) ? 1 : 0;
}

// Writes data to a synced temporary beside the target and renames it into place, so a failure
// leaves the old file as it was. Returns 0; 1 with error set; or kFileAlreadyExists when
// CreateOnly meets an existing name.
int FILE_ReplaceContents(std::string_view path, const unsigned char* data, std::size_t size,
                         std::string& error, EFileReplace how) {
    auto fail = [&](const std::string& what) {
        error = what;
        return 1;
    };
    if (FILE_CheckOutputTarget(path, error) != 0) return 1;
    // Through a link, the file it names is replaced in its own folder; the link stays.
    std::string host = FILE_SaveTarget(FILE_HostPath(path));
    const bool createOnly = how == EFileReplace::CreateOnly;
    struct stat st;
    const bool replacing = ::stat(host.c_str(), &st) == 0;
    if (createOnly && replacing) {
        error = "already exists";
        return kFileAlreadyExists;
    }
    std::string tmp;
    int fd = FILE_CreateSaveTemp(host, tmp);
    if (fd < 0) return fail(std::string("cannot create a temporary file beside it: ") + std::strerror(errno));

    // Keep the permissions of the file being replaced, and its group where the user may give it;
    // a new file gets the usual ones.
    mode_t mode;
    if (replacing) {
        mode = st.st_mode & 07777;
        // Giving the group can fail when the user is not a member of it, and the setgid bit is
        // then dropped.
        if (::fchown(fd, static_cast<uid_t>(-1), st.st_gid) != 0) mode &= ~static_cast<mode_t>(S_ISGID);
    } else {
        // umask can only be read by setting it, so it is put back at once.
        mode_t mask = ::umask(0);
        ::umask(mask);
        mode = 0666 & ~mask;
    }
    ::fchmod(fd, mode);

    const unsigned char* p = data;
    std::size_t left = size;
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        // A write interrupted by a signal is retried, and a short write goes on with the rest.
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) {
            std::string why = std::strerror(errno);
            ::close(fd);
            ::unlink(tmp.c_str());
            return fail("write failed: " + why);
        }
        p += n;
        left -= static_cast<std::size_t>(n);
    }
    // The sync comes before the rename, so the data is on disk before the name switches to it.
    if (::fsync(fd) != 0 && errno != EINVAL) {
        std::string why = std::strerror(errno);
        ::close(fd);
        ::unlink(tmp.c_str());
        return fail("flush failed: " + why);
    }
    if (::close(fd) != 0) {
        std::string why = std::strerror(errno);
        ::unlink(tmp.c_str());
        return fail("close failed: " + why);
    }
    if (createOnly) {
        // The rename itself refuses an existing name; where the file system cannot, a hard link
        // does the same (it never replaces), and the temporary name goes.
        int rc = ::renameat2(AT_FDCWD, tmp.c_str(), AT_FDCWD, host.c_str(), RENAME_NOREPLACE);
        // EINVAL or ENOSYS means RENAME_NOREPLACE is not supported, and link then fails with
        // EEXIST on an existing name. errno is restored after the unlink for the check below.
        if (rc != 0 && (errno == EINVAL || errno == ENOSYS)) {
            rc = ::link(tmp.c_str(), host.c_str());
            const int linkErrno = errno;
            ::unlink(tmp.c_str());
            errno = linkErrno;
        }
        if (rc != 0) {
            const int why = errno;
            ::unlink(tmp.c_str());
            if (why == EEXIST) {
                error = "already exists";
                return kFileAlreadyExists;
            }
            return fail(std::string("cannot create the file: ") + std::strerror(why));
        }
        return 0;
    }
    // Checked again just before: a folder or device put there meanwhile is not renamed over.
    if (FILE_CheckOutputTarget(host, error) != 0) {
        ::unlink(tmp.c_str());
        return 1;
    }
    // The temporary lies in the target's folder, so rename replaces the target in one step on the
    // same file system.
    if (std::rename(tmp.c_str(), host.c_str()) != 0) {
        std::string why = std::strerror(errno);
        ::unlink(tmp.c_str());
        return fail("cannot replace the file: " + why);
    }
    return 0;
}
