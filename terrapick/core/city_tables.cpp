// The city tables of the Canadian and US city dialogs: names exactly as the weather files of those
// cities carry them (so "Qullayute", "Worchester", "churchill" and the upper-case names stay), and
// codes whose leading digits are the region's state, so codes of different regions never collide.
// Made from tools/maps/city_positions.csv, which also places the markers.

#include "terrapick/core/city_tables.h"

namespace terrapick {

namespace {

// Every code in a table lies between its state plus one and its state plus 999 (1001 to 1011
// here). All codes are positive, so none equals the 0 that ListCityFiles leaves on unmatched
// entries, nor the negative codes it gives made files.
const CCity kCities1000[] = {
    {1001, "Battle Harbour"}, {1002, "Charlottetown"}, {1003, "Fredericton"},
    {1004, "Goose Bay"},      {1005, "Halifax"},       {1006, "Sable Island"},
    {1007, "Saint John"},     {1008, "Stephenville"},  {1009, "St John's"},
    {1010, "Sydney"},         {1011, "Greenwood"},
};
// ListCityFiles compares names ignoring case, so these upper-case spellings also match header
// names written in mixed case; only the letters themselves and their order must agree.
const CCity kCities2000[] = {
    {2001, "Montreal"},      {2002, "Quebec"},         {2003, "Nitchequon"},    {2004, "Sept Iles"},
    {2005, "SCHEFFERVILLE"}, {2006, "TROIS RIVIERES"}, {2007, "ROUYN NORANDA"}, {2008, "RIMOUSKI"},
    {2009, "SHERBROOKE"},    {2010, "HULL"},           {2011, "CHICOUTIMI"},
};
// Order within a table matters only for equal names: ListCityFiles stops at the first entry that
// matches, so a later entry with the same name would never be chosen.
const CCity kCities3000[] = {
    {3001, "Atikokan"}, {3002, "Kapuskasing"}, {3003, "Kenora"},       {3004, "London"},
    {3005, "Muskoka"},  {3006, "North Bay"},   {3007, "Ottawa"},       {3008, "Sault Ste Marie"},
    {3009, "Sudbury"},  {3010, "Thunder Bay"}, {3011, "Timmins"},      {3012, "Toronto"},
    {3013, "Trenton"},  {3014, "Windsor"},     {3015, "Mount Forest"},
};
// A name may repeat across tables, as "Victoria" does here and in kCities24000, because each
// dialog searches only the table of its own state.
const CCity kCities4000[] = {
    {4001, "Vancouver"},  {4002, "Kamloops"},      {4003, "Victoria"},      {4004, "Abbotsford"},
    {4005, "Port Hardy"}, {4006, "Prince George"}, {4007, "Prince Rupert"}, {4008, "Smithers"},
    {4009, "Comox"},      {4010, "Summerland"},    {4011, "Fort St John"},  {4012, "Sandspit"},
};
// CityTable returns a span over the array, which carries its length, so short tables need no
// terminator entry.
const CCity kCities5000[] = {
    {5001, "Inuvik"},
    {5002, "Resolute"},
    {5003, "Yellowknife"},
};
// In this one-entry table, a weather file of this dialog whose header name reads "Whitehorse", in
// any letter case, gets code 6001.
const CCity kCities6000[] = {
    {6001, "Whitehorse"},
};
// A name must equal the whole header name: a header reading "Calgary Intl" would match no entry
// here and keep code 0.
const CCity kCities7000[] = {
    {7001, "Calgary"},
    {7002, "Edmonton"},
    {7003, "Medicine Hat"},
};
const CCity kCities8000[] = {
    {8001, "WINNIPEG"},
    {8002, "churchill"},
    {8003, "THE PAS"},
};
// Entries are matched against each file's header name, not its file name, so the file itself may
// be named differently.
const CCity kCities9000[] = {
    {9001, "Lloydminster"},     {9002, "Regina"},    {9003, "Prince Albert"}, {9004, "Saskatoon"},
    {9005, "North Battleford"}, {9006, "Moose Jaw"}, {9007, "Halvo Current"}, {9008, "Estevan"},
};
// Codes here advance in blocks of hundreds (21101, 21201, ...). Lookup is by name alone, and
// ListCityFiles copies whatever code the matched entry carries.
const CCity kCities21000[] = {
    {21101, "Arcata"},          {21102, "Bakersfield"}, {21103, "Barstow"},
    {21104, "Fresno"},          {21105, "Long Beach"},  {21106, "Los Angeles"},
    {21107, "Sacramento"},      {21108, "San Diego"},   {21109, "San Francisco"},
    {21110, "Santa Maria"},     {21201, "Anchorage"},   {21202, "Annette"},
    {21203, "Barrow"},          {21204, "Bethel"},      {21205, "Bettles"},
    {21206, "Big Delta"},       {21207, "Cold Bay"},    {21208, "Fairbanks"},
    {21209, "Gulkana"},         {21210, "King Salmon"}, {21211, "Kodiak"},
    {21212, "Kotzebue"},        {21213, "McGrath"},     {21214, "Nome"},
    {21215, "St. Paul Island"}, {21216, "Talkeetna"},   {21217, "Yakutat"},
    {21301, "Olympia"},         {21302, "Qullayute"},   {21303, "Seattle"},
    {21304, "Spokane"},         {21305, "Yakima"},      {21401, "Hilo"},
    {21402, "Honolulu"},        {21403, "Kahului"},     {21404, "Lihue"},
    {21501, "Astoria"},         {21502, "Eugene"},      {21503, "Medford"},
    {21504, "North Bend"},      {21505, "Pendleton"},   {21506, "Portland"},
    {21507, "Salem"},           {21508, "Redmond"},
};
// A code added here must stay within 22001 to 22999, so that it cannot equal a code of another
// table.
const CCity kCities22000[] = {
    {22101, "Flagstaff"},
    {22102, "Phoenix"},
    {22103, "Prescott"},
    {22104, "Tucson"},
    {22201, "Alamosa"},
    {22202, "Colorado Springs"},
    {22203, "Denver"},
    {22204, "Eagle"},
    {22205, "Grand Junction"},
    {22206, "Pueblo"},
    {22301, "Boise"},
    {22302, "Pocatello"},
    {22401, "Billings"},
    {22402, "Cut Bank"},
    {22403, "Glasgow"},
    {22404, "Great Falls"},
    {22405, "Helena"},
    {22406, "Kalispell"},
    {22407, "Lewistown"},
    {22408, "Miles City"},
    {22409, "Missoula"},
    {22501, "Elko"},
    {22502, "Ely"},
    {22503, "Las Vegas"},
    {22504, "Reno"},
    {22505, "Tonopah"},
    {22506, "Winnemucca"},
    {22601, "Cedar City"},
    {22602, "Salt Lake City"},
    {22701, "Albuquerque"},
    {22702, "Tucumcari"},
    {22801, "Casper"},
    {22802, "Cheyenne"},
    {22803, "Lander"},
    {22804, "Rock Springs"},
    {22805, "Sheridan"},
};
// "SPRINGFIELD" appears here as 23403 and in kCities25000 as 25105. A file gets one or the other
// only by the state of the dialog that lists it.
const CCity kCities23000[] = {
    {23101, "DES MOINES"},   {23102, "MASON CITY"},
    {23103, "SIOUX CITY"},   {23104, "WATERLOO"},
    {23201, "DODGE CITY"},   {23202, "GOODLAND"},
    {23203, "TOPEKA"},       {23204, "WICHITA"},
    {23301, "DULUTH"},       {23302, "INTERNATIONAL FALLS"},
    {23303, "MINNEAPOLIS"},  {23304, "ROCHESTER"},
    {23305, "SAINT CLOUD"},  {23401, "COLUMBIA"},
    {23402, "KANSAS CITY"},  {23403, "SPRINGFIELD"},
    {23404, "ST. LOUIS"},    {23501, "BISMARCK"},
    {23502, "FARGO"},        {23503, "MINOT"},
    {23601, "GRAND ISLAND"}, {23602, "NORFOLK"},
    {23603, "NORTH PLATTE"}, {23604, "OMAHA"},
    {23605, "SCOTTSBLUFF"},  {23701, "HURON"},
    {23702, "PIERRE"},       {23703, "RAPID CITY"},
    {23704, "SIOUX FALLS"},
};
// Only names of at most 99 characters can ever match, since ReadStationHeader keeps no more of the
// header name.
const CCity kCities24000[] = {
    {24101, "Fort Smith"},     {24102, "Little Rock"}, {24201, "Baton Rouge"},
    {24202, "Lake Charles"},   {24203, "New Orleans"}, {24204, "Shreveport"},
    {24301, "Oklahoma City"},  {24302, "Tulsa"},       {24401, "Abilene"},
    {24402, "Amarillo"},       {24403, "Austin"},      {24404, "Brownsville"},
    {24405, "Corpus Christi"}, {24406, "El Paso"},     {24407, "Fort Worth"},
    {24408, "Houston"},        {24409, "Lubbock"},     {24410, "Lufkin"},
    {24411, "Midland"},        {24412, "Port Arthur"}, {24413, "San Angelo"},
    {24414, "San Antonio"},    {24415, "Victoria"},    {24416, "Waco"},
    {24417, "Wichita Falls"},  {24418, "Dallas"},
};
// "SAULT STE. MARIE" keeps its period. SameIgnoringCase compares every character, so a header
// reading "Sault Ste Marie", as in kCities3000, would not match here.
const CCity kCities25000[] = {
    {25101, "CHICAGO"},      {25102, "MOLINE"},           {25103, "PEORIA"},
    {25104, "ROCKFORD"},     {25105, "SPRINGFIELD"},      {25201, "EVANSVILLE"},
    {25202, "FORT WAYNE"},   {25203, "INDIANAPOLIS"},     {25204, "SOUTH BEND"},
    {25301, "ALPENA"},       {25302, "DETROIT"},          {25303, "FLINT"},
    {25304, "GRAND RAPIDS"}, {25305, "HANCOCK"},          {25306, "LANSING"},
    {25307, "MUSKEGON"},     {25308, "SAULT STE. MARIE"}, {25309, "TRAVERSE CITY"},
    {25401, "AKRON"},        {25402, "CLEVELAND"},        {25403, "COLUMBUS"},
    {25404, "DAYTON"},       {25405, "MANSFIELD"},        {25406, "TOLEDO"},
    {25407, "YOUNGSTOWN"},   {25501, "EAU CLAIRE"},       {25502, "GREEN BAY"},
    {25503, "LA CROSSE"},    {25504, "MADISON"},          {25505, "MILWAUKEE"},
};
// Codes within a table need not be dense: 26301 follows 26203, and nothing relies on consecutive
// values.
const CCity kCities26000[] = {
    {26101, "Birmingham"},  {26102, "Mobile"},     {26103, "Montgomery"}, {26201, "Covington"},
    {26202, "Lexington"},   {26203, "Louisville"}, {26301, "Meridian"},   {26401, "Bristol"},
    {26402, "Chattanooga"}, {26403, "Knoxville"},  {26404, "Memphis"},    {26405, "Nashville"},
};
// Gaps such as 27104 to 27107 are harmless for the same reason. The parenthesised suffixes are
// part of the names, so a header must carry them to match.
const CCity kCities27000[] = {
    {27102, "Tallahassee"},     {27103, "Jacksonville"}, {27104, "Tampa"},
    {27107, "Miami"},           {27108, "Key West"},     {27109, "Daytona Beach"},
    {27112, "West Palm Beach"}, {27201, "Atlanta"},      {27202, "Macon"},
    {27204, "Augusta"},         {27206, "Savannah"},     {27207, "Athens"},
    {27208, "Columbus"},        {27301, "Columbia"},     {27303, "Charleston (SC)"},
    {27304, "Greenville"},      {27401, "Charlotte"},    {27403, "Asheville"},
    {27405, "Greensboro"},      {27406, "Raleigh"},      {27408, "Cape Hatteras"},
    {27409, "Wilmington (NC)"}, {27501, "Lynchburg"},    {27502, "Richmond"},
    {27504, "Sterling"},        {27505, "Norfolk"},      {27506, "Roanoke"},
    {27601, "Charleston (WV)"}, {27602, "Huntington"},   {27603, "Elkins"},
    {27701, "Washington"},      {27705, "Baltimore"},    {27803, "Wilmington (DE)"},
};
// Here codes run 28001 to 28009 without hundreds blocks; they still stay inside this state's
// range.
const CCity kCities28000[] = {
    {28001, "Boston"},   {28002, "Bridgeport"}, {28003, "Burlington"},
    {28004, "Caribou"},  {28005, "Concord"},    {28006, "Hartford"},
    {28007, "Portland"}, {28008, "Providence"}, {28009, "Worchester"},
};
const CCity kCities29000[] = {
    {29101, "Atlantic City"}, {29102, "Newark"},       {29201, "Albany"},
    {29202, "Binghamton"},    {29203, "Buffalo"},      {29204, "Massena"},
    {29205, "New York City"}, {29206, "Rochester"},    {29207, "Syracuse"},
    {29301, "Allentown"},     {29302, "Bradford"},     {29303, "Erie"},
    {29304, "Harrisburg"},    {29305, "Philadelphia"}, {29306, "Pittsburgh"},
    {29307, "Wilkes-Barre"},  {29308, "Williamsport"},
};

}  // namespace

// The arrays have static storage, so the returned span stays valid for the whole run; each array
// converts to the span with its own length.
std::span<const CCity> CityTable(int state) {
    // Only these exact values have tables, 1000 to 9000 and 21000 to 29000 in steps of 1000; any
    // other value, such as 10000 or 0, reaches the default.
    switch (state) {
    case 1000: return kCities1000;
    case 2000: return kCities2000;
    case 3000: return kCities3000;
    case 4000: return kCities4000;
    case 5000: return kCities5000;
    case 6000: return kCities6000;
    case 7000: return kCities7000;
    case 8000: return kCities8000;
    case 9000: return kCities9000;
    case 21000: return kCities21000;
    case 22000: return kCities22000;
    case 23000: return kCities23000;
    case 24000: return kCities24000;
    case 25000: return kCities25000;
    case 26000: return kCities26000;
    case 27000: return kCities27000;
    case 28000: return kCities28000;
    case 29000: return kCities29000;
    // With the empty span, the table loop of ListCityFiles runs zero times, so every file of such
    // a dialog keeps code 0 unless it is a made file.
    default: return {};
    }
}

}  // namespace terrapick
