#pragma once
// Font family names to TrueType files, from the resource "fonts/fonts.plist":
//   <dict><key>Arial</key><array><string>DejaVuSans.ttf</string><string>...</string></array>...
// The first file of a family is its main face, the others are fallbacks for characters it
// lacks. File names are looked up next to the list first, then as resource names.
#include <string>
#include <vector>

namespace engine::text {

inline constexpr const char* kFontListName = "fonts/fonts.plist";
// The resource name of the font used when the roots hold no usable font list (tools, tests, a
// broken install); the game ships it beside the list.
inline constexpr const char* kLastResortFont = "fonts/DejaVuSans.ttf";

// Absolute paths of the family's files that exist, in order. A name that ends in .ttf, .otf or
// .ttc is taken as a font file's resource name; a name not in the list (or an empty one) means the
// first family by name. Without a font list the last-resort font is used (logged once). Files that
// cannot be found are logged once each; the result may then be empty.
std::vector<std::string> fontFilesForFamily(const std::string& family);

}  // namespace engine::text
