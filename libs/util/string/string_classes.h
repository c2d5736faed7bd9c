#pragma once
// The public classes of KestBMSString, and their registration for creation by name.
#include "libs/util/string/string_builder.h"
#include "libs/util/string/url_encode_decode.h"

namespace KestBMSString {

// Registers "KestBMSString.clsString" and "KestBMSString.clsURLEncodeDecode".
void RegisterClasses();

}  // namespace KestBMSString
