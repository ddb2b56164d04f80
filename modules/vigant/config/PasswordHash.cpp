/*
 * Makes and checks crypt(3) password hashes through libxcrypt's reentrant calls. MakePasswordHash
 * asks for a yescrypt setting with a fresh salt at the default cost and hashes the password with
 * it. PasswordMatches hashes a candidate again, with the stored hash as its setting, and compares
 * the result with that hash. Each call gets its own heap crypt_data, so calls share no state.
 */
#include "PasswordHash.h"

#include <crypt.h>

#include <openssl/crypto.h>

#include <cerrno>
#include <cstring>
#include <memory>

namespace ostero::vigant {

bool UsableHash(const std::string& hash) {
    return hash.rfind("$y$", 0) == 0 || hash.rfind("$6$", 0) == 0;
}

std::string MakePasswordHash(std::string_view password, std::string& error) {
    char setting[CRYPT_GENSALT_OUTPUT_SIZE];
    // A null random source: libxcrypt takes the salt from the system's random generator.
    if (crypt_gensalt_rn("$y$", 0, nullptr, 0, setting, sizeof setting) == nullptr) {
        error = std::string("cannot make a salt: ") + std::strerror(errno);
        return {};
    }
    const std::string text(password);
    auto data = std::make_unique<crypt_data>();
    const char* hash = crypt_rn(text.c_str(), setting, data.get(), sizeof(crypt_data));
    // A result that starts with '*' counts as a failure, just as null does, so such a string is
    // never returned as a hash.
    if (hash == nullptr || hash[0] == '*') {
        error = std::string("cannot hash the password: ") + std::strerror(errno);
        return {};
    }
    return hash;
}

bool PasswordMatches(std::string_view password, const std::string& hash) {
    // c_str would cut a password with an inner NUL short at that NUL, so such a password never
    // matches.
    if (!UsableHash(hash) || password.find('\0') != std::string_view::npos)
        return false;
    const std::string text(password);
    auto data = std::make_unique<crypt_data>();
    const char* computed = crypt_rn(text.c_str(), hash.c_str(), data.get(), sizeof(crypt_data));
    // Unequal lengths end the check at once, because CRYPTO_memcmp reads hash.size() bytes from
    // both buffers.
    if (computed == nullptr || std::strlen(computed) != hash.size())
        return false;
    // Compared in constant time: how far two hashes agree tells an attacker nothing.
    return CRYPTO_memcmp(computed, hash.data(), hash.size()) == 0;
}

} // namespace ostero::vigant
