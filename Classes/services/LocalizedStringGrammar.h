#pragma once
// The line grammar of the localized text files, as a pure function over the file's bytes, so
// that tables of cases can test it without files. docs/texts.md describes the form for writers.
//
// In order: the file's last byte is dropped; the rest is split at line feeds (a carriage return
// stays in its line); a line holding "/*" or "////" anywhere, an empty line and a line without
// "=" are skipped; the line is split at its first "=": the key is every byte before the one
// just ahead of the "=" (the whole line when "=" comes first), the value every byte after it;
// both are trimmed of spaces and tabs; the key loses its leading and trailing double quotes;
// the value loses its leading double quotes, then its trailing ";", then its trailing double
// quotes; a backslash followed by "n" in the value becomes a line feed; the first line with a
// key wins.
#include <string>
#include <string_view>
#include <unordered_map>

using LocalizedStringTable = std::unordered_map<std::string, std::string>;

LocalizedStringTable parseLocalizedStrings(std::string_view fileBytes);
