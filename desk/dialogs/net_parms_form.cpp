/*
 * Lets the user set the company abbreviation, the death-benefit option style and the data
 * dictionary file for a conversion. The constructor fills the boxes from g_udtCompanyOptions and
 * from the first dictionary found on disk. Browsing changes only the text box; cmdOK_Click is what
 * writes the options back and keeps the file name in the form, where the caller reads it through
 * map_file().
 */
#include "desk/dialogs/net_parms_form.h"

#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include "desk/core/company_options.h"
#include "desk/core/desk_globals.h"
#include "platform/message_box.h"
#include "platform/qt/form_font.h"
#include "platform/qt/qt_message_handler.h"
#include "runtime/convert.h"
#include "runtime/path_text.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace desk {

std::string g_strDataDictionaryFile;
std::string g_strDataDictionaryFile2;

namespace {

// The leading separator lets the name be appended directly to a folder.
const char* const kDictionaryName = "\\kest master datadict.mdb";
constexpr std::size_t kAbbreviationWidth = 2;

// Each candidate has its own default: an empty first global means ProgDir, an empty second one
// BaseDir. The first wins when both files exist, and it is also returned when neither does, so the
// result may name a file that is not there.
std::string first_dictionary() {
    const std::string first = g_strDataDictionaryFile.empty() ? ProgDir + kDictionaryName : g_strDataDictionaryFile;
    const std::string second = g_strDataDictionaryFile2.empty() ? BaseDir + kDictionaryName : g_strDataDictionaryFile2;
    if (rt::file_exists(first)) return first;
    if (rt::file_exists(second)) return second;
    return first;  // where the user is expected to put it
}

QLabel* placed_label(QWidget* parent, const char* name, const char* text) {
    auto* l = new QLabel(text, parent);
    l->setObjectName(name);
    return l;
}

}  // namespace

NetParms::NetParms(QWidget* parent) : QDialog(parent) {
    setObjectName("NetParms");
    setWindowTitle("NET Conversion Parms");
    const auto place = [](QWidget* w, int left, int top, int width, int height) {
        // Positions are given in twips, 15 to a pixel. The division drops the remainder, so a
        // width of 1932 becomes 128 pixels.
        w->setGeometry(left / 15, top / 15, width / 15, height / 15);
    };
    setFixedSize(9405 / 15, 2220 / 15);
    QFont font = plat::qt::form_font(false);
    setFont(font);
    place(placed_label(this, "D", "Company Abbreviation:"), 480, 360, 1932, 252);
    abbreviation_ = new QLineEdit(plat::qt::to_q(g_udtCompanyOptions.CompanyAbbreviation), this);
    abbreviation_->setObjectName("txtCmpAbbrev");
    place(abbreviation_, 2880, 360, 732, 288);
    place(placed_label(this, "Label1", "Death benefit option text"), 480, 840, 2052, 252);
    option_ = new QComboBox(this);
    option_->setObjectName("lstOptionSw");
    option_->addItems({"0=1/2", "16=A/B"});
    // Letters are the starting choice and stay selected when the company code is blank.
    option_->setCurrentIndex(1);
    std::string code = g_udtCompanyOptions.CompanyCode;
    // Trim takes off blanks, not NUL characters, so a code made of NULs would otherwise count as
    // filled.
    std::erase(code, '\0');
    if (!rt::Trim(code).empty() && g_udtCompanyOptions.OptionLabelBase == 0) option_->setCurrentIndex(0);
    place(option_, 2880, 840, 1335, 315);
    place(placed_label(this, "Label2", "DSP Mapping to Names"), 480, 1320, 2052, 252);
    map_file_ = new QLineEdit(plat::qt::to_q(shown_path(first_dictionary())), this);
    map_file_->setObjectName("txtDSPMapFile");
    place(map_file_, 2880, 1284, 4212, 288);
    auto* browse = new QPushButton("...", this);
    browse->setObjectName("cmdDSPMapFile");
    // Push buttons in a QDialog are auto-default; without this, Return with the focus here would
    // browse instead of pressing OK.
    browse->setAutoDefault(false);
    place(browse, 7200, 1200, 372, 372);
    auto* ok = new QPushButton("OK", this);
    ok->setObjectName("cmdOK");
    ok->setDefault(true);
    place(ok, 3720, 1680, 1212, 372);
    connect(browse, &QPushButton::clicked, this, [this] { cmdDSPMapFile_Click(); });
    connect(ok, &QPushButton::clicked, this, [this] { cmdOK_Click(); });
}

void NetParms::cmdDSPMapFile_Click() {
    plat::FileDialogOptions options;
    options.file_name = plat::qt::from_q(map_file_->text());
    options.default_ext = "mdb";
    options.filter = "Kest Master Data Dict (*.mdb)|*.mdb";
    // here: the desktop's save dialog asks itself before a file is overwritten; that the
    // folder must exist it does not hold, so a name in a missing folder is refused here as the
    // designed dialog refuses it, and the dialog shows again.
    for (;;) {
        const std::optional<std::string> chosen = plat::ShowSave(options);
        if (!chosen) return;
        const std::string folder = rt::folder_part(rt::resolve_path(*chosen));
        // A name without a folder part has nothing to check and is taken as it is.
        if (folder.empty() || rt::dir_exists(folder)) {
            map_file_->setText(plat::qt::to_q(*chosen));
            return;
        }
        plat::MsgBox(*chosen + "\rPath does not exist.\rCheck the path and try again.", plat::vbExclamation,
                     "Save As");
        // The refused name becomes the next proposal, so the user can correct it instead of
        // starting again.
        options.file_name = *chosen;
    }
}

void NetParms::cmdOK_Click() {
    std::string abbreviation = plat::qt::from_q(abbreviation_->text());
    // Resizing both pads and cuts to two characters: "Q" becomes "Q " and "ABC" becomes "AB".
    abbreviation.resize(kAbbreviationWidth, ' ');
    g_udtCompanyOptions.CompanyAbbreviation = abbreviation;
    chosen_ = rt::UCase(rt::Trim(plat::qt::from_q(map_file_->text())));
    // Val reads the number up to the equals sign, so "16=A/B" gives 16 and "0=1/2" gives 0. The
    // list entries must therefore begin with the value to be stored.
    g_udtCompanyOptions.OptionLabelBase = rt::CInt(rt::Val(plat::qt::from_q(option_->currentText())));
    accept();
}

// With both names empty, the next form built looks in ProgDir and BaseDir again.
void reset_net_parms() {
    g_strDataDictionaryFile.clear();
    g_strDataDictionaryFile2.clear();
}

}  // namespace desk
