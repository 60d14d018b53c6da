/*
 * Turns an object tree into the notation ObjectReader reads. Writer::Object writes one block: its
 * header, then its properties through Properties, then its children by recursion. Properties walks
 * the class's property list, descending into sub-objects with a dotted prefix, and writes a value
 * only when its text differs from the same property of a default object of the class. Write
 * formats one Value by kind, with WriteString and WriteFloat producing text that the reader's
 * lexer turns back into the same value.
 */
#include "platform/objects/ObjectWriter.h"

#include <charconv>
#include <map>
#include <memory>

namespace vorlan {

namespace {

// Puts runs of printable bytes in quotes and writes control bytes below 0x20 as #n codes,
// switching between the two as needed. For example, it's followed by a CR gives 'it''s'#13. An
// empty string still gives '' so that a value is present.
void WriteString(std::string& out, const std::string& s) {
    bool quoted = false;
    for (const char c : s) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20) {
            if (quoted)
                out += '\'';
            quoted = false;
            out += '#' + std::to_string(byte);
            continue;
        }
        if (!quoted)
            out += '\'';
        quoted = true;
        out += c == '\'' ? "''" : std::string(1, c);
    }
    if (quoted)
        out += '\'';
    else if (s.empty())
        out += "''";
}

void WriteFloat(std::string& out, double v) {
    // Negative zero is written as zero: setters take it as no change from zero, so "-0.0" would not
    // read back as what was written.
    if (v == 0)
        v = 0;
    char buffer[64];
    // Without a format argument, to_chars gives the shortest text that reads back as the same
    // double, such as 0.5 or 1e+20.
    const auto r = std::to_chars(buffer, buffer + sizeof buffer, v);
    std::string text(buffer, r.ptr);
    // Without a point or an exponent the reader would take it for a whole number.
    if (text.find_first_of(".e") == std::string::npos && text.find_first_of("0123456789") != std::string::npos)
        text += ".0";
    out += text;
}

// indent matters only for collections: item lines sit two spaces past indent and their pairs two
// more. A None value writes nothing at all.
void Write(std::string& out, const Value& v, int indent) {
    switch (v.kind) {
    case Value::Kind::None:
        return;
    case Value::Kind::Integer:
        out += std::to_string(v.integer);
        return;
    case Value::Kind::Float:
        WriteFloat(out, v.number);
        return;
    case Value::Kind::Identifier:
        out += v.text;
        return;
    case Value::Kind::String:
        WriteString(out, v.text);
        return;
    case Value::Kind::Set:
        out += '[';
        for (size_t i = 0; i < v.members.size(); ++i)
            out += (i ? ", " : "") + v.members[i];
        out += ']';
        return;
    case Value::Kind::Binary: {
        static constexpr char digits[] = "0123456789ABCDEF";
        out += '{';
        for (const uint8_t b : v.bytes) {
            out += digits[b >> 4];
            out += digits[b & 15];
        }
        out += '}';
        return;
    }
    case Value::Kind::List:
        // List elements are separated by spaces, which the reader accepts because commas are
        // optional there.
        out += '(';
        for (size_t i = 0; i < v.list.size(); ++i) {
            if (i)
                out += ' ';
            Write(out, v.list[i], indent);
        }
        out += ')';
        return;
    case Value::Kind::Collection: {
        const std::string pad(static_cast<size_t>(indent) + 2, ' ');
        out += '<';
        for (const ValueItem& item : v.items) {
            out += '\n' + pad + "item";
            for (const auto& [name, value] : item) {
                out += '\n' + pad + "  " + name + " = ";
                Write(out, value, indent + 4);
            }
            out += '\n' + pad + "end";
        }
        out += '>';
        return;
    }
    }
}

class Writer {
public:
    // An object without a name is written by its class alone. Properties are written only when a
    // default object of the class can be made; otherwise the block holds just its children.
    std::string Object(const TBaseObject& o, int indent) {
        std::string out(static_cast<size_t>(indent), ' ');
        out += "object " + (o.Name().empty() ? o.ClassName() : o.Name() + ": " + o.ClassName()) + "\n";
        if (const TPersistent* plain = Default(o.GetClass()))
            Properties(out, const_cast<TBaseObject&>(o), plain, "", indent + 2);
        if (!o.ChildrenFromProperties())
            for (const TBaseObject* child : o.Children())
                if (!o.IsInternalChild(*child))
                    out += Object(*child, indent + 2);
        out += std::string(static_cast<size_t>(indent), ' ') + "end\n";
        return out;
    }

private:
    // A new object of the class, whose values are not written; made once per class and write.
    const TPersistent* Default(const ClassInfo& cls) {
        // A class that cannot be created keeps a null entry, and so gives null every time.
        std::unique_ptr<TBaseObject>& made = defaults_[&cls];
        if (!made && cls.CanCreate())
            made.reset(cls.Create(nullptr));
        return made.get();
    }

    void Properties(std::string& out, TPersistent& o, const TPersistent* plain, const std::string& prefix,
                    int indent) {
        const std::string pad(static_cast<size_t>(indent), ' ');
        // Values are compared by their written text, so an Integer 1 and a Float 1.0 count as
        // different. Handler names are written whenever they are set, with no comparison to the
        // default, and properties lacking get or set are not written.
        for (const PropertyInfo* p : o.GetClass().AllProperties()) {
            if (p->object) {
                TPersistent* sub = p->object(o);
                // plainSub is null when the default object has no such sub-object, and then every
                // value under it is written.
                TPersistent* plainSub = plain ? p->object(const_cast<TPersistent&>(*plain)) : nullptr;
                if (sub)
                    Properties(out, *sub, plainSub, prefix + p->name + ".", indent);
            } else if (p->event) {
                if (const TNotifyEvent* e = p->event(o); e && !e->handlerName.empty())
                    out += pad + prefix + p->name + " = " + e->handlerName + "\n";
            } else if (p->get && p->set) {
                const std::optional<Value> v = p->get(o);
                if (!v)
                    continue;
                const std::string text = WriteValue(*v);
                const std::optional<Value> d = plain ? p->get(*plain) : std::nullopt;
                if (!d || WriteValue(*d) != text)
                    out += pad + prefix + p->name + " = " + text + "\n";
            }
        }
    }

    std::map<const ClassInfo*, std::unique_ptr<TBaseObject>> defaults_;
};

} // namespace

std::string WriteValue(const Value& value) {
    std::string out;
    Write(out, value, 0);
    return out;
}

std::string WriteObjectToText(const TBaseObject& root) {
    return Writer().Object(root, 0);
}

} // namespace vorlan
