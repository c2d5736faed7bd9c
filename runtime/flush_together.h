#pragma once
// Folders made durable together: every replace_file flushes its new file to disk before the
// rename, but while a FlushTogether lives the folders those renames changed wait for its end
// and are flushed once each. An interchange file that adds a few hundred clients to the
// client database so waits once for its folders, not for each of its clients.
#include <set>
#include <string>

namespace rt {

class FlushTogether {
public:
    FlushTogether();
    // Flushes what is left; a failure raises, unless the scope ends on an error already.
    ~FlushTogether() noexcept(false);
    FlushTogether(const FlushTogether&) = delete;
    FlushTogether& operator=(const FlushTogether&) = delete;

    // Flushes the folders changed so far (the scope goes on). A flush that fails raises the
    // disk error naming the folder and the system's reason; the new files are in place.
    void flush();

private:
    friend bool flush_later(const std::string& path);
    std::set<std::string> folders_;
    FlushTogether* outer_;
    int unwinding_;
};

// For replace_file: true when a FlushTogether takes the flush of the folder of `path` (a
// resolved path).
bool flush_later(const std::string& path);

// In a process forked inside a FlushTogether, which its parent ends: folders changed here are
// flushed each on its own again.
void flush_each_file_alone();

// Flushes the folder's entries (its renames) to disk: 0, or the system's reason.
int flush_folder(const std::string& dir);

}  // namespace rt
