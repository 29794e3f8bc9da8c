// The statistics window: a tiny floating window with the application's own processor load as a
// scrolling bar graph (2 pixels a sample, the newest on the right, 100 % reaching the top) and the
// latest CPU percentage and memory figure as text. One sample a second, each a line "12.3 45M" (the CPU
// percentage over the last second, the resident memory with its unit letter) read by handle_data as it
// would read a system monitor's output: of each chunk only the last complete line counts, and a line
// that does not hold the two figures changes nothing.
//
// The samples come from the process itself (/proc/self/stat and statm): asking the system for the
// process by its name could find another one, and no command is run.
#pragma once

#include "DesktopWindow.h"

#include <QByteArray>
#include <memory>

class Picture;
class Timer;

class StatsDisplay : public DesktopWindow {
    Q_OBJECT
public:
    StatsDisplay();
    ~StatsDisplay() override;

    // The process's id, digits only.
    QString pid;
    // The latest CPU percentage (0 until the first sample) and memory figure (empty until then).
    double cpu = 0;
    QString memtext;
    // The graph as shown, 60 pixels wide and as high as the window; the next frame is drawn into
    // visual2 and the two are swapped.
    std::shared_ptr<Picture> visual;
    std::shared_ptr<Picture> visual2;

    // Reads a chunk of samples; only its last complete line counts.
    void handle_data(const QByteArray& chunk);
    // Adds the latest cpu to the graph and asks for a repaint.
    void updateVisual();
    // The CPU figure as the window shows it: a dash until the first sample.
    QString cpuText() const;

    // One sample line of the process: "<cpu percent> <resident memory><unit>\n". Pure, for tests: the
    // CPU time used between two readings of /proc/self/stat over the seconds between them.
    static QByteArray sampleLine(double cpuPercent, qint64 residentBytes);

private:
    void Event_Opening();
    void Event_Paint(Graphics& g);
    void takeSample();

    std::unique_ptr<Timer> mSampler;
    double mLastSampleMicroseconds = 0;
    qint64 mLastCpuTicks = -1;
};
