#pragma once
// The JSON form of a project ("format": "halvo-project") as `halvo-cli show` prints it and
// `halvo-cli new --from` reads it; docs/json.md lists its keys. Values are SI as stored, a value with
// a unit is {"value": ..., "unit": ...}, and a real that is not a number is null. 32-bit reals are
// printed with 9 significant digits and 64-bit reals with up to 17, so that they read back to the
// same bits. Texts are stored as Windows-1252 bytes (maker/cp1252.h); JSON shows them as the
// characters they stand for and accepts only characters the code page holds. The keys are the
// project's field list (project/fields.h). The reader also takes the documents of version 1 (no
// "formatVersion", bare numbers, "NaN" texts).

#include <cstddef>
#include <nlohmann/json.hpp>
#include <string>

class CHalvo98Doc;

// Version 1 was the form without "formatVersion": bare numbers, and texts for NaN and infinities.
inline constexpr int kProjectFormatVersion = 2;

// The whole stored project (every field of the project file), as an indented JSON document.
std::string ProjectToJson(const CHalvo98Doc& doc);

// Applies a JSON document (all keys optional) over `doc`. Returns true on success; otherwise
// `error` names the field and what is wrong, and `doc` may be partly changed.
bool ApplyProjectJson(CHalvo98Doc& doc, const std::string& jsonText, std::string& error);
// The same on a parsed document.
bool ApplyProjectDocument(CHalvo98Doc& doc, const nlohmann::json& root, std::string& error);

// What every JSON document the system reads is held to. None of ours nests deeper than 8 levels
// or comes near a megabyte; the limits keep a hostile document from costing more than a moment.
inline constexpr int kJsonMaxDepth = 64;
inline constexpr std::size_t kJsonMaxBytes = 16u * 1024u * 1024u;

// The one reader of JSON documents (projects, studies): refuses a document above kJsonMaxBytes or
// nesting deeper than kJsonMaxDepth before parsing it, and a key given twice in one object (the
// parser would keep the last), naming its path; time and memory stay linear in the text. False with
// `error` on any problem, out of memory included.
bool ParseJsonDocument(const std::string& jsonText, nlohmann::json& root, std::string& error);

// Reads a JSON document file whole for ParseJsonDocument, refusing one above kJsonMaxBytes by its
// size before reading it. False with `error` ("cannot open the file", "is larger than 16 MB ...").
bool ReadJsonFile(const std::string& path, std::string& text, std::string& error);
