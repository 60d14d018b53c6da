#pragma once
// Where pictures are looked up by name: the markup engine's images and backgrounds, and the bitmap
// control's BitmapName. The kit's bitmap container answers it; tests and the markup inspector may
// answer it with small containers of their own.

#include <string>

namespace vorlan {

class TBitmap;

class TKitBitmapFinder {
public:
    virtual ~TKitBitmapFinder() = default;
    // The picture of the first item whose name equals `name` with ASCII letters compared without
    // regard to case; the item's own picture, not a copy; nullptr when no item has that name.
    virtual TBitmap* FindBitmap(const std::string& name) const = 0;
};

} // namespace vorlan
