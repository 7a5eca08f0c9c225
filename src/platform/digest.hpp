#pragma once
// SHA-256 and base64url, for the progress a player carries between devices: the digest
// proves a document arrived whole, the base64url form lets it travel as text a player can
// copy. Neither is a secret; nothing here is for passwords.
#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace vzlom {

// The 32-byte SHA-256 digest of `data`, and the same as 64 lowercase hexadecimal digits.
std::array<std::uint8_t, 32> sha256(std::string_view data);
std::string sha256_hex(std::string_view data);

// Base64 with the URL-safe alphabet ('-' and '_') and no padding.
std::string base64url_encode(std::string_view data);
// The bytes, or nothing when `text` holds a character outside the alphabet, padding, or a
// length no encoding produces. Spaces and line breaks (a code pasted across lines) are skipped.
std::optional<std::string> base64url_decode(std::string_view text);

}  // namespace vzlom
