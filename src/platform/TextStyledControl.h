// A standard control that shows text: the font settings of the framework's controls, applied to the
// control's inner widget (or to the control itself when it has none).
//
//   FontName     "System" (or empty) is the application's font; another name is a font family
//   FontSize     points, as the grid draws its text (a point a pixel at the usual resolution); 0 is the
//                system's size
//   Bold, Italic, Underline
#pragma once

#include "DesktopUIControl.h"

class TextStyledControl : public DesktopUIControl {
    Q_OBJECT
public:
    explicit TextStyledControl(QWidget* parent = nullptr);
    ~TextStyledControl() override;

    const QString& FontName() const { return mFontName; }
    void FontName(const QString& value);
    double FontSize() const { return mFontSize; }
    void FontSize(double value);
    bool Bold() const { return mBold; }
    void Bold(bool value);
    bool Italic() const { return mItalic; }
    void Italic(bool value);
    bool Underline() const { return mUnderline; }
    void Underline(bool value);

private:
    void applyFont();

    QString mFontName = QStringLiteral("System");
    double mFontSize = 0;
    bool mBold = false;
    bool mItalic = false;
    bool mUnderline = false;
};
