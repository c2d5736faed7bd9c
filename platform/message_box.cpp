#include "platform/message_box.h"

#include <unistd.h>

#include <iostream>

#include "platform/user_folders.h"
#include "runtime/paths.h"

namespace plat {
namespace {

std::shared_ptr<MessageHandler>& current_handler() {
    static std::shared_ptr<MessageHandler> handler = std::make_shared<HeadlessMessageHandler>();
    return handler;
}

// The answers of each button set, in button order.
const std::vector<int>& button_answers(int buttons) {
    static const std::vector<std::vector<int>> sets = {
        {vbOK}, {vbOK, vbCancel}, {vbAbort, vbRetry, vbIgnore},
        {vbYes, vbNo, vbCancel}, {vbYes, vbNo}, {vbRetry, vbCancel}};
    return sets[static_cast<std::size_t>(buttons)];
}

}  // namespace

int msgbox_buttons(int style) {
    const int b = style & 7;
    return b <= vbRetryCancel ? b : vbOKOnly;
}

int msgbox_icon(int style) { return style & 0x70; }

int msgbox_default_button(int style) { return ((style >> 8) & 3) + 1; }

int msgbox_default_answer(int style) {
    const auto& answers = button_answers(msgbox_buttons(style));
    const auto index = static_cast<std::size_t>(msgbox_default_button(style) - 1);
    return index < answers.size() ? answers[index] : answers.front();
}

std::string program_title() {
    char buf[4096];
    const ssize_t n = ::readlink("/proc/self/exe", buf, sizeof buf - 1);
    return n > 0 ? rt::file_name(std::string_view(buf, static_cast<std::size_t>(n))) : std::string();
}

int HeadlessMessageHandler::msg_box(const std::string& prompt, int style, const std::string& title) {
    std::cerr << (title.empty() ? program_title() : title) << ": " << prompt << '\n';
    return msgbox_default_answer(style);
}

std::optional<std::string> HeadlessMessageHandler::input_box(const std::string& prompt,
                                                             const std::string& title,
                                                             const std::string& default_text) {
    std::cerr << (title.empty() ? program_title() : title) << ": " << prompt << '\n';
    return default_text;
}

std::optional<std::string> HeadlessMessageHandler::open_file(const FileDialogOptions&) {
    return std::nullopt;
}

std::optional<std::string> HeadlessMessageHandler::save_file(const FileDialogOptions&) {
    return std::nullopt;
}

std::optional<std::string> HeadlessMessageHandler::browse_folder(const std::string&,
                                                                 const std::string&) {
    return std::nullopt;
}

void ScriptedMessageHandler::clear() {
    msg_answers_.clear();
    text_answers_.clear();
    shown_.clear();
}

std::optional<std::string> ScriptedMessageHandler::next_text(std::optional<std::string> fallback) {
    if (text_answers_.empty()) return fallback;
    auto answer = std::move(text_answers_.front());
    text_answers_.pop_front();
    return answer;
}

int ScriptedMessageHandler::msg_box(const std::string& prompt, int style, const std::string& title) {
    shown_.push_back({Kind::msg_box, prompt, title, style, {}, {}});
    if (msg_answers_.empty()) return msgbox_default_answer(style);
    const int answer = msg_answers_.front();
    msg_answers_.pop_front();
    return answer;
}

std::optional<std::string> ScriptedMessageHandler::input_box(const std::string& prompt,
                                                             const std::string& title,
                                                             const std::string& default_text) {
    shown_.push_back({Kind::input_box, prompt, title, 0, default_text, {}});
    return next_text(default_text);
}

std::optional<std::string> ScriptedMessageHandler::open_file(const FileDialogOptions& options) {
    shown_.push_back({Kind::open_file, options.title, options.title, 0, options.file_name, options.initial_dir});
    return next_text(std::nullopt);
}

std::optional<std::string> ScriptedMessageHandler::save_file(const FileDialogOptions& options) {
    shown_.push_back({Kind::save_file, options.title, options.title, 0, options.file_name, options.initial_dir});
    return next_text(std::nullopt);
}

std::optional<std::string> ScriptedMessageHandler::browse_folder(const std::string& prompt,
                                                                 const std::string& initial_dir) {
    shown_.push_back({Kind::browse_folder, prompt, {}, 0, initial_dir, initial_dir});
    return next_text(std::nullopt);
}

void set_message_handler(std::shared_ptr<MessageHandler> handler) {
    current_handler() = handler ? std::move(handler) : std::make_shared<HeadlessMessageHandler>();
}

MessageHandler& message_handler() { return *current_handler(); }

std::shared_ptr<ScriptedMessageHandler> use_scripted_messages() {
    auto handler = std::make_shared<ScriptedMessageHandler>();
    set_message_handler(handler);
    return handler;
}

int MsgBox(std::string_view prompt, int style, std::string_view title) {
    return message_handler().msg_box(std::string(prompt), style, std::string(title));
}

std::string InputBox(std::string_view prompt, std::string_view title, std::string_view default_text) {
    return message_handler()
        .input_box(std::string(prompt), std::string(title), std::string(default_text))
        .value_or(std::string());
}

std::optional<std::string> ShowOpen(const FileDialogOptions& options) {
    return message_handler().open_file(options);
}

std::optional<std::string> ShowSave(const FileDialogOptions& options) {
    // The program's own folder is no place for what a user saves (an installed one cannot
    // even be written): every save starts in the user's documents, with the name proposed.
    FileDialogOptions in_documents = options;
    in_documents.initial_dir = documents_folder();
    in_documents.file_name = rt::file_name(options.file_name);
    return message_handler().save_file(in_documents);
}

std::optional<std::string> BrowseForFolder(std::string_view prompt, std::string_view initial_dir) {
    return message_handler().browse_folder(std::string(prompt), std::string(initial_dir));
}

}  // namespace plat
