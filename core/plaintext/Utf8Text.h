#pragma once

#include <cstddef>
#include <string>
#include <string_view>

// Text that comes from files and databases (file names, titles, entries'
// names), which may hold any bytes, made fit for where it is shown.
namespace core {

// The well-formed UTF-8 sequence at bytes (at most available of them, at
// least one): its code point and length, or a length of 0 where none begins
// there (RFC 3629: no overlong forms, no surrogates, nothing past U+10FFFF).
struct Utf8Sequence {
    char32_t point = 0;
    std::size_t length = 0;
};
Utf8Sequence DecodeUtf8(const unsigned char* bytes, std::size_t available);

// The text as a terminal or a list shows it, so that a name can neither
// move the cursor, clear the screen, set a window's title nor forge a line
// or turn the line around: each control character (C0 and DEL) and each
// byte that is no part of valid UTF-8 as \xNN, each C1 control and each
// character that reorders text (the bidirectional marks, embeddings,
// overrides and isolates) or breaks a line (U+2028, U+2029) as \uNNNN; the
// rest of the UTF-8 as it is. A backslash stays itself. At most most bytes,
// cut only between whole characters or escapes.
std::string PrintableText(std::string_view text, std::size_t most = std::string_view::npos);

// The text as valid UTF-8: each byte that is no part of a well-formed
// sequence becomes U+FFFD, one for each such byte, as Qt decodes a file
// name (and so as the JSON outputs write it).
std::string ValidUtf8(std::string_view text);

} // namespace core
