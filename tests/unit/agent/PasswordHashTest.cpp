// The agent keeps a salted hash of its password, and takes only strong methods.
#include "PasswordHash.h"

#include <crypt.h>
#include <gtest/gtest.h>

using namespace ostero::vigant;

namespace {

TEST(PasswordHash, IsASaltedYescryptHashThatOnlyThePasswordMatches) {
    std::string error;
    const std::string hash = MakePasswordHash("correct horse", error);
    ASSERT_EQ(hash.rfind("$y$", 0), 0u) << error;
    EXPECT_EQ(hash.find("correct"), std::string::npos);
    EXPECT_TRUE(PasswordMatches("correct horse", hash));
    for (const char* wrong : {"correct hors", "correct horse ", "Correct horse", ""})
        EXPECT_FALSE(PasswordMatches(wrong, hash)) << wrong;
    // A fresh salt each time: equal passwords do not give equal hashes.
    EXPECT_NE(MakePasswordHash("correct horse", error), hash);
}

TEST(PasswordHash, SHA512HashesAreTakenWeakerOnesAndPlainTextsAreNot) {
    crypt_data data{};
    const std::string sha512 = crypt_r("pw\xE9", "$6$saltsalt$", &data);
    EXPECT_TRUE(PasswordMatches("pw\xE9", sha512));
    const std::string md5 = crypt_r("pw", "$1$saltsalt$", &data);
    EXPECT_FALSE(PasswordMatches("pw", md5)) << "MD5-crypt is not taken";
    EXPECT_FALSE(PasswordMatches("pw", "pw")) << "a plain text is no hash";
    EXPECT_FALSE(PasswordMatches("", "")) << "no password set, nothing matches";
    EXPECT_FALSE(PasswordMatches(std::string("pw\0x", 4), sha512));
}

} // namespace
