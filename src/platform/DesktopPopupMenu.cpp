/*
 * Wraps a QComboBox that holds the rows, tags and selection itself, so there is no second copy to
 * keep in step. Its index changes leave through SelectionChanged, except those AddRow silences.
 * checkIndex stands before the row accessors, so a bad index throws and never reaches Qt.
 */
#include "DesktopPopupMenu.h"

#include "Convert.h"
#include "DesktopMenuItem.h"
#include "Exceptions.h"
#include "Guard.h"

#include <QComboBox>
#include <QSignalBlocker>

DesktopPopupMenu::DesktopPopupMenu(QWidget* parent)
    : TextStyledControl(parent)
    , mBox(new QComboBox(this))
{
    adoptInner(mBox);
    connect(mBox, &QComboBox::currentIndexChanged, this, [this](int index) {
        guarded([&] {
            // Each event builds a fresh item from the row, so handlers should compare text or tag,
            // not pointers.
            SelectionChanged(index < 0
                    ? nullptr
                    : std::make_shared<DesktopMenuItem>(mBox->itemText(index), mBox->itemData(index)));
        });
    });
}

DesktopPopupMenu::~DesktopPopupMenu() = default;

QString DesktopPopupMenu::InitialValue() const
{
    QStringList rows;
    for (int i = 0; i < RowCount(); ++i)
        rows << RowValueAt(i);
    return rows.join(QLatin1Char('\r'));
}

void DesktopPopupMenu::InitialValue(const QString& value)
{
    // Clearing a box with a selected row raises SelectionChanged with null before the new rows
    // arrive.
    RemoveAllRows();
    for (const QString& row : splitLines(value))
        AddRow(row);
}

// Qt selects the first row added to an empty combo box; the framework selects nothing.
void DesktopPopupMenu::AddRow(const QString& text)
{
    // In an empty box the index goes from -1 to 0 on addItem and is set back to -1; a selected row
    // 2 stays 2. The blocker spans both steps, so no event reports the detour.
    const int selected = mBox->currentIndex();
    const QSignalBlocker quiet(mBox);
    mBox->addItem(text);
    mBox->setCurrentIndex(selected);
}

void DesktopPopupMenu::RemoveAllRows()
{
    mBox->clear();
}

int DesktopPopupMenu::RowCount() const
{
    return mBox->count();
}

void DesktopPopupMenu::checkIndex(int index) const
{
    if (index < 0 || index >= RowCount())
        throw OutOfBoundsException(QStringLiteral("No popup row %1").arg(index));
}

QString DesktopPopupMenu::RowValueAt(int index) const
{
    checkIndex(index);
    return mBox->itemText(index);
}

QVariant DesktopPopupMenu::RowTagAt(int index) const
{
    checkIndex(index);
    return mBox->itemData(index);
}

void DesktopPopupMenu::RowTagAt(int index, const QVariant& tag)
{
    checkIndex(index);
    mBox->setItemData(index, tag);
}

int DesktopPopupMenu::SelectedRowIndex() const
{
    return mBox->currentIndex();
}

void DesktopPopupMenu::SelectedRowIndex(int index)
{
    // -1 clears the selection and so skips the range check.
    if (index != -1)
        checkIndex(index);
    mBox->setCurrentIndex(index);
}

QString DesktopPopupMenu::SelectedRowValue() const
{
    return mBox->currentIndex() < 0 ? QString() : mBox->currentText();
}

#include "moc_DesktopPopupMenu.cpp"
