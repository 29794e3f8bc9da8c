// The check states of cells (the data source's dCellStates), by cell key; a cell without one is Unchecked.
//
// A column of check boxes holds a state in most of its rows: kept in a hash map, each state would cost
// a 16-byte slot and more. Here each column keeps the row IDs of its checked and of its mixed boxes as
// bits (RowIDBits), a few bits per row. A state outside the three named ones, which only a cast can
// make, is kept as it is in a map of its own.
#pragma once

#include "RowIDBits.h"
#include "TabulonEnumerations.h"

#include <absl/container/flat_hash_map.h>
#include <cstddef>

class CellStateStore {
public:
    using State = TarvoTabulon::TabulonEnumerations::CheckboxStates;

    // The state stored under the key, Unchecked when none is.
    State find(quint64 key) const
    {
        const auto column = mColumns.find(columnOf(key));
        if (column != mColumns.end()) {
            if (column->second.checked.contains(rowOf(key)))
                return State::Checked;
            if (column->second.mixed.contains(rowOf(key)))
                return State::Mixed;
        }
        if (!mOthers.empty()) {
            const auto other = mOthers.find(key);
            if (other != mOthers.end())
                return other->second;
        }
        return State::Unchecked;
    }
    bool contains(quint64 key) const { return find(key) != State::Unchecked; }
    // Stores the state under the key; Unchecked removes the key's state. Answers whether the state
    // stored differs from the one before.
    bool set(quint64 key, State state)
    {
        const State before = take(key);
        if (state == State::Checked)
            mColumns[columnOf(key)].checked.insert(rowOf(key));
        else if (state == State::Mixed)
            mColumns[columnOf(key)].mixed.insert(rowOf(key));
        else if (state != State::Unchecked)
            mOthers.emplace(key, state);
        if (state != State::Unchecked)
            ++mSize;
        return state != before;
    }
    // Removes the key's state; answers whether there was one.
    bool erase(quint64 key) { return take(key) != State::Unchecked; }
    std::size_t size() const { return mSize; }
    bool empty() const { return mSize == 0; }

private:
    // Removes the key's state and answers it (Unchecked when none was stored).
    State take(quint64 key)
    {
        State taken = State::Unchecked;
        const auto column = mColumns.find(columnOf(key));
        if (column != mColumns.end()) {
            if (column->second.checked.erase(rowOf(key)) > 0)
                taken = State::Checked;
            else if (column->second.mixed.erase(rowOf(key)) > 0)
                taken = State::Mixed;
            if (column->second.checked.empty() && column->second.mixed.empty())
                mColumns.erase(column);
        }
        if (taken == State::Unchecked && !mOthers.empty()) {
            const auto other = mOthers.find(key);
            if (other != mOthers.end()) {
                taken = other->second;
                mOthers.erase(other);
            }
        }
        if (taken != State::Unchecked)
            --mSize;
        return taken;
    }

    static quint32 columnOf(quint64 key) { return quint32(key >> 32); }
    static quint32 rowOf(quint64 key) { return quint32(key); }

    struct Column {
        RowIDBits checked;
        RowIDBits mixed;
    };
    absl::flat_hash_map<quint32, Column> mColumns;
    absl::flat_hash_map<quint64, State> mOthers;
    std::size_t mSize = 0;
};
