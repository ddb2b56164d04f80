#pragma once
// The agent's password as it is kept: a salted crypt(3) hash, never the password itself.

#include <string>
#include <string_view>

namespace ostero::vigant {

// A new yescrypt hash ("$y$...") of `password` with a fresh salt; empty when the system's
// crypt library cannot make one (`error` then says why).
std::string MakePasswordHash(std::string_view password, std::string& error);
// Whether `password` gives `hash`. Only yescrypt ("$y$") and SHA-512 ("$6$") hashes are taken;
// anything else (an empty hash, a plain text, a weak method) never matches.
bool PasswordMatches(std::string_view password, const std::string& hash);
// Whether a stored hash is of a method the agent takes.
bool UsableHash(const std::string& hash);

} // namespace ostero::vigant
