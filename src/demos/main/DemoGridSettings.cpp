// The grid's designer settings and the events the window handles. The settings go in one batch, in the
// case-insensitive alphabetical order of their names, before any event is bound; the order shows: the
// column count comes before the width texts and the column defaults, so the six columns keep the widths
// the count gave them, and the scroll bar size comes before the native scrollers, which choose their own.
//
// What the grid reports rather than stores (FPS, LastFrameDuration, Scrolling, the scrolling layer's
// size, the scroll position, BackingScale, isDarkMode, isMojave, SelectedRowIndex on a grid without
// rows) is left to the grid: its designer values are what a new grid reports anyway.
//
// FIXME(demos): main — settings the public control has no member for yet are given through the engine's
// accessor or its stored setting of the same meaning; each becomes the control's property when it lands.
#include "DemoWindow.h"
#include "Tabulon.h"
#include "PropertyGrid.h"

using namespace TarvoTabulon;

namespace {
constexpr Color rgb(quint32 rrggbb)
{
    return Color(rrggbb & 0x00FFFFFFu);
}
} // namespace

void DemoWindow::applyGridSettings()
{
    Tabulon& g = *Tabulon1;
    g.settings.iAccessColumnsByInsertionOrder = true;
    g.AlignmentTypeHorizonal = Tabulon::AlignmentTypes::Default;
    g.AlignmentTypeVertical = Tabulon::AlignmentTypes::Default;
    g.AllowAutoHideScrollbars(true);
    g.settings.iAllowColumnReorder = true;
    g.iHierarchical(false); // AllowExpandableRows
    g.AllowFocus(true);
    g.AllowFocusRing(true);
    g.iColumnsResizable(true); // AllowResizableColumns
    g.settings.mEnableDrag = false; // AllowRowDragging
    g.settings.mEnableDragReorder = true; // AllowRowReordering
    g.settings.mAllowsOverflow = true;
    g.settings.mAllowsUnderflow = true;
    g.AllowTabs(true);
    g.settings.manimationDuration = 0.5;
    g.AutoDarkMode = true;
    g.settings.mAutoExpandCellEditor = false;
    g.iAutomaticCheckBoxes(true);
    g.iAutomaticHeaderHeight(true);
    g.BackgroundColor(rgb(0xFFFEFE));
    g.BorderColor(rgb(0x444444));
    g.BuiltInScrollers = true;
    g.settings.iCacheColumnsDuringResize = true;
    g.settings.iCellEditorAllowsFocusRing = true;
    g.iCellPadding(2);
    g.iCellSelectionMode(false);
    g.iChildrenPersist(false);
    g.ClipScrollingLayerDrawing = true;
    g.iColorIzedHeader(false);
    g.iColumnCount(6);
    g.settings.mColumnResizingMode = Tabulon::ColumnResizingModes::None;
    g.settings.mColumnUserResizingMode = Tabulon::ColumnUserResizingModes::Push;
    g.iColumnWidths(QString());
    g.settings.mControlCellsUseSystemFont = false;
    g.settings.mCopyDelimiter.clear();
    g.settings.mCopyLineBreak.clear();
    g.DebugRects = false;
    g.iDefaultColumnWidth(QStringLiteral("150"));
    g.iDefaultMaxColumnWidth(QStringLiteral("-1"));
    g.iDefaultMinColumnWidth(QStringLiteral("50"));
    g.iDefaultRowHeight(-1);
    g.DisableHorizontalBounce(true);
    g.DisableVerticalBounce(false);
    g.iDragDelay(0.8);
    g.settings.iDrawsCellRect = true;
    g.iFlatHeaderSeparators(true); // DrawsFlatHeaderSeparators
    g.iEditDelay(0.8);
    g.Enabled(true);
    g.iEraseBackground(false);
    g.iFlatHeader(false);
    g.settings.iFloatGroupRows = true;
    g.settings.mFolderAnimationDuration = 0.5;
    g.settings.iFolderAnimationStyle = Tabulon::FolderAnimationStyles::Standard;
    g.iTextFont(QString()); // FontName
    g.iFontSize(0);
    g.FontUnit = Graphics::FontUnits::Default;
    g.iFooterRowCount(2);
    g.settings.mGridlinePaintEnabled = false;
    g.iGridLinesHorizontalColor(rgb(0x434343));
    g.iGridLinesHorizontal(Tabulon::BorderStyles::None);
    g.iGridLinesVerticalColor(rgb(0x000000));
    g.iGridLinesVertical(Tabulon::BorderStyles::None);
    g.iGroupHeadingBold(false);
    g.iGroupHeadingFontSize(13);
    g.iGroupHeadingTextColor(rgb(0x000000));
    g.iGroupHideText(QString());
    g.iGroupShowText(QString());
    g.HasBorder(true);
    g.iHasHeading(true);
    g.HasHorizontalScrollbar(true);
    g.HasVerticalScrollbar(true);
    g.iHeadingHeight(-1); // HeaderHeight
    g.iHeaderOffset(0);
    g.header.iHeadingBGAlpha = 10;
    g.iHeadingBGColor(rgb(0x4F4F4F));
    g.iHeadingDisabledTextColor(rgb(0x3F3F3F));
    g.iHeadingFont(QStringLiteral("System"));
    g.iHeadingFontSize(0);
    g.iHeadingSelectedBGColor(rgb(0x1D1D1D));
    g.iHeadingSelectedTextColor(rgb(0xFCFCFC));
    g.iHeadingTextBold(false);
    g.iHeadingTextColor(rgb(0xFDFDFD));
    g.iHeadingTextPadding(-1);
    g.Height(520);
    g.mInitialValue(QStringLiteral("Check\tProgress\tPopup\tDoubles\tDateTime\tColor"));
    g.iInset(0);
    g.iNSVisualEffectMaterialHeader(Tabulon::NSVisualEffectMaterials::None);
    g.Interpolation(true);
    g.iTextItalic(false);
    g.settings.iLazyRendering = false;
    g.Left(336);
    g.LinuxScale = 1;
    g.iListBackgroundColorA(rgb(0xFDFDFD));
    g.iListBackgroundColorB(rgb(0xDDDDDD));
    g.iListDisabledHighlightColor(rgb(0xA1A1A1));
    g.iListDisabledTextColor(rgb(0x3F3F3F));
    g.iListHighlightColor(rgb(0x0C6AFD));
    g.iListHighlightedTextColor(rgb(0xFFFEFE));
    g.LockBottom(true);
    g.iLockedColumnCount(2);
    g.settings.iLockedColumnSeparatorColor = rgb(0x444444);
    g.iLockedRowCount(2);
    g.LockLeft(true);
    g.LockRight(true);
    g.LockTop(true);
    g.MaxZoom = 2.0;
    g.MinZoom = 0.5;
    g.NSScrollerSlots = true;
    g.NSScrollerStyle(0);
    g.NSVisualEffectMaterial(Tabulon::NSVisualEffectMaterials::None);
    g.iNSVisualEffectMaterialHeader(Tabulon::NSVisualEffectMaterials::None);
    g.NSVisualEffectMaterialWindow(Tabulon::NSVisualEffectMaterials::None);
    g.PageScroll(true);
    g.settings.iPageScrollToColumnBounds = true;
    g.iPaintEmptyRows(false);
    g.ParentForDrag(-1);
    g.RenderingMode(Tabulon::RenderingModes::Direct); // 0
    g.settings.IRequiresSelection = true;
    g.iListCount(0); // RowCount
    g.settings.mSelectionType = Tabulon::RowSelectionTypes::Single;
    g.ScrollbarBorderColor(Color(0x00FEFEFFu));
    g.ScrollbarBorderSize(1);
    g.ScrollbarColor(rgb(0x3B3B3B));
    g.ScrollBarsHaveBorder(true);
    g.ScrollBarSize(8);
    g.ScrollerOnLeft(false);
    g.ScrollOnEdgeDrag = true;
    g.ScrollPast = true;
    g.ScrollToDuration = 0.5;
    g.settings.iScrollToFocusOnSort = true;
    g.ScrollwheelDuration = 0.2;
    g.ShowScrollButtons(false);
    g.SnapBackDuration = 0.5;
    g.settings.iSnapToRowTops = false;
    g.mSortDesending(true); // no sort column yet: stores nothing
    g.iSortColumn(-1); // SortingColumn
    g.header.iStaticHeader = true;
    g.TabIndex(19);
    g.TabStop(true);
    g.settings.iTabToEditableCellsOnly = false;
    g.iTextColor(rgb(0x000000));
    g.iTextWrapMode(Tabulon::TextWrapModes::Truncate);
    g.setToolTip(QString());
    g.Top(0);
    g.Transparent(true);
    g.Underline = false;
    g.UseDragLayer = false;
    g.UseNativeScrollers(true);
    g.UseOverlayLayer = false;
    g.iUsesAlternatingRowColors(true); // UsesAlternatingBackgroundColors
    g.UseScrollingLayer = false;
    g.iUsesSystemColors(false);
    g.iUsesSystemHeaders(true);
    g.iUsesSystemSortIndicators(true);
    g.iUsesThemeHighlightColor(true);
    g.settings.mUseTempDataSourceForColumnResize = false;
    g.iVerticalAlignment(Tabulon::Alignments::Default);
    g.Visible(true);
    g.Width(665);
    g.WrapAroundMode = Tabulon::WrapAroundModes::NoWrap;
    g.Zoom(1.0);
    g.settings.mZoomScalesColumnWidths = false;
}

void DemoWindow::bindGridEvents()
{
    routeEditMenu();
    Tabulon& g = *Tabulon1;
    g.Opening = [this] { Tabulon1_Opening(); };
    g.RowExpandedEvent = [this](int row) { Tabulon1_RowExpanded(row); };
    bindLoggedEvents();
    bindPaintMenuAndDragEvents();
}

void DemoWindow::applyInspectorSettings()
{
    // FIXME(demos): main — the inspector's remaining designer settings (those equal to Tabulon1's).
    Tabulon& g = *TabulonInspectorSubclass1;
    g.iColumnCount(1);
    g.iHasHeading(false);
    g.iUsesSystemColors(true);
    g.iDefaultRowHeight(22);
    g.iCellPadding(5);
    g.BackgroundColor(rgb(0xC6C6C6));
    g.BorderColor(rgb(0x919191));
}
