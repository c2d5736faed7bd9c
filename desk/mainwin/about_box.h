#pragma once
// The about box: who the installation is set up for and what runs. It is also the start-up
// screen while the main window loads.
#include <cstdint>
#include <string>

#include <QDialog>

class QLabel;
class QFrame;

namespace desk {

struct AboutTexts {
    std::string title;           // Label(1)
    std::string company;         // Label(2), "&" doubled
    std::string modified;        // Label(0), "" when the program file is not found
    std::string memory_caption;  // Label(7)
    std::string memory;          // Label(9)
    std::string folder;          // Label(8)
    std::string publisher1;      // Label(4)
    std::string publisher2;      // Label(5)
    std::string logo_file;       // "" when the form's own picture shows
};

// The texts for a machine with `memory_bytes` of physical memory.
AboutTexts about_texts(std::uint64_t memory_bytes);
// "3074MB" for 3,221,225,472 bytes.
std::string memory_text(std::uint64_t memory_bytes);
std::uint64_t physical_memory_bytes();

// Heights and places of the form's parts, in pixels: the company line's height, the
// bottom panel's and the logo's heights and the form's and logo's widths.
struct AboutLayout {
    int form_height = 0;
    int outer_height = 0;
    int bottom_top = 0;
    int company_top = 0;
    bool company_left_aligned = false;
    int logo_left = 0;
};
AboutLayout about_layout(bool has_logo_file, int line_height, int bottom_height, int logo_height,
                         int form_width, int logo_width);

class AboutForm : public QDialog {
public:
    explicit AboutForm(QWidget* parent = nullptr);

protected:
    void keyPressEvent(class QKeyEvent* event) override;
    void mousePressEvent(class QMouseEvent* event) override;
    bool event(class QEvent* event) override;

private:
    void lay_out(const AboutTexts& texts);
};

// The start-up screen: shown centred and modeless, closed by CloseSplash.
void ShowSplash();
void CloseSplash();

}  // namespace desk
