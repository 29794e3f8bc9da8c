/*
 * Builds one shared file type and keeps it both by itself and in a list, so that both accessors
 * lead to the same object.
 */
#include "FileTypes1.h"

#include "FileType.h"

namespace FileTypes1 {

namespace {
std::shared_ptr<FileType> pAny;
std::vector<std::shared_ptr<FileType>> pAllFileTypes;
} // namespace

// Meant to run once: another call would make a new pAny and append it beside the old one.
void _Initialize()
{
    pAny = std::make_shared<FileType>();
    pAny->Name = QStringLiteral("special/any");
    pAny->Extensions = QString();
    pAny->MacType = QStringLiteral("????");
    pAny->MacCreator = QStringLiteral("????");
    pAny->MIMEType = QString();
    pAny->Imported = true;
    pAny->ConformsTo = QString();
    pAllFileTypes.push_back(pAny);
}

std::shared_ptr<FileType> Any() { return pAny; }
const std::vector<std::shared_ptr<FileType>>& All() { return pAllFileTypes; }

} // namespace FileTypes1
