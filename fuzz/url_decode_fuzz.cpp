// Percent-decoding of texts from web posts and links, and any text encoded and decoded back:
// the same, but for its NUL characters and outer spaces, which the decoder drops.
#include "fuzz/fuzz_support.h"
#include "libs/util/encode/url_form_encode.h"
#include "libs/util/string/url_encode_decode.h"
#include "runtime/strings.h"

namespace {

std::string without_nuls(std::string s) {
    std::erase(s, '\0');
    return s;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text(reinterpret_cast<const char*>(data), size);
    KestBMSString::clsURLEncodeDecode url;
    fuzz::runs([&] { url.URLDecode(text); });
    KestBMSEncode::clsEncode form;
    fuzz::runs([&] { form.URLEncode(text); });

    const std::string back = url.URLDecode(url.URLEncode(text));
    fuzz::require_same(rt::Trim(without_nuls(text)), back, "URL encoding");
    return 0;
}
