// NSTableView: a canvas that shows the platform's own table view (here Qt's QTableView, as
// TarvoTableView) filling it. It holds no rows: everything the table shows is asked of the window that
// holds it, through its events, as the view needs it: the row count, each row's height, each cell's kind,
// text, font and check state. The user's text edits and check-box clicks come back through CellAction.
//
//   addColumnAttributesAt(title, identifier, width, mask)   adds a column: width used when >= 0; mask bit
//                   2 lets the user resize it. A change of the view's width goes to the first column.
//   Reload          asks everything again (the row count, the heights and the cells in view)
//   UseAlternatingRowColors   kept before the view is built, applied to it when it is
//   RefsTable       every table view and canvas that opened, each to its wrapper, weakly; never emptied
//
// Events (the window handles them; each member of the same name raises one and gives its default when
// there is no handler): CellActionEvent(row, column, identifier, value) -> True refuses a text edit (the
// editor stays open); for a check-box click value is the box's new state and the answer is ignored.
// CellCheckEvent -> the box is on; CellFontEvent -> a font name (empty: the control font);
// CellFontSize -> points (0: the system size); CellTextEvent; CellTypeEvent -> cellTypes; Opening, once
// the view is built; RowCountEvent; RowHeightEvent(row) -> points (0: the view's own row height). Row is
// the row, column the column's current place in the view (the user may move columns), identifier the
// column's identifier.
//
// The view asks its model at every repaint, where the platform's own table asks once per displayed
// cell: the answers are kept per cell in view, until its row leaves the view or Reload, so that a cell
// whose handler answers differently each time does not change under the pointer.
#pragma once

#include "DesktopCanvas.h"

#include <QFont>
#include <QHash>
#include <QPointer>
#include <QVariant>

class TarvoTableView;

class NSTableView : public DesktopCanvas {
    Q_OBJECT
public:
    enum class cellTypes : qint64 { Label = 0, TextField = 1, CheckBox = 2 };

    explicit NSTableView(QWidget* parent = nullptr);
    ~NSTableView() override;

    static QHash<const void*, QPointer<NSTableView>>& RefsTable();

    bool UseAlternatingRowColors() const { return mUseAlternatingRowColors; }
    void UseAlternatingRowColors(bool value);
    void addColumnAttributesAt(const QString& title, const QString& identifier, int width, quint32 mask);
    void Reload();

    // Each raises its event; a handler's failure passes to the caller.
    bool CellAction(qint64 row, qint64 column, const QString& identifier, const QVariant& value);
    bool CellCheck(qint64 row, qint64 column, const QString& identifier);
    QFont CellFont(qint64 row, qint64 column, const QString& identifier);
    QString CellText(qint64 row, qint64 column, const QString& identifier);
    cellTypes CellType(qint64 row, qint64 column, const QString& identifier);
    qint64 RowCount();
    double RowHeight(qint64 row);

    // The view, null until the canvas opens.
    TarvoTableView* tView() const { return mTView; }

    Event<bool(qint64 row, qint64 column, const QString& identifier, const QVariant& value)> CellActionEvent;
    Event<bool(qint64 row, qint64 column, const QString& identifier)> CellCheckEvent;
    Event<QString(qint64 row, qint64 column, const QString& identifier)> CellFontEvent;
    Event<int(qint64 row, qint64 column, const QString& identifier)> CellFontSize;
    Event<QString(qint64 row, qint64 column, const QString& identifier)> CellTextEvent;
    Event<cellTypes(qint64 row, qint64 column, const QString& identifier)> CellTypeEvent;
    Event<void()> Opening;
    Event<qint64()> RowCountEvent;
    Event<double(qint64 row)> RowHeightEvent;

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    void Event_Opening();

    bool mUseAlternatingRowColors = false;
    TarvoTableView* mTView = nullptr;
};
