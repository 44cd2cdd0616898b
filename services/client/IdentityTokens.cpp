/*
 * Makes and checks signed text tokens that carry a person's identity. Issuing serialises the
 * claims, encodes them and appends a MAC over the version and payload together. Verifying goes the
 * other way and in a fixed order: shape, MAC, content, expiry, so the payload is not decoded or
 * parsed until the MAC has matched. Both directions use the one key held by the object.
 */
#include "services/client/IdentityTokens.h"

#include <sodium.h>

#include <nlohmann/json.hpp>
#include <stdexcept>

namespace services {
namespace {

constexpr std::string_view kVersion = "v1";

std::string Encode(std::string_view bytes) {
  // The library's length counts the terminating NUL, so the buffer has room for it and it is
  // dropped afterwards.
  std::string out(sodium_base64_encoded_len(bytes.size(), sodium_base64_VARIANT_URLSAFE_NO_PADDING), '\0');
  sodium_bin2base64(out.data(), out.size(), reinterpret_cast<const unsigned char*>(bytes.data()), bytes.size(),
                    sodium_base64_VARIANT_URLSAFE_NO_PADDING);
  out.pop_back();  // the terminating NUL
  return out;
}

std::optional<std::string> Decode(std::string_view text) {
  // Decoded bytes never outnumber the base64 characters, so the text's size is a sufficient
  // buffer; it is cut to the real length at the end.
  std::string out(text.size(), '\0');
  size_t length = 0;
  // With no ignore list and no end pointer, a character outside the alphabet makes the whole
  // decode fail instead of ending it early.
  if (sodium_base642bin(reinterpret_cast<unsigned char*>(out.data()), out.size(), text.data(), text.size(), nullptr,
                        &length, nullptr, sodium_base64_VARIANT_URLSAFE_NO_PADDING) != 0)
    return std::nullopt;
  out.resize(length);
  return out;
}

std::string Mac(const std::string& key, std::string_view message) {
  std::string mac(crypto_auth_hmacsha256_BYTES, '\0');
  // Reads exactly 32 key bytes without being told a length, which is why the constructor refuses
  // any other key size.
  crypto_auth_hmacsha256(reinterpret_cast<unsigned char*>(mac.data()),
                         reinterpret_cast<const unsigned char*>(message.data()), message.size(),
                         reinterpret_cast<const unsigned char*>(key.data()));
  return mac;
}

bool Refuse(std::string* why, const char* reason) {
  if (why) *why = reason;
  return false;
}

}  // namespace

IdentityTokens::IdentityTokens(std::string key) : key_(std::move(key)) {
  static_assert(kKeyBytes == crypto_auth_hmacsha256_KEYBYTES);
  if (key_.size() != kKeyBytes) throw std::invalid_argument("identity token key has the wrong size");
}

std::string IdentityTokens::Issue(const IdentityClaims& claims) const {
  nlohmann::json payload{{"sub", claims.subject}, {"name", claims.displayName}, {"exp", claims.expiresAt}};
  // dump() throws when a string is not valid UTF-8, so the subject and display name must be valid.
  std::string signedPart = std::string(kVersion) + "." + Encode(payload.dump());
  return signedPart + "." + Encode(Mac(key_, signedPart));
}

std::optional<IdentityClaims> IdentityTokens::Verify(std::string_view token, int64_t now, std::string* why) const {
  size_t first = token.find('.');
  size_t last = token.rfind('.');
  // Equal positions mean a single dot: in "v1.abc" both searches give 2, so there is no separate
  // MAC part.
  if (first == std::string_view::npos || first == last || token.substr(0, first) != kVersion) {
    Refuse(why, "the token is malformed");
    return std::nullopt;
  }
  std::string_view signedPart = token.substr(0, last);
  auto mac = Decode(token.substr(last + 1));
  std::string expected = Mac(key_, signedPart);
  // The size test must come first, because crypto_verify_32 reads 32 bytes from both buffers. It
  // compares in constant time, unlike ==.
  if (!mac || mac->size() != expected.size() ||
      crypto_verify_32(reinterpret_cast<const unsigned char*>(mac->data()),
                       reinterpret_cast<const unsigned char*>(expected.data())) != 0) {
    Refuse(why, "the token's signature does not match");
    return std::nullopt;
  }
  auto payloadText = Decode(signedPart.substr(first + 1));
  // Parsing with exceptions off gives a discarded value on bad JSON, and a failed decode gives
  // null. Neither is an object, so the next test refuses both.
  nlohmann::json payload = payloadText ? nlohmann::json::parse(*payloadText, nullptr, false) : nlohmann::json();
  if (!payload.is_object() || !payload.contains("sub") || !payload["sub"].is_string() || !payload.contains("exp") ||
      !payload["exp"].is_number_integer()) {
    Refuse(why, "the token's content is malformed");
    return std::nullopt;
  }
  IdentityClaims claims{payload["sub"].get<std::string>(),
                      payload.contains("name") && payload["name"].is_string() ? payload["name"].get<std::string>() : "",
                      payload["exp"].get<int64_t>()};
  // The expiry second itself is already too late: a token with expiry 1000 passes at 999 and fails
  // at 1000.
  if (claims.expiresAt <= now) {
    Refuse(why, "the token has expired");
    return std::nullopt;
  }
  return claims;
}

}  // namespace services
