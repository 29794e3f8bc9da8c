// The framework's text controls: DesktopTextField (one line, DesktopTextField.h) and DesktopTextArea
// (several lines, DesktopTextArea.h) share these.
//
//   Text                      a carriage return (alone or before a line feed) reads as a line feed
//   SelectionStart, SelectionLength   the selection; with nothing selected, the insertion point and 0.
//                             Setting SelectionStart places the insertion point; SelectionLength then
//                             selects that many characters from it
//   SelectedText              assigning replaces the selection (inserts at the insertion point)
//   ReadOnly, HasBorder, TextColor, BackgroundColor
//   TextAlignment             0 default (left), 1 left, 2 centre, 3 right
//   AllowTabs                 False (the default here): Tab moves the focus and KeyDown never sees it;
//                             True: Tab reaches KeyDown and, unhandled, is typed
//   Events: TextChanged (after every change of the text, typed or set by code); KeyDown(key) before the
//   text control sees the key, True keeps it from it.
// A menu handler of the control itself for EditCut, EditCopy, EditPaste, EditSelectAll or EditUndo
// (AddMenuHandler) also answers that command's key.
#pragma once

#include "Color.h"
#include "TextStyledControl.h"

class DesktopTextControl : public TextStyledControl {
    Q_OBJECT
public:
    explicit DesktopTextControl(QWidget* parent = nullptr);
    ~DesktopTextControl() override;

    virtual QString Text() const = 0;
    virtual void Text(const QString& value) = 0;
    virtual int SelectionStart() const = 0;
    virtual void SelectionStart(int value) = 0;
    virtual int SelectionLength() const = 0;
    virtual void SelectionLength(int value) = 0;
    virtual QString SelectedText() const = 0;
    virtual void SelectedText(const QString& value) = 0;
    virtual bool ReadOnly() const = 0;
    virtual void ReadOnly(bool value) = 0;
    virtual bool HasBorder() const = 0;
    virtual void HasBorder(bool value) = 0;
    int TextAlignment() const { return mTextAlignment; }
    void TextAlignment(int value);
    Color TextColor() const { return mTextColor; }
    void TextColor(Color value);
    Color BackgroundColor() const { return mBackgroundColor; }
    void BackgroundColor(Color value);

    Event<void()> TextChanged;

protected:
    // Called once the subclass has made its inner widget.
    void adoptTextWidget(QWidget* widget);
    virtual void applyAlignment(Qt::Alignment alignment) = 0;
    bool filterInnerEvent(QEvent* event) override;
    void raiseTextChanged();

private:
    Color mTextColor = Colors::Black;
    Color mBackgroundColor = Colors::White;
    int mTextAlignment = 0;
};

// Declares, in a text control's class, the members above that each control implements over its own Qt
// widget.
#define DESKTOP_TEXT_CONTROL_MEMBERS                                                                         \
    QString Text() const override;                                                                           \
    void Text(const QString& value) override;                                                                \
    int SelectionStart() const override;                                                                     \
    void SelectionStart(int value) override;                                                                 \
    int SelectionLength() const override;                                                                    \
    void SelectionLength(int value) override;                                                                \
    QString SelectedText() const override;                                                                   \
    void SelectedText(const QString& value) override;                                                        \
    bool ReadOnly() const override;                                                                          \
    void ReadOnly(bool value) override;                                                                      \
    bool HasBorder() const override;                                                                         \
    void HasBorder(bool value) override;

// The framework's alignment number as Qt's horizontal alignment.
Qt::Alignment horizontalAlignment(int textAlignment);
