/*
 * Holds the generator's region tables as function-local statics, each built on its first call and
 * returned by reference, so every caller shares one instance for the life of the program. The
 * region, province and state vectors are indexed as their combos are, so their order must stay
 * aligned with ERegion and with the list positions the dialog and the CSV columns use. WorldRegion
 * maps the region indices 3..9 onto a seven-entry array. AllRegionFolders splices an included list
 * into its initializer. FolderList serialises folder names into fixed-width count and length
 * fields.
 */
#include "nimbra/regions.h"

#include <cstdio>

namespace nimbra {

// Position in this list is the ERegion value: index 1 is Canada and index 9 is Australia, which
// WorldRegion relies on when it subtracts kRegionJapan.
const std::vector<std::string>& RegionList() {
    static const std::vector<std::string> list = {
        "Please Select a region", "Canada", "USA",    "Japan", "Central America",
        "South America",          "Europe", "Africa", "Asia",  "Australia"};
    return list;
}

const std::vector<CSubRegion>& Provinces() {
    // Entries 8 and 9 have a null listText, so code reading listText must test for nullptr before
    // treating it as a string; entry 0 has empty folder, code and message.
    static const std::vector<CSubRegion> list = {
        {"Select a Province", "", "", ""},
        {"Atlantic Canada", "Atlantic", "AT", "No Atlantic Province City Name Entered"},
        {"Quebec", "Quebec", "QC", "No Quebec Province City Name Entered"},
        {"Ontario", "Ontario", "ON", "No Ontario Province City Name Entered"},
        {"Manitoba", "Manitoba", "MB", "No Manitoba City Name Entered"},
        {"Saskatchewan", "Saskatchewan", "SK", "No Saskatchewan City Name Entered"},
        {"Alberta", "Alberta", "AB", "No Alberta City Name Entered"},
        {"British Columbia", "British Columbia", "BC", "No British Columbian City Name Entered"},
        {nullptr, "Yukon", "YT", "No Yukon City Name Entered"},
        // The picker's folder is "Nwt"; paths resolve it regardless of letter case.
        {nullptr, "NWT", "WT", "No Northwest Territory City Name Entered"},
    };
    return list;
}

const std::vector<CSubRegion>& States() {
    // One message shared by every state entry, unlike the provinces, which each name their own.
    static const char* const kMsg = "No State City Name Entered";
    // List order of the state combo; the spellings in quotes of the list are the program's own.
    static const std::vector<CSubRegion> list = {
        {"Select a State", "", "", ""},
        {"Alabama", "East South Central", "AL", kMsg},
        {"Alaska", "Pacific", "AK", kMsg},
        {"Arizona", "Mountain", "AZ", kMsg},
        {"Arkansas", "West South Central", "AR", kMsg},
        {"California", "Pacific", "CA", kMsg},
        {"Colorado", "Mountain", "CO", kMsg},
        {"Conneticuit", "New England", "CN", kMsg},
        {"Delaware", "South Atlantic", "DL", kMsg},
        {"District of Columbia", "Middle Atlantic", "DC", kMsg},
        {"Florida", "South Atlantic", "FL", kMsg},
        {"Georgia", "South Atlantic", "GE", kMsg},
        {"Hawaii", "Pacific", "HI", kMsg},
        {"Idaho", "Mountain", "ID", kMsg},
        {"Illinois", "East North Central", "IL", kMsg},
        {"Indiana", "East North Central", "IN", kMsg},
        {"Iowa", "West North Central", "IW", kMsg},
        {"Kansas", "West North Central", "KS", kMsg},
        {"Kentucky", "East South Central", "KY", kMsg},
        {"Louisiana", "West South Central", "LS", kMsg},
        {"Maine", "New England", "ME", kMsg},
        {"Maryland", "South Atlantic", "MD", kMsg},
        {"Massachuetts", "New England", "MA", kMsg},
        {"Michigan", "East North Central", "MI", kMsg},
        {"Minnesota", "West North Central", "MN", kMsg},
        {"Mississippi", "East South Central", "MS", kMsg},
        {"Misouri", "West North Central", "MS", kMsg},
        {"Montana", "Mountain", "MT", kMsg},
        {"Nevada", "Mountain", "NV", kMsg},
        {"Nebraska", "West North Central", "NE", kMsg},
        {"New Hampshire", "New England", "NH", kMsg},
        {"New Jersey", "Middle Atlantic", "NJ", kMsg},
        {"New Mexico", "Mountain", "NM", kMsg},
        {"New York", "Middle Atlantic", "NY", kMsg},
        {"North Carolina", "South Atlantic", "NC", kMsg},
        {"North Dakota", "West North Central", "ND", kMsg},
        {"Ohio", "East North Central", "OH", kMsg},
        {"Oklahoma", "West South Central", "OK", kMsg},
        {"Oregon", "Pacific", "OR", kMsg},
        {"Pennsylvania", "Middle Atlantic", "PN", kMsg},
        {"Rhode Island", "New England", "RI", kMsg},
        {"South Carolina", "South Atlantic", "SC", kMsg},
        {"South Dakota", "West North Central", "SD", kMsg},
        {"Tennessee", "East South Central", "TN", kMsg},
        {"Texas", "West South Central", "TX", kMsg},
        {"Utah", "Mountain", "UT", kMsg},
        {"Vermont", "New England", "VE", kMsg},
        {"Virginia", "South Atlantic", "VG", kMsg},
        {"Washington", "Pacific", "WA", kMsg},
        {"West Virginia", "South Atlantic", "WV", kMsg},
        {"Wisconsin", "East North Central", "WS", kMsg},
        {"Wyoming", "Mountain", "WY", kMsg},
    };
    return list;
}

// Canada and USA are not in this table and get nullptr, so they must be looked up through
// Provinces and States. Example: region 3 gives &table[0] (Japan) and region 9 gives &table[6]
// (Australia). The table order must follow ERegion 3..9.
const CWorldRegion* WorldRegion(int region) {
    static const CWorldRegion table[] = {
        {"Japan", "JP", "No Japanese City Name Entered"},
        {"Central America", nullptr, "No Central American City Name Entered"},
        {"South America", nullptr, "No South American City Name Entered"},
        {"Europe", nullptr, "No European City Name Entered"},
        {"Africa", nullptr, "No African City Name Entered"},
        {"Asia", nullptr, "No Asian City Name Entered"},
        {"Australia", "AU", "No Autralian City Name Entered"},
    };
    // Without this range check, 0..2, negative or larger indices would read outside the
    // seven-entry array.
    if (region < kRegionJapan || region > kRegionAustralia) return nullptr;
    return &table[region - kRegionJapan];
}

const std::vector<std::string>& AllRegionFolders() {
    // The list is data/weather_regions.txt, from which the staged folders are made as well.
    static const std::vector<std::string> folders = {
#include "nimbra/region_folders.inc"
    };
    return folders;
}

// Example: {"Canada", "USA"} gives "002" + "06Canada," + "03USA," = "00206Canada,03USA,". An empty
// vector gives "000", and an empty name gives "00,".
std::string FolderList(const std::vector<std::string>& names) {
    // Checked before anything is written, so the count always fits its three digits.
    if (names.size() > 999) return {};
    // Eight bytes are enough because the range checks keep "%03zu" and "%02zu" to exactly three
    // and two digits plus the terminator; without the checks a wider number would break the
    // fixed-width layout.
    char buf[8];
    std::snprintf(buf, sizeof buf, "%03zu", names.size());
    std::string out = buf;
    for (const std::string& name : names) {
        // A name that is too long discards the partly built output, so the caller gets either a
        // whole list or an empty string.
        if (name.size() > 99) return {};
        std::snprintf(buf, sizeof buf, "%02zu", name.size());
        out += buf;
        out += name;
        // The separator follows every entry, the last one included.
        out += ',';
    }
    return out;
}

}  // namespace nimbra
