#pragma once
// One batch at a time in a folder. Every batch of a folder works on the same files: the
// engine sessions Control, Contro-1, ..., the parts beside its PDF, the client database, the
// interchange file and the batch log. A batch started while another one runs there (a second
// copy runs its batch) waits for it to end, and is refused with a reason after a while.
// The hold is an advisory lock on <interchange base>.lck beside the interchange file, which
// the system drops when the process ends, however it ends; the lanes of a batch share it.
#include <chrono>
#include <string>

namespace desk {

// How long a batch waits for the folder before it is refused.
extern std::chrono::milliseconds g_batchFolderWait;

// Holds the folder for this process (true at once when it holds it already). False when
// another process still held it after `wait`. A folder where no lock can be made (not
// writable) is taken as held: the batch's own files fail there and say so.
bool hold_batch_folder(std::chrono::milliseconds wait = g_batchFolderWait);
void release_batch_folder();
bool batch_folder_held();

// Why a batch was refused: "another batch holds the folder '...'".
std::string batch_folder_busy_text();

void reset_batch_folder();

}  // namespace desk
