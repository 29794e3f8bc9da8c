/*
 * Builds the log window in code: the constructor places the controls, layOutGrid sets up the
 * two-column grid, and the handlers are attached last. An event enters through LogEvent, which
 * turns the arguments into one line of text, folds it into the last row or appends a new one, and
 * then trims from the top. Filtering works apart from that: rowMatches decides, and both a change
 * of the search text and the drawing of a row apply its answer. The grid itself is the store,
 * since texts and repeat counts live in its cells and cell tags.
 */
#include "EventLog.h"

#include "DesktopCheckBox.h"
#include "DesktopLabel.h"
#include "DesktopPopupMenu.h"
#include "DesktopTextField.h"
#include "Format.h"
#include "Tabulon.h"
#include "Variant.h"

#include <cmath>

using TarvoTabulon::Tabulon;

EventLog::EventLog()
    : Tabulon1(new Tabulon(this))
    , cbCombineEvents(new DesktopCheckBox(this))
    , PopupMenu1(new DesktopPopupMenu(this))
    , Label1(new DesktopLabel(this))
    , SearchControl1(new DesktopTextField(this))
{
    BackgroundColor(Colors::White);
    Title(QStringLiteral("Event Log"));
    Width(596);
    Height(246);
    // The search field at the top right stays inside, over a few rows of events.
    MinimumWidth(600);
    MinimumHeight(120);
    MaximumWidth(32000);
    MaximumHeight(32000);
    Type(0);
    Resizeable(true);
    DefaultLocation(0);
    HasBackgroundColor(false);

    // The grid fills the space between two strips of 20 points: it starts at 20 and ends at 20 +
    // 206 = 226, where the check box begins, and that one ends at the window's height of 246.
    Tabulon1->Left(0);
    Tabulon1->Top(20);
    Tabulon1->Width(596);
    Tabulon1->Height(206);
    Tabulon1->LockRight(true);
    Tabulon1->LockBottom(true);
    Tabulon1->TabIndex(0);
    layOutGrid();

    cbCombineEvents->Left(20);
    cbCombineEvents->Top(226);
    cbCombineEvents->Width(374);
    cbCombineEvents->Height(20);
    // Tied to the bottom edge instead of the top, so that the check box stays below the grid,
    // which grows with the window.
    cbCombineEvents->LockTop(false);
    cbCombineEvents->LockBottom(true);
    cbCombineEvents->Caption(QStringLiteral("Combine repeat events"));
    cbCombineEvents->TabIndex(1);

    PopupMenu1->Left(387);
    PopupMenu1->Top(2);
    PopupMenu1->Width(80);
    PopupMenu1->Height(20);
    // LogEvent reads the chosen text itself: "Unlimited" is compared literally and the other
    // entries are parsed as numbers. A new entry must be a number, because other text parses as 0
    // and would empty the grid at the next event.
    PopupMenu1->InitialValue(QStringLiteral("50\r100\r500\r1000\rUnlimited"));
    PopupMenu1->SelectedRowIndex(0);
    PopupMenu1->TabIndex(3);

    Label1->Left(275);
    Label1->Top(2);
    Label1->Width(100);
    Label1->Height(20);
    Label1->Text(QStringLiteral("Limit:"));
    Label1->TextAlignment(3);
    Label1->TabIndex(4);

    SearchControl1->Left(489);
    SearchControl1->Top(0);
    SearchControl1->Width(100);
    SearchControl1->Height(22);
    SearchControl1->Hint(QStringLiteral("Search"));
    SearchControl1->HasBorder(true);
    SearchControl1->TabIndex(2);

    // Attached after the controls have their settings, so that the assignments above run without
    // these handlers.
    Tabulon1->Opening = [this] { Tabulon1_Opening(); };
    Tabulon1->RowWillRender = [this](int row) { Tabulon1_RowWillRender(row); };
    SearchControl1->TextChanged = [this] { SearchControl1_TextChanged(); };
}

EventLog::~EventLog() = default;

// The grid's designer settings.
void EventLog::layOutGrid()
{
    Tabulon& grid = *Tabulon1;
    grid.HasHeader(true);
    // The tab separates the two headings. Column 0 holds the event's name and column 1 its
    // arguments and count, an order that LogEvent and rowMatches rely on by number.
    grid.InitialValue(QStringLiteral("Event\tInfo"));
    grid.ColumnCount(2);
    grid.ColumnWidths(QStringLiteral("*,*"));
    grid.DefaultColumnWidth(QStringLiteral("100"));
    grid.DefaultMinColumnWidth(QStringLiteral("50"));
    grid.DefaultMaxColumnWidth(QString());
    grid.DefaultRowHeight(22);
    grid.CellPadding(5);
    grid.TextWrapMode(Tabulon::TextWrapModes::Truncate);
    grid.RowSelectionType(Tabulon::RowSelectionTypes::Multiple);
    grid.AllowResizableColumns(true);
    grid.AllowRowReordering(true);
    grid.AutoExpandCellEditor(true);
    grid.UsesAlternatingBackgroundColors(true);
    grid.ListBackgroundColorA(Color(0xFFFFFF));
    grid.ListBackgroundColorB(Color(0xFFFFFF));
    grid.UsesSystemColors(true);
    grid.UsesThemeHighlightColor(true);
    grid.UsesSystemHeaders(true);
    grid.UsesSystemSortIndicators(true);
    grid.AutoDarkMode = true;
    grid.DrawsCellRect(true);
    grid.HasBorder(true);
    grid.BorderColor(Color(0x444444));
    grid.BackgroundColor(Color(0xFFFFFF));
    grid.ListHighlightColor(Color(0x4444FF));
    grid.ListHighlightedTextColor(Color(0xFFFFFF));
    grid.ListDisabledHighlightColor(Color(0x888888));
    grid.ListDisabledTextColor(Color(0x606060));
    grid.HeadingBGColor(Color(0x888888));
    grid.HeadingBGAlpha(30);
    grid.HeadingSelectedBGColor(Color(0x444444));
    grid.HeadingTextColor(Color(0xFFFFFF));
    grid.HeadingSelectedTextColor(Color(0xFFFFFF));
    grid.HeadingDisabledTextColor(Color(0x606060));
    grid.NSVisualEffectMaterial(Tabulon::NSVisualEffectMaterials(7));
    // The size first: native scrollers choose their own.
    grid.ScrollBarSize(10);
    grid.ScrollbarBorderSize(1);
    grid.ScrollBarsHaveBorder(true);
    grid.ScrollbarColor(Color(0xFFFFFF));
    grid.UseNativeScrollers(true);
    grid.NSScrollerSlots = true;
    grid.PageScroll(true);
    grid.PageScrollToColumnBounds(true);
    grid.Zoom(1.0);
    grid.MinZoom = -1;
    grid.MaxZoom = -1;
    grid.AnimationDuration(0.5);
    grid.ScrollToDuration = 0.5;
    grid.ScrollwheelDuration = 0.5;
    grid.SnapBackDuration = 0.5;
    grid.FolderAnimationDuration(1.0);
    grid.EditDelay(0.8);
    grid.DragDelay(0.8);
}

// Rounds finite doubles to one decimal, so that 12.34 reads "12.3". Infinity and NaN have no such
// form and go to valueText, as do integers, texts and the other types.
QString EventLog::argumentText(const QVariant& value)
{
    if (value.typeId() == QMetaType::Double && std::isfinite(value.toDouble()))
        return Format(value.toDouble(), QStringLiteral("0.0"));
    return valueText(value);
}

void EventLog::LogEvent(const QString& name, const std::vector<Pair>& params)
{
    // Tested before any text is built, so an event costs almost nothing while the window is
    // hidden. Such events are dropped, not kept for later.
    if (!isVisible())
        return;
    // The pairs keep their order: row 3 and column 1 become "row=3 column=1". Without arguments
    // the text is empty.
    QStringList pieces;
    pieces.reserve(int(params.size()));
    for (const Pair& param : params)
        pieces << valueText(param.Left) + QLatin1Char('=') + argumentText(param.Right);
    const QString info = pieces.join(QLatin1Char(' '));

    Tabulon& grid = *Tabulon1;
    // An empty grid gives -1, and the test of last comes first below so that no cell of row -1 is
    // read.
    const int last = grid.RowCount() - 1;
    // The name alone decides, case ignored; the arguments may differ. A folded row therefore shows
    // the arguments of the newest event, and another event in between starts a new row.
    const bool combine = last >= 0 && cbCombineEvents->Value()
        && grid.CellTextAt(last, 0).compare(name, Qt::CaseInsensitive) == 0;
    if (combine) {
        // A row moved or pasted in carries no count: it counts as one.
        const QVariant tag = grid.CellTagAt(last, 1);
        // The stored count plus this event: a tag of 1 gives 2, shown as "row=3 2 times". A
        // missing tag, a text that is no number, zero or a negative number is taken as 1 and also
        // gives 2.
        const qint64 count = (tag.canConvert<qint64>() && tag.toLongLong() > 0 ? tag.toLongLong() : 1) + 1;
        grid.CellTagAt(last, 1, count);
        grid.CellTextAt(last, 1, info + QLatin1Char(' ') + QString::number(count) + QStringLiteral(" times"));
    } else {
        grid.AddRow(QStringList { name, info });
        // The first event is counted here, though its text shows no count, so that the next repeat
        // reads 1 and writes 2.
        grid.CellTagAt(grid.RowCount() - 1, 1, qint64(1));
        // Brings the new row into view; folding into the last row leaves the scroll position as it
        // is.
        grid.ScrollPosition(grid.RowCount() - 1);
    }

    // The limit is looked up at each event, so a new choice in the popup takes effect when the
    // next event is logged, not at once.
    const QString limitText = PopupMenu1->SelectedRowValue();
    if (limitText == QLatin1String("Unlimited"))
        return;
    const int limit = limitText.toInt();
    // Row 0 is the oldest. With a limit of 50 the 51st row pushes one out; after a change from 500
    // to 50 the loop removes as many as needed in one go.
    while (limit < grid.RowCount())
        grid.RemoveRowAt(0);
}

bool EventLog::rowMatches(int row, const QString& search)
{
    // A cell without text does not match, whatever the search is. An empty search matches any cell
    // that has text, which is how clearing the field brings such rows back.
    const auto contains = [&search](const QString& text) {
        return !text.isEmpty() && text.contains(search, Qt::CaseInsensitive);
    };
    return contains(Tabulon1->CellTextAt(row, 0)) || contains(Tabulon1->CellTextAt(row, 1));
}

void EventLog::SearchControl1_TextChanged()
{
    const QString search = SearchControl1->Text();
    // Sets the flag in both directions, so rows hidden by the previous text reappear when they
    // match the new one. Hidden rows stay in the grid and count towards the limit.
    for (int row = 0; row <= Tabulon1->RowCount() - 1; ++row)
        Tabulon1->RowHiddenAt(row, !rowMatches(row, search));
}

void EventLog::Tabulon1_RowWillRender(int row)
{
    // Covers rows added or folded since the search text last changed, which
    // SearchControl1_TextChanged has not seen in their present form. With no search text there is
    // nothing to decide, and the row keeps its state.
    const QString search = SearchControl1->Text();
    if (search.isEmpty())
        return;
    Tabulon1->RowHiddenAt(row, !rowMatches(row, search));
}

void EventLog::Tabulon1_Opening()
{
    Tabulon1->EnableVibrantHeader();
    Tabulon1->enableVibrancy(true, false, 0, Tabulon::NSVisualEffectMaterials(1));
    // Replaces the background colour that layOutGrid set, since this runs when the grid opens and
    // thus after the constructor's settings.
    Tabulon1->BackgroundColor(Color(0xFF0000FF));
}

#include "moc_EventLog.cpp"
