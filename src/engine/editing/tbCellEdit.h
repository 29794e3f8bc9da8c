// tbCellEdit: the editor the grid lays over the cell it edits. A container of two text controls of
// which one is live at a time: TextField1 (one line, masks its text for password cells) or TextArea1
// (several lines, may grow with its text). It knows nothing of the grid: it hands the live control's
// focus, keys, text changes and pastes on as its own events, each handler taking the editor first, and
// gives its text back as a value of the kind it was opened with (varType).
//
// The two text controls take over Edit > Paste (and its key) while they have the focus and first ask
// their owner through HandlePaste whether the paste is done elsewhere. Neither caps the length of its
// text.
#pragma once

#include "DesktopTextArea.h"
#include "DesktopTextField.h"
#include "DesktopWindow.h"
#include "Event.h"

#include <QPointer>
#include <QVariant>
#include <optional>

class tbTextFieldWithPasteHandler : public DesktopTextField {
    Q_OBJECT
public:
    explicit tbTextFieldWithPasteHandler(QWidget* parent = nullptr);

    // Edit > Paste: HandlePaste first; else the clipboard's text replaces the selection. False: there
    // was nothing to paste, the command goes on.
    bool _EditPaste_Action();
    // True: the paste is handled elsewhere.
    Event<bool()> HandlePaste;
};

class tbTextAreaWithPasteHandler : public DesktopTextArea {
    Q_OBJECT
public:
    explicit tbTextAreaWithPasteHandler(QWidget* parent = nullptr);

    bool _EditPaste_Action();
    Event<bool()> HandlePaste;
};

class tbCellEdit : public DesktopContainer {
    Q_OBJECT
public:
    explicit tbCellEdit(QWidget* parent = nullptr);
    ~tbCellEdit() override;

    // The live control's font size (whole points); setting gives both controls the size.
    int FontSize() const;
    void FontSize(int points);
    // True: TextArea1 is live, TextField1 hidden; False the reverse.
    bool Multiline() const { return mMultiline; }
    void Multiline(bool value);
    // Masks the single-line field; applied when Editor hands the field out.
    bool Password = false;
    // Setting keeps the value and its kind (varType) and shows its text; reading gives the text back as
    // a value of that kind: nil for kind 0 or -1, the text itself for a String or any other kind.
    QVariant Value();
    void Value(const QVariant& value);
    // The text as a value of varType; none when it does not read as one (a number column given "abc").
    // An empty text is nil for every kind but String.
    std::optional<QVariant> typedValue();
    // The framework's kind number of the value last given to Value (ValueKind, Variant.h).
    int varType = 0;

    // The live text control.
    DesktopTextControl* Editor();
    // Lays the live control over the whole editor and moves the other one out of sight.
    void AdjustFields();
    // Sets the editor's frame in its parent's placing coordinates. With grow and several lines, the
    // height first grows to the text's height at the current width, plus 3.
    void Reposition(int left, int top, int width, int height, bool grow);
    void setAllowFocusRing(bool value);

    tbTextAreaWithPasteHandler* TextArea1() const { return mTextArea; }
    tbTextFieldWithPasteHandler* TextField1() const { return mTextField; }

    // Each handler takes the editor first.
    Event<bool(tbCellEdit& editor)> HandlePaste;
    Event<void(tbCellEdit& editor)> mGotFocus;
    // True keeps the key from the text control.
    Event<bool(tbCellEdit& editor, const QString& key)> mKeyDown;
    Event<void(tbCellEdit& editor)> mlostfocus;
    Event<void(tbCellEdit& editor)> mTextChange;

protected:
    // A double click whose first click did not fall in the editor (it opened it, over the cell) selects
    // the whole text, as that click did, instead of the word under the pointer.
    bool eventFilter(QObject* watched, QEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    // The keys its text control leaves stop here: the grid had them through mKeyDown already.
    void keyPressEvent(QKeyEvent* event) override;

private:
    // Wires a text control's events to the editor's.
    template <typename Control>
    void wire(Control& control);

    QPointer<tbTextAreaWithPasteHandler> mTextArea;
    QPointer<tbTextFieldWithPasteHandler> mTextField;
    bool mMultiline = false;
    QVariant mValue;
    // The widgets Qt hands the text controls' mouse events to.
    QPointer<QWidget> mFieldPointerTarget;
    QPointer<QWidget> mAreaPointerTarget;
    // A press reached a text control since the editor opened.
    bool mPressedInside = false;
};
