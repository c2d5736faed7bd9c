#include <array>
#include <cstdio>
#include <gtest/gtest.h>
#include <set>

#include "libs/util/guid/cls_guid.h"
#include "platform/test_scratch.h"

namespace {

using namespace KestBMSGuid;

bool hex_upper(const std::string& s) {
    return s.find_first_not_of("0123456789ABCDEF") == std::string::npos;
}

// uuidgen's random form, upper-cased and without hyphens: our reference
// for what a 32-digit GUID looks like.
std::string uuidgen_digits() {
    FILE* p = ::popen("uuidgen -r", "r");
    if (!p) return {};
    std::array<char, 64> buf{};
    const bool got = std::fgets(buf.data(), buf.size(), p) != nullptr;
    ::pclose(p);
    if (!got) return {};
    std::string out;
    for (char c : std::string(buf.data()))
        if (std::isxdigit(static_cast<unsigned char>(c))) out += static_cast<char>(std::toupper(c));
    return out;
}

TEST(Guid, PlainFormMatchesTheReferenceToolsShape) {
    const std::string reference = uuidgen_digits();
    ASSERT_EQ(reference.size(), 32u) << "uuidgen (uuid-runtime) is needed";
    plat::RegisterClassOf<clsGuid>("KestBMSGuid.clsGuid");
    auto guid = plat::CreateObjectAs<clsGuid>("kestbmsguid.CLSGUID");
    std::set<std::string> seen;
    for (int i = 0; i < 200; ++i) {
        const std::string g = guid->Create();
        ASSERT_EQ(g.size(), reference.size());
        ASSERT_TRUE(hex_upper(g)) << g;
        EXPECT_EQ(g[12], reference[12]) << "version digit";
        EXPECT_NE(std::string("89AB").find(g[16]), std::string::npos) << "variant digit";
        EXPECT_NE(std::string("89AB").find(reference[16]), std::string::npos);
        EXPECT_TRUE(seen.insert(g).second);
    }
}

TEST(Guid, BracedFormHasHyphensAtTenFifteenTwentyTwentyFive) {
    clsGuid guid;
    const std::string g = guid.Create(true);
    ASSERT_EQ(g.size(), 38u);
    EXPECT_EQ(g.front(), '{');
    EXPECT_EQ(g.back(), '}');
    for (std::size_t pos : {10u, 15u, 20u, 25u}) EXPECT_EQ(g[pos - 1], '-') << pos;
    std::string digits;
    for (char c : g.substr(1, 36))
        if (c != '-') digits += c;
    EXPECT_EQ(digits.size(), 32u);
    EXPECT_TRUE(hex_upper(digits));
}

TEST(Guid, FieldsKeepTheirLeadingZeros) {
    GUID fixed;
    fixed.Data1 = 0x0000ABCD;
    fixed.Data2 = 0x000F;
    fixed.Data3 = 0x4001;
    fixed.Data4 = {0x8A, 0x0A, 0x00, 0x01, 0x10, 0xFF, 0x05, 0x0B};
    EXPECT_EQ(guid_digits(fixed), "0000ABCD000F40018A0A000110FF050B");
    clsGuid guid([&](GUID& g) {
        g = fixed;
        return 0;
    });
    EXPECT_EQ(guid.Create(true), "{0000ABCD-000F-4001-8A0A-000110FF050B}");
}

TEST(Guid, FailingSourceRaisesTableErrorWithTheCode) {
    plat::testing::ScratchFolder dir;
    plat::RegisterClasses();
    clsGuid guid([](GUID&) { return static_cast<std::int32_t>(0x80070005); });
    try {
        guid.Create();
        FAIL();
    } catch (const rt::Error& e) {
        EXPECT_EQ(e.number, 50044);
        EXPECT_EQ(e.source, "Create()");
        EXPECT_EQ(e.description, "CoCreateGuid API call failed. - -2147024891");
    }
    EXPECT_NE(plat::testing::read_all(plat::central_log_path()).find("Source=>> Error Occurred Here <<Create()"),
              std::string::npos);
}

}  // namespace
