#pragma once
// Everything the two builds of the import/export library create by class name: the utility
// libraries, the array libraries, the client database and its stand-ins, the log and link
// file writers, and the XML and HTTP objects. A program that hosts either build calls this
// once, with the build's own RegisterClasses.
namespace importexport {

void RegisterExchangeServices();

}  // namespace importexport
