/*
 * Turns the DIR.DIR folder list of a stored folder into names. ReadFolderList builds the host
 * path, reads the whole file into memory and hands the bytes to ParseFolderList, which walks the
 * count and length fields with Number.
 */
#include "terrapick/core/folder_list.h"

#include "maker/file.h"

namespace terrapick {

namespace {

// Decimal digits, blanks allowed before them (a count written with a field width); -1 otherwise.
int Number(std::string_view field) {
    int value = 0;
    bool digits = false;
    for (char c : field) {
        // Blanks count only before the first digit: "  2" gives 2, while "2 " gives -1 because the
        // blank after a digit fails the digit check.
        if (c == ' ' && !digits) continue;
        if (c < '0' || c > '9') return -1;
        value = value * 10 + (c - '0');
        digits = true;
    }
    return digits ? value : -1;
}

// Far above any list; a bigger file is not a folder list.
constexpr std::size_t kMaxFolderListBytes = 1 << 20;

}  // namespace

std::vector<std::string> ParseFolderList(std::string_view bytes) {
    std::vector<std::string> names;
    if (bytes.size() < 3) return names;
    const int count = Number(bytes.substr(0, 3));
    std::size_t pos = 3;
    for (int i = 0; i < count; ++i) {
        // The subtraction cannot wrap, because pos never passes bytes.size(): it advances only
        // over a length already checked against the remaining bytes, and over a separator only
        // when one is left.
        if (bytes.size() - pos < 2) break;
        const int length = Number(bytes.substr(pos, 2));
        if (length < 0 || bytes.size() - pos - 2 < static_cast<std::size_t>(length)) break;
        names.emplace_back(bytes.substr(pos + 2, static_cast<std::size_t>(length)));
        pos += 2 + static_cast<std::size_t>(length);
        pos += pos < bytes.size() ? 1 : 0;
    }
    return names;
}

std::vector<std::string> ReadFolderList(std::string_view programFolder,
                                        std::string_view storedFolder) {
    std::string folder, path;
    FILE_PathFile(folder, programFolder, storedFolder);
    FILE_PathFile(path, folder, "DIR.DIR");
    const std::string host = FILE_HostPath(path);
    if (!FILE_FileExists(host)) return {};
    CFile file;
    if (FILE_Open(file, host, 0, 0) != 0) return {};
    const std::size_t size = file.Remaining();
    std::string bytes(size, '\0');
    // An empty file or one over 1 MiB reads as no list, and the file is closed in every case
    // before any parsing.
    const bool read =
        size > 0 && size <= kMaxFolderListBytes && FILE_Read(file, bytes.data(), size, 0) == 0;
    FILE_Close(file);
    return read ? ParseFolderList(bytes) : std::vector<std::string>{};
}

}  // namespace terrapick
