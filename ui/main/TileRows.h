#pragma once
// The three rows of 28 letter tiles on the main window: the target, the random start and the
// current fittest phrase, the last green where it matches the target.
//
// Each tile is a badge dressed with the window's style "KitBadge1Style1"; the window writes the
// colour and the letter straight into the style's elements bound as "MyRect" and "MyText".

#include <array>
#include <string>

#include "engine/Phrase.h"
#include "platform/objects/Types.h"

namespace vorlan {

class TForm;
class TKitBadge;
class TControl;

inline constexpr TAlphaColor MatchColour = 0xFF9EF076;    // light green
inline constexpr TAlphaColor StartColour = 0xFFF2EF7C;    // light yellow
inline constexpr TAlphaColor MismatchColour = 0xFFEDC7E1; // light pink

inline constexpr float TileWidth = 26;
inline constexpr float TileHeight = 30;
// Tiles are wider than their pitch, so neighbours overlap by one column, the later one on top.
inline constexpr float TilePitch = 25;
inline constexpr float TargetRowTop = 24;
inline constexpr float RandomStartRowTop = 74;
inline constexpr float FittestRowTop = 124;
inline constexpr const char* TileStyleName = "KitBadge1Style1";

// Index 0 holds the tile of phrase position 1.
using TileRow = std::array<TKitBadge*, PhraseLength>;
struct TileRows {
    TileRow TargetRow{};
    TileRow RandomStartRow{};
    TileRow FittestRow{};
    // The rows' captions, which assistive technology reads as the rows: each named as its caption,
    // its text the phrase the row shows; the fittest row's description says how many letters match.
    std::array<TControl*, 3> Captions{};
};
// The rows of the main window; empty until CreateTileRows and again after FreeTileRows.
const TileRows& Tiles();

void SetTileColour(TKitBadge& tile, TAlphaColor colour);
// One character, or empty to show nothing.
void SetTileLetter(TKitBadge& tile, const std::string& text);

// Creates the 84 tiles on the window, position by position, target row green with the target's
// letters, the other two rows without letters.
void CreateTileRows(TForm& window);
// Frees the tiles, position by position.
void FreeTileRows();

// Makes the captions of the target, random-start and fittest rows read as their rows.
void SetRowCaptions(TControl* target, TControl* randomStart, TControl* fittest);

void ShowRandomStartTiles(const Phrase& phrase);
// Rewrites every tile of the fittest row, changed or not.
void ShowFittestTiles(const Phrase& phrase);
void ClearFittestTiles();

} // namespace vorlan
