#pragma once
// Message boxes, input boxes and file dialogs as Qt dialogs. The suite's
// texts are Windows-1252; they become UTF-8 only here.
#include <QString>

#include "platform/message_box.h"

namespace plat::qt {

class QtMessageHandler : public MessageHandler {
public:
    int msg_box(const std::string& prompt, int style, const std::string& title) override;
    std::optional<std::string> input_box(const std::string& prompt, const std::string& title,
                                         const std::string& default_text) override;
    std::optional<std::string> open_file(const FileDialogOptions& options) override;
    std::optional<std::string> save_file(const FileDialogOptions& options) override;
    std::optional<std::string> browse_folder(const std::string& prompt,
                                             const std::string& initial_dir) override;
};

// The suite's Windows-1252 text as a widget's text, and back.
QString to_q(const std::string& text);
std::string from_q(const QString& text);

// Makes the Qt handler the facade's handler (needs a QApplication).
void install_qt_message_handler();

// A message's text with every line break, a carriage return alone or before a line feed,
// as the one line feed the dialogs break lines on.
std::string message_lines(const std::string& text);

// "Text (*.txt)|*.txt|All (*.*)|*.*" as Qt's "Text (*.txt);;All (*.*)".
std::string qt_name_filters(const std::string& filter);

}  // namespace plat::qt
