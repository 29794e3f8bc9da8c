/*
 * Wraps a Qt table view in a canvas control and passes the table's questions about rows and cells
 * on to events that the owner implements; no cell data is kept here. The inner view is made when
 * the control opens, and the control's own Opening is raised after that so the owner can add
 * columns. Before then, adding columns or reloading does nothing, while the row colour choice is
 * remembered.
 */
#include "NSTableView.h"

#include "TarvoTableView.h"

#include <QApplication>
#include <QHeaderView>
#include <QResizeEvent>

NSTableView::NSTableView(QWidget* parent)
    : DesktopCanvas(parent)
{
    // Uses the base class's Opening, which leaves this class's event of the same name free for the
    // owner.
    DesktopUIControl::Opening.implement([this] { Event_Opening(); });
}

NSTableView::~NSTableView() = default;

QHash<const void*, QPointer<NSTableView>>& NSTableView::RefsTable()
{
    static QHash<const void*, QPointer<NSTableView>> table;
    return table;
}

void NSTableView::Event_Opening()
{
    // Control and inner view are both keys to the same control. A QPointer turns null when its
    // object is destroyed, so a later lookup finds no dangling pointer.
    RefsTable().insert(this, this);
    mTView = new TarvoTableView(*this, this);
    RefsTable().insert(mTView, this);
    mTView->setAlternatingRowColors(mUseAlternatingRowColors);
    mTView->setGeometry(rect());
    mTView->show();
    mTView->reload();
    Opening();
}

void NSTableView::resizeEvent(QResizeEvent* event)
{
    DesktopCanvas::resizeEvent(event);
    if (mTView)
        mTView->setGeometry(rect());
}

void NSTableView::UseAlternatingRowColors(bool value)
{
    if (mTView)
        mTView->setAlternatingRowColors(value);
    mUseAlternatingRowColors = value;
}

void NSTableView::addColumnAttributesAt(const QString& title, const QString& identifier, int width, quint32 mask)
{
    if (!mTView)
        return;
    mTView->tableModel().addColumn(title, identifier);
    const int column = mTView->tableModel().columnCount() - 1;
    QHeaderView& header = *mTView->horizontalHeader();
    // Only bit 2 is tested: mask 3 makes the column draggable, mask 1 fixes it. A negative width
    // keeps the header's default size.
    header.setSectionResizeMode(column, (mask & 2) ? QHeaderView::Interactive : QHeaderView::Fixed);
    if (width >= 0)
        header.resizeSection(column, width);
}

void NSTableView::Reload()
{
    if (mTView)
        mTView->reload();
}

bool NSTableView::CellAction(qint64 row, qint64 column, const QString& identifier, const QVariant& value)
{
    // True means the action is still open: no handler exists, or the handler returned false.
    return !CellActionEvent.isImplemented() || !CellActionEvent(row, column, identifier, value);
}

bool NSTableView::CellCheck(qint64 row, qint64 column, const QString& identifier)
{
    return CellCheckEvent(row, column, identifier);
}

QFont NSTableView::CellFont(qint64 row, qint64 column, const QString& identifier)
{
    double size = CellFontSize(row, column, identifier);
    const QString name = CellFontEvent(row, column, identifier);
    QFont font = QApplication::font();
    // Size 0 means the application font's size, taken before a name replaces the font. That size
    // is -1 for a font set in pixels, hence the later test for above 0.
    if (size == 0)
        size = font.pointSizeF();
    if (!name.isEmpty())
        font = QFont(name);
    if (size > 0)
        font.setPointSizeF(size);
    return font;
}

QString NSTableView::CellText(qint64 row, qint64 column, const QString& identifier)
{
    return CellTextEvent(row, column, identifier);
}

NSTableView::cellTypes NSTableView::CellType(qint64 row, qint64 column, const QString& identifier)
{
    return CellTypeEvent(row, column, identifier);
}

qint64 NSTableView::RowCount()
{
    return RowCountEvent();
}

double NSTableView::RowHeight(qint64 row)
{
    const double height = RowHeightEvent(row);
    // A height of 0 counts as no answer and falls back to the view's default.
    if (height != 0)
        return height;
    return mTView ? mTView->verticalHeader()->defaultSectionSize() : 0;
}

#include "moc_NSTableView.cpp"
