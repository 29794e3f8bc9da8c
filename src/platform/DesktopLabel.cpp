/*
 * Passes the label's text and look on to a QLabel. The text lives in the QLabel, while the other
 * settings are also kept in members for their getters.
 */
#include "DesktopLabel.h"

#include "Convert.h"

#include <QLabel>

DesktopLabel::DesktopLabel(QWidget* parent)
    : TextStyledControl(parent)
    , mLabel(new QLabel(this))
{
    // Otherwise Qt would guess the format, and text that looks like markup would lose its tags.
    mLabel->setTextFormat(Qt::PlainText);
    adoptInner(mLabel);
    applyAlignment();
}

DesktopLabel::~DesktopLabel() = default;

QString DesktopLabel::Text() const
{
    return mLabel->text();
}

void DesktopLabel::Text(const QString& value)
{
    // Text() later returns this converted text, not the string as given.
    mLabel->setText(withLineFeeds(value));
}

void DesktopLabel::TextColor(Color value)
{
    mTextColor = value;
    QPalette palette = mLabel->palette();
    palette.setColor(QPalette::WindowText, value.toQColor());
    mLabel->setPalette(palette);
}

void DesktopLabel::TextAlignment(int value)
{
    mTextAlignment = value;
    applyAlignment();
}

void DesktopLabel::Multiline(bool value)
{
    mMultiline = value;
    mLabel->setWordWrap(value);
    applyAlignment();
}

void DesktopLabel::Selectable(bool value)
{
    mSelectable = value;
    mLabel->setTextInteractionFlags(value ? Qt::TextSelectableByMouse : Qt::NoTextInteraction);
}

// Qt takes both directions in one value, so a change of TextAlignment or Multiline sets both
// again: 3 with Multiline gives right and top, 0 without it left and centred.
void DesktopLabel::applyAlignment()
{
    const Qt::Alignment horizontal = mTextAlignment == 2 ? Qt::AlignHCenter
        : mTextAlignment == 3                            ? Qt::AlignRight
                                                         : Qt::AlignLeft;
    mLabel->setAlignment(horizontal | (mMultiline ? Qt::AlignTop : Qt::AlignVCenter));
}

#include "moc_DesktopLabel.cpp"
