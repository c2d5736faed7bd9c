#pragma once
// The public classes of KestBMSIniFile, registered by class name.
namespace KestBMSIniFile {

// "KestBMSIniFile.clsFind" and "KestBMSIniFile.clsUpdate".
void RegisterClasses();

}  // namespace KestBMSIniFile
