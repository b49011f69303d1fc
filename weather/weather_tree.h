#pragma once
// The weather tree as one: the program folder's "Weather" tree and the user's, below the user's data
// folder with the same layout (FILE_GetUserDataPath). An installed program folder cannot take new
// files, so what the user makes goes to the user's tree; stored paths ("\Weather\...") stay as the
// file formats have them and name a file of either tree (FILE_ProgramPath looks in the user's
// first).

#include <string>
#include <string_view>
#include <vector>

// One weather file of a folder of the tree.
struct CWeatherTreeEntry {
    std::string name;      // file name as on disk, "Toronto.wsw"
    std::string hostPath;  // where it is
    bool user = false;     // in the user's tree
};

// The weather files ("*.wsw", extension in any letter case) of the folder `storedFolder`
// ("\Weather\North America\Canada\Ontario", either separator form) in both trees, sorted by name
// ignoring letter case. A user file hides a program-folder file of the same name (letter case
// ignored). Folders that do not exist contribute nothing.
std::vector<CWeatherTreeEntry> ListWeatherFolder(std::string_view storedFolder);

// Where a new file of the folder `storedFolder` goes: the folder below `programFolder` when that
// program folder is the user's own (FILE_ProgramFolderIsUsers) and the folder exists and can be
// written, otherwise the same folder of the user's tree, created as needed (with
// the folder lists "DIR.DIR" of the program tree copied into each folder made). On success returns
// true with the host folder and whether it is the user's; otherwise false with `error` naming the
// folder.
bool WeatherWriteFolder(std::string_view programFolder, std::string_view storedFolder,
                        std::string& hostFolder, bool& user, std::string& error);

// True when the stored weather path `stored` ("\Weather\...\Toronto.wsw", either separator form)
// names a file inside the weather tree: its first component is "Weather" (any letter case) and no
// component is "..". Otherwise false with `problem` naming the path. Any file the program opens by a
// project's stored weather path passes this first, so a hand-made project cannot make it read a file
// elsewhere on the machine.
bool StoredWeatherPathInTree(std::string_view stored, std::string& problem);
