/*
 * Keeps the font settings and, after each change, builds a whole new font from them for the widget
 * that shows the text.
 */
#include "TextStyledControl.h"

#include <QApplication>
#include <algorithm>

TextStyledControl::TextStyledControl(QWidget* parent)
    : DesktopUIControl(parent)
{
}

TextStyledControl::~TextStyledControl() = default;

void TextStyledControl::FontName(const QString& value)
{
    mFontName = value;
    applyFont();
}

void TextStyledControl::FontSize(double value)
{
    mFontSize = value;
    applyFont();
}

void TextStyledControl::Bold(bool value)
{
    mBold = value;
    applyFont();
}

void TextStyledControl::Italic(bool value)
{
    mItalic = value;
    applyFont();
}

void TextStyledControl::Underline(bool value)
{
    mUnderline = value;
    applyFont();
}

void TextStyledControl::applyFont()
{
    // Starting from the application's font each time means that a setting turned back, such as an
    // emptied name, leaves nothing of its old value behind.
    QFont font = QApplication::font();
    if (!mFontName.isEmpty() && mFontName.compare(QLatin1String("System"), Qt::CaseInsensitive) != 0)
        font.setFamily(mFontName);
    // The framework's points are the pixels the grid's text is drawn in (TextShaping.h).
    QWidget* target = inner() ? inner() : this;
    // Size 12 at 96 dpi becomes 9 points, which is 12 pixels; 0 or less keeps the application's
    // size.
    if (mFontSize > 0)
        font.setPointSizeF(mFontSize * 72.0 / std::max(1, target->logicalDpiY()));
    font.setBold(mBold);
    font.setItalic(mItalic);
    font.setUnderline(mUnderline);
    target->setFont(font);
}

#include "moc_TextStyledControl.cpp"
