// The description of a grid's properties that the inspector shows: a ViewBehavior XML document with one
// ViewProperty element per property (ObjName, Visible "1" when it is listed, PropertyGroup, PropertyValue
// the designer's default, ItemType, EditorType, and an Enumeration of ItemDef members "value - name").
// The document is ViewBehavior.xml beside this file, compiled into the library as a resource.
#pragma once

#include <QString>

QString ViewBehavior();
