#include "TextStyledControl.h"

#include <QApplication>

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
    QFont font = QApplication::font();
    if (!mFontName.isEmpty() && mFontName.compare(QLatin1String("System"), Qt::CaseInsensitive) != 0)
        font.setFamily(mFontName);
    if (mFontSize > 0)
        font.setPointSizeF(mFontSize);
    font.setBold(mBold);
    font.setItalic(mItalic);
    font.setUnderline(mUnderline);
    (inner() ? inner() : this)->setFont(font);
}
