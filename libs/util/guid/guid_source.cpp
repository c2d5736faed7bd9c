#include "libs/util/guid/guid_source.h"

#include <cerrno>
#include <cstdio>
#include <sys/random.h>

namespace KestBMSGuid {

std::int32_t CoCreateGuid(GUID& guid) {
    std::array<std::uint8_t, 16> bytes{};
    std::size_t got = 0;
    while (got < bytes.size()) {
        const ssize_t n = ::getrandom(bytes.data() + got, bytes.size() - got, 0);
        if (n < 0) {
            if (errno == EINTR) continue;
            // An HRESULT-style failure: severity bit and the system's code.
            return static_cast<std::int32_t>(0x80070000u | static_cast<std::uint32_t>(errno & 0xFFFF));
        }
        got += static_cast<std::size_t>(n);
    }
    guid.Data1 = static_cast<std::uint32_t>(bytes[0]) << 24 | static_cast<std::uint32_t>(bytes[1]) << 16 |
                 static_cast<std::uint32_t>(bytes[2]) << 8 | bytes[3];
    guid.Data2 = static_cast<std::uint16_t>(bytes[4] << 8 | bytes[5]);
    // Version 4 in the top nibble of Data3, variant bits 10 in Data4[0].
    guid.Data3 = static_cast<std::uint16_t>(((bytes[6] & 0x0F) | 0x40) << 8 | bytes[7]);
    for (std::size_t i = 0; i < 8; ++i) guid.Data4[i] = bytes[8 + i];
    guid.Data4[0] = static_cast<std::uint8_t>((guid.Data4[0] & 0x3F) | 0x80);
    return 0;
}

std::string guid_digits(const GUID& guid) {
    char buf[33];
    std::snprintf(buf, sizeof buf, "%08X%04X%04X%02X%02X%02X%02X%02X%02X%02X%02X", guid.Data1, guid.Data2,
                  guid.Data3, guid.Data4[0], guid.Data4[1], guid.Data4[2], guid.Data4[3], guid.Data4[4],
                  guid.Data4[5], guid.Data4[6], guid.Data4[7]);
    return buf;
}

std::string braced_guid(const std::string& d) {
    return "{" + d.substr(0, 8) + "-" + d.substr(8, 4) + "-" + d.substr(12, 4) + "-" + d.substr(16, 4) + "-" +
           d.substr(20, 12) + "}";
}

}  // namespace KestBMSGuid
