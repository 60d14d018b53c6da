/*
 * Looks colour names up in one constant table sorted by name, by binary search on a lower-cased
 * copy. NamedColor does the lookup, and IsCss3ColorKeyword narrows it to three fewer names written
 * only in lower-case letters. NamedColorNames lists the table in its order. ColorFromIdentifier
 * reads the style notation, either stripping a "cla" prefix and deferring to NamedColor, or
 * reading eight hex digits after "x". Entries must stay in sorted order, or lower_bound will miss
 * some names.
 */
#include "platform/objects/NamedColors.h"

#include <algorithm>
#include <array>

namespace vorlan {

namespace {

// The name is a view of a literal, so the table can be constexpr and needs no allocation.
struct Entry {
    std::string_view name;
    TAlphaColor color;
};

// The CSS keyword colours, sorted by name; every one fully opaque except "null" and "transparent".
constexpr std::array<Entry, 150> entries{{
    {"aliceblue", 0xFFF0F8FFu},
    {"antiquewhite", 0xFFFAEBD7u},
    {"aqua", 0xFF00FFFFu},
    {"aquamarine", 0xFF7FFFD4u},
    {"azure", 0xFFF0FFFFu},
    {"beige", 0xFFF5F5DCu},
    {"bisque", 0xFFFFE4C4u},
    {"black", 0xFF000000u},
    {"blanchedalmond", 0xFFFFEBCDu},
    {"blue", 0xFF0000FFu},
    {"blueviolet", 0xFF8A2BE2u},
    {"brown", 0xFFA52A2Au},
    {"burlywood", 0xFFDEB887u},
    {"cadetblue", 0xFF5F9EA0u},
    {"chartreuse", 0xFF7FFF00u},
    {"chocolate", 0xFFD2691Eu},
    {"coral", 0xFFFF7F50u},
    {"cornflowerblue", 0xFF6495EDu},
    {"cornsilk", 0xFFFFF8DCu},
    {"crimson", 0xFFDC143Cu},
    {"cyan", 0xFF00FFFFu},
    {"darkblue", 0xFF00008Bu},
    {"darkcyan", 0xFF008B8Bu},
    {"darkgoldenrod", 0xFFB8860Bu},
    {"darkgray", 0xFFA9A9A9u},
    {"darkgreen", 0xFF006400u},
    {"darkgrey", 0xFFA9A9A9u},
    {"darkkhaki", 0xFFBDB76Bu},
    {"darkmagenta", 0xFF8B008Bu},
    {"darkolivegreen", 0xFF556B2Fu},
    {"darkorange", 0xFFFF8C00u},
    {"darkorchid", 0xFF9932CCu},
    {"darkred", 0xFF8B0000u},
    {"darksalmon", 0xFFE9967Au},
    {"darkseagreen", 0xFF8FBC8Fu},
    {"darkslateblue", 0xFF483D8Bu},
    {"darkslategray", 0xFF2F4F4Fu},
    {"darkslategrey", 0xFF2F4F4Fu},
    {"darkturquoise", 0xFF00CED1u},
    {"darkviolet", 0xFF9400D3u},
    {"deeppink", 0xFFFF1493u},
    {"deepskyblue", 0xFF00BFFFu},
    {"dimgray", 0xFF696969u},
    {"dimgrey", 0xFF696969u},
    {"dodgerblue", 0xFF1E90FFu},
    {"firebrick", 0xFFB22222u},
    {"floralwhite", 0xFFFFFAF0u},
    {"forestgreen", 0xFF228B22u},
    {"fuchsia", 0xFFFF00FFu},
    {"gainsboro", 0xFFDCDCDCu},
    {"ghostwhite", 0xFFF8F8FFu},
    {"gold", 0xFFFFD700u},
    {"goldenrod", 0xFFDAA520u},
    {"gray", 0xFF808080u},
    {"green", 0xFF008000u},
    {"greenyellow", 0xFFADFF2Fu},
    {"grey", 0xFF808080u},
    {"honeydew", 0xFFF0FFF0u},
    {"hotpink", 0xFFFF69B4u},
    {"indianred", 0xFFCD5C5Cu},
    {"indigo", 0xFF4B0082u},
    {"ivory", 0xFFFFFFF0u},
    {"khaki", 0xFFF0E68Cu},
    {"lavender", 0xFFE6E6FAu},
    {"lavenderblush", 0xFFFFF0F5u},
    {"lawngreen", 0xFF7CFC00u},
    {"lemonchiffon", 0xFFFFFACDu},
    {"lightblue", 0xFFADD8E6u},
    {"lightcoral", 0xFFF08080u},
    {"lightcyan", 0xFFE0FFFFu},
    {"lightgoldenrodyellow", 0xFFFAFAD2u},
    {"lightgray", 0xFFD3D3D3u},
    {"lightgreen", 0xFF90EE90u},
    {"lightgrey", 0xFFD3D3D3u},
    {"lightpink", 0xFFFFB6C1u},
    {"lightsalmon", 0xFFFFA07Au},
    {"lightseagreen", 0xFF20B2AAu},
    {"lightskyblue", 0xFF87CEFAu},
    {"lightslategray", 0xFF778899u},
    {"lightslategrey", 0xFF778899u},
    {"lightsteelblue", 0xFFB0C4DEu},
    {"lightyellow", 0xFFFFFFE0u},
    {"lime", 0xFF00FF00u},
    {"limegreen", 0xFF32CD32u},
    {"linen", 0xFFFAF0E6u},
    {"magenta", 0xFFFF00FFu},
    {"maroon", 0xFF800000u},
    {"mediumaquamarine", 0xFF66CDAAu},
    {"mediumblue", 0xFF0000CDu},
    {"mediumorchid", 0xFFBA55D3u},
    {"mediumpurple", 0xFF9370DBu},
    {"mediumseagreen", 0xFF3CB371u},
    {"mediumslateblue", 0xFF7B68EEu},
    {"mediumspringgreen", 0xFF00FA9Au},
    {"mediumturquoise", 0xFF48D1CCu},
    {"mediumvioletred", 0xFFC71585u},
    {"midnightblue", 0xFF191970u},
    {"mintcream", 0xFFF5FFFAu},
    {"mistyrose", 0xFFFFE4E1u},
    {"moccasin", 0xFFFFE4B5u},
    {"navajowhite", 0xFFFFDEADu},
    {"navy", 0xFF000080u},
    {"null", 0x00000000u},
    {"oldlace", 0xFFFDF5E6u},
    {"olive", 0xFF808000u},
    {"olivedrab", 0xFF6B8E23u},
    {"orange", 0xFFFFA500u},
    {"orangered", 0xFFFF4500u},
    {"orchid", 0xFFDA70D6u},
    {"palegoldenrod", 0xFFEEE8AAu},
    {"palegreen", 0xFF98FB98u},
    {"paleturquoise", 0xFFAFEEEEu},
    {"palevioletred", 0xFFDB7093u},
    {"papayawhip", 0xFFFFEFD5u},
    {"peachpuff", 0xFFFFDAB9u},
    {"peru", 0xFFCD853Fu},
    {"pink", 0xFFFFC0CBu},
    {"plum", 0xFFDDA0DDu},
    {"powderblue", 0xFFB0E0E6u},
    {"purple", 0xFF800080u},
    {"rebeccapurple", 0xFF663399u},
    {"red", 0xFFFF0000u},
    {"rosybrown", 0xFFBC8F8Fu},
    {"royalblue", 0xFF4169E1u},
    {"saddlebrown", 0xFF8B4513u},
    {"salmon", 0xFFFA8072u},
    {"sandybrown", 0xFFF4A460u},
    {"seagreen", 0xFF2E8B57u},
    {"seashell", 0xFFFFF5EEu},
    {"sienna", 0xFFA0522Du},
    {"silver", 0xFFC0C0C0u},
    {"skyblue", 0xFF87CEEBu},
    {"slateblue", 0xFF6A5ACDu},
    {"slategray", 0xFF708090u},
    {"slategrey", 0xFF708090u},
    {"snow", 0xFFFFFAFAu},
    {"springgreen", 0xFF00FF7Fu},
    {"steelblue", 0xFF4682B4u},
    {"tan", 0xFFD2B48Cu},
    {"teal", 0xFF008080u},
    {"thistle", 0xFFD8BFD8u},
    {"tomato", 0xFFFF6347u},
    {"transparent", 0x00000000u},
    {"turquoise", 0xFF40E0D0u},
    {"violet", 0xFFEE82EEu},
    {"wheat", 0xFFF5DEB3u},
    {"white", 0xFFFFFFFFu},
    {"whitesmoke", 0xFFF5F5F5u},
    {"yellow", 0xFFFFFF00u},
    {"yellowgreen", 0xFF9ACD32u},
}};

// ASCII-only lower-casing: bytes outside A to Z, non-ASCII ones included, pass through unchanged,
// so such names never match; unlike std::tolower it has no precondition on negative char values.
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

} // namespace

std::optional<TAlphaColor> NamedColor(std::string_view name) {
    std::string lower(name);
    std::transform(lower.begin(), lower.end(), lower.begin(), Lower);
    // lower_bound gives the first entry not less than the name: "DarkSeaGreen" becomes
    // "darkseagreen" and lands on that entry, while "darkse" lands on the same entry but fails the
    // equality test below.
    const auto it = std::lower_bound(entries.begin(), entries.end(), lower,
                                     [](const Entry& e, const std::string& n) { return e.name < n; });
    // end() is reached by names sorting after the last entry, such as "zzz".
    if (it == entries.end() || it->name != lower)
        return std::nullopt;
    return it->color;
}

bool IsCss3ColorKeyword(std::string_view lowerName) {
    // The letter test rejects upper case and other characters, so "Red" answers false even though
    // NamedColor would find it.
    return lowerName != "null" && lowerName != "transparent" && lowerName != "rebeccapurple" &&
           NamedColor(lowerName).has_value() && std::all_of(lowerName.begin(), lowerName.end(), [](char c) {
               return c >= 'a' && c <= 'z';
           });
}

// Copies the views in table order, so the result is sorted; they refer to string literals and stay
// valid.
std::vector<std::string_view> NamedColorNames() {
    std::vector<std::string_view> names;
    for (const Entry& e : entries)
        names.push_back(e.name);
    return names;
}

std::optional<TAlphaColor> ColorFromIdentifier(std::string_view ident) {
    // All three prefix letters match without regard to case, and the rest goes to NamedColor:
    // "claWhite" looks up "White", found as "white"; a bare "cla" falls through to nullopt.
    if (ident.size() > 3 && (ident[0] == 'c' || ident[0] == 'C') && Lower(ident[1]) == 'l' &&
        Lower(ident[2]) == 'a')
        return NamedColor(ident.substr(3));
    // Exactly nine characters: the "x" and eight hex digits.
    if (ident.size() == 9 && (ident[0] == 'x' || ident[0] == 'X')) {
        TAlphaColor value = 0;
        for (char c : ident.substr(1)) {
            int d;
            // Any character that is not a hex digit rejects the whole identifier, e.g.
            // "xGGGGGGGG".
            if (c >= '0' && c <= '9')
                d = c - '0';
            else if (Lower(c) >= 'a' && Lower(c) <= 'f')
                d = Lower(c) - 'a' + 10;
            else
                return std::nullopt;
            // Shifting by four bits and or-ing appends the digit: "x0000001F" ends as 1 * 16 + 15
            // = 31.
            value = value << 4 | static_cast<TAlphaColor>(d);
        }
        return value;
    }
    // Anything else, such as a plain "red" without the prefix, is not a colour identifier of this
    // notation.
    return std::nullopt;
}

} // namespace vorlan
