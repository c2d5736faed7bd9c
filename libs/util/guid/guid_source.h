#pragma once
// New GUIDs: 128 bits from the kernel's cryptographic source, marked as
// random (version 4, variant 10xx) the way RFC 4122 lays them out.
#include <array>
#include <cstdint>
#include <string>

namespace KestBMSGuid {

// The GUID record in the original platform's layout.
struct GUID {
    std::uint32_t Data1 = 0;
    std::uint16_t Data2 = 0;
    std::uint16_t Data3 = 0;
    std::array<std::uint8_t, 8> Data4{};
};

// Fills `guid` from getrandom(); 0 on success, else a non-zero failure code.
std::int32_t CoCreateGuid(GUID& guid);

// Data1 (8 digits), Data2 (4), Data3 (4), Data4 (2 each): 32 upper-case
// hexadecimal digits with leading zeros.
std::string guid_digits(const GUID& guid);

// "{XXXXXXXX-XXXX-XXXX-XXXX-XXXXXXXXXXXX}" from the 32 digits.
std::string braced_guid(const std::string& digits);

}  // namespace KestBMSGuid
