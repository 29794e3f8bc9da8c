#include "ViewBehavior.h"

// Generated once from the list of the grid's described properties; edit it as text.
const char* const ViewBehavior = R"VB(<ViewBehavior>
  <ViewProperty>
   <ObjName>Index</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>ID</PropertyGroup>
   <ItemType>Integer</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>Name</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>ID</PropertyGroup>
   <ItemType>String</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>Super</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>ID</PropertyGroup>
   <ItemType>String</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>Height</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Position</PropertyGroup>
   <PropertyValue>100</PropertyValue>
   <ItemType>Integer</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>LockBottom</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Position</PropertyGroup>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>LockLeft</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Position</PropertyGroup>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>LockRight</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Position</PropertyGroup>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>LockTop</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Position</PropertyGroup>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>TabIndex</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Position</PropertyGroup>
   <PropertyValue>0</PropertyValue>
   <ItemType>Integer</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>TabStop</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Position</PropertyGroup>
   <PropertyValue>True</PropertyValue>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>Width</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Position</PropertyGroup>
   <PropertyValue>100</PropertyValue>
   <ItemType>Integer</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>Left</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Position</PropertyGroup>
   <ItemType>Integer</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>Top</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Position</PropertyGroup>
   <ItemType>Integer</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>AllowAutoDeactivate</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Appearance</PropertyGroup>
   <PropertyValue>True</PropertyValue>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>Tooltip</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Appearance</PropertyGroup>
   <ItemType>String</ItemType>
   <EditorType>MultiLineEditor</EditorType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>AllowFocusRing</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Appearance</PropertyGroup>
   <PropertyValue>True</PropertyValue>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>Visible</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Appearance</PropertyGroup>
   <PropertyValue>True</PropertyValue>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>BackdropImage</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Appearance</PropertyGroup>
   <ItemType>Picture</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>BackgroundColor</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Appearance</PropertyGroup>
   <PropertyValue>&amp;cffffff</PropertyValue>
   <ItemType>Color</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>BackgroundPattern</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Appearance</PropertyGroup>
   <ItemType>Picture</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>Enabled</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Appearance</PropertyGroup>
   <PropertyValue>True</PropertyValue>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>HasBorder</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Appearance</PropertyGroup>
   <PropertyValue>True</PropertyValue>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>OverlayImage</ObjName>
   <PropertyGroup>Appearance</PropertyGroup>
   <ItemType>Picture</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>ScrollingImage</ObjName>
   <PropertyGroup>Appearance</PropertyGroup>
   <ItemType>Picture</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>HasHorizontalScrollbar</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Behavior</PropertyGroup>
   <PropertyValue>True</PropertyValue>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>HasVerticalScrollbar</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Behavior</PropertyGroup>
   <PropertyValue>True</PropertyValue>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>AllowAutoHideScrollbars</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Behavior</PropertyGroup>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>AllowFocus</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Behavior</PropertyGroup>
   <PropertyValue>True</PropertyValue>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>AllowTabs</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Behavior</PropertyGroup>
   <PropertyValue>True</PropertyValue>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>AlignmentHorizonal</ObjName>
   <PropertyGroup>Behavior</PropertyGroup>
   <ItemType>Integer</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>AlignmentVertical</ObjName>
   <PropertyGroup>Behavior</PropertyGroup>
   <ItemType>Integer</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>BackingScale</ObjName>
   <PropertyGroup>Behavior</PropertyGroup>
   <ItemType>double</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>DebugRects</ObjName>
   <PropertyGroup>Behavior</PropertyGroup>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>FPS</ObjName>
   <PropertyGroup>Behavior</PropertyGroup>
   <ItemType>Integer</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>Interpolation</ObjName>
   <PropertyGroup>Behavior</PropertyGroup>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>LastFrameDuration</ObjName>
   <PropertyGroup>Behavior</PropertyGroup>
   <ItemType>Double</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>LinuxScale</ObjName>
   <PropertyGroup>Behavior</PropertyGroup>
   <PropertyValue>1</PropertyValue>
   <ItemType>Double</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>MaxZoom</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Behavior</PropertyGroup>
   <PropertyValue>-1</PropertyValue>
   <ItemType>Double</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>MinZoom</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Behavior</PropertyGroup>
   <PropertyValue>-1</PropertyValue>
   <ItemType>Double</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>MouseDownRegular</ObjName>
   <PropertyGroup>Behavior</PropertyGroup>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>noDrawScrollers</ObjName>
   <PropertyGroup>Behavior</PropertyGroup>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>NSVisualEffectMaterial</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Behavior</PropertyGroup>
   <PropertyValue>0</PropertyValue>
   <ItemType>NSVisualEffectMaterials</ItemType>
   <EditorType>Enum</EditorType>
   <Enumeration>
    <ItemDef>0 - none</ItemDef>
    <ItemDef>1 - default</ItemDef>
    <ItemDef>3 - NSVisualEffectMaterialTitlebar</ItemDef>
    <ItemDef>4 - NSVisualEffectMaterialSelection</ItemDef>
    <ItemDef>5 - NSVisualEffectMaterialMenu</ItemDef>
    <ItemDef>6 - NSVisualEffectMaterialPopover</ItemDef>
    <ItemDef>7 - NSVisualEffectMaterialSidebar</ItemDef>
    <ItemDef>11 - NSVisualEffectMaterialSheet</ItemDef>
    <ItemDef>12 - NSVisualEffectMaterialWindowBackground</ItemDef>
    <ItemDef>13 - NSVisualEffectMaterialHUDWindow</ItemDef>
    <ItemDef>15 - NSVisualEffectMaterialFullScreenUI</ItemDef>
    <ItemDef>17 - NSVisualEffectMaterialToolTip</ItemDef>
    <ItemDef>18 - NSVisualEffectMaterialContentBackground</ItemDef>
    <ItemDef>21 - NSVisualEffectMaterialUnderWindowBackground</ItemDef>
    <ItemDef>22 - NSVisualEffectMaterialUnderPageBackground</ItemDef>
   </Enumeration>
  </ViewProperty>
  <ViewProperty>
   <ObjName>NSVisualEffectMaterialWindow</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Behavior</PropertyGroup>
   <PropertyValue>0</PropertyValue>
   <ItemType>NSVisualEffectMaterials</ItemType>
   <EditorType>Enum</EditorType>
   <Enumeration>
    <ItemDef>0 - none</ItemDef>
    <ItemDef>1 - default</ItemDef>
    <ItemDef>3 - NSVisualEffectMaterialTitlebar</ItemDef>
    <ItemDef>4 - NSVisualEffectMaterialSelection</ItemDef>
    <ItemDef>5 - NSVisualEffectMaterialMenu</ItemDef>
    <ItemDef>6 - NSVisualEffectMaterialPopover</ItemDef>
    <ItemDef>7 - NSVisualEffectMaterialSidebar</ItemDef>
    <ItemDef>11 - NSVisualEffectMaterialSheet</ItemDef>
    <ItemDef>12 - NSVisualEffectMaterialWindowBackground</ItemDef>
    <ItemDef>13 - NSVisualEffectMaterialHUDWindow</ItemDef>
    <ItemDef>15 - NSVisualEffectMaterialFullScreenUI</ItemDef>
    <ItemDef>17 - NSVisualEffectMaterialToolTip</ItemDef>
    <ItemDef>18 - NSVisualEffectMaterialContentBackground</ItemDef>
    <ItemDef>21 - NSVisualEffectMaterialUnderWindowBackground</ItemDef>
    <ItemDef>22 - NSVisualEffectMaterialUnderPageBackground</ItemDef>
   </Enumeration>
  </ViewProperty>
  <ViewProperty>
   <ObjName>PageScroll</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Behavior</PropertyGroup>
   <PropertyValue>true</PropertyValue>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>renderMode</ObjName>
   <PropertyGroup>Behavior</PropertyGroup>
   <ItemType>Integer</ItemType>
   <EditorType>Enum</EditorType>
   <Enumeration>
    <ItemDef>0 - Raster</ItemDef>
    <ItemDef>1 - Vector</ItemDef>
    <ItemDef>2 - Hybrid</ItemDef>
    <ItemDef>3 - ReverseHybrid</ItemDef>
   </Enumeration>
  </ViewProperty>
  <ViewProperty>
   <ObjName>Scrolling</ObjName>
   <PropertyGroup>Behavior</PropertyGroup>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>ScrollingLayerHeight</ObjName>
   <PropertyGroup>Behavior</PropertyGroup>
   <ItemType>Integer</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>ScrollingLayerWidth</ObjName>
   <PropertyGroup>Behavior</PropertyGroup>
   <ItemType>Integer</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>ScrollPositionX</ObjName>
   <PropertyGroup>Behavior</PropertyGroup>
   <ItemType>Double</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>ScrollPositionY</ObjName>
   <PropertyGroup>Behavior</PropertyGroup>
   <ItemType>Double</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>UseDragLayer</ObjName>
   <PropertyGroup>Behavior</PropertyGroup>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>UseOverlayLayer</ObjName>
   <PropertyGroup>Behavior</PropertyGroup>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>UseScrollingLayer</ObjName>
   <PropertyGroup>Behavior</PropertyGroup>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>WinScale</ObjName>
   <PropertyGroup>Behavior</PropertyGroup>
   <PropertyValue>1</PropertyValue>
   <ItemType>single</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>Zoom</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Behavior</PropertyGroup>
   <PropertyValue>1</PropertyValue>
   <ItemType>Double</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>BorderColor</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Behavior</PropertyGroup>
   <PropertyValue>&amp;c444444</PropertyValue>
   <ItemType>Color</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>isMojave</ObjName>
   <PropertyGroup>Behavior</PropertyGroup>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>isDarkMode</ObjName>
   <PropertyGroup>Behavior</PropertyGroup>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>ClipScrollingLayerDrawing</ObjName>
   <PropertyGroup>Behavior</PropertyGroup>
   <PropertyValue>true</PropertyValue>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>WrapAroundMode</ObjName>
   <PropertyGroup>Behavior</PropertyGroup>
   <ItemType>TarvoScrollingCanvas.WrapMode</ItemType>
   <EditorType>Enum</EditorType>
   <Enumeration>
    <ItemDef>0 - NoWrap</ItemDef>
    <ItemDef>1 - HorizontalWrap</ItemDef>
    <ItemDef>2 - VerticalWrap</ItemDef>
    <ItemDef>3 - GlobalWrap</ItemDef>
   </Enumeration>
  </ViewProperty>
  <ViewProperty>
   <ObjName>ParentForDrag</ObjName>
   <PropertyGroup>Behavior</PropertyGroup>
   <ItemType>Integer</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>LastWidth</ObjName>
   <PropertyGroup>Behavior</PropertyGroup>
   <ItemType>Integer</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>ScrollPosition</ObjName>
   <PropertyGroup>Behavior</PropertyGroup>
   <ItemType>Integer</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>ZoomScalesColumnWidths</ObjName>
   <PropertyGroup>Behavior</PropertyGroup>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>CopyDelimiter</ObjName>
   <PropertyGroup>Behavior</PropertyGroup>
   <ItemType>string</ItemType>
   <EditorType>MultiLineEditor</EditorType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>CopyLineBreak</ObjName>
   <PropertyGroup>Behavior</PropertyGroup>
   <ItemType>String</ItemType>
   <EditorType>MultiLineEditor</EditorType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>SelectedRowIndex</ObjName>
   <PropertyGroup>Behavior</PropertyGroup>
   <ItemType>Integer</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>RowCount</ObjName>
   <PropertyGroup>Behavior</PropertyGroup>
   <ItemType>Integer</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>LastAddedRowIndex</ObjName>
   <PropertyGroup>Behavior</PropertyGroup>
   <ItemType>Integer</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>SelectedRowCount</ObjName>
   <PropertyGroup>Behavior</PropertyGroup>
   <ItemType>Integer</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>SortingColumn</ObjName>
   <PropertyGroup>Behavior</PropertyGroup>
   <ItemType>Integer</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>ColumnResizingMode</ObjName>
   <PropertyGroup>Behavior</PropertyGroup>
   <ItemType>ColumnResizingModes</ItemType>
   <EditorType>Enum</EditorType>
   <Enumeration>
    <ItemDef>0 - None</ItemDef>
    <ItemDef>1 - Distributed</ItemDef>
    <ItemDef>2 - LeftToRight</ItemDef>
    <ItemDef>3 - RightToLeft</ItemDef>
   </Enumeration>
  </ViewProperty>
  <ViewProperty>
   <ObjName>ColumnUserResizingMode</ObjName>
   <PropertyGroup>Behavior</PropertyGroup>
   <ItemType>ColumnUserResizingModes</ItemType>
   <EditorType>Enum</EditorType>
   <Enumeration>
    <ItemDef>0 - Share</ItemDef>
    <ItemDef>1 - Push</ItemDef>
   </Enumeration>
  </ViewProperty>
  <ViewProperty>
   <ObjName>AutomaticHeaderHeight</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Heading</PropertyGroup>
   <PropertyValue>False</PropertyValue>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>DrawsFlatHeaderSeparators</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Heading</PropertyGroup>
   <PropertyValue>false</PropertyValue>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>FlatHeader</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Heading</PropertyGroup>
   <PropertyValue>false</PropertyValue>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>HasHeader</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Heading</PropertyGroup>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>HeaderHeight</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Heading</PropertyGroup>
   <PropertyValue>-1</PropertyValue>
   <ItemType>Integer</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>HeaderOffset</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Heading</PropertyGroup>
   <ItemType>Integer</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>HeadingFont</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Heading</PropertyGroup>
   <ItemType>String</ItemType>
   <EditorType>MultiLineEditor</EditorType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>HeadingTextBold</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Heading</PropertyGroup>
   <PropertyValue>False</PropertyValue>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>HeadingTextPadding</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Heading</PropertyGroup>
   <PropertyValue>-1</PropertyValue>
   <ItemType>Integer</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>HeadingFontSize</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Heading</PropertyGroup>
   <PropertyValue>0</PropertyValue>
   <ItemType>Integer</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>NSVisualEffectMaterialHeader</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Heading</PropertyGroup>
   <PropertyValue>0</PropertyValue>
   <ItemType>NSVisualEffectMaterials</ItemType>
   <EditorType>Enum</EditorType>
   <Enumeration>
    <ItemDef>0 - none</ItemDef>
    <ItemDef>1 - default</ItemDef>
    <ItemDef>3 - NSVisualEffectMaterialTitlebar</ItemDef>
    <ItemDef>4 - NSVisualEffectMaterialSelection</ItemDef>
    <ItemDef>5 - NSVisualEffectMaterialMenu</ItemDef>
    <ItemDef>6 - NSVisualEffectMaterialPopover</ItemDef>
    <ItemDef>7 - NSVisualEffectMaterialSidebar</ItemDef>
    <ItemDef>10 - NSVisualEffectMaterialHeaderView</ItemDef>
    <ItemDef>11 - NSVisualEffectMaterialSheet</ItemDef>
    <ItemDef>12 - NSVisualEffectMaterialWindowBackground</ItemDef>
    <ItemDef>13 - NSVisualEffectMaterialHUDWindow</ItemDef>
    <ItemDef>15 - NSVisualEffectMaterialFullScreenUI</ItemDef>
    <ItemDef>17 - NSVisualEffectMaterialToolTip</ItemDef>
    <ItemDef>18 - NSVisualEffectMaterialContentBackground</ItemDef>
    <ItemDef>21 - NSVisualEffectMaterialUnderWindowBackground</ItemDef>
    <ItemDef>22 - NSVisualEffectMaterialUnderPageBackground</ItemDef>
   </Enumeration>
  </ViewProperty>
  <ViewProperty>
   <ObjName>StaticHeader</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Heading</PropertyGroup>
   <PropertyValue>true</PropertyValue>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>UsesSystemHeaders</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Heading</PropertyGroup>
   <PropertyValue>True</PropertyValue>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>UsesSystemSortIndicators</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Heading</PropertyGroup>
   <PropertyValue>True</PropertyValue>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>ColumnCount</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>List Setup</PropertyGroup>
   <PropertyValue>1</PropertyValue>
   <ItemType>Integer</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>ColumnWidths</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>List Setup</PropertyGroup>
   <ItemType>String</ItemType>
   <EditorType>MultiLineEditor</EditorType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>DefaultColumnWidth</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>List Setup</PropertyGroup>
   <PropertyValue>100</PropertyValue>
   <ItemType>String</ItemType>
   <EditorType>MultiLineEditor</EditorType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>DefaultMaxColumnWidth</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>List Setup</PropertyGroup>
   <ItemType>String</ItemType>
   <EditorType>MultiLineEditor</EditorType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>DefaultMinColumnWidth</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>List Setup</PropertyGroup>
   <PropertyValue>50</PropertyValue>
   <ItemType>String</ItemType>
   <EditorType>MultiLineEditor</EditorType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>DefaultRowHeight</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>List Setup</PropertyGroup>
   <PropertyValue>22</PropertyValue>
   <ItemType>Integer</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>InitialValue</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>List Setup</PropertyGroup>
   <ItemType>String</ItemType>
   <EditorType>MultiLineEditor</EditorType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>LockedColumnCount</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>List Setup</PropertyGroup>
   <PropertyValue>0</PropertyValue>
   <ItemType>Integer</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>LockedRowCount</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>List Setup</PropertyGroup>
   <PropertyValue>0</PropertyValue>
   <ItemType>Integer</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>SortColumn</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>List Setup</PropertyGroup>
   <PropertyValue>-1</PropertyValue>
   <ItemType>Integer</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>SortDesending</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>List Setup</PropertyGroup>
   <PropertyValue>true</PropertyValue>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>AccessColumnsByInsertionOrder</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>List Behavior</PropertyGroup>
   <PropertyValue>true</PropertyValue>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>AllowColumnReorder</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>List Behavior</PropertyGroup>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>AllowExpandableRows</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>List Behavior</PropertyGroup>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>AllowResizableColumns</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>List Behavior</PropertyGroup>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>AllowRowDragging</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>List Behavior</PropertyGroup>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>AllowRowReordering</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>List Behavior</PropertyGroup>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>AutomaticCheckBoxes</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>List Behavior</PropertyGroup>
   <PropertyValue>true</PropertyValue>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>CellSelectionMode</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>List Behavior</PropertyGroup>
   <PropertyValue>False</PropertyValue>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>ChildrenPersist</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>List Behavior</PropertyGroup>
   <PropertyValue>false</PropertyValue>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>DragDelay</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>List Behavior</PropertyGroup>
   <PropertyValue>.8</PropertyValue>
   <ItemType>Double</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>EditDelay</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>List Behavior</PropertyGroup>
   <PropertyValue>.8</PropertyValue>
   <ItemType>Double</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>LazyRendering</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>List Behavior</PropertyGroup>
   <PropertyValue>False</PropertyValue>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>PageScrollToColumnBounds</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>List Behavior</PropertyGroup>
   <PropertyValue>True</PropertyValue>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>RequiresSelection</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>List Behavior</PropertyGroup>
   <PropertyValue>false</PropertyValue>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>RowSelectionType</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>List Behavior</PropertyGroup>
   <PropertyValue>1</PropertyValue>
   <ItemType>RowSelectionTypes</ItemType>
   <EditorType>Enum</EditorType>
   <Enumeration>
    <ItemDef>0 - Single</ItemDef>
    <ItemDef>1 - Multiple</ItemDef>
   </Enumeration>
  </ViewProperty>
  <ViewProperty>
   <ObjName>ScrollToFocusOnSort</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>List Behavior</PropertyGroup>
   <PropertyValue>True</PropertyValue>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>SnapToRowTops</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>List Behavior</PropertyGroup>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>TabToEditableCellsOnly</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>List Behavior</PropertyGroup>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>UseTempDataSourceForColumnResize</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>List Behavior</PropertyGroup>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>AllowsOverflow</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>ResizeBehavior</PropertyGroup>
   <PropertyValue>true</PropertyValue>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>AllowsUnderflow</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>ResizeBehavior</PropertyGroup>
   <PropertyValue>false</PropertyValue>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>CacheColumnsDuringResize</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>ResizeBehavior</PropertyGroup>
   <PropertyValue>True</PropertyValue>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>AutoExpandCellEditor</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>List Appearance</PropertyGroup>
   <PropertyValue>true</PropertyValue>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>Bold</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>List Appearance</PropertyGroup>
   <PropertyValue>false</PropertyValue>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>CellPadding</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>List Appearance</PropertyGroup>
   <PropertyValue>5</PropertyValue>
   <ItemType>Integer</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>ControlCellsUseSystemFont</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>List Appearance</PropertyGroup>
   <PropertyValue>true</PropertyValue>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>DrawsCellRect</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>List Appearance</PropertyGroup>
   <PropertyValue>False</PropertyValue>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>EraseBackground</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>List Appearance</PropertyGroup>
   <PropertyValue>false</PropertyValue>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>FloatGroupRows</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>List Appearance</PropertyGroup>
   <PropertyValue>True</PropertyValue>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>FontName</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>List Appearance</PropertyGroup>
   <ItemType>String</ItemType>
   <EditorType>MultiLineEditor</EditorType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>FontSize</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>List Appearance</PropertyGroup>
   <ItemType>single</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>GridLinesHorizontalStyle</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>List Appearance</PropertyGroup>
   <ItemType>BorderStyles</ItemType>
   <EditorType>Enum</EditorType>
   <Enumeration>
    <ItemDef>0 - Default</ItemDef>
    <ItemDef>1 - None</ItemDef>
    <ItemDef>2 - ThinDotted</ItemDef>
    <ItemDef>3 - ThinSolid</ItemDef>
    <ItemDef>4 - ThickSolid</ItemDef>
    <ItemDef>5 - DoubleThinSolid</ItemDef>
    <ItemDef>6 - Raised</ItemDef>
   </Enumeration>
  </ViewProperty>
  <ViewProperty>
   <ObjName>GridLinesVerticalStyle</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>List Appearance</PropertyGroup>
   <ItemType>BorderStyles</ItemType>
   <EditorType>Enum</EditorType>
   <Enumeration>
    <ItemDef>0 - Default</ItemDef>
    <ItemDef>1 - None</ItemDef>
    <ItemDef>2 - ThinDotted</ItemDef>
    <ItemDef>3 - ThinSolid</ItemDef>
    <ItemDef>4 - ThickSolid</ItemDef>
    <ItemDef>5 - DoubleThinSolid</ItemDef>
    <ItemDef>6 - Raised</ItemDef>
   </Enumeration>
  </ViewProperty>
  <ViewProperty>
   <ObjName>GridlinePaintEnabled</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>List Appearance</PropertyGroup>
   <PropertyValue>false</PropertyValue>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>GroupHideText</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>List Appearance</PropertyGroup>
   <ItemType>String</ItemType>
   <EditorType>MultiLineEditor</EditorType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>GroupShowText</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>List Appearance</PropertyGroup>
   <ItemType>String</ItemType>
   <EditorType>MultiLineEditor</EditorType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>Inset</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>List Appearance</PropertyGroup>
   <PropertyValue>0</PropertyValue>
   <ItemType>Integer</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>Italic</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>List Appearance</PropertyGroup>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>PaintEmptyRows</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>List Appearance</PropertyGroup>
   <PropertyValue>false</PropertyValue>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>TextWrapMode</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>List Appearance</PropertyGroup>
   <ItemType>TextWrapModes</ItemType>
   <EditorType>Enum</EditorType>
   <Enumeration>
    <ItemDef>-1 - Default</ItemDef>
    <ItemDef>0 - Truncate</ItemDef>
    <ItemDef>1 - Wrap</ItemDef>
    <ItemDef>2 - Character</ItemDef>
   </Enumeration>
  </ViewProperty>
  <ViewProperty>
   <ObjName>VerticalAlignment</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>List Appearance</PropertyGroup>
   <ItemType>Alignments</ItemType>
   <EditorType>Enum</EditorType>
   <Enumeration>
    <ItemDef>0 - Default</ItemDef>
    <ItemDef>1 - Left</ItemDef>
    <ItemDef>2 - Center</ItemDef>
    <ItemDef>3 - Right</ItemDef>
    <ItemDef>4 - Decimal</ItemDef>
    <ItemDef>1 - Top</ItemDef>
    <ItemDef>2 - Middle</ItemDef>
    <ItemDef>3 - Bottom</ItemDef>
   </Enumeration>
  </ViewProperty>
  <ViewProperty>
   <ObjName>BuiltInScrollers</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Scrollers</PropertyGroup>
   <PropertyValue>true</PropertyValue>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>NSScrollerSlots</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Scrollers</PropertyGroup>
   <PropertyValue>true</PropertyValue>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>NSScrollerStyle</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Scrollers</PropertyGroup>
   <ItemType>Integer</ItemType>
   <EditorType>Enum</EditorType>
   <Enumeration>
    <ItemDef>0 - Standard</ItemDef>
    <ItemDef>1 - Dark</ItemDef>
    <ItemDef>2 - Light</ItemDef>
   </Enumeration>
  </ViewProperty>
  <ViewProperty>
   <ObjName>ScrollbarBorderColor</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Scrollers</PropertyGroup>
   <PropertyValue>&amp;c000000</PropertyValue>
   <ItemType>Color</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>ScrollbarBorderSize</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Scrollers</PropertyGroup>
   <PropertyValue>1</PropertyValue>
   <ItemType>Integer</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>ScrollbarColor</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Scrollers</PropertyGroup>
   <PropertyValue>&amp;cffffff</PropertyValue>
   <ItemType>Color</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>ScrollBarsHaveBorder</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Scrollers</PropertyGroup>
   <PropertyValue>True</PropertyValue>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>ScrollBarSize</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Scrollers</PropertyGroup>
   <PropertyValue>10</PropertyValue>
   <ItemType>Integer</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>ScrollerOnLeft</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Scrollers</PropertyGroup>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>ShowScrollButtons</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Scrollers</PropertyGroup>
   <PropertyValue>false</PropertyValue>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>UseNativeScrollers</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Scrollers</PropertyGroup>
   <PropertyValue>True</PropertyValue>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>AnimationDuration</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Animations</PropertyGroup>
   <PropertyValue>.5</PropertyValue>
   <ItemType>Double</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>DisableHorizontalBounce</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Animations</PropertyGroup>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>DisableVerticalBounce</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Animations</PropertyGroup>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>FolderAnimationDuration</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Animations</PropertyGroup>
   <PropertyValue>1</PropertyValue>
   <ItemType>Double</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>FolderAnimationStyle</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Animations</PropertyGroup>
   <ItemType>FolderAnimationStyles</ItemType>
   <EditorType>Enum</EditorType>
   <Enumeration>
    <ItemDef>0 - Standard</ItemDef>
    <ItemDef>1 - DropIn</ItemDef>
   </Enumeration>
  </ViewProperty>
  <ViewProperty>
   <ObjName>PreventMomentumScrollx</ObjName>
   <PropertyGroup>Animations</PropertyGroup>
   <PropertyValue>false</PropertyValue>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>PreventMomentumScrolly</ObjName>
   <PropertyGroup>Animations</PropertyGroup>
   <PropertyValue>false</PropertyValue>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>ScrollOnEdgeDrag</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Animations</PropertyGroup>
   <PropertyValue>true</PropertyValue>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>ScrollPast</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Animations</PropertyGroup>
   <PropertyValue>true</PropertyValue>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>ScrollToDuration</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Animations</PropertyGroup>
   <PropertyValue>0.5</PropertyValue>
   <ItemType>Double</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>ScrollwheelDuration</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Animations</PropertyGroup>
   <PropertyValue>.5</PropertyValue>
   <ItemType>Double</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>SnapBackDuration</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Animations</PropertyGroup>
   <PropertyValue>.5</PropertyValue>
   <ItemType>Double</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>ColorizedHeader</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Colors</PropertyGroup>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>GridLinesHorizontalColor</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Colors</PropertyGroup>
   <PropertyValue>&amp;c000000</PropertyValue>
   <ItemType>Color</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>GridLinesVerticalColor</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Colors</PropertyGroup>
   <PropertyValue>&amp;c000000</PropertyValue>
   <ItemType>Color</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>HeadingBGAlpha</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Colors</PropertyGroup>
   <PropertyValue>30</PropertyValue>
   <ItemType>Integer</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>HeadingBGColor</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Colors</PropertyGroup>
   <PropertyValue>&amp;c888888</PropertyValue>
   <ItemType>Color</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>HeadingDisabledTextColor</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Colors</PropertyGroup>
   <PropertyValue>&amp;c606060</PropertyValue>
   <ItemType>Color</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>HeadingSelectedBGColor</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Colors</PropertyGroup>
   <PropertyValue>&amp;c444444</PropertyValue>
   <ItemType>Color</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>HeadingSelectedTextColor</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Colors</PropertyGroup>
   <PropertyValue>&amp;cffffff</PropertyValue>
   <ItemType>Color</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>HeadingTextColor</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Colors</PropertyGroup>
   <PropertyValue>&amp;cffffff</PropertyValue>
   <ItemType>Color</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>ListBackgroundColorA</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Colors</PropertyGroup>
   <PropertyValue>&amp;cffffff</PropertyValue>
   <ItemType>Color</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>ListBackgroundColorB</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Colors</PropertyGroup>
   <PropertyValue>&amp;cffffff</PropertyValue>
   <ItemType>Color</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>ListDisabledHighlightColor</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Colors</PropertyGroup>
   <PropertyValue>&amp;c888888</PropertyValue>
   <ItemType>Color</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>ListDisabledTextColor</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Colors</PropertyGroup>
   <PropertyValue>&amp;c606060</PropertyValue>
   <ItemType>Color</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>ListHighlightColor</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Colors</PropertyGroup>
   <PropertyValue>&amp;c4444ff</PropertyValue>
   <ItemType>Color</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>ListHighlightedTextColor</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Colors</PropertyGroup>
   <PropertyValue>&amp;cffffff</PropertyValue>
   <ItemType>Color</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>LockedColumnSeparatorColor</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Colors</PropertyGroup>
   <PropertyValue>&amp;cffffff</PropertyValue>
   <ItemType>Color</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>TextColor</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Colors</PropertyGroup>
   <PropertyValue>&amp;c000000</PropertyValue>
   <ItemType>Color</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>UsesAlternatingBackgroundColors</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Colors</PropertyGroup>
   <PropertyValue>False</PropertyValue>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>UsesSystemColors</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Colors</PropertyGroup>
   <PropertyValue>true</PropertyValue>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>UsesThemeHighlightColor</ObjName>
   <Visible>1</Visible>
   <PropertyGroup>Colors</PropertyGroup>
   <PropertyValue>true</PropertyValue>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>Transparent</ObjName>
   <PropertyGroup>Behavior</PropertyGroup>
   <ItemType>Boolean</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>Backdrop</ObjName>
   <PropertyGroup>Appearance</PropertyGroup>
   <ItemType>Picture</ItemType>
  </ViewProperty>
  <ViewProperty>
   <ObjName>TabPanelIndex</ObjName>
   <PropertyGroup>Position</PropertyGroup>
   <PropertyValue>0</PropertyValue>
   <ItemType>Integer</ItemType>
  </ViewProperty>
 </ViewBehavior>)VB";
