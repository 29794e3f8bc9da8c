// The in-place editor and its paste-aware text controls.
#include "tbCellEdit.h"

#include "Clipboard.h"
#include "Color.h"
#include "Convert.h"
#include "Variant.h"
#include "exchange/PasteText.h"

#include <QAbstractScrollArea>
#include <QFontMetrics>
#include <QKeyEvent>
#include <QLineEdit>
#include <algorithm>

namespace {
// Edit > Paste in a text control of the editor: the owner may take it; else the clipboard's text
// replaces the selection. False when there is no text to paste.
bool pasteInto(DesktopTextControl& control, const Event<bool()>& handlePaste)
{
    if (handlePaste())
        return true;
    const Clipboard clipboard;
    if (!clipboard.TextAvailable())
        return false;
    control.SelectedText(clipboard.Text());
    return true;
}

// "&hAARRGGBB", "&hRRGGBB" or "#RRGGBB", as colours are written as text.
std::optional<QVariant> readColor(const QString& text)
{
    QStringView digits = QStringView(text).trimmed();
    if (digits.startsWith(QLatin1String("&h"), Qt::CaseInsensitive))
        digits = digits.mid(2);
    else if (digits.startsWith(QLatin1Char('#')))
        digits = digits.mid(1);
    else
        return std::nullopt;
    bool ok = false;
    const uint argb = digits.toUInt(&ok, 16);
    if (!ok || (digits.size() != 6 && digits.size() != 8))
        return std::nullopt;
    return QVariant::fromValue(Color(argb));
}

std::optional<QVariant> readBooleanStrictly(const QString& text)
{
    const QString word = text.trimmed();
    for (const char* yes : { "true", "yes", "1" }) {
        if (word.compare(QLatin1String(yes), Qt::CaseInsensitive) == 0)
            return QVariant(true);
    }
    for (const char* no : { "false", "no", "0" }) {
        if (word.compare(QLatin1String(no), Qt::CaseInsensitive) == 0)
            return QVariant(false);
    }
    return std::nullopt;
}
} // namespace

tbTextFieldWithPasteHandler::tbTextFieldWithPasteHandler(QWidget* parent)
    : DesktopTextField(parent)
{
    AddMenuHandler(QStringLiteral("EditPaste"), [this] { return _EditPaste_Action(); });
}

bool tbTextFieldWithPasteHandler::_EditPaste_Action()
{
    return pasteInto(*this, HandlePaste);
}

tbTextAreaWithPasteHandler::tbTextAreaWithPasteHandler(QWidget* parent)
    : DesktopTextArea(parent)
{
    AddMenuHandler(QStringLiteral("EditPaste"), [this] { return _EditPaste_Action(); });
}

bool tbTextAreaWithPasteHandler::_EditPaste_Action()
{
    return pasteInto(*this, HandlePaste);
}

tbCellEdit::tbCellEdit(QWidget* parent)
    : DesktopContainer(parent)
    , mTextArea(new tbTextAreaWithPasteHandler(this))
    , mTextField(new tbTextFieldWithPasteHandler(this))
{
    resize(300, 58);
    AllowFocus(false);
    for (DesktopTextControl* control : { static_cast<DesktopTextControl*>(mTextArea.data()),
             static_cast<DesktopTextControl*>(mTextField.data()) }) {
        control->HasBorder(true);
        control->AllowFocusRing(false);
        // Tab and Shift-Tab reach the grid, which moves the edit on.
        control->AllowTabs(true);
        control->BackgroundColor(Colors::White);
        control->TextColor(Colors::Black);
    }
    mTextArea->Visible(false);
    wire(*mTextArea);
    wire(*mTextField);
    if (auto* area = mTextArea->findChild<QAbstractScrollArea*>())
        mAreaPointerTarget = area->viewport();
    mFieldPointerTarget = mTextField->findChild<QLineEdit*>();
    for (QWidget* target : { mAreaPointerTarget.data(), mFieldPointerTarget.data() }) {
        if (target)
            target->installEventFilter(this);
    }
    AdjustFields();
}

bool tbCellEdit::eventFilter(QObject* watched, QEvent* event)
{
    if (watched != mFieldPointerTarget && watched != mAreaPointerTarget)
        return DesktopContainer::eventFilter(watched, event);
    // Qt reports the second press of a double click as the double click alone: a double click before
    // any press opened the editor with its first click.
    if (event->type() == QEvent::MouseButtonPress) {
        mPressedInside = true;
    } else if (event->type() == QEvent::MouseButtonDblClick && !mPressedInside) {
        mPressedInside = true;
        DesktopTextControl* control = Editor();
        control->SelectionStart(0);
        control->SelectionLength(int(control->Text().size()));
        return true;
    }
    return DesktopContainer::eventFilter(watched, event);
}

tbCellEdit::~tbCellEdit() = default;

template <typename Control>
void tbCellEdit::wire(Control& control)
{
    control.FocusReceived = [this] { mGotFocus(*this); };
    control.FocusLost = [this] { mlostfocus(*this); };
    control.KeyDown = [this](const QString& key) { return mKeyDown(*this, key); };
    control.TextChanged = [this] { mTextChange(*this); };
    control.HandlePaste = [this] { return HandlePaste(*this); };
}

int tbCellEdit::FontSize() const
{
    const DesktopTextControl* live = mMultiline ? static_cast<DesktopTextControl*>(mTextArea.data())
                                                : static_cast<DesktopTextControl*>(mTextField.data());
    return truncateToInt(live->FontSize());
}

void tbCellEdit::FontSize(int points)
{
    mTextArea->FontSize(float(points));
    mTextField->FontSize(float(points));
}

void tbCellEdit::Multiline(bool value)
{
    mMultiline = value;
    mTextArea->Visible(value);
    mTextField->Visible(!value);
    AdjustFields();
}

void tbCellEdit::Value(const QVariant& value)
{
    mValue = value;
    varType = int(valueKind(value));
    Editor()->Text(valueText(value));
}

QVariant tbCellEdit::Value()
{
    if (std::optional<QVariant> typed = typedValue())
        return *typed;
    return Editor()->Text();
}

std::optional<QVariant> tbCellEdit::typedValue()
{
    const QString text = Editor()->Text();
    const auto kind = ValueKind(varType);
    switch (int(kind)) {
    case -1:
    case int(ValueKind::Nil):
        return QVariant();
    case int(ValueKind::String):
    case int(ValueKind::Object):
        return QVariant(text);
    default:
        break;
    }
    if (text.trimmed().isEmpty())
        return QVariant();
    switch (kind) {
    case ValueKind::Integer:
    case ValueKind::Int64: {
        const std::optional<QVariant> number = pastetext::readLocalNumber(text, ValueKind::Int64);
        if (!number || valueKind(*number) == ValueKind::Double)
            return std::nullopt;
        return QVariant(number->toLongLong());
    }
    case ValueKind::Single:
    case ValueKind::Double:
    case ValueKind::Currency:
        return pastetext::readLocalNumber(text, kind);
    case ValueKind::Date:
    case ValueKind::DateTime: {
        const std::optional<QDateTime> when = pastetext::readDateTime(text);
        if (!when)
            return std::nullopt;
        return kind == ValueKind::Date ? QVariant(when->date()) : QVariant(*when);
    }
    case ValueKind::Boolean:
        return readBooleanStrictly(text);
    case ValueKind::Color:
        return readColor(text);
    default:
        return QVariant(text);
    }
}

DesktopTextControl* tbCellEdit::Editor()
{
    if (mMultiline)
        return mTextArea;
    mTextField->Password(Password);
    return mTextField;
}

void tbCellEdit::resizeEvent(QResizeEvent* event)
{
    DesktopContainer::resizeEvent(event);
    AdjustFields();
}

void tbCellEdit::keyPressEvent(QKeyEvent* event)
{
    event->accept();
}

void tbCellEdit::AdjustFields()
{
    if (mMultiline) {
        mTextArea->setGeometry(0, 0, width(), height());
        mTextField->move(mTextField->x(), -1000);
    } else {
        mTextField->setGeometry(0, 0, width(), height());
        mTextArea->move(mTextArea->x(), -1000);
    }
}

void tbCellEdit::Reposition(int left, int top, int width, int height, bool grow)
{
    auto* scroller = mTextArea->findChild<QAbstractScrollArea*>();
    if (grow && mMultiline) {
        const double needed = mTextArea->textHeight();
        height = std::max(height, truncateToInt(this->height() - mTextArea->height() + needed + 3));
        if (scroller)
            scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    } else if (scroller) {
        scroller->setVerticalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    }
    // A line edit narrower than its frame and margins has no room for text, and Qt then scrolls its text
    // to and fro at every paint: over a column that narrow the editor keeps room for one character (Qt's
    // smallest line edit has room for its widest).
    if (!mMultiline && mFieldPointerTarget) {
        const QFontMetrics metrics = mFieldPointerTarget->fontMetrics();
        const int frame = mFieldPointerTarget->minimumSizeHint().width() - metrics.maxWidth();
        width = std::max(width, frame + metrics.averageCharWidth());
    }
    const QRect before = geometry();
    Left(left);
    Top(top);
    Width(width);
    Height(height);
    // Qt moves a filled widget's pixels and paints only the strip the move uncovered, and an antialiased
    // frame drawn clipped to a strip differs from one drawn whole: a moved editor is painted whole.
    if (geometry().topLeft() != before.topLeft())
        update();
}

void tbCellEdit::setAllowFocusRing(bool value)
{
    mTextField->AllowFocusRing(value);
    mTextArea->AllowFocusRing(value);
}

#include "moc_tbCellEdit.cpp"
