#pragma once
// Asks whether a client that the destination already holds is to be overwritten.
#include <QDialog>

#include "runtime/basic_types.h"

class QLabel;

namespace desk {

// The answer: 1 Yes, 2 Yes to All, 3 No, 4 Cancel.
extern rt::Integer g_intWarnAnswer;
inline constexpr rt::Integer kWarnYes = 1;
inline constexpr rt::Integer kWarnAll = 2;
inline constexpr rt::Integer kWarnNo = 3;
inline constexpr rt::Integer kWarnCancel = 4;

class ImportExportWarnForm : public QDialog {
public:
    explicit ImportExportWarnForm(QWidget* parent = nullptr);
    // The opener puts the client's name here before each question.
    QLabel* ClientName() const { return name_; }

    // Shows the question for one client and returns its answer. Closing the window
    // without a button stops the run: nothing is overwritten that was not agreed to.
    rt::Integer ask(const std::string& client);

private:
    void answer(rt::Integer value);
    QLabel* name_ = nullptr;
};

}  // namespace desk
