#include "DesktopTextArea.h"

#include "Convert.h"

#include <QAbstractTextDocumentLayout>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QStyle>
#include <QTextBlock>
#include <QTextEdit>
#include <QTextLayout>
#include <algorithm>
#include <cmath>

DesktopTextArea::DesktopTextArea(QWidget* parent)
    : DesktopTextControl(parent)
    , mEdit(new QTextEdit(this))
{
    mEdit->setAcceptRichText(false);
    // Tab is typed by DesktopTextControl when AllowTabs says so.
    mEdit->setTabChangesFocus(true);
    mEdit->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    adoptTextWidget(mEdit);
    // A change of format alone (alignment, font) is no change of the text.
    connect(mEdit->document(), &QTextDocument::contentsChange, this, [this](int, int removed, int added) {
        if ((removed || added) && !mSettingText)
            raiseTextChanged();
    });
}

DesktopTextArea::~DesktopTextArea() = default;

QString DesktopTextArea::Text() const
{
    return mEdit->toPlainText();
}

void DesktopTextArea::Text(const QString& value)
{
    const QString text = withLineFeeds(value);
    if (text == Text())
        return;
    // Qt empties the document and fills it again: one change of the text.
    {
        QScopedValueRollback<bool> setting(mSettingText, true);
        mEdit->setPlainText(text);
    }
    raiseTextChanged();
}

int DesktopTextArea::SelectionStart() const
{
    return mEdit->textCursor().selectionStart();
}

void DesktopTextArea::SelectionStart(int value)
{
    QTextCursor cursor = mEdit->textCursor();
    cursor.setPosition(std::clamp(value, 0, int(Text().size())));
    mEdit->setTextCursor(cursor);
}

int DesktopTextArea::SelectionLength() const
{
    const QTextCursor cursor = mEdit->textCursor();
    return cursor.selectionEnd() - cursor.selectionStart();
}

void DesktopTextArea::SelectionLength(int value)
{
    QTextCursor cursor = mEdit->textCursor();
    const int start = cursor.selectionStart();
    cursor.setPosition(start);
    cursor.setPosition(std::clamp(start + value, 0, int(Text().size())), QTextCursor::KeepAnchor);
    mEdit->setTextCursor(cursor);
}

QString DesktopTextArea::SelectedText() const
{
    // Qt marks the line breaks inside a selection with a paragraph separator.
    return mEdit->textCursor().selectedText().replace(QChar::ParagraphSeparator, QLatin1Char('\n'));
}

void DesktopTextArea::SelectedText(const QString& value)
{
    mEdit->textCursor().insertText(withLineFeeds(value));
}

bool DesktopTextArea::ReadOnly() const
{
    return mEdit->isReadOnly();
}

void DesktopTextArea::ReadOnly(bool value)
{
    mEdit->setReadOnly(value);
}

bool DesktopTextArea::HasBorder() const
{
    return mEdit->frameShape() != QFrame::NoFrame;
}

void DesktopTextArea::HasBorder(bool value)
{
    mEdit->setFrameShape(value ? QFrame::StyledPanel : QFrame::NoFrame);
}

double DesktopTextArea::textHeight() const
{
    QTextDocument* document = mEdit->document();
    document->setTextWidth(mEdit->viewport()->width());
    return document->documentLayout()->documentSize().height();
}

int DesktopTextArea::heightShowingWholeLines(int available) const
{
    const int frame = 2 * mEdit->frameWidth();
    const double room = available - frame;
    // Laid out at the width the lines will wrap at: from the area's own size, which a hidden area knows
    // before its text widget does, less the vertical bar while it shows or once a text taller than the
    // room brings it.
    QTextDocument* document = mEdit->document();
    const QScrollBar* vertical = mEdit->verticalScrollBar();
    const int bar = mEdit->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, vertical);
    const bool barShown = vertical->isVisibleTo(mEdit);
    const double width = std::max(0, this->width() - frame);
    document->setTextWidth(std::max(0.0, width - (barShown ? bar : 0)));
    if (document->size().height() <= room)
        return available;
    if (!barShown)
        document->setTextWidth(std::max(0.0, width - bar));
    QAbstractTextDocumentLayout* layout = document->documentLayout();
    double shown = 0; // the bottom of the last line that fits whole
    for (QTextBlock block = document->begin(); block.isValid(); block = block.next()) {
        const double top = layout->blockBoundingRect(block).top();
        for (int i = 0; i < block.layout()->lineCount(); ++i) {
            const QTextLine line = block.layout()->lineAt(i);
            const double bottom = top + line.y() + line.height();
            if (bottom > room)
                return shown > 0 ? std::min(available, frame + int(std::ceil(shown))) : available;
            shown = bottom;
        }
    }
    return available;
}

void DesktopTextArea::applyAlignment(Qt::Alignment alignment)
{
    QTextOption option = mEdit->document()->defaultTextOption();
    option.setAlignment(alignment);
    mEdit->document()->setDefaultTextOption(option);
}

#include "moc_DesktopTextArea.cpp"
