// The application's file-type set: one type, Any ("special/any"), which the main demonstration's grid
// accepts for file drops, so that any file may be dropped on it. Start-up builds the set once, before the
// application object exists; every call of Any afterwards answers the same type.
#pragma once

#include <memory>
#include <vector>

class FileType;

namespace FileTypes1 {

void _Initialize();
std::shared_ptr<FileType> Any();
// Every type of the set in declaration order: Any alone.
const std::vector<std::shared_ptr<FileType>>& All();

} // namespace FileTypes1
