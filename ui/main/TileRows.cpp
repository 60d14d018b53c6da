#include "ui/main/TileRows.h"

#include "platform/Form.h"
#include "platform/Shapes.h"
#include "platform/Text.h"
#include "widgets/KitBadge.h"

namespace vorlan {

namespace {

TileRows& Rows() {
    static TileRows rows;
    return rows;
}

TKitBadge* CreateTile(TForm& window, int position, float top, TAlphaColor colour, const std::string& letter) {
    auto* tile = new TKitBadge(&window);
    tile->SetWidth(TileWidth);
    tile->SetHeight(TileHeight);
    tile->Position()->SetPoint({TilePitch * position, top});
    tile->SetParent(&window);
    tile->SetStyleLookup(TileStyleName);
    SetTileColour(*tile, colour);
    SetTileLetter(*tile, letter);
    return tile;
}

} // namespace

const TileRows& Tiles() {
    return Rows();
}

void SetTileColour(TKitBadge& tile, TAlphaColor colour) {
    TBaseObject* found = tile.FindBinding("MyRect");
    if (TShape* square = found ? found->As<TShape>() : nullptr)
        square->Fill()->SetColor(colour);
}

void SetTileLetter(TKitBadge& tile, const std::string& text) {
    TBaseObject* found = tile.FindBinding("MyText");
    if (TText* letter = found ? found->As<TText>() : nullptr)
        letter->SetText(text);
}

void CreateTileRows(TForm& window) {
    TileRows& rows = Rows();
    for (int i = 0; i < PhraseLength; ++i) {
        const int position = i + 1;
        rows.TargetRow[i] =
            CreateTile(window, position, TargetRowTop, MatchColour, std::string(1, TargetPhrase[i]));
        rows.RandomStartRow[i] = CreateTile(window, position, RandomStartRowTop, StartColour, {});
        rows.FittestRow[i] = CreateTile(window, position, FittestRowTop, MismatchColour, {});
    }
}

void FreeTileRows() {
    TileRows& rows = Rows();
    for (int i = 0; i < PhraseLength; ++i)
        for (TKitBadge** tile : {&rows.TargetRow[i], &rows.RandomStartRow[i], &rows.FittestRow[i]}) {
            delete *tile;
            *tile = nullptr;
        }
}

void ShowRandomStartTiles(const Phrase& phrase) {
    for (int i = 0; i < PhraseLength; ++i)
        if (TKitBadge* tile = Rows().RandomStartRow[i])
            SetTileLetter(*tile, std::string(1, phrase[i]));
}

void ShowFittestTiles(const Phrase& phrase) {
    for (int i = 0; i < PhraseLength; ++i)
        if (TKitBadge* tile = Rows().FittestRow[i]) {
            SetTileColour(*tile, phrase[i] == TargetPhrase[i] ? MatchColour : MismatchColour);
            SetTileLetter(*tile, std::string(1, phrase[i]));
        }
}

void ClearFittestTiles() {
    for (TKitBadge* tile : Rows().FittestRow)
        if (tile) {
            SetTileColour(*tile, MismatchColour);
            SetTileLetter(*tile, {});
        }
}

} // namespace vorlan
