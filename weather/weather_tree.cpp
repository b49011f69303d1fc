/*
 * Lists, chooses and checks weather files across two folder trees with the same layout: the
 * program folder's tree and the one below the user's data folder. Stored folders in either
 * separator form are joined to a root and turned into host paths by the file library. Listing
 * scans the user's tree before the program's, so the first file of a name (letter case ignored) is
 * the one kept. Choosing where to write prefers the program folder only when it is the user's own
 * and writable, and otherwise builds the user's tree one folder at a time.
 */
#include "weather/weather_tree.h"

#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <system_error>

#include "maker/file.h"

namespace fs = std::filesystem;

namespace {

std::string Lower(std::string s) {
    for (char& c : s) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return s;
}

// The components of a stored folder, without empty ones.
std::vector<std::string> Components(std::string_view stored) {
    std::vector<std::string> parts;
    std::string cur;
    // Runs of separators and leading or trailing separators add no empty parts, so
    // "\\Weather//Canada\\" gives {"Weather", "Canada"}.
    for (char c : stored) {
        if (c == '\\' || c == '/') {
            if (!cur.empty()) parts.push_back(cur);
            cur.clear();
        } else {
            cur += c;
        }
    }
    if (!cur.empty()) parts.push_back(cur);
    return parts;
}

std::string HostFolder(std::string_view root, std::string_view stored) {
    std::string joined;
    FILE_PathFile(joined, root, stored);
    return FILE_HostPath(joined);
}

void AddFolder(std::vector<CWeatherTreeEntry>& entries, const std::string& folder, bool user) {
    std::error_code ec;
    // The error_code overloads keep a missing or unreadable folder from throwing, so it simply
    // adds nothing.
    if (!fs::is_directory(folder, ec)) return;
    fs::directory_iterator it(folder, ec);
    // The loop stops at the first iteration error and keeps the entries found so far.
    for (fs::directory_iterator end; !ec && it != end; it.increment(ec)) {
        const std::string name = it->path().filename().string();
        // At least one character must come before the extension: "X.WSW" passes and ".wsw" alone
        // does not.
        if (name.size() < 5 || Lower(name.substr(name.size() - 4)) != ".wsw") continue;
        if (!it->is_regular_file(ec)) continue;
        const std::string key = Lower(name);
        // The check covers every earlier entry, so a file from the user's folder, added first,
        // hides a program-folder file of the same name.
        const bool taken = std::any_of(entries.begin(), entries.end(), [&](const CWeatherTreeEntry& e) {
            return Lower(e.name) == key;
        });
        if (!taken) entries.push_back({name, (fs::path(folder) / name).string(), user});
    }
}

}  // namespace

std::vector<CWeatherTreeEntry> ListWeatherFolder(std::string_view storedFolder) {
    std::vector<CWeatherTreeEntry> entries;
    std::string user, program;
    if (FILE_GetUserDataPath(user)) AddFolder(entries, HostFolder(user, storedFolder), true);
    if (FILE_GetModulePathName(program)) AddFolder(entries, HostFolder(program, storedFolder), false);
    std::sort(entries.begin(), entries.end(), [](const CWeatherTreeEntry& a, const CWeatherTreeEntry& b) {
        const std::string la = Lower(a.name), lb = Lower(b.name);
        return la != lb ? la < lb : a.name < b.name;
    });
    return entries;
}

bool WeatherWriteFolder(std::string_view programFolder, std::string_view storedFolder,
                        std::string& hostFolder, bool& user, std::string& error) {
    std::error_code ec;
    const std::string program = HostFolder(programFolder, storedFolder);
    // access() tests write permission for this process, which a plain existence check would not
    // show.
    if (FILE_ProgramFolderIsUsers(programFolder) && fs::is_directory(program, ec) &&
        ::access(program.c_str(), W_OK) == 0) {
        hostFolder = program;
        user = false;
        return true;
    }
    std::string userRoot;
    if (!FILE_GetUserDataPath(userRoot)) {
        error = "The folder \"" + program +
                "\" cannot be written, and there is no user data folder (HOME is not set).";
        return false;
    }
    // Folder by folder, so that each one made gets the program tree's folder list beside it.
    std::string made = userRoot, storedSoFar;
    for (const std::string& part : Components(storedFolder)) {
        // storedSoFar grows in backslash form, "\\Weather", then "\\Weather\\Canada", so each step
        // can also find the matching DIR.DIR in the program tree.
        storedSoFar += "\\" + part;
        const std::string target = HostFolder(userRoot, storedSoFar);
        if (!fs::is_directory(target, ec)) {
            fs::create_directories(target, ec);
            if (ec) {
                error = "The folder \"" + HostFolder(userRoot, storedFolder) +
                        "\" cannot be created: " + ec.message() + ".";
                return false;
            }
            const std::string list = HostFolder(programFolder, storedSoFar + "\\DIR.DIR");
            // The list is copied only into folders made by this call, and the result of the copy
            // is not checked.
            if (fs::is_regular_file(list, ec))
                fs::copy_file(list, fs::path(target) / "DIR.DIR", fs::copy_options::skip_existing, ec);
        }
        // When storedFolder has no components, made stays userRoot.
        made = target;
    }
    if (::access(made.c_str(), W_OK) != 0) {
        error = "The folder \"" + made + "\" cannot be written.";
        return false;
    }
    hostFolder = made;
    user = true;
    return true;
}

bool StoredWeatherPathInTree(std::string_view stored, std::string& problem) {
    bool first = true, inside = true;
    std::size_t i = 0;
    while (i <= stored.size() && inside) {
        // Because i can equal the size, the last component is still read. For "\\Weather\\..\\x",
        // "Weather" passes the first test and ".." then ends the loop with inside false.
        const std::size_t end = std::min(stored.find_first_of("\\/", i), stored.size());
        const std::string_view part = stored.substr(i, end - i);
        i = end + 1;
        if (part.empty()) continue;
        if (part == "..") inside = false;
        if (first) {
            std::string lower(part);
            for (char& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
            inside = inside && lower == "weather";
            first = false;
        }
    }
    // !first rejects paths that have no components at all, such as "" or "\\".
    if (inside && !first) return true;
    problem = "The weather file \"" + std::string(stored) +
              "\" is not inside the weather folder; it is not read.";
    return false;
}
