#pragma once
// SHA-256 and base64, for the pages' Content-Security-Policy: the policy
// names the page's one inline script by the base64 of its SHA-256.
#include <string>
#include <string_view>

namespace NMdx40Tool {

// The 32 bytes of the digest of `data`.
std::string Sha256(std::string_view data);

// Standard base64 (RFC 4648, with padding).
std::string Base64(std::string_view data);

} // namespace NMdx40Tool
