// The inspector as a program: its options, its number and string forms, standard input, and the
// picture it can draw with real fonts.

#include <gtest/gtest.h>

#include <optional>

#include <QGuiApplication>
#include <QImage>
#include <QProcess>

#include "tests/markup/MarkupTestSupport.h"
#include "tests/support/Fonts.h"

namespace vorlan::markup::test {
namespace {

// Exit status plus everything the inspector wrote to standard output and standard error.
struct Result {
    int status;
    std::string out, err;
};

// Runs the inspector program with the given arguments and writes the given bytes to its standard
// input. The channel is then closed so a run reading "-" sees the end of its input; it waits up to
// 30 seconds.
Result RunInspector(const QStringList& args, const QByteArray& input = {}) {
    QProcess p;
    p.start(VORLAN_MARKUP_PATH, args);
    p.write(input);
    p.closeWriteChannel();
    p.waitForFinished(30000);
    return {p.exitCode(), p.readAllStandardOutput().toStdString(), p.readAllStandardError().toStdString()};
}

// The cases include no arguments, a short or non-numeric rectangle, a fractional point, a named or
// short colour, a picture without height or name, conflicting options, an unknown option, two
// markup texts and an option missing its value.
TEST(MarkupInspector, MalformedOptionsPrintAOneLineHintAndExitTwo) {
    const QStringList bad[] = {
        {},
        {"--bounds", "1,2,3", "x"},
        {"--bounds", "a,b,c,d", "x"},
        {"--hit", "1.5,2", "x"},
        {"--color", "red", "x"},
        {"--color", "#FF0000", "x"},
        {"--stroke", "dashed", "x"},
        {"--bitmap", "p=10", "x"},
        {"--bitmap", "=10x10", "x"},
        {"--measure", "--hit", "1,1", "x"},
        {"--fixed-metrics", "--png", "a.png", "x"},
        {"--nope", "x"},
        {"x", "y"},
        {"--font-size"},
    };
    for (const QStringList& args : bad) {
        const Result r = RunInspector(args);
        EXPECT_EQ(r.status, 2) << args.join(' ').toStdString();
        EXPECT_TRUE(r.out.empty());
        EXPECT_EQ(std::count(r.err.begin(), r.err.end(), '\n'), 1) << "one line: " << r.err;
        EXPECT_NE(r.err.find("usage: vorlan-markup"), std::string::npos) << r.err;
    }
}

// The limit is 64 Mi = 67,108,864 pixels. Two 4000 x 4000 pictures and a 4000 x 4000 drawing make
// 48 million and pass; 10000 x 10000 (100 million) and three of 5000 x 5000 (75 million) fail. A
// 6000 x 6000 picture plus bounds from -3000 to 3000 by 6000 make 72 million and fail too.
TEST(MarkupInspector, AllPicturesTogetherStayWithinAQuarterGigabyte) {
    // Four bytes a pixel: 64 Mi pixels, about 67 million, is the most all pictures of a run hold.
    const struct {
        const char* name;
        std::vector<std::string> args;
        bool accepted;
    } cases[] = {
        {"two pictures of 16 million pixels", {"--bitmap", "a=4000x4000", "--bitmap", "b=4000x4000"}, true},
        {"and a picture of 16 million more to draw in",
         {"--bitmap", "a=4000x4000", "--bitmap", "b=4000x4000", "--bounds", "0,0,4000,4000", "--png",
          "x.png"},
         true},
        {"one picture of 100 million", {"--bitmap", "a=10000x10000"}, false},
        {"three of 25 million",
         {"--bitmap", "a=5000x5000", "--bitmap", "b=5000x5000", "--bitmap", "c=5000x5000"},
         false},
        {"a picture to draw in of 100 million", {"--bounds", "0,0,10000,10000", "--png", "x.png"}, false},
        {"36 million each, given and drawn in",
         {"--bitmap", "a=6000x6000", "--bounds", "-3000,0,3000,6000", "--png", "x.png"},
         false},
    };
    for (const auto& c : cases) {
        std::vector<std::string> args = c.args;
        // Each case gets the one markup text the options need.
        args.push_back("x");
        std::string error;
        const auto options = ParseInspectorOptions(args, error);
        EXPECT_EQ(options.has_value(), c.accepted) << c.name;
        if (!c.accepted) {
            EXPECT_NE(error.find("pixels"), std::string::npos) << c.name << ": " << error;
        }
    }
}

// "-" reads markup from standard input. The width 32 is five characters (a, the two-byte section
// sign, the quote, the tab and the backslash) times 6 plus 2, so the multi-byte character counts
// once.
TEST(MarkupInspector, ReadsStandardInputAsUtf8) {
    const Result r = RunInspector({"--fixed-metrics", "--measure", "-"}, "a\xC2\xA7<b>\"\t\\</b>");
    EXPECT_EQ(r.status, 0) << r.err;
    EXPECT_EQ(r.out, "width 32\nheight 14\nplain \"a\xC2\xA7\\\"\\t\\\\\"\nanchor \"\"\n");
}

// Numbers keep at most three decimals, rounded, with trailing zeros dropped, and anything that
// rounds to zero prints "0". The quoted string is built with an explicit length of 8 so its NUL
// byte reaches QuoteString and comes out as \0.
TEST(MarkupInspector, NumberAndStringForms) {
    const struct {
        double v;
        const char* text;
    } numbers[] = {{12, "12"},     {12.5, "12.5"},     {-3.25, "-3.25"}, {-0.0, "0"},
                   {-0.0001, "0"}, {1.23456, "1.235"}, {100, "100"}};
    for (const auto& n : numbers)
        EXPECT_EQ(FormatNumber(n.v), n.text) << n.v;
    EXPECT_EQ(QuoteString(std::string("a\\\"\r\n\t\0b", 8)), "\"a\\\\\\\"\\r\\n\\t\\0b\"");
}

TEST(MarkupInspector, DrawsAPictureWithRealFonts) {
    {
        // Asking which faces are installed needs an application object, which this program lacks.
        int argc = 1;
        char name[] = "markup_tests";
        char* argv[] = {name, nullptr};
        // An application object is made only when none exists and is destroyed when this block
        // ends.
        std::optional<QGuiApplication> app;
        if (!QCoreApplication::instance())
            app.emplace(argc, argv);
        ASSERT_TRUE(testing::FontInstalled("Liberation Sans")) << "the inspector's font";
    }
    const std::string png = ::testing::TempDir() + "markup-inspector.png";
    const Result r = RunInspector({"--bounds", "10,20,110,60", "--png", QString::fromStdString(png),
                                   "<FONT COLOR=\"#ff0000\" SIZE=\"5\"><b>MM</b></FONT>"});
    EXPECT_EQ(r.status, 0) << r.err;
    // Only the left, top and right of the line are checked; its bottom follows the real font's
    // height.
    EXPECT_NE(r.out.find("text 10 20 110 "), std::string::npos)
        << "real metrics: the line's height is the font's\n"
        << r.out;
    const QImage image(QString::fromStdString(png));
    // The bounds 10,20,110,60 give a 100 x 40 picture.
    ASSERT_EQ(image.size(), QSize(100, 40)) << "the rectangle's size";
    // A pixel counts as red when its red channel is above 200 and its green below 80.
    int red = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            red += qRed(image.pixel(x, y)) > 200 && qGreen(image.pixel(x, y)) < 80;
    EXPECT_GT(red, 40) << "red letters drawn from the rectangle's corner";
}

TEST(MarkupInspector, ABodyBackgroundCoversTheWholeRectangle) {
    // A 1 x 1 picture is 120,000 tiles over 400 x 300; the corner farthest from the first tile is
    // covered like the first.
    const std::string png = ::testing::TempDir() + "markup-background.png";
    const Result r = RunInspector({"--bounds", "0,0,400,300", "--bitmap", "t=1x1", "--png",
                                   QString::fromStdString(png), "<BODY BACKGROUND=\"t\"></BODY>"});
    EXPECT_EQ(r.status, 0) << r.err;
    const QImage image(QString::fromStdString(png));
    ASSERT_EQ(image.size(), QSize(400, 300));
    const QRgb picture = qRgb(0x40, 0x80, 0xC0); // the colour the inspector's pictures have
    // Each of the four corner pixels must show the picture's colour.
    for (const QPoint p : {QPoint(0, 0), QPoint(399, 0), QPoint(0, 299), QPoint(399, 299)})
        EXPECT_EQ(image.pixel(p), picture) << p.x() << "," << p.y();
}

} // namespace
} // namespace vorlan::markup::test
