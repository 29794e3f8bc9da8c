// The designer settings of the window's two grids and the events the window handles. The settings go in
// one batch, in the case-insensitive alphabetical order of their names, before any event is bound; the
// order shows: the column count comes before the width texts and the column defaults, so the columns keep
// the widths the count gave them, and the scroll bar size comes before the native scrollers, which choose
// their own. The inspector takes Tabulon1's values but for those it names (it = the inspector).
//
// What the grid reports rather than stores (FPS, LastFrameDuration, Scrolling, the scrolling layer's
// size, the scroll position, BackingScale, isDarkMode, isMojave, SelectedRowIndex on a grid without
// rows) is left to the grid: its designer values are what a new grid reports anyway.
#include "DemoWindow.h"
#include "MainMenuBar.h"
#include "PropertyGrid.h"
#include "Tabulon.h"

using namespace TarvoTabulon;

namespace {
constexpr Color rgb(quint32 rrggbb)
{
    return Color(rrggbb & 0x00FFFFFFu);
}

void applyDesignerSettings(Tabulon& g, bool it)
{
    using Alignments = Tabulon::Alignments;
    using BorderStyles = Tabulon::BorderStyles;
    g.AccessColumnsByInsertionOrder(true);
    g.AlignmentTypeHorizonal = Tabulon::AlignmentTypes::Default;
    g.AlignmentTypeVertical = Tabulon::AlignmentTypes::Default;
    g.AllowAutoHideScrollbars(true);
    g.AllowColumnReorder(true);
    g.AllowExpandableRows(it);
    g.AllowFocus(true);
    g.AllowFocusRing(true);
    g.AllowResizableColumns(true);
    g.AllowRowDragging(false);
    g.AllowRowReordering(true);
    g.AllowsOverflow(true);
    g.AllowsUnderflow(!it);
    g.AllowTabs(true);
    g.AnimationDuration(0.5);
    g.AutoDarkMode = true;
    g.AutoExpandCellEditor(it);
    g.AutomaticCheckBoxes(true);
    g.AutomaticHeaderHeight(!it);
    g.BackgroundColor(it ? rgb(0xC6C6C6) : rgb(0xFFFEFE));
    g.Bold(false);
    g.BorderColor(it ? rgb(0x919191) : rgb(0x444444));
    g.BuiltInScrollers = true;
    g.CacheColumnsDuringResize(true);
    g.CellEditorAllowsFocusRing(true);
    g.CellPadding(it ? 5 : 2);
    g.CellSelectionMode(false);
    g.ChildrenPersist(false);
    g.ClipScrollingLayerDrawing = true;
    g.ColorIzedHeader(false);
    g.ColumnCount(it ? 1 : 6);
    g.ColumnResizingMode(Tabulon::ColumnResizingModes::None);
    g.ColumnUserResizingMode(
        it ? Tabulon::ColumnUserResizingModes::Share : Tabulon::ColumnUserResizingModes::Push);
    g.ColumnWidths(QString());
    g.ControlCellsUseSystemFont(it);
    g.CopyDelimiter(QString());
    g.CopyLineBreak(QString());
    g.DebugRects = false;
    g.DefaultColumnWidth(it ? QStringLiteral("100") : QStringLiteral("150"));
    g.DefaultMaxColumnWidth(it ? QString() : QStringLiteral("-1"));
    g.DefaultMinColumnWidth(QStringLiteral("50"));
    g.DefaultRowHeight(it ? 22 : -1);
    g.DisableHorizontalBounce(!it);
    g.DisableVerticalBounce(false);
    g.DragDelay(0.8);
    g.DrawsCellRect(!it);
    g.DrawsFlatHeaderSeparators(!it);
    g.EditDelay(0.8);
    g.Enabled(true);
    g.EraseBackground(false);
    g.FlatHeader(false);
    g.FloatGroupRows(true);
    g.FolderAnimationDuration(it ? 1.0 : 0.5);
    g.FolderAnimationStyle(Tabulon::FolderAnimationStyles::Standard);
    g.FontName(it ? QStringLiteral("system") : QString());
    g.FontSize(0);
    g.FontUnit = Graphics::FontUnits::Default;
    g.FooterRowCount(it ? 0 : 2);
    g.GridlinePaintEnabled(false);
    g.GridLinesHorizontalColor(it ? rgb(0x000000) : rgb(0x434343));
    g.GridLinesHorizontalStyle(it ? BorderStyles::Default : BorderStyles::None);
    g.GridLinesVerticalColor(rgb(0x000000));
    g.GridLinesVerticalStyle(it ? BorderStyles::Default : BorderStyles::None);
    g.GroupHeadingBold(it);
    g.GroupHeadingFontSize(13);
    g.GroupHeadingTextColor(rgb(0x000000));
    g.GroupHideText(QString());
    g.GroupShowText(QString());
    g.HasBorder(true);
    // The inspector's one column shows no heading.
    g.HasHeader(!it);
    g.HasHorizontalScrollbar(true);
    g.HasVerticalScrollbar(true);
    g.HeaderHeight(-1);
    g.HeaderOffset(0);
    g.HeadingBGAlpha(it ? 30 : 10);
    g.HeadingBGColor(it ? rgb(0x888888) : rgb(0x4F4F4F));
    g.HeadingDisabledTextColor(it ? rgb(0x606060) : rgb(0x3F3F3F));
    g.HeadingFont(QStringLiteral("System"));
    g.HeadingFontSize(0);
    g.HeadingSelectedBGColor(it ? rgb(0x000000) : rgb(0x1D1D1D));
    g.HeadingSelectedTextColor(it ? rgb(0xFFFFFF) : rgb(0xFCFCFC));
    g.HeadingTextBold(false);
    g.HeadingTextColor(it ? rgb(0xFFFFFF) : rgb(0xFDFDFD));
    g.HeadingTextPadding(-1);
    g.Height(520);
    g.InitialValue(it ? QString() : QStringLiteral("Check\tProgress\tPopup\tDoubles\tDateTime\tColor"));
    g.Inset(0);
    g.Interpolation(!it);
    g.Italic(false);
    g.LazyRendering(false);
    g.Left(it ? 1004 : 336);
    g.LinuxScale = 1;
    g.ListBackgroundColorA(it ? rgb(0xFFFFFF) : rgb(0xFDFDFD));
    g.ListBackgroundColorB(it ? rgb(0xFFFFFF) : rgb(0xDDDDDD));
    g.ListDisabledHighlightColor(it ? rgb(0x888888) : rgb(0xA1A1A1));
    g.ListDisabledTextColor(it ? rgb(0x606060) : rgb(0x3F3F3F));
    g.ListHighlightColor(it ? rgb(0x4444FF) : rgb(0x0C6AFD));
    g.ListHighlightedTextColor(it ? rgb(0xFFFFFF) : rgb(0xFFFEFE));
    g.LockBottom(true);
    g.LockedColumnCount(it ? 0 : 2);
    g.LockedColumnSeparatorColor(it ? rgb(0x000000) : rgb(0x444444));
    g.LockedRowCount(it ? 0 : 2);
    g.LockLeft(!it);
    g.LockRight(true);
    g.LockTop(true);
    g.MaxZoom = 2.0;
    g.MinZoom = it ? 0.25 : 0.5;
    g.NSScrollerSlots = true;
    g.NSScrollerStyle(0);
    g.NSVisualEffectMaterial(Tabulon::NSVisualEffectMaterials::None);
    g.NSVisualEffectMaterialHeader(Tabulon::NSVisualEffectMaterials::None);
    g.NSVisualEffectMaterialWindow(Tabulon::NSVisualEffectMaterials::None);
    g.PageScroll(true);
    g.PageScrollToColumnBounds(true);
    g.PaintEmptyRows(false);
    g.ParentForDrag(it ? 0 : -1);
    g.RenderingMode(Tabulon::RenderingModes::Direct); // 0
    g.RequiresSelection(!it);
    g.RowCount(0);
    g.RowSelectionType(it ? Tabulon::RowSelectionTypes::Multiple : Tabulon::RowSelectionTypes::Single);
    g.ScrollbarBorderColor(it ? rgb(0x000000) : Color(0x00FEFEFFu));
    g.ScrollbarBorderSize(1);
    g.ScrollbarColor(it ? rgb(0xFFFFFF) : rgb(0x3B3B3B));
    g.ScrollBarsHaveBorder(true);
    g.ScrollBarSize(it ? 10 : 8);
    g.ScrollerOnLeft(false);
    g.ScrollOnEdgeDrag = true;
    g.ScrollPast = true;
    g.ScrollToDuration = 0.5;
    g.ScrollToFocusOnSort(true);
    g.ScrollwheelDuration = it ? 0.5 : 0.2;
    g.ShowScrollButtons(false);
    g.SnapBackDuration = 0.5;
    g.SnapToRowTops(false);
    g.SortDesending(true); // no sort column yet: stores nothing
    g.SortingColumn(it ? 0 : -1); // acts only once the grid is open: nothing here
    g.StaticHeader(true);
    g.TabIndex(it ? 52 : 19);
    g.TabStop(true);
    g.TabToEditableCellsOnly(false);
    g.TextColor(rgb(0x000000));
    g.TextWrapMode(it ? Tabulon::TextWrapModes::Default : Tabulon::TextWrapModes::Truncate);
    g.setToolTip(QString());
    g.Top(0);
    g.Transparent(!it);
    g.Underline = false;
    g.UseDragLayer = false;
    g.UseNativeScrollers(true);
    g.UseOverlayLayer = false;
    g.UsesAlternatingBackgroundColors(!it);
    g.UseScrollingLayer = false;
    g.UsesSystemColors(it);
    g.UsesSystemHeaders(true);
    g.UsesSystemSortIndicators(true);
    g.UsesThemeHighlightColor(true);
    g.UseTempDataSourceForColumnResize(false);
    g.VerticalAlignment(Alignments::Default);
    g.Visible(true);
    g.Width(it ? 229 : 665);
    g.WrapAroundMode = Tabulon::WrapAroundModes::NoWrap;
    g.Zoom(1.0);
    g.ZoomScalesColumnWidths(false);
}

} // namespace

void DemoWindow::applyGridSettings()
{
    applyDesignerSettings(*Tabulon1, false);
}

void DemoWindow::applyInspectorSettings()
{
    applyDesignerSettings(*TabulonInspectorSubclass1, true);
}

void DemoWindow::bindGridEvents()
{
    ::routeEditMenu(*Tabulon1);
    Tabulon& g = *Tabulon1;
    g.Opening = [this] { Tabulon1_Opening(); };
    g.RowExpandedEvent = [this](int row) { Tabulon1_RowExpanded(row); };
    bindLoggedEvents();
    bindPaintMenuAndDragEvents();
}
