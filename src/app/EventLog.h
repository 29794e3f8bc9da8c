// The event log: a tool window that lists, as they happen, the events the main demonstration's grid
// raises, one row each: the event's name and its arguments as name=value pairs. It logs only while
// visible. Consecutive repeats of one event may fold into the last row with a count (the row's column-1
// cell tag), the row limit chosen in the popup trims the oldest rows as each event arrives, and the
// search text hides the rows that do not contain it (case ignored), also rows that arrive later, as the
// grid comes to draw them. Every creation makes a new, independent window; nothing is saved.
#pragma once

#include "DesktopWindow.h"

#include <QVariant>
#include <vector>

class DesktopCheckBox;
class DesktopLabel;
class DesktopPopupMenu;
class DesktopTextField;
namespace TarvoTabulon {
class Tabulon;
}

class EventLog : public DesktopWindow {
    Q_OBJECT
public:
    // One argument of an event: its name (Left) and its value (Right).
    struct Pair {
        QVariant Left;
        QVariant Right;
    };

    EventLog();
    ~EventLog() override;

    // Logs the event name with its arguments; nothing while the window is hidden.
    void LogEvent(const QString& name, const std::vector<Pair>& params = {});

    TarvoTabulon::Tabulon* const Tabulon1;
    DesktopCheckBox* const cbCombineEvents;
    DesktopPopupMenu* const PopupMenu1;
    DesktopLabel* const Label1;
    DesktopTextField* const SearchControl1;

    void Tabulon1_Opening();
    void Tabulon1_RowWillRender(int row);
    void SearchControl1_TextChanged();

    // An argument's value as the Info column shows it: a Double with one decimal, anything else as its
    // own text.
    static QString argumentText(const QVariant& value);

private:
    void layOutGrid();
    // Whether the row's Event or Info text contains the search text, case ignored.
    bool rowMatches(int row, const QString& search);
};
