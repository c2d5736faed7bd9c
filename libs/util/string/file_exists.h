#pragma once
// modFileExists: whether a file exists, asked of the file library's clsFind.
#include <string>

namespace KestBMSString {

bool miscFileExists(const std::string& p_strFileName);

// The module's error object, per thread as the module data is.
void reset_file_exists_module();

}  // namespace KestBMSString
