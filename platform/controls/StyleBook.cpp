#include "platform/controls/StyleBook.h"

#include <QFile>
#include <memory>
#include <optional>

#include "platform/controls/Control.h"
#include "platform/objects/ClassRegistry.h"
#include "platform/objects/ObjectReader.h"

// A resource compiled into a static library is started by name, or the linker may leave it out.
static void StartDefaultStyleResource() {
    Q_INIT_RESOURCE(vorlan_default_style);
}

namespace vorlan {

namespace {

TBaseObject* FindChildStyle(const TBaseObject* root, std::string_view name) {
    if (!root || name.empty())
        return nullptr;
    // Only controls are styles: an effect or animation at the top of a book has nothing to show.
    for (TBaseObject* style : root->Children())
        if (style->As<TControl>() && SameText(style->StyleName(), name))
            return style;
    return nullptr;
}

std::string JoinLines(const std::vector<std::string>& lines) {
    std::string text;
    for (const std::string& line : lines)
        text += line + "\n";
    return text;
}

struct DefaultStyles {
    bool read = false;
    // A text that failed to read is tried again once the class registry has changed: it may have
    // been asked for before its classes were registered, and must not be lost for the whole run.
    std::optional<unsigned long long> failedAtGeneration;
    std::optional<std::string> text; // set by tests instead of the resource
    // The default styles are templates like a window's book, and live in one.
    std::unique_ptr<TStyleBook> book;
};

int readingTemplates = 0;

// Counts a reading of style templates for as long as it lives.
struct TemplateReading {
    TemplateReading() { ++readingTemplates; }
    ~TemplateReading() { --readingTemplates; }
    TemplateReading(const TemplateReading&) = delete;
    TemplateReading& operator=(const TemplateReading&) = delete;
};

std::unique_ptr<TBaseObject> ReadTemplates(std::string_view text) {
    const TemplateReading reading;
    return ReadObjectFromText(text);
}

DefaultStyles& Defaults() {
    static DefaultStyles defaults;
    return defaults;
}

const TBaseObject* DefaultRoot() {
    DefaultStyles& d = Defaults();
    if (d.failedAtGeneration && *d.failedAtGeneration != ClassRegistryGeneration())
        d.read = false;
    if (!d.read) {
        d.read = true;
        d.failedAtGeneration.reset();
        std::string text;
        if (d.text) {
            text = *d.text;
        } else {
            StartDefaultStyleResource();
            QFile file(":/styles/DefaultStyle.style");
            if (file.open(QIODevice::ReadOnly))
                text = file.readAll().toStdString();
        }
        d.book.reset();
        if (std::unique_ptr<TBaseObject> root = text.empty() ? nullptr : ReadTemplates(text)) {
            d.book = std::make_unique<TStyleBook>();
            root.release()->SetParent(d.book.get());
        } else if (!text.empty()) {
            d.failedAtGeneration = ClassRegistryGeneration();
        }
    }
    return d.book ? d.book->StyleRoot() : nullptr;
}

} // namespace

VORLAN_DEFINE_CLASS(TStyleBook,
                    [](ClassInfo& c) { c.Strings("Lines", &TStyleBook::Lines, &TStyleBook::SetLines); })

TBaseObject* TStyleBook::FindStyle(std::string_view name) const {
    return FindChildStyle(StyleRoot(), name);
}

bool TStyleBook::LoadFromText(std::string_view text) {
    while (!Children().empty())
        delete Children().back();
    lines_.clear();
    std::unique_ptr<TBaseObject> root = ReadTemplates(text);
    if (!root)
        return false;
    root.release()->SetParent(this);
    return true;
}

bool TStyleBook::SetLines(const std::vector<std::string>& lines) {
    const bool ok = LoadFromText(JoinLines(lines));
    if (ok)
        lines_ = lines;
    return ok;
}

bool ReadingStyleTemplates() {
    return readingTemplates > 0;
}

bool IsInStyleBook(const TBaseObject& object) {
    for (const TBaseObject* o = object.Parent(); o; o = o->Parent())
        if (o->As<TStyleBook>())
            return true;
    return false;
}

TStyleBook* FindStyleBookFor(const TBaseObject& object) {
    for (const TBaseObject* o = &object; o; o = o->Parent())
        if (auto* owner = dynamic_cast<const IStyleBookOwner*>(o))
            return owner->StyleBook();
    for (const TBaseObject* o = object.Owner(); o; o = o->Owner())
        if (auto* owner = dynamic_cast<const IStyleBookOwner*>(o))
            return owner->StyleBook();
    return nullptr;
}

TBaseObject* FindDefaultStyle(std::string_view name) {
    return FindChildStyle(DefaultRoot(), name);
}

bool HasDefaultStyles() {
    return DefaultRoot() != nullptr;
}

void SetDefaultStyleText(std::string_view text) {
    DefaultStyles& d = Defaults();
    d.read = false;
    d.failedAtGeneration.reset();
    d.book.reset();
    d.text = std::string(text);
}

void ResetDefaultStyles() {
    DefaultStyles& d = Defaults();
    d.read = false;
    d.failedAtGeneration.reset();
    d.book.reset();
    d.text.reset();
}

} // namespace vorlan
