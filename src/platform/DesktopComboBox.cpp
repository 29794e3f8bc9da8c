/*
 * Keeps the rows and the typed text in one editable QComboBox. Qt changes the text when the
 * current row changes, but not the row when the user types, so the methods here handle the two
 * separately.
 */
#include "DesktopComboBox.h"

#include "Convert.h"
#include "Exceptions.h"

#include <QComboBox>
#include <QCompleter>

DesktopComboBox::DesktopComboBox(QWidget* parent)
    : TextStyledControl(parent)
    , mBox(new QComboBox(this))
{
    mBox->setEditable(true);
    // Without this, Return in the field would add the typed text as a row.
    mBox->setInsertPolicy(QComboBox::NoInsert);
    // Must follow setEditable, which makes the line edit along with a completer of Qt's own.
    mBox->setCompleter(nullptr);
    adoptInner(mBox);
}

DesktopComboBox::~DesktopComboBox() = default;

QString DesktopComboBox::Text() const
{
    return mBox->currentText();
}

void DesktopComboBox::Text(const QString& value)
{
    mBox->setEditText(value);
}

QString DesktopComboBox::InitialValue() const
{
    QStringList rows;
    for (int i = 0; i < RowCount(); ++i)
        rows << mBox->itemText(i);
    return rows.join(QLatin1Char('\r'));
}

void DesktopComboBox::InitialValue(const QString& value)
{
    mBox->clear();
    mBox->addItems(splitLines(value));
    // Qt makes the first row added to an empty box current; this leaves none chosen.
    mBox->setCurrentIndex(-1);
}

void DesktopComboBox::AddRow(const QString& text)
{
    const int selected = mBox->currentIndex();
    const QString edited = mBox->currentText();
    mBox->addItem(text);
    // Restoring the index rewrites the field, so the typed text goes back last.
    mBox->setCurrentIndex(selected);
    mBox->setEditText(edited);
}

int DesktopComboBox::RowCount() const
{
    return mBox->count();
}

int DesktopComboBox::SelectedRowIndex() const
{
    const int index = mBox->currentIndex();
    // With row 2 "red" chosen and edited to "re", Qt's index is still 2; the answer is -1.
    return index >= 0 && mBox->itemText(index) == mBox->currentText() ? index : -1;
}

void DesktopComboBox::SelectedRowIndex(int index)
{
    if (index < -1 || index >= RowCount())
        throw OutOfBoundsException(QStringLiteral("No combo box row %1").arg(index));
    mBox->setCurrentIndex(index);
}

void DesktopComboBox::AllowAutoComplete(bool value)
{
    mAllowAutoComplete = value;
    if (!value) {
        mBox->setCompleter(nullptr);
        return;
    }
    auto* completer = new QCompleter(mBox->model(), mBox);
    completer->setCompletionMode(QCompleter::InlineCompletion);
    mBox->setCompleter(completer);
}

#include "moc_DesktopComboBox.cpp"
