/* The location picker's C interface (libterrapick.so). The user clicks through maps of the world to
 * a city; the result is the path of its weather file relative to the program folder, starting with
 * a backslash ("\Weather\North America\Canada\Ontario\Toronto.wsw").
 *
 * City lists show the weather files of the program folder's tree (the folder FILE_GetModulePathName
 * names, HALVO_HOME in tests) merged with the user's tree; basePath names the folder of the maps
 * and of the generator program. Every caller passes the program folder for it.
 *
 * Results: 0 the loop ended without cancelling (outPath the chosen path, or "" when it ended
 * without a choice); -1 the user cancelled (outPath ""); -2 the call was refused and nothing was
 * shown (outPath "" when it can be written): a null basePath or outPath, a capacity below 1, a
 * fileKind other than 1 or 2, no QApplication, a call off the GUI thread, or a call while a picker
 * is already open. Callers treat every negative result as "keep the location". */
#ifndef TERRAPICK_TERRAPICK_H
#define TERRAPICK_TERRAPICK_H

#include <stdint.h>

#if defined(TERRAPICK_BUILDING)
#define TERRAPICK_API __attribute__((visibility("default")))
#else
#define TERRAPICK_API
#endif

#ifdef __cplusplus
extern "C" {
#endif

/* Bytes LocationCityName may write into outPath, terminator included: the design program's path
 * buffer (1024 characters and a terminator). */
#define TERRAPICK_PATH_CAPACITY 1025

/* startState: first state (100000 the world map). basePath: the program folder without a trailing
 * separator. fileKind: 1 weather files "*.wsw", 2 "*.wvn". topIsBack: non-zero labels the back
 * button of the world and North America maps "<- BACK", zero "Cancel"; it cancels either way.
 * Writes at most TERRAPICK_PATH_CAPACITY bytes. */
TERRAPICK_API int32_t LocationCityName(int32_t startState, const char* basePath, int32_t fileKind,
                                       char* outPath, int32_t topIsBack);

/* The same with the capacity of outPath in bytes, terminator included: a file whose path does not
 * fit cannot be chosen (the city dialog says so and stays open), so outPath is never a cut path. */
TERRAPICK_API int32_t LocationCityNameN(int32_t startState, const char* basePath, int32_t fileKind,
                                        char* outPath, int32_t outCapacity, int32_t topIsBack);

/* The same, with the stored path of the caller's current weather file ("\Weather\...\Toronto.wsw";
 * NULL or "" for none): the city list of that file's region opens with its city selected and in
 * view, any other city list with its first city as always. */
TERRAPICK_API int32_t LocationCityNameFrom(int32_t startState, const char* basePath, int32_t fileKind,
                                           const char* currentPath, char* outPath, int32_t outCapacity,
                                           int32_t topIsBack);

/* Returns 1. */
TERRAPICK_API int32_t ExportedFunction(void);

#ifdef __cplusplus
}
#endif

#endif
