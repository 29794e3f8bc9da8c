// The window and the native views behind the grid, and the printing and PDF output under way.
// tbTabulonInternals holds each by value, under the same name (its State section).
#pragma once

#include <QMetaObject>
#include <QPointer>
#include <functional>
#include <memory>
#include <vector>

class NativeVisualEffectView;
class PDF_Info_TVK;
class QWidget;
class TarvoTabulonView;
class TarvoThemeNotificationReceiver;

namespace enginestate {

// The window and the native views behind it.
struct WindowState {
    bool mIsLiveResizing = false;
    bool inThemeChanged = false; // a theme change is being handled
    // Made at opening, released at closing (lifecycle/NativeHooks.h).
    QPointer<TarvoThemeNotificationReceiver> myThemeNotificationReceiver;
    QPointer<TarvoTabulonView> hitTrackingView;
    // The window's focus object, watched from opening to closing: in a window that is not active, Qt
    // moves the focus without a focus event.
    QMetaObject::Connection focusWatch;
    bool hasVibrantHeader = false;
    QPointer<NativeVisualEffectView> MyVibrantView;
    QPointer<QWidget> MyHeaderView;
};

// Printing and PDF output.
struct OutputState {
    std::shared_ptr<PDF_Info_TVK> mPDF_Info;
    double mpdf_nextRow = 0; // page position of the PDF pass
    // Pages being drawn (PrintingLook, exchange/PrintSupport.h): the grid looks light and active.
    int printingDepth = 0;
    // While a PDF of fitted rows is written: the rows' fitted heights, unscaled (0 for a hidden row), as
    // far as the single page's height measured them (keepFittedRows: up to the largest page), with the
    // columns and widths they were measured at, so that the pages do not measure those rows again. Empty
    // at any other time.
    struct FittedRows {
        std::vector<int> columns;
        std::vector<int> widths;
        double scale = 1;
        std::vector<int> heights;
    } fittedRows;
    bool keepFittedRows = false;
    // While pages are laid out or drawn: the cells' texts are measured as cut to what a page shows
    // (textAPageShows), as they are drawn.
    bool onPaper = false;
    // While pages are laid out or drawn, the page's scale: texts keep their margins in points on paper,
    // wider in grid pixels the more the page shrinks the grid. 1 at any other time.
    double paperScale = 1;
    // While a PDF is written: its progress, asked between two steps of a page or of the single page's
    // measure (a row measured or placed, a cell drawn), which turns the event loop now and then; False once
    // the output is to stop. Empty at any other time, and while a step runs.
    std::function<bool()> betweenSteps;
    // While a PDF is written: how many rows it prints, those of the table at its start (rows added after
    // them are not its own). -1 at any other time, and while a step runs.
    int heldRows = -1;
};

} // namespace enginestate
