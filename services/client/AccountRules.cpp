/*
 * Checks the form of an e-mail address and a password without looking up any account.
 * CheckCredentials tests for presence before form, so the first rule that fails decides the code.
 */
#include "services/client/AccountRules.h"

namespace services {
namespace {

// Counts the bytes that do not continue a UTF-8 sequence, so "é" (C3 A9) counts as one.
size_t CodePoints(std::string_view text) {
  size_t n = 0;
  for (unsigned char c : text)
    if ((c & 0xC0) != 0x80) ++n;
  return n;
}

}  // namespace

bool IsValidEmail(std::string_view email) {
  size_t at = email.find('@');
  if (at == std::string_view::npos || at == 0 || email.find('@', at + 1) != std::string_view::npos) return false;
  for (unsigned char c : email)
    if (c <= 0x20 || c == 0x7F) return false;  // no spaces or control characters
  std::string_view domain = email.substr(at + 1);
  size_t dot = domain.find('.');
  return !domain.empty() && dot != std::string_view::npos && dot != 0 && domain.back() != '.' &&
         domain.find("..") == std::string_view::npos;
}

AuthError CheckCredentials(std::string_view email, std::string_view password, bool newAccount) {
  if (email.empty()) return AuthError::MissingEmail;
  if (password.empty()) return AuthError::MissingPassword;
  if (!IsValidEmail(email)) return AuthError::InvalidEmail;
  // Sign-in skips the length rule, so a short password is not reported as weak there.
  if (newAccount && CodePoints(password) < kMinPasswordLength) return AuthError::WeakPassword;
  return AuthError::None;
}

std::string EmailKey(std::string_view email) {
  std::string key(email);
  for (char& c : key)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return key;
}

}  // namespace services
