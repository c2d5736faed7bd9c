#pragma once
// "One Moment Please": shown without waiting while the client or agent index is rebuilt.
#include <QDialog>
#include <string>

class QLabel;

namespace desk {

class WaitMess : public QDialog {
public:
    explicit WaitMess(const std::string& text, QWidget* parent = nullptr);
};

// The client database's wait window: a text shows it, an empty text closes it.
void show_wait_message(const std::string& text);

}  // namespace desk
