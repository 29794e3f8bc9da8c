// The framework's label, over QLabel.
//
//   Text            a carriage return (alone or before a line feed) breaks the line
//   TextColor
//   TextAlignment   0 default (left), 1 left, 2 centre, 3 right
//   Multiline       True: long text wraps and lines start at the top; False: one line, centred vertically
//   Selectable      True: the text can be selected and copied
#pragma once

#include "Color.h"
#include "TextStyledControl.h"

class QLabel;

class DesktopLabel : public TextStyledControl {
    Q_OBJECT
public:
    explicit DesktopLabel(QWidget* parent = nullptr);
    ~DesktopLabel() override;

    QString Text() const;
    void Text(const QString& value);
    Color TextColor() const { return mTextColor; }
    void TextColor(Color value);
    int TextAlignment() const { return mTextAlignment; }
    void TextAlignment(int value);
    bool Multiline() const { return mMultiline; }
    void Multiline(bool value);
    bool Selectable() const { return mSelectable; }
    void Selectable(bool value);

private:
    void applyAlignment();

    QLabel* mLabel;
    Color mTextColor = Colors::Black;
    int mTextAlignment = 0;
    bool mMultiline = false;
    bool mSelectable = false;
};
