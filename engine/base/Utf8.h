// Text that comes from outside (typing, a settings file) made safe to keep, show and store.
#pragma once
#include <string>
#include <string_view>

namespace engine {

// `text` as one line of valid UTF-8: bytes that do not form a well-formed sequence (stray
// continuation bytes, truncated sequences, overlong forms, surrogates, code points past
// U+10FFFF) and control characters (U+0000..U+001F and U+007F..U+009F: newlines, tabs, escapes)
// are dropped; everything else is kept as it was.
std::string printableLine(std::string_view text);

// Between UTF-8 and UTF-16 (the strings of a Java VM). What is not well formed in the input
// (bytes as printableLine drops them, surrogates without their partner) is dropped; everything
// else, control characters included, converts as it is.
std::u16string utf8ToUtf16(std::string_view text);
std::string utf16ToUtf8(std::u16string_view text);

} // namespace engine
