/*
 * Maps the shared text members onto a QLineEdit, which itself keeps the text, selection and modes,
 * so there is no second copy to hold in step. Typing, Text and SelectedText all reach TextChanged
 * by one path, the edit's textChanged signal.
 */
#include "DesktopTextField.h"

#include "Convert.h"

#include <QLineEdit>
#include <limits>

DesktopTextField::DesktopTextField(QWidget* parent)
    : DesktopTextControl(parent)
    , mEdit(new QLineEdit(this))
{
    // The framework's field holds text of any length; QLineEdit's own limit would cut it at 32,767.
    mEdit->setMaxLength(std::numeric_limits<int>::max());
    adoptTextWidget(mEdit);
    connect(mEdit, &QLineEdit::textChanged, this, [this] { raiseTextChanged(); });
}

DesktopTextField::~DesktopTextField() = default;

QString DesktopTextField::Text() const
{
    return mEdit->text();
}

void DesktopTextField::Text(const QString& value)
{
    // QLineEdit emits textChanged only when the text differs, so assigning the same text raises no
    // event.
    mEdit->setText(withLineFeeds(value));
}

int DesktopTextField::SelectionStart() const
{
    // selectionStart() is -1 with nothing selected, hence the cursor position in that case.
    return mEdit->hasSelectedText() ? mEdit->selectionStart() : mEdit->cursorPosition();
}

void DesktopTextField::SelectionStart(int value)
{
    mEdit->setCursorPosition(value);
}

int DesktopTextField::SelectionLength() const
{
    return mEdit->selectionLength();
}

void DesktopTextField::SelectionLength(int value)
{
    // Keeps the start and changes the length: from start 3, a value of 4 selects characters 3 to
    // 6.
    mEdit->setSelection(SelectionStart(), value);
}

QString DesktopTextField::SelectedText() const
{
    return mEdit->selectedText();
}

void DesktopTextField::SelectedText(const QString& value)
{
    mEdit->insert(withLineFeeds(value));
}

bool DesktopTextField::ReadOnly() const
{
    return mEdit->isReadOnly();
}

void DesktopTextField::ReadOnly(bool value)
{
    mEdit->setReadOnly(value);
}

bool DesktopTextField::HasBorder() const
{
    return mEdit->hasFrame();
}

void DesktopTextField::HasBorder(bool value)
{
    mEdit->setFrame(value);
}

QString DesktopTextField::Hint() const
{
    return mEdit->placeholderText();
}

void DesktopTextField::Hint(const QString& value)
{
    mEdit->setPlaceholderText(value);
}

bool DesktopTextField::Password() const
{
    return mEdit->echoMode() == QLineEdit::Password;
}

void DesktopTextField::Password(bool value)
{
    mEdit->setEchoMode(value ? QLineEdit::Password : QLineEdit::Normal);
}

void DesktopTextField::applyAlignment(Qt::Alignment alignment)
{
    // setAlignment replaces the horizontal and vertical flags together, so the vertical centring
    // is given again each time.
    mEdit->setAlignment(alignment | Qt::AlignVCenter);
}

#include "moc_DesktopTextField.cpp"
