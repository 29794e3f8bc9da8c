// The framework's file type: what a control that takes dropped files accepts, and what the file dialogs
// filter by. An identity object: hold it through std::shared_ptr. The attributes are only declared here;
// the drop handling reads them.
//
//   Name                  the type's name ("special/any" stands for any file)
//   Extensions            the file name extensions, separated by semicolons, without dots
//   MacType, MacCreator   the four-character codes of the older file system ("????": any)
//   MIMEType, ConformsTo  the type's MIME type, and the uniform types it conforms to
//   Imported              True: the type belongs to another application
#pragma once

#include <QString>

class FileType {
public:
    QString Name;
    QString Extensions;
    QString MacType;
    QString MacCreator;
    QString MIMEType;
    bool Imported = false;
    QString ConformsTo;
};
