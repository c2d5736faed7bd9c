/*
 * Loads the control numbers of the last run, has clsGuidelines turn them into the guideline table,
 * and shows its labelled columns packed from the top of a fixed-size dialog. While the window is
 * being built, the same lines are appended to the interchange run's output file if one is named.
 * Neither a control file that cannot be loaded nor an output file that cannot be written keeps the
 * window from opening.
 */
#include "desk/mainwin/guideline_window.h"

#include <QLabel>
#include <QPushButton>
#include <fstream>

#include "desk/core/control_file_load.h"
#include "desk/core/desk_globals.h"
#include "desk/core/run_driver.h"
#include "desk/core/run_preparation.h"
#include "desk/mainwin/calc_request.h"
#include "desk/mainwin/guideline_table.h"
#include "engine/framework/core/client_fields.h"
#include "platform/qt/form_font.h"
#include "platform/qt/qt_message_handler.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace desk {

namespace {

constexpr int kLineHeight = 20;  // 300 twips
constexpr int kTop = 12;

bool component_engine() {
    return ControlEngineKind() == "WIN4";
}

// A doubled ampersand shows as one.
QString label_text(const std::string& text) { return plat::qt::to_q(rt::Replace(text, "&&", "&")); }

// Appends "ClientName = ..." and one line per label; any failure stops the writing only.
class OutputLines {
public:
    // With an empty path the stream is never opened, and each later write then does nothing.
    explicit OutputLines(const std::string& path) {
        if (path.empty()) return;
        // Binary mode keeps the written "\r\n" as it is; in text mode Windows would turn it into
        // "\r\r\n".
        out_.open(rt::resolve_path(path), std::ios::app | std::ios::binary);
        write("ClientName = " + g_aryData(cf::ClientName));
    }
    void write(const std::string& line) {
        // Closing after a failed write makes is_open false, so the remaining lines are skipped.
        if (out_.is_open() && !(out_ << line << "\r\n")) out_.close();
    }

private:
    std::ofstream out_;
};

}  // namespace

std::vector<GuidelineLine> guideline_lines(std::string& caption) {
    try {
        LoadControlFile(component_engine() ? -1 : 0);
    } catch (const rt::Error&) {
        // The numbers already read stay.
    }
    rt::Array2<std::string> table;
    clsGuidelines guidelines;
    // The result is not looked at: after a failure the lines are made from what the table holds,
    // and a label may then come with an empty amount.
    guidelines.GetGuidelines(g_aryControlValues, g_aryData, g_aryValues, g_strCompanyID, caption, table);
    std::vector<GuidelineLine> lines;
    if (!table.allocated()) return lines;
    for (int i = 1; i <= kGuidelineColumns; ++i)
        if (!table(1, i).empty()) lines.push_back({table(1, i), table(2, i)});
    return lines;
}

GuidelineMsg::GuidelineMsg(QWidget* parent) : QDialog(parent) {
    setObjectName("GuidelineMsg");
    setWindowTitle("Guideline ");
    setWindowFlags(Qt::Dialog | Qt::MSWindowsFixedSizeDialogHint);
    QFont bold = plat::qt::form_font(true);
    setFont(bold);
    QFont line_font = bold;
    line_font.setPointSizeF(9.75);
    // Eight pairs match kGuidelineColumns, so even a table with every column labelled fits. The
    // object names count from 1, the arrays from 0.
    for (int n = 0; n < 8; ++n) {
        limit_desc_[n] = new QLabel(this);
        limit_desc_[n]->setObjectName(QString("LimitDesc(%1)").arg(n + 1));
        limit_desc_[n]->setFont(line_font);
        limit_desc_[n]->setGeometry(12, kTop + n * kLineHeight, 200, kLineHeight);
        solve_val_[n] = new QLabel(this);
        solve_val_[n]->setObjectName(QString("SolveVal(%1)").arg(n + 1));
        solve_val_[n]->setFont(line_font);
        solve_val_[n]->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        solve_val_[n]->setGeometry(216, kTop + n * kLineHeight, 140, kLineHeight);
    }
    save_ = new QPushButton("OK", this);
    save_->setObjectName("Save");
    save_->setGeometry(140, kTop + 8 * kLineHeight + 8, 88, 26);
    connect(save_, &QPushButton::clicked, this, &QDialog::accept);
    setFixedSize(370, kTop + 8 * kLineHeight + 44);
    // Must come last, as it puts text into the labels created above.
    Form_Load();
}

void GuidelineMsg::Form_Load() {
    std::string caption;
    const std::vector<GuidelineLine> lines = guideline_lines(caption);
    OutputLines output(g_udtInterchangeRun.output_file);
    for (std::size_t n = 0; n < lines.size(); ++n) {
        limit_desc_[n]->setText(label_text(lines[n].label));
        solve_val_[n]->setText(plat::qt::to_q(lines[n].amount));
        // The file gets the label as the table has it, so a doubled ampersand stays doubled there.
        output.write(lines[n].label + " = " + lines[n].amount);
    }
    // The caption is still empty after a carrier layout or an early failure, and the title set in
    // the constructor then stays.
    if (!caption.empty()) setWindowTitle(plat::qt::to_q(caption));
    set_mouse_pointer(kPointerDefault);
}

}  // namespace desk
