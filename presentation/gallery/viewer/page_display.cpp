#include "presentation/gallery/viewer/page_display.h"

#include <algorithm>
#include <cmath>

#include "presentation/gallery/drawing/border_stamps.h"
#include "presentation/gallery/drawing/item_dispatch.h"
#include "presentation/gallery/drawing/page_effects.h"
#include "presentation/gallery/drawing/surface.h"
#include "presentation/gallery/drawing/text_fields.h"
#include "presentation/gallery/shell/concept_lists.h"
#include "presentation/gallery/shell/data_folders.h"
#include "presentation/gallery/shell/navigation.h"
#include "presentation/gallery/shell/page_definitions.h"
#include "presentation/gallery/shell/printing.h"
#include "presentation/gallery/shell/program_end.h"
#include "presentation/gallery/shell/settings.h"
#include "presentation/gallery/shell/shared_routines.h"
#include "presentation/gallery/shell/start_up.h"
#include "presentation/gallery/viewer/caller_link.h"
#include "presentation/gallery/viewer/print_run.h"
#include "presentation/gallery/viewer/windows.h"
#include "runtime/convert.h"
#include "runtime/format.h"
#include "runtime/paths.h"
#include "runtime/strings.h"

namespace gallery {

Integer ViewerShown = 0;
Integer LinkedByCaller = 0;
Integer ViewingRunMode = 0;
SlideTimer Slides;

namespace {

Integer page_number(Integer position) { return PageNumber(std::clamp<Integer>(position, 0, kPositionLimit)); }

// A position off the list ends the run, or in a trade show wraps round. False: the run ended.
bool resolve_position_off_the_list() {
    if (CurrentPage == -1 || (CurrentPage >= 1 && CurrentPage <= PageCount)) return true;
    // Printing never wraps: the print loop walks the list itself and a page past its end
    // draws nothing.
    // fault: once the viewer's end returns (the run goes back to Show Concept, or the viewer
    // of a calling program is hidden), the display stops. Wrapping round and drawing then
    // would load the viewer that was just unloaded, or draw in the hidden one, and arm its
    // slide timer there: an unseen slide show that pages on and ends the run again and again.
    if (!TradeshowMode || Printing) {
        set_busy(false);
        if (!Printing) ExitViewer(0);
        return false;
    }
    CurrentPage = CurrentPage < 1 ? PageCount : Integer(1);
    return true;
}

void choose_frame() {
    FrameNumber = CurrentPage;
    if (RunMode != 2 && RunMode != 5) return;
    const Integer e = PageEntry(CurrentPage);
    FrameNumber = static_cast<Integer>(e % 5000);
    if (e / 5000 > 1) AbortEmbeddedGraph();
}

std::string status_number(Integer n) { return rt::Str(rt::Long{n}); }

}  // namespace

int slide_interval(Integer t) {
    if (t > 0) return t * 1000;
    if (t < -1) return (-1 - t) * 100;
    return 0;
}

void StopSlideTimer() {
    if (Slides.disarm) Slides.disarm();
}

void ShowCurrentPage() {
    for (;;) {
        StopSlideTimer();
        set_busy(true);
        if (!resolve_position_off_the_list()) return;
        choose_frame();
        ShowPageStatus();
        LoadFrame();
        if (RunMode == 2) ShowPageEffect();
        DrawFrameItems();
        if (!Printing) refresh_page_picture();
        set_busy(false);
        const Integer t = CurrentPage < 1 ? Integer(0) : PageSlideTime(CurrentPage);
        if (t == -1) {
            ++CurrentPage;
            continue;
        }
        // The slide show stands still while printing, so the print loop alone moves on.
        if (t != 0 && !Printing && Slides.arm) Slides.arm(slide_interval(t));
        break;
    }
    scroll_page_home();
}

void GoToPage(Integer position) {
    PencilX = -1;
    if (CurrentPage != -1) {
        if (position >= 0) {
            CurrentPage = position;
        } else {
            CurrentPage = position_of_page(page_number(CurrentPage));
        }
    }
    ShowCurrentPage();
}

void GoToPreviousPage() {
    // A base position starts a display page: the position before it draws nothing over it.
    auto base = [](Integer p) {
        const Integer e = PageEffect(static_cast<Integer>(p - 1));
        return e != 11 && e != 12;
    };
    Integer count = 0;
    while (CurrentPage > 1) {
        if (base(CurrentPage)) ++count;
        --CurrentPage;
        if (count == 2) break;
    }
    CurrentPage = count == 2 ? static_cast<Integer>(CurrentPage + 1) : count == 1 ? Integer(1) : Integer(0);
}

void ShowPageEffect() {
    if (CurrentPage < 1) return;
    const Integer e = PageEffect(static_cast<Integer>(CurrentPage - 1));
    ItemSize = e;
    if (e == 11 || e == 12) return;
    ItemX1 = ItemY1 = 0;
    ItemX2 = PageSize[0];
    ItemY2 = PageSize[1];
    if (e > 0) DrawPageEffect(0, 0, PageSize[0], PageSize[1]);
}

void ShowPageStatus() {
    std::string pageWord = "Page ", ofWord = " of ", w1 = "Printing", w2 = "Page", w3 = "of";
    if (LanguageTextsOn) {
        const Integer i = FindLanguageText("Print Status Window");
        pageWord = language_text(i + 1) + " ";
        ofWord = " " + rt::LCase(language_text(i + 2)) + " ";
        w1.clear();
        w2 = language_text(i + 1);
        w3 = language_text(i + 2);
    }
    PageNumberText = rt::Format(rt::Long{page_number(std::max<Integer>(CurrentPage, 0))});
    PageStamp = pageWord + PageNumberText + ofWord + LastPageText;
    std::string s;
    if (CurrentPage > 0) s = rt::LCase(status_number(PageNumber(CurrentPage)) + " " + w3 + status_number(LastPageNumber));
    if (Printing) {
        // The frame being edited has no number in the list.
        const std::string page = CurrentPage > 0 ? w2 + s : "Current " + w2;
        show_print_status(w1 + " " + page, rt::LTrim(rt::Str(rt::Long{PrintCopies})));
        return;
    }
    std::string name = rt::LTrim(CompanyName);
    if (name.empty()) name = "Skyloom Tools";
    // The number keeps its leading blank after the word's own: "X - Page  3 of 8".
    set_viewer_caption(name + " - " + (CurrentPage == -1 ? std::string("Current Page") : w2 + " " + s));
}

void SetupOutputDevice() {
    if (Printing) {
        // The printer measured first: its twips per pixel are those of the printer chosen now.
        prepare_printer_scale();
        ColorDevice = IsPrinterColor() ? -1 : 0;
        TwipsPerPixelX = Printer.twips_per_pixel_x;
        TwipsPerPixelY = Printer.twips_per_pixel_y;
    } else {
        ColorDevice = -1;
        TwipsPerPixelX = static_cast<rt::Single>(screen_twips_per_pixel_x());
        TwipsPerPixelY = static_cast<rt::Single>(screen_twips_per_pixel_y());
    }
    PixelAspect = TwipsPerPixelY / TwipsPerPixelX;
    DeviceColors = 256;
    if (Printing) {
        PageSize[0] = nearest(Printer.scale_width_twips / TwipsPerPixelX);
        PageSize[1] = nearest(Printer.scale_height_twips / TwipsPerPixelY);
        return;
    }
    LayoutViewer();
    show_viewer();
    PageLeft = PageTop = 0;
    page_picture_size(PageSize[0], PageSize[1]);
    LibraryMode = ReadFramesHeader(ConceptDir);
    const double inches = FrameLayout == 1 || LibraryMode == 1 ? 10 : 5;
    ZoomX = static_cast<rt::Single>(PageSize[0] / (10800 / TwipsPerPixelX));
    ZoomY = static_cast<rt::Single>(PageSize[1] / (inches * 1440 / TwipsPerPixelY));
    ReadDataWin();
}

ViewerLayout viewer_layout(const ViewerMetrics& m) {
    ViewerLayout L;
    const int fw = m.form_width, fh = m.form_height, tb = m.toolbar_height;
    int vsw = m.vscroll_width, hsh = m.hscroll_height;
    double w = 7.5 * 1440 + 2 * m.twips_x, h = 10 * 1440 + 2 * m.twips_y;
    if (ZoomMode == 1) {
        h = (fh - tb - hsh) * m.twips_y;
        w = 0.75 * h;
    } else if (ZoomMode == 2) {
        w = (fw - vsw) * m.twips_x;
        h = 10 / 7.5 * w;
    }
    w = std::nearbyint(w);
    h = std::nearbyint(h);
    // A screen presentation (no printed page) fills the window, whatever the zoom.
    if (FrameLayout != 1 && LibraryMode != 1) {
        w = fw * m.twips_x;
        h = (fh - tb) * m.twips_y;
        vsw = hsh = 0;
    }
    L.picture_width = std::max(1, int(std::nearbyint(w / m.twips_x)));
    L.picture_height = std::max(1, int(std::nearbyint(h / m.twips_y)));
    const int bar_height = std::max(m.hscroll_height, 17), bar_width = std::max(m.vscroll_width, 17);
    if (L.picture_width > fw - vsw && LibraryMode == 1) {
        hsh = bar_height;
        L.hscroll = {true, -1, fh - hsh - 1, fw - vsw + 1, int(std::nearbyint(fw * 0.1 + 1)), int(std::nearbyint(fw * 0.5 + 1))};
    } else {
        hsh = 0;
    }
    if (L.picture_height > fh - tb - hsh && LibraryMode == 1) {
        vsw = bar_width;
        L.vscroll = {true, fw - vsw, tb, fh - tb - hsh, int(std::nearbyint(fh * 0.1 + 1)), int(std::nearbyint(fh * 0.5 + 1))};
    } else {
        vsw = 0;
    }
    L.box_width = std::min(L.picture_width, fw - vsw);
    L.box_height = std::min(L.picture_height, fh - hsh - tb);
    L.box_left = (fw - L.box_width - vsw) / 2;
    L.box_top = (fh - L.box_height - tb - hsh) / 2 + tb;
    L.hscroll.max = std::max(L.picture_width - L.box_width + 1, 1);
    L.vscroll.max = std::max(L.picture_height - L.box_height + 1, 1);
    return L;
}

void LayoutViewer() {
    LibraryMode = ReadFramesHeader(ConceptDir);
    apply_viewer_layout(viewer_layout(viewer_metrics()));
}

void BeginPrinting() {
    if (BorderStyle < 0 || BorderStyle > 4) BorderStyle = 0;
    if (PrintCopies < 1 || PrintCopies > 100) PrintCopies = 1;
    if (RunMode == 1 || RunMode == 2) {
        ViewingRunMode = RunMode;
        RunMode = static_cast<Integer>(RunMode + 3);
    }
    StopSlideTimer();
    Printing = -1;
    PrintPresentation();
}

void RestoreViewingMode() {
    if (ViewingRunMode != 0) RunMode = ViewingRunMode;
    ViewingRunMode = 0;
}

void ExitViewer(Integer) {
    set_busy(false);
    const std::string caller_file = DataDir + "\\DataWin.txt";
    if (CheckFileExists(caller_file)) {
        try {
            rt::kill(caller_file);
        } catch (const rt::Error&) {
            // Gone meanwhile: the caller is told all the same.
        }
        Integer close = -1;
        SendDDECommand(close);
    }
    if (Printing) close_print_status();
    ReadWritePreferences(1);
    if (ChooseConcepts) {
        unload_viewer();
        show_concept_choice();
    } else if (LinkedByCaller) {
        hide_viewer();
    } else {
        UnloadAllForms();
        EndProgram(0);
    }
}

void CloseProgram() {
    ChooseConcepts = 0;
    LinkedByCaller = 0;
    ExitViewer(0);
}

void reset_page_display_state() {
    ViewerShown = 0;
    LinkedByCaller = 0;
    ViewingRunMode = 0;
    Slides = SlideTimer{};
}

}  // namespace gallery
