// The window and the native views behind the grid, and the printing and PDF output under way.
// tbTabulonInternals holds each by value, under the same name (its State section).
#pragma once

#include <QPointer>
#include <memory>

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
};

} // namespace enginestate
