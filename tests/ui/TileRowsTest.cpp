// The main window's three rows of letter tiles, read back through the tiles' bound elements and
// once from a picture of the window.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QImage>
#include <QPaintEvent>
#include <QWidget>

#include "app/StartUp.h"
#include "engine/RandomSource.h"
#include "engine/RunState.h"
#include "platform/controls/Shapes.h"
#include "platform/controls/Text.h"
#include "platform/windows/Edit.h"
#include "platform/windows/TrackBar.h"
#include "tests/support/Fonts.h"
#include "tests/support/ReferenceBreeder.h"
#include "ui/main/MainUnit.h"
#include "ui/main/TileRows.h"
#include "widgets/KitBadge.h"

namespace vorlan {
namespace {

constexpr uint32_t Seed = 7;

struct TileView {
    TAlphaColor colour = 0;
    std::string letter;
    friend bool operator==(const TileView&, const TileView&) = default;
};

std::ostream& operator<<(std::ostream& os, const TileView& t) {
    return os << std::hex << t.colour << std::dec << " '" << t.letter << "'";
}

TileView Read(TKitBadge& tile) {
    TileView view;
    if (auto* square = tile.FindBinding("MyRect")->As<TShape>())
        view.colour = square->Fill()->Color();
    if (auto* letter = tile.FindBinding("MyText")->As<TText>())
        view.letter = letter->Text();
    return view;
}

// The colours the window must show, written out rather than taken from the window's code.
constexpr TAlphaColor LightGreen = 0xFF9EF076;  // the target, and matching letters
constexpr TAlphaColor LightYellow = 0xFFF2EF7C; // the random start
constexpr TAlphaColor LightPink = 0xFFEDC7E1;   // letters that differ from the target

// What a row should show: one colour for all, or green where the letter is the target's and pink
// elsewhere, and the phrase's letters.
std::vector<TileView> Expected(const Phrase& phrase, std::optional<TAlphaColor> colour) {
    const std::string target = "METHINKS IT IS LIKE A VORLAN";
    std::vector<TileView> row;
    for (size_t i = 0; i < target.size(); ++i)
        row.push_back({colour                   ? *colour
                       : phrase[i] == target[i] ? LightGreen
                                                : LightPink,
                       std::string(1, phrase[i])});
    return row;
}

std::vector<TileView> Shown(const TileRow& row) {
    std::vector<TileView> views;
    for (TKitBadge* tile : row)
        views.push_back(Read(*tile));
    return views;
}

const std::vector<TileView> EmptyFittestRow(PhraseLength, TileView{LightPink, ""});

class TileRowsTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { RegisterAllClasses(); }

    void SetUp() override {
        ResetRunStateForTests();
        SetSeedOverride(Seed);
        form = std::make_unique<TMainForm>(nullptr);
        form->LoadDescription(MainFormDescription());
    }

    void TearDown() override {
        form->BeforeDestruction();
        form.reset();
        SetSeedOverride(std::nullopt);
        ResetRunStateForTests();
    }

    void SetBox(const char* name, const std::string& text) {
        form->FindComponent(name)->As<TEdit>()->SetText(text);
    }

    std::unique_ptr<TMainForm> form;
};

TEST_F(TileRowsTest, StartUpShowsTheTargetTheRandomStartAndAnEmptyFittestRow) {
    EXPECT_EQ(Shown(Tiles().TargetRow), Expected(TargetPhrase, LightGreen));
    EXPECT_EQ(Shown(Tiles().RandomStartRow), Expected(RandomStart, LightYellow));
    EXPECT_EQ(Shown(Tiles().FittestRow), EmptyFittestRow);
}

TEST_F(TileRowsTest, TilesStandInThreeRowsOnA25Pitch) {
    const struct {
        const TileRow* row;
        float top;
    } rows[] = {{&Tiles().TargetRow, 24}, {&Tiles().RandomStartRow, 74}, {&Tiles().FittestRow, 124}};
    for (const auto& r : rows)
        for (int i = 0; i < PhraseLength; ++i) {
            TKitBadge* tile = (*r.row)[i];
            SCOPED_TRACE(i);
            EXPECT_EQ(tile->Position()->Point(), (TPointF{25.0f * (i + 1), r.top}));
            EXPECT_EQ(tile->Width(), 26);
            EXPECT_EQ(tile->Height(), 30) << "the tile style has no \"text\" element to size by";
            EXPECT_EQ(tile->Owner(), form.get());
            EXPECT_EQ(tile->Parent(), form.get());
            EXPECT_EQ(tile->StyleLookup(), "KitBadge1Style1");
            ASSERT_NE(tile->StyleObject(), nullptr);
        }
    // Created position by position, so each tile lies above its left neighbour in its row.
    const auto& children = form->Children();
    auto index = [&](TKitBadge* t) {
        return std::find(children.begin(), children.end(), t) - children.begin();
    };
    for (int i = 0; i + 1 < PhraseLength; ++i)
        EXPECT_LT(index(Tiles().FittestRow[i]), index(Tiles().TargetRow[i + 1]));
}

TEST_F(TileRowsTest, ARunThatReachesTheTargetTurnsTheFittestRowGreen) {
    SetBox("Offspring", "200");
    SetBox("MaxGen", "1000");
    form->FindComponent("TrackBar1")->As<TTrackBar>()->SetValue(100);
    form->RunButtonClick();
    ASSERT_EQ(CurrentFittest, TargetPhrase);
    EXPECT_EQ(Shown(Tiles().FittestRow), Shown(Tiles().TargetRow));
    EXPECT_EQ(Shown(Tiles().FittestRow), Expected(TargetPhrase, LightGreen));
}

TEST_F(TileRowsTest, AGenerationThatKeepsTheParentRedrawsTheSameRow) {
    // A seed whose one child at 100 % scores nothing, so the parent stays.
    uint32_t seed = 0;
    for (;; ++seed) {
        reference::Generator g{seed};
        std::string start;
        for (int i = 0; i < PhraseLength; ++i)
            start += PhraseAlphabet[g.Below(27)];
        g.seed = seed;
        if (reference::Breed(g, start, 1, 100, false).bestChild == 0)
            break;
    }
    SetSeedOverride(seed);
    form->ResetButtonClick(); // draws the start from the new seed
    SetBox("Mutations", "100");
    SetBox("Offspring", "1");
    const Phrase parent = RandomStart;
    form->StepButtonClick();
    ASSERT_EQ(CurrentFittest, parent);
    EXPECT_EQ(Shown(Tiles().FittestRow), Expected(parent, std::nullopt));
    // Every tile is written again, changed or not.
    SetTileColour(*Tiles().FittestRow[0], 0xFF000000);
    SetTileLetter(*Tiles().FittestRow[0], "?");
    form->StepButtonClick();
    EXPECT_EQ(Shown(Tiles().FittestRow), Expected(CurrentFittest, std::nullopt));
}

TEST_F(TileRowsTest, TheFittestRowFollowsATileWhoseStyleWasAppliedAgain) {
    // The fittest row calls its elements directly once found; a new style tree has new elements.
    const Phrase first = MakePhrase("METHINKS IT IS LIKE A VORLAM");
    ShowFittestTiles(first);
    TKitBadge* tile = Tiles().FittestRow[27];
    tile->SetStyleLookup("");
    tile->SetStyleLookup(TileStyleName);
    ASSERT_EQ(Read(*tile).letter, "TKitHTMLText"); // a new tree, with the style's own text
    const Phrase second = MakePhrase("METHINKS IT IS LIKE A VORLAN");
    ShowFittestTiles(second);
    EXPECT_EQ(Shown(Tiles().FittestRow), Expected(second, std::nullopt));
}

// Counts the paints of the window's client area and the region each one covers.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* surface) { surface->installEventFilter(this); }
    int paints = 0;
    QRegion region;

protected:
    bool eventFilter(QObject*, QEvent* e) override {
        if (e->type() == QEvent::Paint) {
            ++paints;
            region += static_cast<QPaintEvent*>(e)->region();
        }
        return false;
    }
};

// Until the surface has painted at least `atLeast` times and then nothing for a while: a loaded
// machine (or the sanitizers) may take far longer than a frame to bring the first picture or a
// pending one. Returns the paints seen; a surface that never settles fails the test.
int SettleUntilQuiet(QWidget* surface, int atLeast = 0) {
    PaintCounter watch(surface);
    QElapsedTimer clock, sinceLast;
    clock.start();
    sinceLast.start();
    int seen = 0;
    while ((seen < atLeast || sinceLast.elapsed() < 250) && clock.elapsed() < 10000) {
        QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        if (watch.paints != seen) {
            seen = watch.paints;
            sinceLast.restart();
        }
    }
    EXPECT_GE(seen, atLeast) << "the surface did not paint";
    EXPECT_LT(clock.elapsed(), 10000) << "the surface never stopped painting";
    return seen;
}

TEST_F(TileRowsTest, AChangedTileRepaintsItsOwnAreaAndPaintsComeAtMostOnceAFrame) {
    form->Show();
    ASSERT_GE(SettleUntilQuiet(form->HostSurface(), 1), 1) << "the shown window brought no first picture";
    PaintCounter counter(form->HostSurface());
    TKitBadge* tile = Tiles().FittestRow[4];
    SetTileLetter(*tile, "Q");
    SettleUntilQuiet(form->HostSurface(), 1);
    ASSERT_GE(counter.paints, 1);
    const QRect area = tile->SubtreeArea().toAlignedRect();
    EXPECT_TRUE(area.adjusted(-3, -3, 3, 3).contains(counter.region.boundingRect()))
        << "painted " << counter.region.boundingRect().x() << "," << counter.region.boundingRect().y() << " "
        << counter.region.boundingRect().width() << "x" << counter.region.boundingRect().height();
    EXPECT_TRUE(counter.region.contains(area.adjusted(1, 1, -1, -1)));

    // Ten changes made at once come to the screen as one picture, however long the machine takes
    // to show it: counted in pictures, not milliseconds.
    for (int batch = 0; batch < 5; ++batch) {
        const int before = counter.paints;
        for (int change = 0; change < 10; ++change)
            SetTileLetter(*tile, std::string(1, static_cast<char>('A' + (batch * 10 + change) % 26)));
        SettleUntilQuiet(form->HostSurface(), 1);
        EXPECT_EQ(counter.paints, before + 1) << "batch " << batch;
    }
    // A mark the loop never sets, so this is a change whatever letter the loop ended on; it is painted.
    const int before = counter.paints;
    SetTileLetter(*tile, "?");
    SettleUntilQuiet(form->HostSurface(), 1);
    EXPECT_EQ(counter.paints, before + 1);
}

TEST_F(TileRowsTest, ResetEmptiesTheFittestRowAndShowsANewStart) {
    form->FindComponent("TrackBar1")->As<TTrackBar>()->SetValue(100);
    form->RunButtonClick();
    ASSERT_NE(Shown(Tiles().FittestRow), EmptyFittestRow);
    const Phrase start = RandomStart;
    SetSeedOverride(Seed + 1);
    form->ResetButtonClick();
    ASSERT_NE(RandomStart, start);
    EXPECT_EQ(Shown(Tiles().FittestRow), EmptyFittestRow);
    EXPECT_EQ(Shown(Tiles().RandomStartRow), Expected(RandomStart, LightYellow));
    EXPECT_EQ(Shown(Tiles().TargetRow), Expected(TargetPhrase, LightGreen));
}

TEST_F(TileRowsTest, ThePictureShowsTheRowColours) {
    form->Show();
    const QImage start = form->HostSurface()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    start.save(VORLAN_SCREENSHOT_DIR "/tiles-start.png");
    SetBox("Offspring", "200");
    SetBox("MaxGen", "1000");
    form->FindComponent("TrackBar1")->As<TTrackBar>()->SetValue(100);
    form->RunButtonClick();
    ASSERT_EQ(CurrentFittest, TargetPhrase);
    const QImage finished = form->HostSurface()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    finished.save(VORLAN_SCREENSHOT_DIR "/tiles-finished.png");

    auto colourAt = [](const QImage& image, int position, int top, int dx, int dy) {
        return static_cast<TAlphaColor>(image.pixel(25 * position + dx, top + dy));
    };
    for (int p = 1; p <= PhraseLength; ++p) {
        SCOPED_TRACE(p);
        // Near the square's top-left corner, clear of the letter; the empty row also at its centre.
        EXPECT_EQ(colourAt(start, p, 24, 3, 3), LightGreen);
        EXPECT_EQ(colourAt(start, p, 74, 3, 3), LightYellow);
        EXPECT_EQ(colourAt(start, p, 124, 3, 3), LightPink);
        EXPECT_EQ(colourAt(start, p, 124, 12, 12), LightPink);
        EXPECT_EQ(colourAt(finished, p, 124, 3, 3), LightGreen);
    }
}

TEST_F(TileRowsTest, TheLaterTileLiesOnTopOfTheOverlappingColumn) {
    form->Show();
    const QImage image = form->HostSurface()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Mid-height in the square. The first tile's left column has nothing over it; every later
    // tile's left column is its left neighbour's last one, and must look the same.
    for (float top : {TargetRowTop, RandomStartRowTop, FittestRowTop}) {
        const int y = static_cast<int>(top) + 12;
        const QRgb ownLeftEdge = image.pixel(25, y);
        for (int p = 2; p <= PhraseLength; ++p)
            EXPECT_EQ(image.pixel(25 * p, y), ownLeftEdge) << "position " << p << " at row " << top;
        EXPECT_NE(image.pixel(25 * PhraseLength + 25, y), ownLeftEdge)
            << "the last tile's own right column differs from a left edge";
    }
}

TEST_F(TileRowsTest, ASpaceShowsNoLetterGreenWhereTheTargetHasASpaceAndPinkElsewhere) {
    ASSERT_TRUE(testing::DrawsLetters(QFont())) << "the tiles draw their letters in the interface's font";
    form->Show();
    form->ShowCurrentFittest(MakePhrase(""));
    const QImage image = form->HostSurface()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    // Pixels inside the square that are not the given colour, clear of its outline and of the soft
    // edge of the right neighbour's shadow, which lies on top.
    auto marked = [&image](int position, int top, TAlphaColor colour) {
        int count = 0;
        for (int y = 3; y < 22; ++y)
            for (int x = 3; x < 20; ++x)
                count += static_cast<TAlphaColor>(image.pixel(25 * position + x, top + y)) != colour;
        return count;
    };
    for (int p = 1; p <= PhraseLength; ++p) {
        const bool targetSpace = TargetPhrase[p - 1] == ' ';
        EXPECT_EQ(marked(p, 124, targetSpace ? LightGreen : LightPink), 0) << "position " << p;
        // The same box on the target row does catch a letter.
        EXPECT_EQ(marked(p, 24, LightGreen) > 0, !targetSpace) << "position " << p;
    }
}

TEST_F(TileRowsTest, TheWindowFreesItsTilesWhenItIsDestroyed) {
    // Hears of each tile's end, in order.
    class Recorder : public TBaseObject {
    public:
        std::vector<TBaseObject*> freed;

    protected:
        void Notification(TBaseObject* removed) override { freed.push_back(removed); }
    } recorder;
    std::vector<TBaseObject*> positionByPosition;
    for (int i = 0; i < PhraseLength; ++i)
        for (TKitBadge* tile : {Tiles().TargetRow[i], Tiles().RandomStartRow[i], Tiles().FittestRow[i]}) {
            positionByPosition.push_back(tile);
            recorder.FreeNotification(tile);
        }
    form->BeforeDestruction();
    EXPECT_EQ(recorder.freed, positionByPosition);
    for (const TileRow* row : {&Tiles().TargetRow, &Tiles().RandomStartRow, &Tiles().FittestRow})
        for (TKitBadge* tile : *row)
            EXPECT_EQ(tile, nullptr);
    for (TBaseObject* child : form->Children())
        EXPECT_EQ(child->As<TKitBadge>(), nullptr);
}

} // namespace
} // namespace vorlan
