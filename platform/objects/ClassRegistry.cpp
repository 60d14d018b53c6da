/*
 * Keeps each class's published properties and a registry of classes keyed by name. Lookups walk
 * the base chain. AllProperties caches a flattened list, and a global counter invalidates that
 * cache on any Add, since adding to a vector may move the PropertyInfo entries the cached pointers
 * refer to. The registry stores class names in upper case, so lookups ignore case. A generation
 * counter changes whenever an entry is replaced or removed.
 */
#include "platform/objects/ClassRegistry.h"

#include <algorithm>
#include <cctype>

namespace vorlan {

ClassInfo::ClassInfo(std::string name, const ClassInfo* base, Factory factory)
    : name_(std::move(name)), base_(base), factory_(std::move(factory)) {}

bool ClassInfo::InheritsFrom(const ClassInfo& other) const {
    for (const ClassInfo* c = this; c; c = c->base_)
        if (c == &other)
            return true;
    return false;
}

const PropertyInfo* ClassInfo::FindProperty(std::string_view name) const {
    // The derived class is searched first, so its property hides a base property of the same name.
    for (const ClassInfo* c = this; c; c = c->base_)
        for (const PropertyInfo& p : c->properties_)
            if (SameText(p.name, name))
                return &p;
    return nullptr;
}

namespace {

// Rises whenever any class gains a property, which may move the properties of a base class that
// derived classes' lists point into.
unsigned long long& PropertiesVersion() {
    static unsigned long long version = 1;
    return version;
}

} // namespace

const std::vector<const PropertyInfo*>& ClassInfo::AllProperties() const {
    if (allVersion_ == PropertiesVersion())
        return all_;
    std::vector<const ClassInfo*> chain;
    for (const ClassInfo* c = this; c; c = c->base_)
        chain.push_back(c);
    all_.clear();
    // Walking the chain backwards puts base properties first; e.g. TBaseObject's Name comes before
    // TShadowEffect's Distance.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it)
        for (const PropertyInfo& p : (*it)->properties_)
            all_.push_back(&p);
    allVersion_ = PropertiesVersion();
    return all_;
}

ClassInfo& ClassInfo::Add(PropertyInfo info) {
    ++PropertiesVersion();
    // A derived class may publish a property again with other behaviour; the latest wins.
    auto same = [&](const PropertyInfo& p) { return SameText(p.name, info.name); };
    // Re-adding a name in the same class replaces the old entry, and the new one goes to the end.
    properties_.erase(std::remove_if(properties_.begin(), properties_.end(), same), properties_.end());
    properties_.push_back(std::move(info));
    return *this;
}

namespace {

std::string Upper(std::string_view s) {
    std::string u(s);
    for (char& c : u)
        c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return u;
}

std::map<std::string, const ClassInfo*>& Registry() {
    static std::map<std::string, const ClassInfo*> registry;
    return registry;
}

unsigned long long& Generation() {
    static unsigned long long generation = 0;
    return generation;
}

} // namespace

void RegisterClass(const ClassInfo& info) {
    const ClassInfo*& slot = Registry()[Upper(info.Name())];
    // Registering the same ClassInfo again leaves the generation unchanged.
    if (slot != &info)
        ++Generation();
    slot = &info;
}

unsigned long long ClassRegistryGeneration() {
    return Generation();
}

const ClassInfo* FindClass(std::string_view name) {
    const auto it = Registry().find(Upper(name));
    return it == Registry().end() ? nullptr : it->second;
}

void UnregisterClass(std::string_view name) {
    // Erasing an unknown name changes nothing, not even the generation.
    if (Registry().erase(Upper(name)))
        ++Generation();
}

} // namespace vorlan
