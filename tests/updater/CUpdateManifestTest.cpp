/*
 * Checks how a signed list of files (hash, size, mode, path) is read, written back and refused.
 * Text goes through Parse into entries that Find looks up by path, and Format turns entries back
 * into text. ParseSigned takes a signature and public key as well, so its test makes real key
 * pairs with the openssl command and signs with them. Each test builds its own manifest object,
 * and the tests share only a constant hash.
 */
#include "updater/CUpdateManifest.h"

#include "UpdateTestServer.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

// Parse checks only the form of a hash, 64 lower-case hex digits, so a made-up one will do here.
const std::string kHash = std::string(64, 'a');

} // namespace

TEST(UpdateManifest, ReadsEntriesByPath)
{
    CUpdateManifest m;
    std::string error;
    // The second entry shows that size 0 is valid and that a path may hold spaces and non-ASCII
    // letters: it runs to the line end.
    ASSERT_TRUE(
        m.Parse("zarvo-update-manifest 1\n" + kHash + " 12 Library/KS.LIB\n" + kHash + " 0 예제/a b.CPG\n", &error))
        << error;
    ASSERT_NE(m.Find("Library/KS.LIB"), nullptr);
    EXPECT_EQ(m.Find("Library/KS.LIB")->size, 12u);
    EXPECT_EQ(m.Find("Library/KS.LIB")->sha256, kHash);
    ASSERT_NE(m.Find("예제/a b.CPG"), nullptr);
    // Lookup is case-sensitive, so a different first letter finds nothing.
    EXPECT_EQ(m.Find("library/KS.LIB"), nullptr);
    // The first form names no modes: new files get the usual one.
    EXPECT_EQ(m.Find("Library/KS.LIB")->mode, 0644u);
    // Format writes form 2 even for entries read from form 1, which is why the default mode
    // appears as 0644.
    EXPECT_EQ(CUpdateManifest::Format(m.GetEntries()),
              "zarvo-update-manifest 2\n" + kHash + " 12 0644 Library/KS.LIB\n" + kHash + " 0 0644 예제/a b.CPG\n");
}

// Regression: files new to the install folder lost their executable bit.
TEST(UpdateManifest, CarriesEachFilesMode)
{
    CUpdateManifest m;
    std::string error;
    // A mode may have three or four octal digits: 644 and 0644 give the same value.
    const std::string text = "zarvo-update-manifest 2\n" + kHash + " 12 0755 bin/zarvo\n" + kHash +
                             " 3 644 Library/KS.LIB\n" + kHash + " 0 0700 run me.sh\n";
    ASSERT_TRUE(m.Parse(text, &error)) << error;
    EXPECT_EQ(m.Find("bin/zarvo")->mode, 0755u);
    EXPECT_EQ(m.Find("Library/KS.LIB")->mode, 0644u);
    EXPECT_EQ(m.Find("run me.sh")->mode, 0700u);
    EXPECT_EQ(m.Find("run me.sh")->size, 0u);
    CUpdateManifest again;
    ASSERT_TRUE(again.Parse(CUpdateManifest::Format(m.GetEntries()), &error)) << error;
    EXPECT_EQ(again.Find("bin/zarvo")->mode, 0755u);
}

TEST(UpdateManifest, RefusesManifestsOutOfForm)
{
    const std::string head = "zarvo-update-manifest 1\n";
    // Each text breaks one rule and is otherwise well formed, so a refusal points to that rule.
    // Cases built on head use form 1, where a missing mode is no fault.
    const std::string cases[] = {
        "",
        "zarvo-update-manifest 3\n",
        "zarvo-update-manifest 2\n" + kHash + " 12 a.txt\n",       // no mode
        "zarvo-update-manifest 2\n" + kHash + " 12 75 a.txt\n",    // too few digits
        "zarvo-update-manifest 2\n" + kHash + " 12 07555 a.txt\n", // too many
        "zarvo-update-manifest 2\n" + kHash + " 12 0758 a.txt\n",  // not octal
        "zarvo-update-manifest 2\n" + kHash + " 12 0777 a.txt\n",  // others may write
        "zarvo-update-manifest 2\n" + kHash + " 12 4755 a.txt\n",  // set-user-id
        "zarvo-update-manifest 2\n" + kHash + " 12 0664 a.txt\n",  // the group may write
        head + kHash + " 12 a.txt",                                // no line end
        head + std::string(63, 'a') + " 12 a.txt\n",               // short hash
        head + std::string(64, 'A') + " 12 a.txt\n",               // upper-case hex
        head + std::string(64, 'g') + " 12 a.txt\n",
        head + kHash + " x a.txt\n",
        head + kHash + " -1 a.txt\n",
        head + kHash + " 99999999999999 a.txt\n", // beyond the size limit
        head + kHash + " 12 \n",
        head + kHash + " 12 ../a.txt\n",
        head + kHash + " 12 /etc/passwd\n",
        head + kHash + " 12 a\\b.txt\n", // not in the manifest's own form
        head + kHash + " 12 a//b.txt\n",
        head + kHash + " 12 a.txt\n" + kHash + " 1 a.txt\n", // listed twice
        head + kHash + " 12 a\xFF.txt\n",                    // not UTF-8
    };
    for (const std::string& text : cases) {
        CUpdateManifest m;
        std::string error;
        EXPECT_FALSE(m.Parse(text, &error)) << text;
        EXPECT_FALSE(error.empty());
        // In the "listed twice" case the first line is valid by itself, yet it must not remain
        // after the failure.
        EXPECT_TRUE(m.GetEntries().empty());
    }
}

TEST(UpdateManifest, BelievesOnlyTheMakersSignature)
{
    std::string work = MakeTempFolder();
    // The && makes the result 0 only if both keys were made. The second pair supplies a genuine
    // signature by the wrong signer.
    ASSERT_EQ(std::system(("openssl genpkey -algorithm ed25519 -out " + work +
                           "/a.pem 2>/dev/null && "
                           "openssl genpkey -algorithm ed25519 -out " +
                           work + "/b.pem 2>/dev/null")
                              .c_str()),
              0);
    auto key = UpdateCrypto::PublicKeyOfPrivateKeyFile(work + "/a.pem", nullptr);
    ASSERT_TRUE(key);
    const std::string text = "zarvo-update-manifest 1\n" + kHash + " 12 a.txt\n";
    auto good = UpdateCrypto::Sign(text, work + "/a.pem", nullptr);
    auto other = UpdateCrypto::Sign(text, work + "/b.pem", nullptr);
    ASSERT_TRUE(good && other);

    CUpdateManifest m;
    EXPECT_TRUE(m.ParseSigned(text, *good, *key));
    std::string changed = text;
    // The header line takes 24 characters, so index 30 is the seventh hash digit. The text stays
    // well formed, and only the signature check can refuse it.
    changed[30] = 'b';
    std::string flipped = *good;
    flipped[5] ^= 1;
    EXPECT_FALSE(m.ParseSigned(changed, *good, *key));
    EXPECT_FALSE(m.ParseSigned(text, *other, *key));
    EXPECT_FALSE(m.ParseSigned(text, flipped, *key));
    // An Ed25519 signature has 64 bytes, so this one is a byte short.
    EXPECT_FALSE(m.ParseSigned(text, good->substr(0, 63), *key));
    EXPECT_FALSE(m.ParseSigned(text, "", *key));
    // The same object held a.txt after the accepted call, so a refused manifest must also drop the
    // entries read earlier.
    EXPECT_TRUE(m.GetEntries().empty());
    std::filesystem::remove_all(work);
}

// The digests come out as 64 lower-case hex digits, the form Parse demands, and empty input has a
// digest too.
TEST(UpdateCrypto, HashesAsSha256)
{
    // The standard test vectors of SHA-256.
    EXPECT_EQ(UpdateCrypto::Sha256Hex(""), "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(UpdateCrypto::Sha256Hex("abc"), "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
}
