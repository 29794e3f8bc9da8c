// The engine's dictionaries and caches that hold per-row and per-cell entries. A grid of millions of
// rows may fill them, so they are flat hash maps keyed by plain integers. Only the engine's own files
// include this header; tbTabulonInternals holds one EngineMaps.
//
// Keys:
//   row ID          the data source's 32-bit row ID; 0 belongs to no row.
//   plain cell key  row index in the low 32 bits, column index in the high 32 bits, neither translated
//                   (the spans, the overlaps and the grid rectangles; they are rebuilt whenever rows or
//                   columns move).
//   ID cell key     row ID in the low 32 bits, column index in the high 32 bits (the cell-height
//                   animations).
#pragma once

#include "Geometry.h"
#include "TarvoGeometry.h"
#include "state/HeldCell.h"

#include <QPointer>
#include <absl/container/flat_hash_map.h>
#include <absl/container/flat_hash_set.h>
#include <memory>
#include <optional>
#include <vector>

class Picture;
class QAbstractScrollArea;

namespace TarvoTabulon {
class CellContainer;
}

// The plain cell key and its halves, each half the low 32 bits of the row or column.
inline quint64 plainCellKey(qint64 row, qint64 column)
{
    return (quint64(quint32(column)) << 32) | quint32(row);
}
inline int rowOfCellKey(quint64 key)
{
    return qint32(quint32(key));
}
inline int columnOfCellKey(quint64 key)
{
    return qint32(quint32(key >> 32));
}

struct EngineMaps {
    // A row's cached segment pictures by segment number: segment s covers the layer's x from s x w to
    // (s + 1) x w, w being the segment width of the pass that made it. Eviction takes a row out once
    // its last segment goes, so that the rows listed never outnumber the segments kept.
    using SegmentPictures = absl::flat_hash_map<int, std::shared_ptr<Picture>>;
    using RowSegmentCache = absl::flat_hash_map<quint32, SegmentPictures>;
    using LockedColumnCache = absl::flat_hash_map<quint32, std::shared_ptr<Picture>>;

    // A running cell-height animation.
    struct CellHeightAnimation {
        double StartTime = 0; // microseconds
        int StartHeight = 0;
        int DestinationHeight = 0;
    };

    // A cell container placed in this grid and the copy of it that draws its cells' pictures. A container
    // assigned while it lived in another control stays there: a private instance of its class, made once,
    // takes its place in this grid (assigned names the one it stands for; null otherwise).
    struct ContainerClone {
        QPointer<TarvoTabulon::CellContainer> container;
        QPointer<TarvoTabulon::CellContainer> clone;
        QPointer<TarvoTabulon::CellContainer> assigned;
        // The cell the live container was filled from, while it serves one.
        std::optional<enginestate::HeldCell> servedCell;
        // Scroll areas of the live container and of the clone whose bars the grid holds off, and which:
        // see cells/CellContainers.cpp.
        struct BarsOff {
            QPointer<QAbstractScrollArea> area;
            Qt::Orientations orientations;
        };
        std::vector<BarsOff> liveBarsOff;
        std::vector<BarsOff> cloneBarsOff;
    };

    // Row pictures by focus state: the control has the focus; the window is active but the focus is
    // elsewhere; the window is inactive. The scrolling part of a row and its locked-column part are
    // cached apart.
    RowSegmentCache mRenderedRows;
    RowSegmentCache mRenderedRowsUnfocus;
    RowSegmentCache mRenderedRowsInactive;
    LockedColumnCache mRenderedLockedColumnRows;
    LockedColumnCache mRenderedLockedColumnRowsUnfocus;
    LockedColumnCache mRenderedLockedColumnRowsInactive;
    // The caches of a focus state (tbTabulonInternals::RowCacheFocusState).
    RowSegmentCache& RenderedRows(int focusState)
    {
        return focusState == 0 ? mRenderedRows
            : focusState == 1  ? mRenderedRowsUnfocus
                               : mRenderedRowsInactive;
    }
    LockedColumnCache& RenderedLockedColumnRows(int focusState)
    {
        return focusState == 0 ? mRenderedLockedColumnRows
            : focusState == 1  ? mRenderedLockedColumnRowsUnfocus
                               : mRenderedLockedColumnRowsInactive;
    }
    // The segments of the image of dragged rows; never evicted, renewed when a row drag starts.
    RowSegmentCache rendered_DraggingRows;
    // Header tiles by tile index; none until the first header paint makes it.
    std::optional<absl::flat_hash_map<int, std::shared_ptr<Picture>>> RenderedHeading;

    // Rows (by ID) waiting to be drawn afresh: the queue that the drain empties.
    absl::flat_hash_set<quint32> InvalidRows;
    // Cells (ID cell keys) drawn in a column that widens to fit them, until CellWidthFitTimer widens it.
    absl::flat_hash_set<quint64> CellWidthFitRequests;

    // Where painting drew each check box (by row ID, then column; relative to the cell, unzoomed) and
    // each disclosure triangle a handler moved (row ID): hit tests read them. They are filed by row so
    // that a row's entries go in one step: they are kept while a picture of the row is cached or the row
    // is in view, and go with its last picture otherwise (RowCacheUpkeep.cpp), so that scrolling through
    // millions of rows keeps them as bounded as the caches.
    struct CheckBoxHitRect {
        int column = 0;
        Rect rect;
    };
    absl::flat_hash_map<quint32, std::vector<CheckBoxHitRect>> CheckBoxHitRects;
    absl::flat_hash_map<quint32, Rect> DisclosureHitRects;
    const Rect* checkBoxHitRect(quint32 rowID, int column) const
    {
        const auto row = CheckBoxHitRects.find(rowID);
        if (row == CheckBoxHitRects.end())
            return nullptr;
        for (const CheckBoxHitRect& entry : row->second) {
            if (entry.column == column)
                return &entry.rect;
        }
        return nullptr;
    }
    void recordCheckBoxHitRect(quint32 rowID, int column, const Rect& rect)
    {
        std::vector<CheckBoxHitRect>& row = CheckBoxHitRects[rowID];
        for (CheckBoxHitRect& entry : row) {
            if (entry.column == column) {
                entry.rect = rect;
                return;
            }
        }
        row.push_back({ column, rect });
    }
    void forgetHitRects(quint32 rowID)
    {
        CheckBoxHitRects.erase(rowID);
        DisclosureHitRects.erase(rowID);
    }
    // Whether any of the six row caches holds a picture of the row.
    bool rowPictureCached(quint32 rowID) const
    {
        return mRenderedRows.contains(rowID) || mRenderedRowsUnfocus.contains(rowID)
            || mRenderedRowsInactive.contains(rowID) || mRenderedLockedColumnRows.contains(rowID)
            || mRenderedLockedColumnRowsUnfocus.contains(rowID)
            || mRenderedLockedColumnRowsInactive.contains(rowID);
    }
    // Calls visit(rowID) for every entry of the six row caches: a row comes once per cache it is in.
    template <typename Visit> void visitCachedRowIDs(const Visit& visit) const
    {
        for (const RowSegmentCache* cache :
            { &mRenderedRows, &mRenderedRowsUnfocus, &mRenderedRowsInactive }) {
            for (const auto& entry : *cache)
                visit(entry.first);
        }
        for (const LockedColumnCache* cache : { &mRenderedLockedColumnRows, &mRenderedLockedColumnRowsUnfocus,
                 &mRenderedLockedColumnRowsInactive }) {
            for (const auto& entry : *cache)
                visit(entry.first);
        }
    }
    // Grid rectangles of cells in the zoomed form (plain cell key), filled by Calculate_GridRect. Renewed
    // whenever rows or widths change; gridLineRectsBasis holds what else they were measured against.
    absl::flat_hash_map<quint64, TarvoGeometry::DoubleRect> gridLineRects;
    struct GridRectsBasis {
        int headingSpace = -1; // zoomed
        double zoom = 0; // applied
        int inset = 0;
        friend bool operator==(const GridRectsBasis&, const GridRectsBasis&) = default;
    };
    GridRectsBasis gridLineRectsBasis;

    // Spans and overlaps (plain cell keys). A covered cell names its origin: the cell further left whose
    // column span covers it, or the taller cell above that reaches into it. Where several origins reach
    // one cell, the maps name one by a rule that does not depend on the order of recording: of column
    // spans the leftmost origin; of tall cells the nearest above (the greatest row), in one row the
    // leftmost.
    // OverlappingCells lists every cell each tall cell reaches, in the order of its walk, whichever
    // origin holds it; OverlappedRows gives, per row a tall cell reaches into, the topmost such origin
    // row. OverlapOrigins and OverlappedRowOrigins list every origin that reaches a cell or a row, so
    // that one origin's records can be taken away exactly; they are empty whenever OverlappingCells is.
    absl::flat_hash_map<quint64, quint64> SpannedCells;
    absl::flat_hash_map<quint64, quint64> OverlappedCells;
    absl::flat_hash_map<quint64, std::vector<quint64>> OverlappingCells;
    absl::flat_hash_map<qint64, qint64> OverlappedRows;
    absl::flat_hash_map<quint64, std::vector<quint64>> OverlapOrigins;
    absl::flat_hash_map<qint64, std::vector<quint64>> OverlappedRowOrigins;

    // Running cell-height animations (ID cell key, the column mapped).
    absl::flat_hash_map<quint64, CellHeightAnimation> CellHeightAnimatingDict;

    // One entry per container class in use, in the order placed.
    std::vector<ContainerClone> CellContainerClones;
};
