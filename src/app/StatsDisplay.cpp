#include "StatsDisplay.h"

#include "Format.h"
#include "Graphics.h"
#include "Picture.h"
#include "System.h"
#include "Timer.h"

#include <QCoreApplication>
#include <QFile>
#include <QRegularExpression>
#include <unistd.h>

namespace {
// The framework's Val: the number the text begins with, 0 when none.
double leadingNumber(const QString& text)
{
    static const QRegularExpression number(QStringLiteral("^\\d*(\\.\\d*)?"));
    return number.match(text).captured().toDouble();
}

// The CPU time the process has used, in clock ticks (user and system); -1 when it cannot be read.
qint64 cpuTicks()
{
    QFile file(QStringLiteral("/proc/self/stat"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QByteArray stat = file.readAll();
    // The command name in parentheses may hold spaces: the fields are counted after it, from the state
    // (field 3); user time is field 14, system time field 15.
    const QList<QByteArray> fields = stat.mid(stat.lastIndexOf(')') + 2).split(' ');
    if (fields.size() < 13)
        return -1;
    return fields[11].toLongLong() + fields[12].toLongLong();
}

// The resident memory in bytes; -1 when it cannot be read.
qint64 residentBytes()
{
    QFile file(QStringLiteral("/proc/self/statm"));
    if (!file.open(QIODevice::ReadOnly))
        return -1;
    const QList<QByteArray> fields = file.readAll().split(' ');
    if (fields.size() < 2)
        return -1;
    return fields[1].toLongLong() * sysconf(_SC_PAGESIZE);
}
} // namespace

StatsDisplay::StatsDisplay()
    : mSampler(std::make_unique<Timer>())
{
    BackgroundColor(Colors::Black);
    Title(QStringLiteral("stats"));
    Width(100);
    Height(40);
    MinimumWidth(100);
    MinimumHeight(40);
    MaximumWidth(100);
    MaximumHeight(40);
    Type(7);
    HasMinimizeButton(false);
    HasMaximizeButton(false);
    Resizeable(false);
    DefaultLocation(0);
    HasBackgroundColor(true);

    Opening.implement([this] { Event_Opening(); });
    Paint.implement([this](Graphics& g, const std::vector<Rect>&) { Event_Paint(g); });
    mSampler->Action = [this] { takeSample(); };
}

StatsDisplay::~StatsDisplay() = default;

void StatsDisplay::Event_Opening()
{
    // A new picture is black all over: the graph starts empty.
    visual = std::make_shared<Picture>(60, Height());
    visual->Graphics().DrawingColor(Colors::Black);
    visual->Graphics().FillRectangle(0, 0, visual->Width(), visual->Height());
    visual2 = std::make_shared<Picture>(60, Height());

    pid = QString::number(QCoreApplication::applicationPid());
    mLastCpuTicks = cpuTicks();
    mLastSampleMicroseconds = System::Microseconds();
    mSampler->Period(1000);
    mSampler->RunMode(Timer::RunModes::Multiple);
}

QByteArray StatsDisplay::sampleLine(double cpuPercent, qint64 residentBytes)
{
    qint64 amount = residentBytes / 1024;
    char unit = 'K';
    for (const char larger : { 'M', 'G' }) {
        if (amount < 10240)
            break;
        amount /= 1024;
        unit = larger;
    }
    return QByteArray::number(cpuPercent, 'f', 1) + ' ' + QByteArray::number(amount) + unit + '\n';
}

void StatsDisplay::takeSample()
{
    const qint64 ticks = cpuTicks();
    const qint64 bytes = residentBytes();
    // On the framework's clock, as the sampler's timer: a test that moves a clock of its own gets a sample
    // a second apart however long the machine took.
    const double now = System::Microseconds();
    const double seconds = (now - mLastSampleMicroseconds) / 1e6;
    mLastSampleMicroseconds = now;
    if (ticks < 0 || bytes < 0 || mLastCpuTicks < 0 || seconds <= 0) {
        mLastCpuTicks = ticks;
        return;
    }
    const double percent = 100.0 * double(ticks - mLastCpuTicks) / double(sysconf(_SC_CLK_TCK)) / seconds;
    mLastCpuTicks = ticks;
    handle_data(sampleLine(percent, bytes));
}

void StatsDisplay::handle_data(const QByteArray& chunk)
{
    static const QRegularExpression pattern(QStringLiteral("([\\d\\.]+)\\s+(\\d+)(\\w)"));
    const QList<QByteArray> pieces = chunk.split('\n');
    // Without a line feed there is no complete line yet.
    if (pieces.size() < 2)
        return;
    const QRegularExpressionMatch match = pattern.match(QString::fromLatin1(pieces[pieces.size() - 2]));
    if (!match.hasMatch())
        return;
    memtext = match.captured(2) + match.captured(3);
    cpu = leadingNumber(match.captured(1));
    updateVisual();
}

void StatsDisplay::updateVisual()
{
    if (!visual || !visual2)
        return;
    Graphics& g = visual2->Graphics();
    g.DrawPicture(*visual, -2, 0);
    const double w = visual2->Width(), h = visual2->Height();
    g.PenSize(2);
    g.DrawingColor(Colors::Black);
    g.DrawLine(w - 2, 0, w - 2, h);
    g.DrawingColor(Color(0xFF0000));
    g.DrawLine(w - 2, h, w - 2, h - h * cpu / 100);
    std::swap(visual, visual2);
    Refresh(false);
}

QString StatsDisplay::cpuText() const
{
    // Before the first sample cpu is no figure, and the mask would show it as ".0".
    if (memtext.isEmpty())
        return QStringLiteral("\u2013%");
    return Format(cpu, QStringLiteral("###.0")) + QLatin1Char('%');
}

void StatsDisplay::Event_Paint(Graphics& g)
{
    if (visual)
        g.DrawPicture(*visual, Width() - visual->Width(), 0);
    g.DrawingColor(Colors::White);
    g.DrawText(cpuText(), 5, g.Height() - 5);
    g.DrawText(memtext, 5, 15);
}

#include "moc_StatsDisplay.cpp"
