// Pictures of the application's windows, for people and for tests. `tabulon-demo --render NAME FILE`
// shows the window of that name, lets it paint and its timers run for a second at least, and until all
// its content is in, saves it as a PNG and exits; `--render-all DIR` does the same for every window, saving
// DIR/NAME.png. Both work with the offscreen platform too. Each window is shown and painted in the sample
// data's fixed state (SampleState.h) with a steady caret, so that two pictures of the same code agree. The
// names: the launcher (DemoMenuWindow), the event log (EventLog, with a few events logged), the PDF dialog
// (PDF_Save_Example_Window, over the launcher), the print dialog (printDialog, over the launcher's grid),
// the inspector (InspectorWIndow, inspecting the launcher's grid), then every other window of AppWindows.h
// that is built, so a window joins the list as it fills its entry there, and the pictures added with
// addRenderableWindow.
#pragma once

#include <QString>
#include <functional>
#include <vector>

class DesktopWindow;
class QImage;

struct RenderableWindow {
    QString name;
    // Shows the window and answers it.
    std::function<DesktopWindow*()> show;
    // The picture of the settled window, where it is more than the window's own pixels (a floating
    // window of its own drawn in); empty: the window's grab.
    std::function<QImage(DesktopWindow&)> picture = {};
    // Whether the shown window has all it waits for (rows or thumbnails a thread makes, figures a timer
    // brings); empty: nothing. The entries of AppWindows.h bring their window's own.
    std::function<bool(DesktopWindow&)> ready = {};
};
std::vector<RenderableWindow> renderableWindows();
// Adds a picture of a window in a state of its own (a demonstration with its options set), listed after
// the windows above.
void addRenderableWindow(RenderableWindow window);

// Shows the window, lets the event loop run for settleMilliseconds and then until the window is ready
// and no grid shown has work still to show (tbTabulonInternals::hasDeferredWork), for a minute at most,
// and answers its picture; the window is closed after (the launcher only hidden, as closing it quits).
// The settling time is a floor: a starved machine gets the same picture, later. A null picture: the
// window did not show.
QImage renderedPicture(const RenderableWindow& window, int settleMilliseconds = 1000);

// Exit codes: 0 saved; 1 the file could not be written; 2 no window of that name (case ignored), the
// names are listed on stderr.
int renderWindow(const QString& name, const QString& file, int settleMilliseconds = 1000);
int renderAllWindows(const QString& directory, int settleMilliseconds = 1000);
