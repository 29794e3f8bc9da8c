// The sample-row generators. AddRows adds rows one by one, on the main thread or on Thread1 (a fiber of
// the main thread: it touches no control there and yields by sleeping 1 ms after rows 1, 1001, 2001 ...);
// AddRowsArray builds every row first and hands them to the grid in one call. Without data both only raise
// the row count. A generated cell's value follows its column's type and heading; column 0 holds the
// row's running number, from 1 at every call. Each row is a loop point, where other cooperative threads
// may take a turn.
#include "DemoWindow.h"
#include "DesktopCheckBox.h"
#include "DesktopLabel.h"
#include "Format.h"
#include "ListColumn.h"
#include "OptionScroller.h"
#include "SampleState.h"
#include "Tabulon.h"
#include "Thread.h"

#include <QCoreApplication>
#include <QDateTime>

using namespace TarvoTabulon;

void DemoWindow::showProgress(const QString& text)
{
    Label8->Text(text);
    QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
}

DemoWindow::GeneratorClock DemoWindow::GeneratorClock::now()
{
    const QDateTime local = SampleState::now();
    return { local.toMSecsSinceEpoch(), local.offsetFromUtc() };
}

QVariant DemoWindow::sampleValue(int column, bool datesAsText, const GeneratorClock& clock)
{
    const std::shared_ptr<ListColumn> attributes = Tabulon1->ColumnAttributesAt(column);
    const Tabulon::CellTypes type = attributes ? attributes->Type : Tabulon::CellTypes::Default;
    switch (type) {
    case Tabulon::CellTypes::Progress:
        return rnd();
    case Tabulon::CellTypes::PopupMenu:
        return int(rnd() * 4);
    case Tabulon::CellTypes::DateChooser: {
        // In the zone's offset of the call's start: reading the local zone for every cell costs a look at
        // the zone file each time.
        const QDateTime date = QDateTime::fromMSecsSinceEpoch(
            clock.milliseconds - qint64(rnd() * 100000 * 1000), Qt::OffsetFromUTC, clock.offsetSeconds);
        return datesAsText ? QVariant(SQLDate(date.date())) : QVariant(date);
    }
    default:
        break;
    }
    if (attributes && attributes->Heading->compare(QLatin1String("Color"), Qt::CaseInsensitive) == 0) {
        const double hue = rnd();
        return QVariant::fromValue(Color::HSV(hue, 1 - rnd() / 2, 1));
    }
    return int(rnd() * 10000);
}

void DemoWindow::AddRows(int count, bool withData)
{
    Thread* const thread = Thread::Current();
    if (!thread)
        showProgress(QStringLiteral("Adding Rows"));
    const bool onDemand = !thread && OptionWindow->OptionPane1()->onDemandCheckbox->Value();
    Tabulon& g = *Tabulon1;
    if (onDemand || !withData) {
        g.RowCount(g.RowCount() + count);
    } else {
        const GeneratorClock clock = GeneratorClock::now();
        QVariantList values;
        for (int i = 1; i <= count; ++i) {
            // Columns may come or go while the thread runs: the list follows the count row by row.
            values.resize(g.ColumnCount());
            for (int j = 0; j < g.ColumnCount() && j < values.size(); ++j)
                values[j] = j == 0 ? QVariant(i) : sampleValue(j, false, clock);
            g.AddRow(values);
            if (thread && i % 1000 == 1)
                thread->Sleep(1);
            yieldAtLoopPoint();
        }
    }
    if (!thread)
        showProgress(QStringLiteral("Done"));
}

void DemoWindow::AddRowsArray(int count, bool withData)
{
    const bool mainThread = !Thread::Current();
    if (mainThread)
        showProgress(QStringLiteral("Building Data"));
    Tabulon& g = *Tabulon1;
    if (!withData) {
        g.RowCount(g.RowCount() + count);
    } else {
        const GeneratorClock clock = GeneratorClock::now();
        QVariantList rows;
        rows.reserve(count);
        for (int i = 1; i <= count; ++i) {
            QVariantList values(g.ColumnCount());
            for (int j = 0; j < values.size(); ++j)
                values[j] = j == 0 ? QVariant(i) : sampleValue(j, true, clock);
            rows.append(QVariant(values));
            yieldAtLoopPoint();
        }
        if (mainThread)
            showProgress(QStringLiteral("Setting Values"));
        g.AddRows(rows, QVariantList());
    }
    if (mainThread)
        showProgress(QStringLiteral("done"));
}

void DemoWindow::Thread1_Run()
{
    AddRows(mCount, mWithData);
}
