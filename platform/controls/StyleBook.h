#pragma once
// Named style trees: a window's style book, and the framework's default styles.
//
// A style book holds one root container whose children are the named styles, given either as a
// nested block in the window description or as text lines:
//
//     object StyleBook1: TStyleBook                object StyleBook1: TStyleBook
//       object _1: TLayout                           Lines = (
//         object TLayout                               'object _1: TLayout'
//           StyleName = 'RedStyle'                     '  object TLayout'
//           ...                                        ...
//         end                                          'end')
//       end                                        end
//     end

#include <string>
#include <string_view>
#include <vector>

#include "platform/objects/BaseObject.h"

namespace vorlan {

class TStyleBook;

// A window that has a style book; its controls find it through their parents, then their owners.
class IStyleBookOwner {
public:
    virtual ~IStyleBookOwner() = default;
    virtual TStyleBook* StyleBook() const = 0;
};

class TStyleBook : public TBaseObject {
    VORLAN_CLASS(TStyleBook, TBaseObject)
public:
    explicit TStyleBook(TBaseObject* owner = nullptr) : TBaseObject(owner) {}

    // The root container: the first child.
    TBaseObject* StyleRoot() const { return Children().empty() ? nullptr : Children().front(); }
    // A style (a child of the root that is a control) by StyleName, without regard to case.
    TBaseObject* FindStyle(std::string_view name) const;

    // Replaces the styles with those read from text. Answers false, leaving no styles, for text
    // that cannot be read.
    bool LoadFromText(std::string_view text);
    // The text lines last loaded, one string each.
    std::vector<std::string> Lines() const { return lines_; }
    bool SetLines(const std::vector<std::string>& lines);
    bool ChildrenFromProperties() const override { return !lines_.empty(); }

private:
    std::vector<std::string> lines_;
};

// Style trees in a book, or being read for one, are templates: only their copies placed in controls
// come alive (their animations run).
bool IsInStyleBook(const TBaseObject& object);
bool ReadingStyleTemplates();

// The style book of the window an object is in, or nullptr.
TStyleBook* FindStyleBookFor(const TBaseObject& object);

// The framework's default styles, read from the resource :/styles/DefaultStyle.style the first time
// they are asked for (after the classes are registered).
TBaseObject* FindDefaultStyle(std::string_view name);
bool HasDefaultStyles();
// Tests replace the default style text (empty text: no default styles) and go back to the resource.
void SetDefaultStyleText(std::string_view text);
void ResetDefaultStyles();

} // namespace vorlan
