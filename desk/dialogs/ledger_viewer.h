#pragma once
// "View Ledger": the ledger text file one page at a time in a fixed-pitch font, with
// paging, three zoom steps, scrolling and printing by page range. The window opens as large
// as its page (within the screen), grows with the user's resizing, scrolls with the wheel
// and closes with Esc. The ledger printing routine draws each page into the window's page
// picture and prints the file.
#include <QDialog>
#include <functional>
#include <memory>
#include <string>

#include "runtime/basic_types.h"

class QFrame;
class QLabel;
class QPushButton;
class QScrollBar;

namespace plat {
class PictureDevice;
}

namespace desk {

// True while the viewer is open; the batch waits for it to close.
extern bool g_blnLedgerViewerOpen;
// The title the opener last set; the caption shows it.
extern std::string g_strDialogTitle;
// Set in the test and automation modes: Print prints every page without asking.
extern bool g_blnNoPrintDialog;
// Ends the main window's conversation with the presentation viewer when one is open; the
// main window sets it. Exit calls it.
extern std::function<void()> g_endPresentationLink;

class LedgerViewer : public QDialog {
public:
    explicit LedgerViewer(QWidget* parent = nullptr);
    ~LedgerViewer() override;

    void DoneCmd_Click();
    void PrintCmd_Click();
    void ZoomCmd_Click();
    void PgUpCmd_Click();
    void PgDnCmd_Click();
    void ScrollKeys(int key_code);

    rt::Integer page() const { return m_intPage; }
    QLabel* page_number() const { return PageNum; }
    QScrollBar* horizontal_bar() const { return xScrollBar; }
    QScrollBar* vertical_bar() const { return yScrollBar; }
    QLabel* scroll_area() const { return ScrollArea; }
    // The page as drawn.
    const QImage& page_picture() const;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    void ShowPage();
    void ResetScrollArea();
    void FitScrollArea();
    void fit_scroll_ranges();
    void draw(rt::Integer& page);
    void show_picture();

    rt::Integer m_intPage = 1;
    bool m_blnZooming = false;
    std::unique_ptr<plat::PictureDevice> area_;
    QPushButton *DoneCmd = nullptr, *PrintCmd = nullptr, *ZoomCmd = nullptr, *PgUpCmd = nullptr, *PgDnCmd = nullptr;
    QLabel* PageNum = nullptr;
    QFrame* BoundingBox = nullptr;
    QLabel* ScrollArea = nullptr;
    QScrollBar *xScrollBar = nullptr, *yScrollBar = nullptr;
};

}  // namespace desk
