#pragma once
// Reads object trees written in the description notation:
//
//     object Name: TClass
//       Path.To.Property = value
//       object Child: TOther
//       end
//     end
//
// Values: 12, -3.5, True, alClient, claRed, xFFADADAD, 'text' (with '' and #13 codes), [fsBold],
// <item ... end> collections, {hex} binary data, ('a' 'b') lists.

#include <memory>
#include <string>
#include <string_view>

#include "platform/objects/BaseObject.h"

namespace vorlan {

// A new tree, or nullptr, never an exception, for bad text, an unregistered class or an unknown
// property. The caller owns the root alone; every object below it gets owner as its owner.
std::unique_ptr<TBaseObject> ReadObjectFromText(std::string_view text, TBaseObject* owner = nullptr);

// Reads a description onto an existing root (a window): the outer block's properties go to root,
// its nested blocks become root's children, owned by root. Answers false, with a reason in error,
// when anything in the text cannot be read; whatever was created by then stays on root.
bool ReadObjectInto(TBaseObject& root, std::string_view text, std::string* error = nullptr);

} // namespace vorlan
