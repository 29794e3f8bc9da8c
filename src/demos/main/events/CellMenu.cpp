// The grid's contextual menu over a cell and its actions. The menu is built anew for every request and
// marks nothing; the action handler recognises an entry by its text, and the cell types and the
// check-box entry, which share no text with the table of actions, by their tags.
#include "DemoWindow.h"

#include "Convert.h"
#include "DesktopMenuItem.h"
#include "OptionList.h"
#include "Tabulon.h"

#include <QFontDatabase>

using TarvoTabulon::OptionList;
using TarvoTabulon::Tabulon;

namespace {
// The tag is empty unless given, which leaves the action handler only the text to go by. The item
// comes back so that a caller can hang a submenu on it.
std::shared_ptr<DesktopMenuItem> addEntry(DesktopMenuItem& parent, const QString& text, const QVariant& tag = {})
{
    auto item = std::make_shared<DesktopMenuItem>(text, tag);
    parent.AddMenu(item);
    return item;
}

// Adds entries without tags. Each text must be spelled as the action handler compares it, or
// choosing the entry does no more than log.
void addEntries(DesktopMenuItem& parent, std::initializer_list<const char*> texts)
{
    for (const char* text : texts)
        addEntry(parent, QString::fromLatin1(text));
}

// Looks at the stored type, not at whether the value converts: Qt counts a string as convertible
// to an integer, so a conversion test would take the tag "CellCheck" for a cell type, and
// toLongLong() would make it 0. An empty tag gives false too.
bool holdsInteger(const QVariant& value)
{
    switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::UInt:
    case QMetaType::LongLong:
    case QMetaType::ULongLong:
        return true;
    default:
        return false;
    }
}
} // namespace

bool DemoWindow::Tabulon1_CellConstructContextualMenu(
    const std::shared_ptr<DesktopMenuItem>& base, int row, int column, int x, int y)
{
    logEvent("CellConstructContextualMenu", "Row", row, "Column", column, "x", x, "y", y);
    DesktopMenuItem& menu = *base;
    // Returns before the lookups by row and column below, which need a real row. The lone entry
    // has no tag and matches no text in the action handler, so choosing it changes nothing in the
    // grid.
    if (row < 0) {
        addEntry(menu, QStringLiteral("No Selection"));
        return true;
    }
    Tabulon& g = *Tabulon1;

    auto cellType = addEntry(menu, QStringLiteral("Set Cell Type"));
    const std::pair<const char*, Tabulon::CellTypes> types[] = {
        { "Default", Tabulon::CellTypes::Default },
        { "Normal", Tabulon::CellTypes::Normal },
        { "CheckBox", Tabulon::CellTypes::CheckBox },
        { "Editable", Tabulon::CellTypes::Editable },
        { "Progress", Tabulon::CellTypes::Progress },
        { "PopupMenu", Tabulon::CellTypes::PopupMenu },
        { "Password", Tabulon::CellTypes::Password },
    };
    // The cast stores the tag as a LongLong, one of the types holdsInteger accepts; the handler
    // casts it back to CellTypes.
    for (const auto& [text, type] : types)
        addEntry(*cellType, QString::fromLatin1(text), qint64(type));
    // The temporary pointer from addEntry lives until the end of the statement, so the reference
    // to the submenu's head holds while addEntries fills it.
    addEntries(*addEntry(menu, QStringLiteral("Row")), { "Make Folder", "Make Group", "Change Colors", "Change Font" });
    addEntries(*addEntry(menu, QStringLiteral("Alignment")),
        { "Align Left", "Align Right", "Align Center", "Align Top", "Align Bottom", "Align Middle" });
    addEntries(*addEntry(menu, QStringLiteral("Wrapping")), { "Word Wrap", "Character Wrap" });
    addEntries(menu, { "Remove Column", "Insert Column" });
    // Either the cell's own type or its column's is enough to offer the entry.
    if (g.CellTypeAt(row, column) == Tabulon::CellTypes::CheckBox
        || g.ColumnTypeAt(column) == Tabulon::CellTypes::CheckBox) {
        // The caption follows the state but the tag stays the same, so one branch of the handler
        // serves both captions.
        addEntry(menu,
            g.CellCheckBoxEnabledAt(row, column) ? QStringLiteral("Disable CellCheck")
                                                 : QStringLiteral("Enable CellCheck"),
            QStringLiteral("CellCheck"));
    }
    addEntries(menu, { "Increase ColumnSpan", "Increase RowSpan", "Hide Row", "Unhide All Rows" });
    return true;
}

// Builds eleven words of random capitals. With rnd() from 0 up to but not including 1, n is 1 to
// 10 and the inner loop runs n + 1 times, so a draw of 0.35 gives n = 4 and five letters. The
// codes run from 65 to 90, A to Z.
std::shared_ptr<OptionList> DemoWindow::randomOptionList()
{
    QStringList words;
    for (int i = 0; i <= 10; ++i) {
        const int n = int(rnd() * 10 + 1);
        QString word;
        for (int k = 0; k <= n; ++k)
            word += QChar(int(rnd() * 26 + 65));
        words << word;
    }
    return std::make_shared<OptionList>(int(rnd() * 10), words);
}

// Returns at the first match, texts before tags. Progress and PopupMenu carry integer tags as
// well, so their text branches must stay ahead of the tag test, or the cell would get the type
// without its value or option list.
bool DemoWindow::Tabulon1_CellContextualMenuAction(const std::shared_ptr<DesktopMenuItem>& hitItem, int row, int column)
{
    logEvent("CellContextualMenuAction", "Row", row, "Column", column, "HitItem", hitItem->Text());
    Tabulon& g = *Tabulon1;
    const QString& text = hitItem->Text();
    const auto is = [&text](const char* entry) { return textEquals(text, QLatin1String(entry)); };

    if (is("Make Folder")) {
        g.RowExpandableAt(row, true);
        return true;
    }
    if (is("Make Group")) {
        g.RowIsGroupAt(row, true);
        return true;
    }
    if (is("Change Colors")) {
        g.RowBackgroundColorAt(row, Color::HSV(rnd(), 0.5, 1.0));
        g.RowTextColorAt(row, Color::HSV(rnd(), 1.0, 1.0));
        return true;
    }
    if (is("Change Font")) {
        // The last family of the list is never drawn; without installed fonts the row keeps its own.
        const QStringList families = QFontDatabase::families();
        // Without this check the index below would be 0 in an empty list, which is out of range.
        if (families.isEmpty())
            return false;
        // With five families and rnd() below 1 the index runs from 0 to 3; with a single family it
        // is 0.
        g.RowFontNameAt(row, families[int(rnd() * (families.size() - 1))]);
        g.RowBoldAt(row, rnd() > 0.5);
        g.RowItalicAt(row, rnd() > 0.5);
        return false;
    }
    if (is("Remove Column")) {
        g.RemoveColumnAt(column);
        return true;
    }
    if (is("Insert Column")) {
        g.AddColumnAt(column, QStringLiteral("New Column"));
        return true;
    }
    if (is("Progress")) {
        g.CellTypeAt(row, column, Tabulon::CellTypes(hitItem->Tag().toLongLong()));
        g.Cell(row, column, rnd());
        return false;
    }
    if (is("PopupMenu")) {
        const std::shared_ptr<OptionList> options = randomOptionList();
        g.CellTypeAt(row, column, Tabulon::CellTypes::PopupMenu);
        g.CellOptionListAt(row, column, options);
        return false;
    }
    if (is("Increase ColumnSpan")) {
        g.CellColumnSpanAt(row, column, g.CellColumnSpanAt(row, column) + 1);
        return false;
    }
    if (is("Increase RowSpan")) {
        g.CellRowSpanAt(row, column, g.CellRowSpanAt(row, column) + 1);
        return false;
    }
    // One enumeration holds the alignments of both directions, so the flag, not the value's type,
    // picks the setter.
    const struct {
        const char* entry;
        Tabulon::Alignments alignment;
        bool vertical;
    } alignments[] = {
        { "Align Left", Tabulon::Alignments::Left, false },
        { "Align Right", Tabulon::Alignments::Right, false },
        { "Align Center", Tabulon::Alignments::Center, false },
        { "Align Top", Tabulon::Alignments::Top, true },
        { "Align Bottom", Tabulon::Alignments::Bottom, true },
        { "Align Middle", Tabulon::Alignments::Middle, true },
    };
    for (const auto& a : alignments) {
        if (!is(a.entry))
            continue;
        if (a.vertical)
            g.CellVerticalAlignmentAt(row, column, a.alignment);
        else
            g.CellAlignmentAt(row, column, a.alignment);
        return false;
    }
    if (is("Word Wrap")) {
        g.CellTextWrapModeAt(row, column, Tabulon::TextWrapModes::Wrap);
        return false;
    }
    if (is("Character Wrap")) {
        g.CellTextWrapModeAt(row, column, Tabulon::TextWrapModes::Character);
        return false;
    }
    if (is("Hide Row")) {
        g.RowHiddenAt(row, true);
        return false;
    }
    if (is("Password")) {
        g.CellTypeAt(row, column, Tabulon::CellTypes::Password);
        return false;
    }
    if (is("Unhide All Rows")) {
        for (int i = 0; i <= g.RowCount() - 1; ++i)
            g.RowHiddenAt(i, false);
        return false;
    }

    // The other cell types and the check-box entry, by their tags.
    const QVariant& tag = hitItem->Tag();
    // Default, Normal, CheckBox and Editable arrive here, having matched no text above.
    if (holdsInteger(tag))
        g.CellTypeAt(row, column, Tabulon::CellTypes(tag.toLongLong()));
    else if (textEquals(tag.toString(), QStringLiteral("CellCheck")))
        g.CellCheckBoxEnabledAt(row, column, !g.CellCheckBoxEnabledAt(row, column));
    return false;
}
