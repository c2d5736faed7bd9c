#pragma once
// Fields in presentation texts: values of the client written between "<" and ">", and the
// older "@" fields rewritten into them.
#include <string>

namespace gallery {

// Rewrites the old fields in place: @I, @D, @B{n,..}, @V{c,r,d,z}, @C{c,r,d,z}.
void ConvertAtFields(std::string& text);

}  // namespace gallery
