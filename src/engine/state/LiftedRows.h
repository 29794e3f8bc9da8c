// Rows a table holds lifted (picked up, hidden) for a gesture of a grid, and the table with them: they go
// back to their places when the gesture ends without landing them, whichever way it ends (its release, a
// cancel, the grid hidden, closed or deleted, another table bound), since the last holder puts them back.
// An open group folded for its lift opens again with them, its kept children as they stood.
#pragma once

#include <QtGlobal>
#include <memory>
#include <utility>

class tbDataSource;

namespace enginestate {

class LiftedRows {
public:
    LiftedRows() = default;
    LiftedRows(const LiftedRows&) = delete;
    LiftedRows& operator=(const LiftedRows&) = delete;
    ~LiftedRows() { putBack(); }

    // The table now holds rows lifted for the gesture.
    void hold(std::shared_ptr<tbDataSource> table) { mTable = std::move(table); }
    // The lift folded this open group (by its ID; 0: none), to open again when it does not land.
    void folded(quint32 group) { mFolded = group; }
    // The group to open again at its drop, no longer owed to a put back.
    quint32 takeFolded() { return std::exchange(mFolded, 0); }
    // The rows other held are owed here now, with the group their lift folded.
    void takeOver(LiftedRows& other)
    {
        putBack();
        mTable = std::move(other.mTable);
        mFolded = std::exchange(other.mFolded, 0);
    }
    bool held() const { return mTable != nullptr; }
    tbDataSource* table() const { return mTable.get(); }
    // The rows go back where they were, and a folded group opens (RowLift.cpp).
    void putBack();
    // They landed (inserted at their drop place, or removed from the table), or another holder took them
    // over: nothing is owed any more.
    void settled()
    {
        mTable.reset();
        mFolded = 0;
    }

private:
    std::shared_ptr<tbDataSource> mTable;
    quint32 mFolded = 0;
};

} // namespace enginestate
