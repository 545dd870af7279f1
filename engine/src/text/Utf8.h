#pragma once
// UTF-8 to code points and back. Label text arrives as UTF-8 from string tables and layout files;
// layout works on code points so that indices are characters, not bytes.
#include <string>
#include <string_view>

namespace engine::text {

// Invalid or truncated sequences, overlong forms, surrogates and values past U+10FFFF each become
// one U+FFFD, so any byte string decodes.
std::u32string decodeUtf8(std::string_view bytes);
std::string encodeUtf8(std::u32string_view codePoints);

}  // namespace engine::text
