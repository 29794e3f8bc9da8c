// Rows a table holds lifted (picked up, hidden) for a gesture of a grid, and the table with them: they go
// back to their places when the gesture ends without landing them, whichever way it ends (its release, a
// cancel, the grid hidden, closed or deleted, another table bound), since the last holder puts them back.
#pragma once

#include <memory>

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
    bool held() const { return mTable != nullptr; }
    tbDataSource* table() const { return mTable.get(); }
    // The rows go back where they were (RowLift.cpp).
    void putBack();
    // They landed (inserted at their drop place, or removed from the table), or another holder took them
    // over: nothing is owed any more.
    void settled() { mTable.reset(); }

private:
    std::shared_ptr<tbDataSource> mTable;
};

} // namespace enginestate
