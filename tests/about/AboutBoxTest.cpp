/*
 * Tests the About window in several ways: the lines it shows for each kind of version file, how
 * the version record reader copes with cut or altered bytes, the described layout, and the
 * animations on a test clock. It also covers screen reader and keyboard access, screenshots while
 * opening, and the main window's menu entry that opens the window modally. The fixture points the
 * animation driver at its own now_ clock, so StepTo sets an absolute time and advances the
 * animations deterministically. Version files are built from the shipped record source, edited by
 * Record, wrapped by ElfFile and written into a temporary directory. TearDown destroys the window,
 * clears the version file override and empties the driver's clock.
 */
#include <gtest/gtest.h>

#include <QAccessible>
#include <QAccessibleInterface>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QImage>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>

#include <algorithm>
#include <cmath>
#include <fstream>

#include "app/StartUp.h"
#include "platform/controls/Image.h"
#include "platform/controls/Label.h"
#include "platform/controls/Shapes.h"
#include "platform/controls/Text.h"
#include "platform/fx/Animation.h"
#include "platform/fx/AnimationDriver.h"
#include "platform/fx/GaussianBlurEffect.h"
#include "platform/paint/Bitmap.h"
#include "platform/windows/Button.h"
#include "tests/about/ElfFile.h"
#include "tools/versionrecord/VersionRecordWriter.h"
#include "ui/about/AboutUnit.h"
#include "ui/about/ProductInfo.h"
#include "ui/about/VersionInfo.h"
#include "ui/about/VersionRecord.h"
#include "ui/main/MainUnit.h"

namespace vorlan {
namespace {

using testing::ElfFile;

// Reads the whole file as bytes through stream iterators; a file that cannot be opened gives an
// empty vector.
std::vector<std::uint8_t> ReadAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Parses the record source whose path the build supplies in VORLAN_VERSION_SOURCE; a failed open
// is reported as a test failure.
VersionRecordSource ShippedRecord() {
    QFile file(QStringLiteral(VORLAN_VERSION_SOURCE));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    return ParseVersionRecordSource(file.readAll().toStdString());
}

// The shipped record with one field changed (renamed, emptied or removed), or its table moved.
struct RecordChange {
    // Name of the field to look for among the shipped record's strings.
    std::string field;
    std::optional<std::string> newName; // nullopt removes the field
    // Text stored under newName; not used when the field is removed.
    std::string value;
};

// Builds an encoded record from the shipped source, replaces its table key and applies each change
// in order. An absent field is reported as a failure. A nullopt name erases the field; otherwise
// both the name and the value are replaced, so changing only the value means repeating the old
// name.
std::vector<std::uint8_t> Record(std::vector<RecordChange> changes, std::string tableKey = "040904E4") {
    VersionRecordSource source = ShippedRecord();
    source.tableKey = tableKey;
    for (const RecordChange& change : changes) {
        auto it = std::find_if(source.strings.begin(), source.strings.end(),
                               [&](const auto& field) { return field.first == change.field; });
        EXPECT_NE(it, source.strings.end()) << change.field;
        if (!change.newName)
            source.strings.erase(it);
        else
            *it = {*change.newName, change.value};
    }
    return EncodeVersionRecord(source);
}

class AboutBoxTest : public ::testing::Test {
public: // the table's cases write their files through it
    // Registers the classes once for the whole suite, before any description is loaded.
    static void SetUpTestSuite() { RegisterAllClasses(); }
    void SetUp() override {
        // The driver reads time from now_ instead of a real clock, so animations move only when a
        // test changes now_ and steps the driver.
        AnimationDriver::Instance().SetClock([this] { return now_; });
    }
    void TearDown() override {
        // Destroys the window first, then clears the version file override and hands the driver an
        // empty clock.
        box_.reset();
        SetVersionFilePathForTests({});
        AnimationDriver::Instance().SetClock({});
    }

    // Replaces any earlier window with a new one loaded from the embedded About description; the
    // table test sets the version file before each call.
    TAboutBox& Create() {
        box_ = std::make_unique<TAboutBox>(nullptr);
        box_->LoadDescription(AboutFormDescription());
        return *box_;
    }
    // Looks up a component by name and converts it with As; the result is null when no component
    // has that name.
    template <class T> T* C(const char* name) {
        TBaseObject* o = box_->FindComponent(name);
        return o ? o->As<T>() : nullptr;
    }
    // Text of a named label, which holds one of the lines the About window fills in.
    std::string Line(const char* label) { return C<TLabel>(label)->Text(); }
    // Sets the test clock to an absolute time in seconds and runs one driver step, so each
    // animation takes its state for that moment.
    void StepTo(double seconds) {
        now_ = seconds;
        AnimationDriver::Instance().Step();
    }
    // Writes the bytes to a file of that name in the temporary directory, replacing any earlier
    // one, and returns its path. The stream is a temporary, so it is flushed and closed at the end
    // of the statement.
    std::string WriteFile(const std::string& name, const std::vector<std::uint8_t>& bytes) {
        const std::string path = dir_.filePath(QString::fromStdString(name)).toStdString();
        std::ofstream(path, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return path;
    }
    // Shows the About window as the main window would, from another active window, and waits until
    // it is the active one.
    void ShowFromElsewhere() {
        elsewhere_.show();
        elsewhere_.activateWindow();
        // ASSERT in a void helper returns only from the helper; the calling test carries on after
        // a failure here.
        ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere_));
        box_->Show();
        // Waits until the About window itself is active; the blur and the slide checked after this
        // call follow its activation.
        ASSERT_TRUE(QTest::qWaitForWindowActive(box_->Window())) << "activation";
    }
    // Probes for the three animated quantities: the picture's rotation, the text block's top and
    // the blur amount.
    float Angle() { return C<TControl>("ImageControl1")->RotationAngle(); }
    float TextTop() { return C<TControl>("Layout2")->Position()->Y(); }
    float Blur() { return C<TGaussianBlurEffect>("GaussianBlurEffect1")->BlurAmount(); }

    // Seconds on the test clock; 0 at the start of each test.
    double now_ = 0;
    std::unique_ptr<TAboutBox> box_;
    // Holds the files the cases write; QTemporaryDir removes it with the fixture.
    QTemporaryDir dir_;
    // A plain window activated first, so the About window is shown while another window is active.
    QWidget elsewhere_;
};

struct VersionCase {
    const char* what;
    std::function<std::string(AboutBoxTest&)> file;
    const char* title;
    std::string copyright;
    const char* version;
};

// Each case points the window at a version file and checks its lines. The cases show that field
// names match regardless of case. An empty or missing field, another table key, another section
// name, or a file that cannot be read gives the built-in line instead.
TEST_F(AboutBoxTest, LinesFromTheVersionRecordOrTheBuiltInValues) {
    const std::string builtIn = ProductInfo::AppCopyright;
    const std::string shipped = "\u00A9 2026 Brellic Software";
    // Turns a record into a case function that wraps it in an executable and writes that to a file
    // named record.
    const auto elf = [](std::vector<std::uint8_t> record) {
        return [record](AboutBoxTest& t) { return t.WriteFile("record", ElfFile(record)); };
    };
    const std::vector<VersionCase> cases = {
        {"the program's own file", [](AboutBoxTest&) { return std::string(VORLAN_PROGRAM_PATH); }, "Vorlan",
         shipped, "Ver.  1.1.0.0"},
        {"an executable without a record",
         [](AboutBoxTest& t) { return t.WriteFile("none", ElfFile(std::nullopt)); }, "Vorlan", builtIn,
         "Ver.  1.1.0.0"},
        {"the record under another section name",
         [](AboutBoxTest& t) { return t.WriteFile("other", ElfFile(Record({}), ".vorlan.other")); }, "Vorlan",
         builtIn, "Ver.  1.1.0.0"},
        {"a record that differs",
         elf(Record({{"FileDescription", "FileDescription", "Vorlan Classic"},
                     {"FileVersion", "FileVersion", "2.0.1.7"},
                     {"LegalTrademarks", "LegalTrademarks", "Brellic 2026"}})),
         "Vorlan Classic", "Brellic 2026", "Ver.  2.0.1.7"},
        {"the table under another language",
         elf(Record({{"FileDescription", "FileDescription", "Vorlan Klassik"}}, "040704E4")), "Vorlan",
         builtIn, "Ver.  1.1.0.0"},
        {"empty fields",
         elf(Record({{"FileDescription", "FileDescription", ""},
                     {"FileVersion", "FileVersion", ""},
                     {"LegalTrademarks", "LegalTrademarks", ""}})),
         "Vorlan", builtIn, "Ver.  1.1.0.0"},
        {"missing fields",
         elf(Record({{"FileDescription", std::nullopt, ""},
                     {"FileVersion", std::nullopt, ""},
                     {"LegalTrademarks", std::nullopt, ""}})),
         "Vorlan", builtIn, "Ver.  1.1.0.0"},
        {"LegalTradeMarks spelt with another case",
         elf(Record({{"LegalTrademarks", "LegalTradeMarks", "Marked"}})), "Vorlan", "Marked",
         "Ver.  1.1.0.0"},
        {"field names in capitals", elf(Record({{"FileVersion", "FILEVERSION", "3.0.0.0"}})), "Vorlan",
         shipped, "Ver.  3.0.0.0"},
        {"the program's file cut short",
         [](AboutBoxTest& t) {
             // Starts from the program file, which gives the shipped lines when it is whole, as
             // the first case shows.
             std::vector<std::uint8_t> program = ReadAll(VORLAN_PROGRAM_PATH);
             program.resize(program.size() / 2); // the section headers sit at the end
             return t.WriteFile("cut", program);
         },
         "Vorlan", builtIn, "Ver.  1.1.0.0"},
        {"a record cut short",
         [](AboutBoxTest& t) {
             std::vector<std::uint8_t> record = Record({});
             record.resize(record.size() - 8);
             return t.WriteFile("short", ElfFile(record));
         },
         "Vorlan", builtIn, "Ver.  1.1.0.0"},
        {"a record of noise",
         [](AboutBoxTest& t) {
             // 600 bytes computed from their index, so the noise is the same on each run.
             std::vector<std::uint8_t> noise(600);
             for (std::size_t i = 0; i < noise.size(); ++i)
                 noise[i] = static_cast<std::uint8_t>(i * 131 + 7);
             return t.WriteFile("noise", ElfFile(noise));
         },
         "Vorlan", builtIn, "Ver.  1.1.0.0"},
        {"a text file",
         [](AboutBoxTest& t) {
             // A few bytes of text with no executable structure at all.
             return t.WriteFile("text", {'V', 'o', 'r', 'l', 'a', 'n', '\n'});
         },
         "Vorlan", builtIn, "Ver.  1.1.0.0"},
        {"an empty file", [](AboutBoxTest& t) { return t.WriteFile("empty", {}); }, "Vorlan", builtIn,
         "Ver.  1.1.0.0"},
        {"no file", [](AboutBoxTest& t) { return t.dir_.filePath("absent").toStdString(); }, "Vorlan",
         builtIn, "Ver.  1.1.0.0"},
        {"a folder", [](AboutBoxTest& t) { return t.dir_.path().toStdString(); }, "Vorlan", builtIn,
         "Ver.  1.1.0.0"},
    };
    // All cases share one fixture: Create replaces the previous window, and the override is only
    // cleared in TearDown.
    for (const VersionCase& c : cases) {
        SCOPED_TRACE(c.what);
        // The case's function runs here, so its file is written just before the new window reads
        // it.
        SetVersionFilePathForTests(c.file(*this));
        Create();
        EXPECT_EQ(Line("Label1"), c.title);
        // The maker line, the web address and the empty seventh line are the same in each case,
        // whatever the file holds.
        EXPECT_EQ(Line("Label2"), "By Brellic Software");
        EXPECT_EQ(Line("Label3"), c.copyright);
        EXPECT_EQ(Line("Label4"), c.version);
        EXPECT_EQ(Line("Label6"), ProductInfo::AppWebAddress);
        EXPECT_EQ(Line("Label7"), "");
    }
}

// The record in the program file also carries its fixed part and its translation entry, which
// nothing reads but which belong to a complete record.
TEST_F(AboutBoxTest, TheProgramsRecordCarriesItsFixedPartAndTranslation) {
    // Locates the record inside the built program with FindVersionRecord, the same function the
    // next test drives on altered bytes.
    const std::vector<std::uint8_t> program = ReadAll(VORLAN_PROGRAM_PATH);
    const std::span<const std::uint8_t> record = FindVersionRecord(program);
    ASSERT_FALSE(record.empty());
    // Little-endian 32-bit read at byte offset i; the caller keeps i + 3 inside the span.
    const auto word = [](std::span<const std::uint8_t> at, std::size_t i) {
        return std::uint32_t(at[i]) | std::uint32_t(at[i + 1]) << 8 | std::uint32_t(at[i + 2]) << 16 |
               std::uint32_t(at[i + 3]) << 24;
    };
    // Byte pattern marking the start of the fixed part; the words checked below sit at fixed
    // offsets from it.
    const std::vector<std::uint8_t> signature = {0xBD, 0x04, 0xEF, 0xFE};
    const auto fixed = std::search(record.begin(), record.end(), signature.begin(), signature.end());
    ASSERT_NE(fixed, record.end());
    const std::span<const std::uint8_t> f = record.subspan(static_cast<std::size_t>(fixed - record.begin()));
    // At least 52 bytes, so each word read below, the last at offsets 36 to 39, stays inside the
    // span.
    ASSERT_GE(f.size(), 52u);
    // Each version word packs two 16-bit parts, high then low: 1.1 is (1 << 16) | 1 = 65537.
    EXPECT_EQ(word(f, 8), (1u << 16) | 1) << "file version 1.1";
    EXPECT_EQ(word(f, 12), (4601u << 16) | 3523) << "... .4601.3523";
    EXPECT_EQ(word(f, 16), 1u << 16) << "product version 1.0";
    EXPECT_EQ(word(f, 20), 0u) << "... .0.0";
    EXPECT_EQ(word(f, 24), 0x3Fu) << "flags mask";
    EXPECT_EQ(word(f, 28), 0u) << "flags";
    EXPECT_EQ(word(f, 32), 0x4u) << "operating system";
    EXPECT_EQ(word(f, 36), 0x1u) << "an application";
    // Builds the key as the record stores it, each ASCII character followed by a zero byte, that
    // is UTF-16 little-endian.
    std::vector<std::uint8_t> translation;
    for (char c : std::string("Translation"))
        translation.insert(translation.end(), {static_cast<std::uint8_t>(c), 0});
    translation.insert(translation.end(), {0, 0, 0, 0, 0x09, 0x04, 0xE4, 0x04}); // NUL, padding, 0409 04E4
    EXPECT_NE(std::search(record.begin(), record.end(), translation.begin(), translation.end()),
              record.end());
    // The table test does not check these fields; here they only have to be present and non-empty
    // under the shipped table key.
    for (const char* field : {"CompanyName", "InternalName", "LegalCopyright", "OriginalFilename",
                              "ProductName", "ProductVersion", "Comments"})
        EXPECT_FALSE(QueryVersionValue(record, std::string("StringFileInfo\\040904E4\\") + field).empty())
            << field;
    EXPECT_EQ(QueryVersionValue(record, "StringFileInfo\\040904E4\\Comments"), ProductInfo::AppWebAddress);
    EXPECT_EQ(QueryVersionValue(record, "StringFileInfo\\040904E4\\OriginalFilename"), "Vorlan.exe");
}

// A reader of outside bytes: every cut and every changed byte of a file with a record still gives
// an answer, and never reads outside the bytes (the sanitizer build checks that part). The answer
// is the field's text, or a part of it that a changed length or a NUL cuts short (empty when the
// record or the field is lost); a byte changed inside a field's own characters (or its closing NUL)
// changes that one character, decoded here by Qt rather than by the reader.
TEST_F(AboutBoxTest, EveryCutOrChangedByteIsReadSafely) {
    // A wrapped record from the unchanged shipped source: the baseline that is cut and altered
    // below.
    const std::vector<std::uint8_t> file = ElfFile(Record({}));
    struct Field {
        std::string name;
        std::u16string text;
        std::size_t at = 0; // where its characters lie in the file
    };
    // The three fields the About window reads, with the texts the shipped record holds for them.
    std::vector<Field> fields = {{"FileDescription", u"Vorlan"},
                                 {"FileVersion", u"1.1.0.0"},
                                 {"LegalTrademarks", u"\u00A9 2026 Brellic Software"}};
    // Encodes text as UTF-16, low byte first, matching how the record stores it.
    const auto utf16 = [](std::u16string_view text) {
        std::vector<std::uint8_t> bytes;
        for (char16_t c : text)
            bytes.insert(bytes.end(),
                         {static_cast<std::uint8_t>(c & 0xFF), static_cast<std::uint8_t>(c >> 8)});
        return bytes;
    };
    // Finds each value's offset by searching for the encoded name and then for the text after it,
    // so the same text appearing earlier is not taken.
    for (Field& f : fields) {
        const std::vector<std::uint8_t> key = utf16(QString::fromStdString(f.name).toStdU16String());
        const std::vector<std::uint8_t> value = utf16(f.text);
        const auto keyAt = std::search(file.begin(), file.end(), key.begin(), key.end());
        const auto valueAt = std::search(keyAt, file.end(), value.begin(), value.end());
        ASSERT_NE(valueAt, file.end()) << f.name;
        f.at = static_cast<std::size_t>(valueAt - file.begin());
    }
    const auto toUtf8 = [](std::u16string_view text) {
        return QString::fromUtf16(text.data(), static_cast<qsizetype>(text.size())).toStdString();
    };
    // Runs the whole reading path on the given bytes: find the record, then look up the field
    // under the shipped table key.
    const auto query = [](const std::vector<std::uint8_t>& bytes, const Field& f) {
        return QueryVersionValue(FindVersionRecord(bytes), "StringFileInfo\\040904E4\\" + f.name);
    };
    // A part of the text from its start, the whole text included.
    const auto isPart = [&](const std::string& answer, const Field& f) {
        // n starts at 0, so an empty answer always counts as a part.
        for (std::size_t n = 0; n <= f.text.size(); ++n)
            if (answer == toUtf8(std::u16string_view(f.text).substr(0, n)))
                return true;
        return false;
    };

    // The uncut file must give each full text; otherwise the looser checks below could pass
    // without the reader ever working.
    for (const Field& f : fields)
        EXPECT_EQ(query(file, f), toUtf8(f.text)) << f.name;
    // Each length from 0 up to one byte short of the file, so records and fields are cut at each
    // possible byte.
    for (std::size_t size = 0; size < file.size(); ++size) {
        const std::vector<std::uint8_t> cut(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(size));
        for (const Field& f : fields)
            EXPECT_TRUE(isPart(query(cut, f), f))
                << f.name << " cut to " << size << " bytes: " << query(cut, f);
    }
    // Each position is set in turn to three values, giving three times the file's size altered
    // copies in all.
    for (std::size_t at = 0; at < file.size(); ++at) {
        for (std::uint8_t value : {std::uint8_t{0x00}, std::uint8_t{0x7F}, std::uint8_t{0xFF}}) {
            std::vector<std::uint8_t> changed = file;
            changed[at] = value;
            for (const Field& f : fields) {
                const std::string answer = query(changed, f);
                // Unsigned subtraction wraps to a huge value when at lies before the field; the at
                // >= f.at test below comes first for that reason.
                const std::size_t inside = at - f.at;
                // Two bytes per character plus two for the closing NUL: a 6-character text covers
                // offsets f.at to f.at + 13.
                if (at >= f.at && inside < 2 * (f.text.size() + 1)) { // its closing NUL too
                    std::u16string text = f.text + u'\0';
                    // inside / 2 picks the character; an odd offset is its high byte and an even
                    // one its low byte.
                    char16_t& unit = text[inside / 2];
                    // Setting a character's low byte to 0x00, when its high byte is already 0,
                    // turns it into a NUL, so the expected answer ends there.
                    unit = inside % 2 ? static_cast<char16_t>((value << 8) | (unit & 0xFF))
                                      : static_cast<char16_t>((unit & 0xFF00) | value);
                    // find stops at the first NUL. If the closing NUL itself becomes nonzero, find
                    // gives npos and the whole text with that changed character is expected.
                    EXPECT_EQ(answer, toUtf8(text.substr(0, text.find(u'\0')))) << f.name << " byte " << at;
                } else {
                    // Outside the field's own characters, a change may only shorten or lose the
                    // answer, never add to it.
                    EXPECT_TRUE(isPart(answer, f))
                        << f.name << " byte " << at << " set to " << int(value) << ": " << answer;
                }
            }
        }
    }
}

// Checks what the description sets before showing. It then checks the label layout, which is only
// placed after the first paint.
TEST_F(AboutBoxTest, TheWindowAsDescribed) {
    TAboutBox& box = Create();
    EXPECT_EQ(box.Caption(), "About");
    EXPECT_EQ(box.ClientWidth(), 305);
    EXPECT_EQ(box.ClientHeight(), 273);
    EXPECT_EQ(box.BorderStyle(), TFormBorderStyle::Single);
    EXPECT_EQ(box.BorderIcons(), unsigned{biSystemMenu});
    EXPECT_EQ(box.FormStyle(), TFormStyle::StayOnTop);
    EXPECT_EQ(box.BackgroundColor(), 0xFF000000u);
    EXPECT_FALSE(box.Showing()) << "created hidden";
    // The described stay-on-top style and system-menu-only border icons show up as Qt window
    // flags.
    EXPECT_TRUE(box.Window()->windowFlags() & Qt::WindowStaysOnTopHint);
    EXPECT_FALSE(box.Window()->windowFlags() & Qt::WindowMinimizeButtonHint);
    EXPECT_FALSE(box.Window()->windowFlags() & Qt::WindowMaximizeButtonHint);

    auto* image = C<TImageControl>("ImageControl1");
    EXPECT_EQ(image->Bitmap()->Width(), 800);
    EXPECT_EQ(image->Bitmap()->Height(), 800);
    EXPECT_EQ(image->Position()->X(), -85);
    EXPECT_EQ(image->Position()->Y(), -100);
    EXPECT_EQ(image->Scale()->X(), 0.8f);
    EXPECT_FALSE(image->HitTest());
    auto* spin = C<TFloatAnimation>("FloatAnimation1");
    EXPECT_EQ(spin->PropertyName(), "RotationAngle");
    EXPECT_EQ(spin->StopValue(), 360);
    EXPECT_EQ(spin->Duration(), 12);
    EXPECT_TRUE(spin->Loop());
    EXPECT_FALSE(C<TGaussianBlurEffect>("GaussianBlurEffect1")->Enabled());
    auto* pulse = C<TFloatAnimation>("FloatAnimation2");
    EXPECT_EQ(pulse->Interpolation(), TInterpolationType::itSinusoidal);
    EXPECT_EQ(pulse->AnimationType(), TAnimationType::atIn);
    EXPECT_TRUE(pulse->AutoReverse() && pulse->Loop());
    EXPECT_FALSE(C<TFloatAnimation>("FloatAnimation3")->Loop());

    box.Show();
    box.HostSurface()->grab(); // styles are placed when first painted
    struct LabelCase {
        const char* name;
        float x, y, w, h;
        const char* style;
        float fontSize;
        bool bold;
    };
    // Expected geometry, style and font for each label; each style's text colour is checked below.
    for (const LabelCase& l : {LabelCase{"Label1", -29, -12, 275, 39, "RedStyle", 20, true},
                               LabelCase{"Label2", -33, 14, 275, 35, "RedStyle", 20, true},
                               LabelCase{"Label3", -41, 44, 275, 25, "RedStyle", 16, true},
                               LabelCase{"Label4", -35, 69, 275, 15, "BlueStyle", 11, false},
                               LabelCase{"Label6", -35, 99, 275, 15, "BlueStyle", 11, false},
                               LabelCase{"Label7", -35, 114, 275, 15, "BlueStyle", 11, false}}) {
        SCOPED_TRACE(l.name);
        auto* label = C<TLabel>(l.name);
        EXPECT_EQ(label->Position()->X(), l.x);
        EXPECT_EQ(label->Position()->Y(), l.y);
        EXPECT_EQ(label->Width(), l.w);
        EXPECT_EQ(label->Height(), l.h);
        EXPECT_EQ(label->StyleLookup(), l.style);
        EXPECT_EQ(label->Font()->Size(), l.fontSize);
        EXPECT_EQ(bool(label->Font()->Style() & fsBold), l.bold);
        EXPECT_EQ(label->TextAlign(), TTextAlign::Center);
        EXPECT_TRUE(label->WordWrap());
        ASSERT_TRUE(label->TextObject());
        EXPECT_EQ(label->TextObject()->Fill()->Color(),
                  l.style == std::string("RedStyle") ? 0xFFFF0000u : 0xFF00FFFFu);
    }
    auto* close = C<TCornerButton>("CloseButton");
    EXPECT_EQ(close->Text(), "Close");
    EXPECT_EQ(close->Position()->X(), 62);
    EXPECT_EQ(close->Position()->Y(), 150);
    EXPECT_EQ(close->Width(), 80);
    EXPECT_EQ(close->Height(), 22);
    EXPECT_EQ(close->XRadius(), 3);
    EXPECT_EQ(close->YRadius(), 3);
    box.Close();
}

// Rotation from construction, blur pulse and slide-in on each showing, closing early, reopening.
TEST_F(AboutBoxTest, AnimationsAcrossShowCloseEarlyAndReopen) {
    // Times are absolute seconds on the test clock. The rotation runs at 30 degrees a second (360
    // over 12 s) from construction at 0. Showing at 5 enables the blur and starts the 4 s slide
    // from 280 to 50 and the 8 s blur pulse.
    TAboutBox& box = Create();
    auto* spin = C<TFloatAnimation>("FloatAnimation1");
    auto* blur = C<TGaussianBlurEffect>("GaussianBlurEffect1");
    EXPECT_TRUE(spin->Running()) << "enabled in the description";
    EXPECT_EQ(TextTop(), 280) << "below the client area";
    EXPECT_FALSE(blur->Enabled());
    // Stepping while the window is hidden shows that the driver has no timer running, even though
    // the spin is enabled.
    StepTo(3);
    EXPECT_FALSE(AnimationDriver::Instance().TimerActive()) << "no work while the window is hidden";

    // Setting now_ before showing makes 5 the moment the slide and the pulse start from.
    now_ = 5;
    ShowFromElsewhere();
    EXPECT_TRUE(blur->Enabled());
    EXPECT_TRUE(AnimationDriver::Instance().TimerActive());
    EXPECT_EQ(TextTop(), 280);
    EXPECT_EQ(Blur(), 0) << "the pulse starts at 0, not at the description's 1";
    StepTo(5);
    EXPECT_NEAR(Angle(), 150, 1e-3) << "30 degrees a second since construction";
    StepTo(7);
    EXPECT_NEAR(Angle(), 210, 1e-3);
    // Halfway through the 4 s slide: 280 + (50 - 280) × 2/4 = 165.
    EXPECT_NEAR(TextTop(), 165, 1e-3);
    EXPECT_NEAR(Blur(), 3 * (1 - std::sqrt(2.0) / 2), 1e-4); // halfway up the pulse: cos 45 degrees

    box.Activated(); // back from another window: nothing restarts
    EXPECT_NEAR(TextTop(), 165, 1e-3);

    StepTo(8); // closed during the slide
    // Closing in the middle of the slide must still leave the text block at its final top and stop
    // the driver.
    C<TCornerButton>("CloseButton")->Click();
    EXPECT_FALSE(box.Showing());
    EXPECT_FALSE(blur->Enabled());
    EXPECT_FALSE(spin->Running());
    EXPECT_EQ(TextTop(), 50) << "the text block jumps into place";
    EXPECT_FALSE(AnimationDriver::Instance().TimerActive());

    // Reopening at 20 restarts the rotation, slide and pulse from that moment, so the times below
    // are 20 plus the elapsed seconds.
    now_ = 20;
    ShowFromElsewhere();
    EXPECT_TRUE(blur->Enabled());
    EXPECT_EQ(TextTop(), 280) << "every showing slides in again";
    EXPECT_EQ(Angle(), 0) << "the rotation starts again from 0";
    StepTo(21);
    EXPECT_NEAR(Angle(), 30, 1e-3);
    // One second of four: 280 - 230 / 4 = 222.5.
    EXPECT_NEAR(TextTop(), 222.5, 1e-3);
    EXPECT_NEAR(Blur(), 3 * (1 - std::sqrt(2 + std::sqrt(2.0)) / 2), 1e-4); // cos 22.5 degrees
    // The slide ended at 24 and holds 50. The pulse, 6 s into its 8 s period, is 2 s down from its
    // peak of 3.
    StepTo(26);
    EXPECT_EQ(TextTop(), 50) << "then stays";
    EXPECT_NEAR(Blur(), 3 * (1 - std::sqrt(2.0) / 2), 1e-4) << "on its way back";
    StepTo(28);
    EXPECT_NEAR(Blur(), 0, 1e-4) << "an 8 s period";
    // 8 s since the restart at 20, at 30 degrees a second.
    EXPECT_NEAR(Angle(), 240, 1e-3);
    box.Close();
}

// Where the window system never activates the About window (a compositor's activation rules,
// focus-stealing prevention), its activation step runs by itself shortly after it is shown, so the
// text still slides in. Such a window system is played by a filter that lets no activation through.
TEST_F(AboutBoxTest, ShownButNeverActivatedItStillSlidesItsTextIn) {
    TAboutBox& box = Create();
    // Swallows each WindowActivate event for the window it filters, so the window is shown but
    // never told it is active.
    struct NoActivation : QObject {
        bool eventFilter(QObject*, QEvent* e) override { return e->type() == QEvent::WindowActivate; }
    } noActivation;
    box.Window()->installEventFilter(&noActivation);
    auto* slide = C<TFloatAnimation>("FloatAnimation3");
    // The second showing checks that the delayed activation is set up again on each Show, not only
    // the first.
    for (double shownAt : {10.0, 30.0}) { // the first showing and a later one
        SCOPED_TRACE(shownAt);
        now_ = shownAt;
        box.Show();
        EXPECT_FALSE(slide->Enabled()) << "the window system has its chance first";
        // qWaitFor runs the event loop for up to 2 s, letting the delayed activation step fire.
        EXPECT_TRUE(QTest::qWaitFor([&] { return slide->Enabled(); }, 2000)) << "no activation stand-in";
        StepTo(shownAt + 2);
        EXPECT_NEAR(TextTop(), 165, 1e-3) << "from 280 towards 50, halfway after 2 s of 4";
        EXPECT_TRUE(C<TGaussianBlurEffect>("GaussianBlurEffect1")->Enabled());
        box.Close();
    }
    // Removes the filter before the local filter object is destroyed at the end of the test.
    box.Window()->removeEventFilter(&noActivation);
}

// A screen reader reads the About window as its lines of text and its Close button, which the
// keyboard reaches with Tab and presses with Space.
TEST_F(AboutBoxTest, ReadsAsItsTextsAndItsCloseButton) {
    // Walks the accessible children of the window's surface, collecting static texts by name and
    // taking the button child as Close.
    TAboutBox& box = Create();
    ShowFromElsewhere();
    box.HostSurface()->grab(); // styles are placed when first painted
    QAccessibleInterface* surface = QAccessible::queryAccessibleInterface(box.HostSurface());
    ASSERT_NE(surface, nullptr);
    std::vector<std::string> texts;
    QAccessibleInterface* close = nullptr;
    for (int i = 0; i < surface->childCount(); ++i) {
        QAccessibleInterface* child = surface->child(i);
        if (child->role() == QAccessible::StaticText)
            texts.push_back(child->text(QAccessible::Name).toStdString());
        else if (child->role() == QAccessible::Button)
            close = child;
    }
    // Six labels are checked elsewhere, but five texts are expected here; the empty seventh line
    // does not appear.
    EXPECT_EQ(texts, (std::vector<std::string>{ProductInfo::AppName, ProductInfo::AppMaker, Line("Label3"),
                                               Line("Label4"), ProductInfo::AppWebAddress}));
    ASSERT_NE(close, nullptr);
    EXPECT_EQ(close->text(QAccessible::Name), "Close");

    QWidget* button = C<TCornerButton>("CloseButton")->PushButton();
    // Tab goes to whichever widget has focus, or to the window when none has, so the test does not
    // depend on where focus starts.
    QTest::keyClick(QApplication::focusWidget() ? QApplication::focusWidget() : box.Window(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), button) << "Tab reaches Close";
    QTest::keyClick(button, Qt::Key_Space);
    EXPECT_FALSE(box.Showing()) << "Space presses it";
}

// Escape sent to the window leaves it showing.
TEST_F(AboutBoxTest, EscapeDoesNotClose) {
    TAboutBox& box = Create();
    box.Show();
    QTest::keyClick(box.Window(), Qt::Key_Escape);
    EXPECT_TRUE(box.Showing());
    box.Close();
}

// Screenshots at 0, 2 and 4 s after opening, on the test clock.
TEST_F(AboutBoxTest, LooksRightWhileOpening) {
    // Shown at 1 on the test clock, so stepping to 1, 3 and 5 gives shots at 0, 2 and 4 s after
    // opening.
    TAboutBox& box = Create();
    now_ = 1;
    ShowFromElsewhere();
    for (int second : {0, 2, 4}) {
        StepTo(1 + second);
        const QImage shot = box.HostSurface()->grab().toImage();
        // Each shot is saved to the screenshot directory as about-0s.png, about-2s.png and
        // about-4s.png.
        shot.save(QString(VORLAN_SCREENSHOT_DIR "/about-%1s.png").arg(second));
        // Points are in logical pixels; multiplying by the device pixel ratio finds the same spot
        // in a high-density image.
        const qreal ratio = shot.devicePixelRatio();
        const auto at = [&](int x, int y) { return shot.pixelColor(QPoint(x, y) * ratio); };
        // The four corners of the 305 × 273 client area, one pixel in from each edge.
        for (QPoint corner : {QPoint(1, 1), QPoint(303, 1), QPoint(1, 271), QPoint(303, 271)})
            EXPECT_EQ(at(corner.x(), corner.y()), QColor(Qt::black))
                << "the turning picture covers the corners";
    }
    // At 4 s the text block stands at (50, 50): the Close button from (112, 200) to (192, 222).
    EXPECT_EQ(C<TCornerButton>("CloseButton")->PushButton()->geometry(), QRect(112, 200, 80, 22));
    box.Close();
}

// The main window's window menu ends in a separator and "About..." (1025), and choosing that opens
// the About window modally; the window menu's commands never reach the default key handling.
TEST_F(AboutBoxTest, TheAboutEntryOpensTheAboutWindowModally) {
    // A main window built from its own description and shown, so its window menu and key handling
    // are live.
    TMainForm main(nullptr);
    main.LoadDescription(MainFormDescription());
    main.Show();

    struct KeyCase {
        int key;
        bool consumed;
    };
    // Key codes from 11023 to 11037 and a plain letter. The codes expected to be consumed come
    // back from KeyDown reduced by 9999, so 11024 becomes 1025; the others come back unchanged.
    for (const KeyCase& k :
         {KeyCase{11023, false}, KeyCase{11024, true}, KeyCase{11029, true}, KeyCase{11033, true},
          KeyCase{11034, false}, KeyCase{11037, false}, KeyCase{Qt::Key_A, false}}) {
        QKeyEvent event(QEvent::KeyPress, k.key, Qt::NoModifier);
        // Checked before the About window is created, so this key handling does not rely on one
        // existing.
        EXPECT_EQ(main.HandleKeyPress(event), k.consumed) << k.key << " (no About window yet)";
        int key = k.key;
        char32_t keyChar = 0;
        main.KeyDown(key, keyChar, Qt::NoModifier);
        EXPECT_EQ(key, k.consumed ? k.key - 9999 : k.key);
    }

    // Creating the box makes it the one AboutBox returns.
    TAboutBox& box = Create();
    ASSERT_EQ(AboutBox(), &box);
    const std::vector<TWindowMenu::Entry>& entries = main.WindowMenu().Entries();
    ASSERT_GE(entries.size(), 3u);
    // Counted from the end: separator, Experiment..., About..., so only the last three entries are
    // fixed.
    EXPECT_EQ(entries[entries.size() - 3].id, 0) << "a separator";
    EXPECT_EQ(entries[entries.size() - 2].id, ExperimentCommand) << "Experiment... just above About...";
    EXPECT_EQ(entries[entries.size() - 2].text, "Experiment...");
    EXPECT_EQ(entries.back().id, AboutCommand);
    EXPECT_EQ(entries.back().text, "About...");

    QMenu* menu = main.PopupWindowMenu({10, 10});
    QAction* about = menu->actions().last();
    ASSERT_EQ(about->text(), "About...");
    bool sawModal = false;
    // Queued before trigger, so it runs inside the modal loop that trigger starts. It records
    // whether the box is the active modal window, then clicks Close to end that loop.
    QTimer::singleShot(0, [&] {
        sawModal = box.IsModal() && box.Showing() && QApplication::activeModalWidget() == box.Window();
        QTest::mouseClick(C<TCornerButton>("CloseButton")->PushButton(), Qt::LeftButton);
    });
    about->trigger(); // returns when the About window closes
    EXPECT_TRUE(sawModal);
    EXPECT_FALSE(box.Showing());
    EXPECT_TRUE(main.Showing());
    // Runs the main window's shutdown step before the stack object is destroyed at the end of the
    // test.
    main.BeforeDestruction();
}

} // namespace
} // namespace vorlan
