#pragma once
// The one facade for message boxes, input boxes and the common file dialogs.
// A pluggable handler answers them: headless by default (stderr, default
// answer), scripted in tests, Qt dialogs in the windowed programs.
// Texts are Windows-1252 bytes; the Qt handler converts at its edge.
#include <deque>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace plat {

// Buttons, icons and default button of MsgBox (added together).
inline constexpr int vbOKOnly = 0;
inline constexpr int vbOKCancel = 1;
inline constexpr int vbAbortRetryIgnore = 2;
inline constexpr int vbYesNoCancel = 3;
inline constexpr int vbYesNo = 4;
inline constexpr int vbRetryCancel = 5;
inline constexpr int vbCritical = 16;
inline constexpr int vbQuestion = 32;
inline constexpr int vbExclamation = 48;
inline constexpr int vbInformation = 64;
inline constexpr int vbDefaultButton1 = 0;
inline constexpr int vbDefaultButton2 = 256;
inline constexpr int vbDefaultButton3 = 512;
inline constexpr int vbApplicationModal = 0;
inline constexpr int vbSystemModal = 4096;

// Answers of MsgBox.
inline constexpr int vbOK = 1;
inline constexpr int vbCancel = 2;
inline constexpr int vbAbort = 3;
inline constexpr int vbRetry = 4;
inline constexpr int vbIgnore = 5;
inline constexpr int vbYes = 6;
inline constexpr int vbNo = 7;

// The button part (0..5), icon part (0, 16, 32, 48, 64) and default button
// (1..3) of a MsgBox style.
int msgbox_buttons(int style);
int msgbox_icon(int style);
int msgbox_default_button(int style);
// The answer of the default button of a style: vbYesNo -> vbYes,
// vbYesNo + vbDefaultButton2 -> vbNo.
int msgbox_default_answer(int style);

// The caption of a box whose caller gives none: the program's name (its executable's).
std::string program_title();

// A file dialog's settings. `filter` is "Text (*.txt)|*.txt|All (*.*)|*.*".
struct FileDialogOptions {
    std::string title;
    std::string filter;
    int filter_index = 1;
    std::string initial_dir;
    std::string file_name;
    std::string default_ext;
};

class MessageHandler {
public:
    virtual ~MessageHandler() = default;
    virtual int msg_box(const std::string& prompt, int style, const std::string& title) = 0;
    // nullopt when cancelled.
    virtual std::optional<std::string> input_box(const std::string& prompt, const std::string& title,
                                                 const std::string& default_text) = 0;
    virtual std::optional<std::string> open_file(const FileDialogOptions& options) = 0;
    virtual std::optional<std::string> save_file(const FileDialogOptions& options) = 0;
    virtual std::optional<std::string> browse_folder(const std::string& prompt,
                                                     const std::string& initial_dir) = 0;
};

// Writes each message to stderr and takes the default answer; dialogs cancel.
class HeadlessMessageHandler : public MessageHandler {
public:
    int msg_box(const std::string& prompt, int style, const std::string& title) override;
    std::optional<std::string> input_box(const std::string& prompt, const std::string& title,
                                         const std::string& default_text) override;
    std::optional<std::string> open_file(const FileDialogOptions& options) override;
    std::optional<std::string> save_file(const FileDialogOptions& options) override;
    std::optional<std::string> browse_folder(const std::string& prompt,
                                             const std::string& initial_dir) override;
};

// For tests: answers come from queues the test fills; every request is
// recorded. An empty queue gives the default answer (MsgBox), the default
// text (InputBox) or a cancel (dialogs).
class ScriptedMessageHandler : public MessageHandler {
public:
    enum class Kind { msg_box, input_box, open_file, save_file, browse_folder };
    struct Shown {
        Kind kind;
        std::string prompt;  // message, or the dialog's title
        std::string title;
        int style = 0;
        std::string default_text;  // InputBox default, or the dialog's file name / folder
        std::string folder;        // the folder a file dialog starts in
    };

    void answer_msg_box(int answer) { msg_answers_.push_back(answer); }
    // Answers the next InputBox or dialog; nullopt cancels it.
    void answer_text(std::optional<std::string> answer) { text_answers_.push_back(std::move(answer)); }

    const std::vector<Shown>& shown() const { return shown_; }
    void clear();

    int msg_box(const std::string& prompt, int style, const std::string& title) override;
    std::optional<std::string> input_box(const std::string& prompt, const std::string& title,
                                         const std::string& default_text) override;
    std::optional<std::string> open_file(const FileDialogOptions& options) override;
    std::optional<std::string> save_file(const FileDialogOptions& options) override;
    std::optional<std::string> browse_folder(const std::string& prompt,
                                             const std::string& initial_dir) override;

private:
    std::optional<std::string> next_text(std::optional<std::string> fallback);

    std::deque<int> msg_answers_;
    std::deque<std::optional<std::string>> text_answers_;
    std::vector<Shown> shown_;
};

// Installs a handler (nullptr goes back to the headless one).
void set_message_handler(std::shared_ptr<MessageHandler> handler);
MessageHandler& message_handler();

// Installs a new scripted handler and returns it, for tests.
std::shared_ptr<ScriptedMessageHandler> use_scripted_messages();

// The facade itself.
int MsgBox(std::string_view prompt, int style = vbOKOnly, std::string_view title = {});
// The text typed, or "" when cancelled.
std::string InputBox(std::string_view prompt, std::string_view title = {},
                     std::string_view default_text = {});
std::optional<std::string> ShowOpen(const FileDialogOptions& options);
// Starts in the user's documents folder, proposing the file name of options.file_name.
std::optional<std::string> ShowSave(const FileDialogOptions& options);
std::optional<std::string> BrowseForFolder(std::string_view prompt, std::string_view initial_dir = {});

}  // namespace plat
