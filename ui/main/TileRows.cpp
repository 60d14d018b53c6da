/*
 * Creates, updates and frees the main window's three rows of tiles: the target phrase, the random
 * start and the fittest so far. The tiles and the row captions live in one function-local
 * TileRows. CreateTileRows fills it, the Show and Clear functions update it, and FreeTileRows
 * deletes the tiles and forgets the captions, after which every update skips the null slots. The
 * fittest row, updated after each generation, reaches its squares and letters through
 * FittestElements, which caches them per position and drops any that are freed.
 */
#include "ui/main/TileRows.h"

#include "platform/controls/Shapes.h"
#include "platform/controls/Text.h"
#include "platform/windows/Form.h"
#include "widgets/KitBadge.h"

namespace vorlan {

namespace {

// Built on first use and shared by every function here.
TileRows& Rows() {
    static TileRows rows;
    return rows;
}

// The fittest row changes after every generation, so its tiles' elements are looked up by name
// once and then called directly; an element freed with its style tree is forgotten and found
// again when next needed.
class FittestElements : public TBaseObject {
public:
    struct Bound {
        TShape* square = nullptr;
        TText* letter = nullptr;
    };

    // Looks up only the elements not held yet; a failed lookup stays null and is tried again on
    // the next call.
    Bound& For(int index, TKitBadge& tile) {
        Bound& b = bound_[index];
        if (!b.square)
            b.square = Watch<TShape>(tile.FindBinding("MyRect"));
        if (!b.letter)
            b.letter = Watch<TText>(tile.FindBinding("MyText"));
        return b;
    }

    // Stops watching each element before forgetting it, so no notification comes for elements no
    // longer held.
    void ForgetAll() {
        for (Bound& b : bound_) {
            RemoveFreeNotification(b.square);
            RemoveFreeNotification(b.letter);
            b = {};
        }
    }

protected:
    // Called when a watched element is freed: every slot that points at it goes back to null, to
    // be found again later.
    void Notification(TBaseObject* removed) override {
        for (Bound& b : bound_) {
            if (b.square == removed)
                b.square = nullptr;
            if (b.letter == removed)
                b.letter = nullptr;
        }
    }

private:
    template <class T> T* Watch(TBaseObject* found) {
        T* element = found ? found->As<T>() : nullptr;
        FreeNotification(element);
        return element;
    }

    // One slot per phrase position, indexed like the rows.
    std::array<Bound, PhraseLength> bound_;
};

FittestElements& Fittest() {
    static FittestElements elements;
    return elements;
}

void ShowTile(FittestElements::Bound& tile, TAlphaColor colour, char letter) {
    if (tile.square)
        tile.square->Fill()->SetColor(colour);
    if (!tile.letter)
        return;
    // Most letters stay from one generation to the next: no text is built for them.
    const std::string& shown = tile.letter->Text();
    // Compares before setting: text "A" with letter 'A' sets nothing.
    if (shown.size() != 1 || shown[0] != letter)
        tile.letter->SetText(std::string(1, letter));
}

TKitBadge* CreateTile(TForm& window, int position, float top, TAlphaColor colour, const std::string& letter) {
    auto* tile = new TKitBadge(&window);
    tile->SetWidth(TileWidth);
    tile->SetHeight(TileHeight);
    // The left edge is the position times TilePitch; positions start at 1, so the first tile sits
    // one pitch in.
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
    // A missing element, or one of another type, is passed over and nothing is set.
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
        // Positions run from 1 to PhraseLength.
        const int position = i + 1;
        rows.TargetRow[i] =
            CreateTile(window, position, TargetRowTop, MatchColour, std::string(1, TargetPhrase[i]));
        // Only the target row starts with letters, each in MatchColour; the other two rows start
        // empty.
        rows.RandomStartRow[i] = CreateTile(window, position, RandomStartRowTop, StartColour, {});
        rows.FittestRow[i] = CreateTile(window, position, FittestRowTop, MismatchColour, {});
    }
}

void FreeTileRows() {
    // The cached elements are forgotten before the tiles holding them are deleted.
    Fittest().ForgetAll();
    TileRows& rows = Rows();
    for (int i = 0; i < PhraseLength; ++i)
        for (TKitBadge** tile : {&rows.TargetRow[i], &rows.RandomStartRow[i], &rows.FittestRow[i]}) {
            delete *tile;
            *tile = nullptr;
        }
    // With the captions forgotten, later Show calls set no accessible text.
    rows.Captions = {};
}

void SetRowCaptions(TControl* target, TControl* randomStart, TControl* fittest) {
    Rows().Captions = {target, randomStart, fittest};
    for (TControl* caption : Rows().Captions)
        if (caption) {
            // The accessible name is the shown text without its trailing colon: "Target:" becomes
            // "Target".
            std::string name = caption->ShownText();
            if (!name.empty() && name.back() == ':')
                name.pop_back();
            caption->SetAccessibleName(name);
            // Cleared for each caption; the target caption gets its phrase on the next lines.
            caption->SetAccessibleText({});
        }
    if (target)
        target->SetAccessibleText(PhraseText(TargetPhrase));
}

void ShowRandomStartTiles(const Phrase& phrase) {
    for (int i = 0; i < PhraseLength; ++i)
        if (TKitBadge* tile = Rows().RandomStartRow[i])
            SetTileLetter(*tile, std::string(1, phrase[i]));
    // Index 1 is the random-start caption, in the order SetRowCaptions stores them.
    if (TControl* caption = Rows().Captions[1])
        caption->SetAccessibleText(PhraseText(phrase));
}

void ShowFittestTiles(const Phrase& phrase) {
    int matches = 0;
    for (int i = 0; i < PhraseLength; ++i) {
        // Matches are counted even at positions whose tile is gone.
        matches += phrase[i] == TargetPhrase[i];
        if (TKitBadge* tile = Rows().FittestRow[i])
            ShowTile(Fittest().For(i, *tile), phrase[i] == TargetPhrase[i] ? MatchColour : MismatchColour,
                     phrase[i]);
    }
    if (TControl* caption = Rows().Captions[2]) {
        caption->SetAccessibleText(PhraseText(phrase));
        // Seven matching letters read as "7 of ", then PhraseLength, then " letters match".
        caption->SetAccessibleDescription(std::to_string(matches) + " of " + std::to_string(PhraseLength) +
                                          " letters match");
    }
}

void ClearFittestTiles() {
    for (TKitBadge* tile : Rows().FittestRow)
        if (tile) {
            // Goes through the binding lookups rather than the cache, resetting each tile to
            // MismatchColour with no letter.
            SetTileColour(*tile, MismatchColour);
            SetTileLetter(*tile, {});
        }
    if (TControl* caption = Rows().Captions[2]) {
        caption->SetAccessibleText({});
        caption->SetAccessibleDescription({});
    }
}

} // namespace vorlan
