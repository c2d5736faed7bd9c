#pragma once
// The job files a companion program reads when it starts: the graph program's Grprint.txt
// and the presentation print program's CHPRINT.TXT.
#include <string>

namespace engine {

// <data_folder>\Grprint.txt: select concepts from the "Library" with the bridge file.
void WriteGraphJobFile(const std::string& data_folder);

// <data_folder>\CHPRINT.TXT: one job line for the presentation print program, without a line
// end, naming the presentation bridge file (ControlText(ctl_text::PresentationBridge)) in the same data folder and the
// library folder of the program.
void WritePresentationJobFile(const std::string& data_folder, const std::string& program_folder,
                              const std::string& library_name);

}  // namespace engine
