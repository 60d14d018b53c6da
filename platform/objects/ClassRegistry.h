#pragma once
// Classes by name, and the published properties of each, so descriptions can be turned into objects.
//
// A class declares itself with VORLAN_CLASS(Name, Base) in its body and publishes its properties in one
// line each, beside the class, in VORLAN_DEFINE_CLASS in its source file:
//
//     VORLAN_DEFINE_CLASS(TRectangle, [](ClassInfo& c) {
//         c.Property("XRadius", &TRectangle::XRadius, &TRectangle::SetXRadius);
//         c.Object("Fill", &TRectangle::Fill);
//     })
//
// Classes are registered by name with RegisterClasses<...>() at start-up, before any window loads.

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/objects/Types.h"
#include "platform/objects/Value.h"

namespace vorlan {

class TPersistent;
class TBaseObject;

// A handler slot: the handler's name as the description gives it, and the bound call.
struct TNotifyEvent {
    std::string handlerName;
    std::function<void(TBaseObject& sender)> handler;
    explicit operator bool() const { return static_cast<bool>(handler); }
    void operator()(TBaseObject& sender) const {
        if (handler)
            handler(sender);
    }
};

// A handler slot whose handler is also given a text, such as the target of a clicked anchor.
struct TTextEvent {
    std::string handlerName;
    std::function<void(TBaseObject& sender, const std::string& text)> handler;
    explicit operator bool() const { return static_cast<bool>(handler); }
    void operator()(TBaseObject& sender, const std::string& text) const {
        if (handler)
            handler(sender, text);
    }
};

struct PropertyInfo {
    std::string name;
    // Plain values; set answers false for a value of the wrong form.
    std::function<bool(TPersistent&, const Value&)> set;
    std::function<std::optional<Value>(const TPersistent&)> get;
    // An owned sub-object reached through a dotted path ("Fill" in "Fill.Color").
    std::function<TPersistent*(TPersistent&)> object;
    // A handler slot ("OnClick").
    std::function<TNotifyEvent*(TPersistent&)> event;
    // A reference to another component of the same owner, named in a description
    // ("BitmapContainer = Container1") and found once the whole description is read. Setting answers
    // false for a component of the wrong class; nullptr clears the reference.
    std::function<bool(TPersistent&, TBaseObject*)> setReference = {};
    std::function<TBaseObject*(const TPersistent&)> getReference = {};
    // A handler slot whose handler takes a text as well ("OnAnchorClick").
    std::function<TTextEvent*(TPersistent&)> textEvent = {};
    // Typed setters for callers that set a value many times, such as an animation's steps: no
    // value object, no text. Present for floating-point and colour properties.
    std::function<void(TPersistent&, double)> setNumber{};
    std::function<void(TPersistent&, TAlphaColor)> setColor{};
    // Copies the value from one object of the class to another straight through the getter and
    // setter, without a value object; present for plain, colour, enumeration and set properties.
    // Cloning a style for each of many controls is mostly this.
    std::function<void(TPersistent& to, const TPersistent& from)> copy{};
};

template <class T> struct ValueTraits;

class ClassInfo {
public:
    using Factory = std::function<TBaseObject*(TBaseObject* owner)>;

    ClassInfo(std::string name, const ClassInfo* base, Factory factory);

    const std::string& Name() const { return name_; }
    const ClassInfo* Base() const { return base_; }
    bool InheritsFrom(const ClassInfo& other) const;
    bool CanCreate() const { return static_cast<bool>(factory_); }
    TBaseObject* Create(TBaseObject* owner) const { return factory_ ? factory_(owner) : nullptr; }

    // Searches this class, then its bases; names compare without regard to case.
    const PropertyInfo* FindProperty(std::string_view name) const;
    // Every property of the class and its bases, bases first. Built once and kept (until a
    // property is added to any class), as cloning and writing ask for it object by object.
    const std::vector<const PropertyInfo*>& AllProperties() const;

    ClassInfo& Add(PropertyInfo info);

    // A plain property: getter and setter member functions; the type comes from the getter.
    template <class C, class G, class S>
    ClassInfo& Property(std::string name, G (C::*getter)() const, void (C::*setter)(S)) {
        using T = std::remove_cvref_t<G>;
        PropertyInfo info;
        info.name = std::move(name);
        info.set = [setter](TPersistent& o, const Value& v) {
            auto x = ValueTraits<T>::From(v);
            if (!x)
                return false;
            (static_cast<C&>(o).*setter)(*x);
            return true;
        };
        info.get = [getter](const TPersistent& o) -> std::optional<Value> {
            return ValueTraits<T>::To((static_cast<const C&>(o).*getter)());
        };
        if constexpr (std::is_floating_point_v<T>)
            info.setNumber = [setter](TPersistent& o, double v) {
                (static_cast<C&>(o).*setter)(static_cast<T>(v));
            };
        info.copy = Copier<C>(getter, setter);
        return Add(std::move(info));
    }

    // A colour property: "claRed", "xFFADADAD" or an integer.
    template <class C>
    ClassInfo& Color(std::string name, TAlphaColor (C::*getter)() const, void (C::*setter)(TAlphaColor)) {
        PropertyInfo info;
        info.name = std::move(name);
        info.set = [setter](TPersistent& o, const Value& v) {
            auto c = v.AsColor();
            if (!c)
                return false;
            (static_cast<C&>(o).*setter)(*c);
            return true;
        };
        info.get = [getter](const TPersistent& o) -> std::optional<Value> {
            return Value::Color((static_cast<const C&>(o).*getter)());
        };
        info.setColor = [setter](TPersistent& o, TAlphaColor c) { (static_cast<C&>(o).*setter)(c); };
        info.copy = Copier<C>(getter, setter);
        return Add(std::move(info));
    }

    // An enumeration written as identifiers ("alClient"), compared without regard to case.
    template <class C, class E>
    ClassInfo& Enum(std::string name, E (C::*getter)() const, void (C::*setter)(E),
                    std::vector<std::pair<std::string, E>> names) {
        auto table = std::make_shared<std::vector<std::pair<std::string, E>>>(std::move(names));
        PropertyInfo info{std::move(name),
                          [setter, table](TPersistent& o, const Value& v) {
                              if (v.kind != Value::Kind::Identifier)
                                  return false;
                              for (const auto& [n, e] : *table)
                                  if (SameText(n, v.text)) {
                                      (static_cast<C&>(o).*setter)(e);
                                      return true;
                                  }
                              return false;
                          },
                          [getter, table](const TPersistent& o) -> std::optional<Value> {
                              const E e = (static_cast<const C&>(o).*getter)();
                              for (const auto& [n, x] : *table)
                                  if (x == e)
                                      return Value::Ident(n);
                              return std::nullopt;
                          },
                          {},
                          {}};
        info.copy = Copier<C>(getter, setter);
        return Add(std::move(info));
    }

    // A set written "[fsBold, fsItalic]", held as a bit mask.
    template <class C>
    ClassInfo& Set(std::string name, unsigned (C::*getter)() const, void (C::*setter)(unsigned),
                   std::vector<std::pair<std::string, unsigned>> names) {
        auto table = std::make_shared<std::vector<std::pair<std::string, unsigned>>>(std::move(names));
        PropertyInfo info{std::move(name),
                          [setter, table](TPersistent& o, const Value& v) {
                              if (v.kind != Value::Kind::Set)
                                  return false;
                              unsigned mask = 0;
                              for (const std::string& m : v.members) {
                                  bool found = false;
                                  for (const auto& [n, bit] : *table)
                                      if (SameText(n, m)) {
                                          mask |= bit;
                                          found = true;
                                      }
                                  if (!found)
                                      return false;
                              }
                              (static_cast<C&>(o).*setter)(mask);
                              return true;
                          },
                          [getter, table](const TPersistent& o) -> std::optional<Value> {
                              const unsigned mask = (static_cast<const C&>(o).*getter)();
                              std::vector<std::string> members;
                              for (const auto& [n, bit] : *table)
                                  if (mask & bit)
                                      members.push_back(n);
                              return Value::SetOf(std::move(members));
                          },
                          {},
                          {}};
        info.copy = Copier<C>(getter, setter);
        return Add(std::move(info));
    }

    // A list of texts written "('one' 'two')"; a setter that answers false refuses the list.
    template <class C, class R>
    ClassInfo& Strings(std::string name, std::vector<std::string> (C::*getter)() const,
                       R (C::*setter)(const std::vector<std::string>&)) {
        return Add({std::move(name),
                    [setter](TPersistent& o, const Value& v) {
                        if (v.kind != Value::Kind::List)
                            return false;
                        std::vector<std::string> texts;
                        for (const Value& item : v.list) {
                            if (item.kind != Value::Kind::String)
                                return false;
                            texts.push_back(item.text);
                        }
                        if constexpr (std::is_same_v<R, bool>)
                            return (static_cast<C&>(o).*setter)(texts);
                        (static_cast<C&>(o).*setter)(texts);
                        return true;
                    },
                    [getter](const TPersistent& o) -> std::optional<Value> {
                        Value v;
                        v.kind = Value::Kind::List;
                        for (const std::string& text : (static_cast<const C&>(o).*getter)())
                            v.list.push_back(Value::Str(text));
                        return v;
                    },
                    {},
                    {}});
    }

    // An owned sub-object whose own properties are reached through a dotted path.
    template <class C, class S> ClassInfo& Object(std::string name, S* (C::*getter)()) {
        return Add({std::move(name),
                    {},
                    {},
                    [getter](TPersistent& o) -> TPersistent* { return (static_cast<C&>(o).*getter)(); },
                    {}});
    }

    // A reference to another component; T may be a class or an interface that components implement.
    template <class C, class T>
    ClassInfo& Reference(std::string name, T* (C::*getter)() const, void (C::*setter)(T*)) {
        PropertyInfo p{std::move(name), {}, {}, {}, {}};
        p.setReference = [setter](TPersistent& o, TBaseObject* target) {
            T* typed = dynamic_cast<T*>(target);
            if (target && !typed)
                return false;
            (static_cast<C&>(o).*setter)(typed);
            return true;
        };
        p.getReference = [getter](const TPersistent& o) -> TBaseObject* {
            return dynamic_cast<TBaseObject*>((static_cast<const C&>(o).*getter)());
        };
        return Add(std::move(p));
    }

    // A handler slot; the description names a method of the window that owns the object.
    template <class C> ClassInfo& Event(std::string name, TNotifyEvent C::*member) {
        return Add({std::move(name), {}, {}, {}, [member](TPersistent& o) -> TNotifyEvent* {
                        return &(static_cast<C&>(o).*member);
                    }});
    }

    template <class C> ClassInfo& TextEvent(std::string name, TTextEvent C::*member) {
        PropertyInfo p{std::move(name), {}, {}, {}, {}};
        p.textEvent = [member](TPersistent& o) -> TTextEvent* { return &(static_cast<C&>(o).*member); };
        return Add(std::move(p));
    }

private:
    template <class C, class G, class S>
    static std::function<void(TPersistent&, const TPersistent&)> Copier(G (C::*getter)() const,
                                                                        void (C::*setter)(S)) {
        return [getter, setter](TPersistent& to, const TPersistent& from) {
            (static_cast<C&>(to).*setter)((static_cast<const C&>(from).*getter)());
        };
    }

    std::string name_;
    const ClassInfo* base_;
    Factory factory_;
    std::vector<PropertyInfo> properties_;
    mutable std::vector<const PropertyInfo*> all_;
    mutable unsigned long long allVersion_ = 0;
};

// The class registry through which the reader turns a class name into a class.
void RegisterClass(const ClassInfo& info);
const ClassInfo* FindClass(std::string_view name);
// Rises with every change of the registry, so that a reading that failed for want of a class can
// tell when trying again may succeed.
unsigned long long ClassRegistryGeneration();
void UnregisterClass(std::string_view name);
template <class... T> void RegisterClasses() {
    (RegisterClass(T::StaticClass()), ...);
}

template <> struct ValueTraits<bool> {
    static std::optional<bool> From(const Value& v) { return v.AsBool(); }
    static Value To(bool b) { return Value::Bool(b); }
};

template <class T>
requires(std::is_integral_v<T> && !std::is_same_v<T, bool>) struct ValueTraits<T> {
    static std::optional<T> From(const Value& v) {
        const auto i = v.AsInt();
        if (!i || !std::in_range<T>(*i))
            return std::nullopt;
        return static_cast<T>(*i);
    }
    static Value To(T x) { return Value::Int(static_cast<int64_t>(x)); }
};

template <class T>
requires std::is_floating_point_v<T>
struct ValueTraits<T> {
    static std::optional<T> From(const Value& v) {
        // A number beyond the type's range is bad text, not infinity.
        const auto f = v.AsFloat();
        if (!f || !(std::abs(*f) <= static_cast<double>(std::numeric_limits<T>::max())))
            return std::nullopt;
        return static_cast<T>(*f);
    }
    static Value To(T x) { return Value::Float(static_cast<double>(x)); }
};

template <> struct ValueTraits<std::string> {
    static std::optional<std::string> From(const Value& v) { return v.AsString(); }
    static Value To(const std::string& s) { return Value::Str(s); }
};

template <> struct ValueTraits<TPointF> {
    static std::optional<TPointF> From(const Value& v) {
        return v.kind == Value::Kind::String ? ParsePoint(v.text) : std::nullopt;
    }
    static Value To(const TPointF& p) { return Value::Str(FormatPoint(p)); }
};

template <> struct ValueTraits<TRectF> {
    static std::optional<TRectF> From(const Value& v) {
        return v.kind == Value::Kind::String ? ParseRect(v.text) : std::nullopt;
    }
    static Value To(const TRectF& r) { return Value::Str(FormatRect(r)); }
};

template <> struct ValueTraits<std::vector<uint8_t>> {
    static std::optional<std::vector<uint8_t>> From(const Value& v) {
        if (v.kind != Value::Kind::Binary)
            return std::nullopt;
        return v.bytes;
    }
    static Value To(const std::vector<uint8_t>& b) { return Value::Binary(b); }
};

namespace detail {
template <class T> ClassInfo::Factory FactoryFor() {
    if constexpr (std::is_base_of_v<TBaseObject, T> && !std::is_abstract_v<T> &&
                  std::is_constructible_v<T, TBaseObject*>)
        return [](TBaseObject* owner) -> TBaseObject* { return new T(owner); };
    else
        return {};
}
} // namespace detail

} // namespace vorlan

// In a class body: the class's identity for the registry.
#define VORLAN_CLASS(ClassName, BaseName)                                                                    \
public:                                                                                                      \
    using Inherited = BaseName;                                                                              \
    static ::vorlan::ClassInfo& StaticClass();                                                               \
    const ::vorlan::ClassInfo& GetClass() const override {                                                   \
        return StaticClass();                                                                                \
    }                                                                                                        \
                                                                                                             \
private:

// In the class's source file: its name, base, factory and published properties.
#define VORLAN_DEFINE_CLASS(ClassName, ...)                                                                  \
    ::vorlan::ClassInfo& ClassName::StaticClass() {                                                          \
        static ::vorlan::ClassInfo info = [] {                                                               \
            ::vorlan::ClassInfo c(#ClassName, &ClassName::Inherited::StaticClass(),                          \
                                  ::vorlan::detail::FactoryFor<ClassName>());                                \
            auto publish = __VA_ARGS__;                                                                      \
            publish(c);                                                                                      \
            return c;                                                                                        \
        }();                                                                                                 \
        return info;                                                                                         \
    }
