#pragma once
// Files made durable together: while a FlushTogether lives, replace_file writes and renames
// as ever but does not wait for the disk; when it ends, every file so replaced is flushed
// once, then their folders. An interchange file that adds a few hundred clients to the client
// database so waits once for its clients, not four times for each of them.
#include <set>
#include <string>

namespace rt {

class FlushTogether {
public:
    FlushTogether();
    ~FlushTogether();
    FlushTogether(const FlushTogether&) = delete;
    FlushTogether& operator=(const FlushTogether&) = delete;

    // Flushes what was replaced so far (the scope goes on).
    void flush();

private:
    friend bool flush_later(const std::string& path);
    std::set<std::string> files_;
    FlushTogether* outer_;
};

// For replace_file: true when a FlushTogether takes the flush of `path` (a resolved path).
bool flush_later(const std::string& path);

// In a process forked inside a FlushTogether, which its parent ends: files replaced here are
// flushed each on its own again.
void flush_each_file_alone();

}  // namespace rt
