/*
 * Parses the description notation into a tree of Node records, then builds live objects from that
 * tree. The Parser pulls tokens from a Lexer one at a time, keeping only the current token, and
 * descends recursively through object blocks and values; a Nested guard counts the depth as it
 * goes. Build walks the Node tree, creating children through registered classes and setting
 * properties at once, but it only records component references. ResolveReferences sets those
 * references once every object exists, and FinishLoading then ends the loading state on each
 * created object. Every error is thrown as a ParseError with a line, and Guarded turns any
 * exception into a returned failure for the two public entry points.
 */
#include "platform/objects/ObjectReader.h"

#include <cctype>
#include <charconv>
#include <exception>
#include <optional>
#include <vector>

namespace vorlan {

namespace {

// One lexical unit. Only the field that matches kind has meaning: text for Ident, String and
// Symbol, integer for Integer, number for Float, and bytes for Binary. line is the line where the
// token began, after any leading whitespace.
struct Token {
    enum class Kind { End, Ident, Integer, Float, String, Symbol, Binary };
    Kind kind = Kind::End;
    std::string text; // identifier, string contents or the symbol
    int64_t integer = 0;
    double number = 0;
    std::vector<uint8_t> bytes;
    int line = 1;
};

// One object block as parsed, before any object exists. name is empty when the block gave only a
// class. Properties keep their order in the text, and each keeps its own line so that a later
// setter failure can be reported where it was written.
struct Node {
    std::string name;
    std::string className;
    struct Property {
        std::string path;
        Value value;
        int line;
    };
    std::vector<Property> properties;
    std::vector<Node> children;
    int line = 1;
};

struct ParseError {
    int line;
    std::string message;
};

// Encodes one code point as one to four UTF-8 bytes, chosen by range. For example, 0xE9 is below
// 0x800, so it gives 0xC0|0x03 = 0xC3 and then 0x80|0x29 = 0xA9. The string reader rejects codes
// above 0x10FFFF before calling this.
void AppendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// Returns -1 for any character that is not a hex digit. Callers use this both to end a run of
// digits and to reject a character.
int HexValue(char c) {
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Reads tokens straight from the view without copying it, so the text must outlive the Lexer. i_
// is the read position and line_ counts the newlines passed so far.
class Lexer {
public:
    explicit Lexer(std::string_view text) : s_(text) {}

    // Chooses the token kind from its first character. A sign always starts a number, so "-" and
    // "+" are never symbols. Once the text is used up, each call returns an End token.
    Token Next() {
        SkipSpace();
        Token t;
        t.line = line_;
        if (i_ >= s_.size())
            return t;
        const char c = s_[i_];
        // Dots are allowed after the first character, so a dotted property path such as Font.Size
        // is a single Ident token.
        if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
            const size_t start = i_;
            while (i_ < s_.size() &&
                   (std::isalnum(static_cast<unsigned char>(s_[i_])) || s_[i_] == '_' || s_[i_] == '.'))
                ++i_;
            t.kind = Token::Kind::Ident;
            t.text = std::string(s_.substr(start, i_ - start));
            return t;
        }
        // A '$', with or without a sign in front, starts a hexadecimal integer.
        if (std::isdigit(static_cast<unsigned char>(c)) || c == '-' || c == '+' || c == '$')
            return Number(t);
        // A string may begin with a '#' character code as well as with a quote.
        if (c == '\'' || c == '#')
            return String(t);
        if (c == '{')
            return Binary(t);
        // These are the ":" between a name and its class, the "=" before a value, and the brackets
        // of sets, collections and lists.
        if (std::string_view("=:[]<>(),").find(c) != std::string_view::npos) {
            ++i_;
            t.kind = Token::Kind::Symbol;
            t.text = std::string(1, c);
            return t;
        }
        throw ParseError{line_, std::string("unexpected character '") + c + "'"};
    }

private:
    // Newlines are counted here so that each token gets the right line.
    void SkipSpace() {
        while (i_ < s_.size()) {
            const char c = s_[i_];
            if (c == '\n')
                ++line_;
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
                ++i_;
            else
                break;
        }
    }

    // A sign followed by neither a digit nor '$' leaves an empty run of digits, which from_chars
    // rejects as a bad number.
    Token Number(Token& t) {
        const size_t start = i_;
        bool negative = false;
        if (s_[i_] == '-' || s_[i_] == '+') {
            negative = s_[i_] == '-';
            ++i_;
        }
        if (i_ < s_.size() && s_[i_] == '$') {
            ++i_;
            uint64_t v = 0;
            size_t digits = 0;
            // Each hex digit shifts in four more bits. Seventeen digits would push bits out of 64,
            // hence the limit of 16. For example, $FF gives 255, and -$1 wraps 0 - 1 to read as
            // -1.
            while (i_ < s_.size() && HexValue(s_[i_]) >= 0) {
                v = v << 4 | static_cast<uint64_t>(HexValue(s_[i_++]));
                ++digits;
            }
            if (digits == 0 || digits > 16)
                throw ParseError{line_, "bad hexadecimal number"};
            t.kind = Token::Kind::Integer;
            // Unsigned negation wraps, where negating the smallest signed value would not.
            t.integer = static_cast<int64_t>(negative ? 0 - v : v);
            return t;
        }
        bool isFloat = false;
        // Digits, points and exponent marks are gathered loosely here. A run such as "1.2.3" is
        // rejected later, because from_chars must consume the whole run.
        while (i_ < s_.size()) {
            const char c = s_[i_];
            if (std::isdigit(static_cast<unsigned char>(c))) {
                ++i_;
            } else if (c == '.' || c == 'e' || c == 'E') {
                isFloat = true;
                ++i_;
                if ((c == 'e' || c == 'E') && i_ < s_.size() && (s_[i_] == '-' || s_[i_] == '+'))
                    ++i_;
            } else {
                break;
            }
        }
        const std::string_view number = s_.substr(start, i_ - start);
        // from_chars accepts a leading minus but not a plus, so a plus sign is skipped here.
        const char* first = number.data() + (number.front() == '+' ? 1 : 0);
        const char* last = number.data() + number.size();
        std::from_chars_result r{};
        if (isFloat) {
            t.kind = Token::Kind::Float;
            r = std::from_chars(first, last, t.number);
        } else {
            t.kind = Token::Kind::Integer;
            r = std::from_chars(first, last, t.integer);
        }
        // A value out of range gives result_out_of_range, and stray characters leave ptr short of
        // last. Both are reported as a bad number.
        if (r.ec != std::errc() || r.ptr != last)
            throw ParseError{line_, "bad number '" + std::string(number) + "'"};
        return t;
    }

    // Quoted parts and #nnn codes run together into one string; "+" joins parts across lines.
    Token String(Token& t) {
        t.kind = Token::Kind::String;
        // Holds a UTF-16 high surrogate from a #code until the next code can combine with it. For
        // example, #$D83D followed by #$DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
        uint32_t pendingHigh = 0;
        auto code = [&](uint32_t cp) {
            if (cp >= 0xD800 && cp < 0xDC00) {
                pendingHigh = cp;
                return;
            }
            if (cp >= 0xDC00 && cp < 0xE000 && pendingHigh) {
                cp = 0x10000 + ((pendingHigh - 0xD800) << 10) + (cp - 0xDC00);
            }
            pendingHigh = 0;
            AppendUtf8(t.text, cp);
        };
        while (i_ < s_.size()) {
            // In a quoted part, a doubled quote stands for one quote. A newline or the end of the
            // text before the closing quote is an error.
            if (s_[i_] == '\'') {
                ++i_;
                while (true) {
                    if (i_ >= s_.size() || s_[i_] == '\n')
                        throw ParseError{line_, "unterminated string"};
                    // A NUL byte is binary, not text; the notation writes it as #0.
                    if (s_[i_] == '\0')
                        throw ParseError{line_, "NUL byte in a string"};
                    if (s_[i_] == '\'') {
                        if (i_ + 1 < s_.size() && s_[i_ + 1] == '\'') {
                            t.text += '\'';
                            i_ += 2;
                            continue;
                        }
                        ++i_;
                        break;
                    }
                    // Bytes are copied as they stand, so a quoted part keeps whatever encoding the
                    // text uses.
                    t.text += s_[i_++];
                }
            } else if (s_[i_] == '#') {
                // Reads a decimal code such as #13, or a hex code such as #$0D. At most eight
                // digits are taken, which keeps cp within 32 bits before the range check.
                ++i_;
                uint32_t cp = 0;
                size_t digits = 0;
                const bool hex = i_ < s_.size() && s_[i_] == '$';
                if (hex)
                    ++i_;
                while (
                    i_ < s_.size() &&
                    (hex ? HexValue(s_[i_]) >= 0 : std::isdigit(static_cast<unsigned char>(s_[i_])) != 0) &&
                    digits < 8) {
                    cp = cp * (hex ? 16 : 10) + static_cast<uint32_t>(hex ? HexValue(s_[i_]) : s_[i_] - '0');
                    ++i_;
                    ++digits;
                }
                if (digits == 0 || cp > 0x10FFFF)
                    throw ParseError{line_, "bad character code"};
                code(cp);
            } else {
                // "+" followed by another quoted part continues the string.
                const size_t save = i_;
                const int saveLine = line_;
                SkipSpace();
                if (i_ < s_.size() && s_[i_] == '+') {
                    ++i_;
                    SkipSpace();
                    if (i_ < s_.size() && (s_[i_] == '\'' || s_[i_] == '#'))
                        continue;
                }
                i_ = save;
                line_ = saveLine;
                break;
            }
        }
        return t;
    }

    // Reads pairs of hex digits between braces and skips whitespace, newlines included, so a block
    // may span lines. For example, {0A 0F} gives the bytes 10 and 15, while {0A F} fails because
    // it has an odd number of digits.
    Token Binary(Token& t) {
        ++i_;
        t.kind = Token::Kind::Binary;
        int high = -1;
        while (true) {
            if (i_ >= s_.size())
                throw ParseError{line_, "unterminated binary data"};
            const char c = s_[i_++];
            if (c == '}')
                break;
            if (c == '\n')
                ++line_;
            if (c == ' ' || c == '\t' || c == '\r' || c == '\n')
                continue;
            const int v = HexValue(c);
            if (v < 0)
                throw ParseError{line_, "bad binary data"};
            if (high < 0) {
                high = v;
            } else {
                t.bytes.push_back(static_cast<uint8_t>(high << 4 | v));
                high = -1;
            }
        }
        if (high >= 0)
            throw ParseError{line_, "binary data with an odd number of digits"};
        return t;
    }

    std::string_view s_;
    size_t i_ = 0;
    int line_ = 1;
};

// Descriptions nest a few levels; a guard keeps hostile nesting from exhausting the stack.
constexpr int MaxNesting = 64;

// A recursive-descent parser with one token of lookahead in current_. The constructor reads the
// first token, so each method starts on the token it is to examine and calls Advance once it has
// used that token.
class Parser {
public:
    explicit Parser(std::string_view text) : lexer_(text) { Advance(); }

    // Reads exactly one object block, which may be followed only by whitespace.
    Node ParseDocument() {
        Node root = ParseObject();
        if (current_.kind != Token::Kind::End)
            throw ParseError{current_.line, "text after the final end"};
        return root;
    }

private:
    void Advance() { current_ = lexer_.Next(); }
    // Keywords are compared with SameText, so "OBJECT" and "End" match as well.
    bool IsWord(std::string_view w) const {
        return current_.kind == Token::Kind::Ident && SameText(current_.text, w);
    }
    // A Symbol token always holds exactly one character, so text[0] is the symbol itself.
    bool IsSymbol(char c) const { return current_.kind == Token::Kind::Symbol && current_.text[0] == c; }
    void Expect(char c) {
        if (!IsSymbol(c))
            throw ParseError{current_.line, std::string("'") + c + "' expected"};
        Advance();
    }
    std::string ExpectIdent() {
        if (current_.kind != Token::Kind::Ident)
            throw ParseError{current_.line, "name expected"};
        std::string s = current_.text;
        Advance();
        return s;
    }

    // Counts one level of nesting for as long as it lives.
    class Nested {
    public:
        // Every ParseObject and ParseValue call holds one Nested, so objects and values count
        // together toward the limit. The 65th level throws.
        explicit Nested(Parser& p) : p_(p) {
            if (++p_.depth_ > MaxNesting)
                throw ParseError{p_.current_.line, "nested too deeply"};
        }
        ~Nested() { --p_.depth_; }
        Nested(const Nested&) = delete;
        Nested& operator=(const Nested&) = delete;

    private:
        Parser& p_;
    };

    // All three keywords are accepted and give the same kind of Node. "object A: TB" gives name A
    // and class TB, while "object TB" gives class TB with an empty name. IsValidComponentName is
    // checked only when a colon follows.
    Node ParseObject() {
        const Nested level(*this);
        if (!IsWord("object") && !IsWord("inherited") && !IsWord("inline"))
            throw ParseError{current_.line, "'object' expected"};
        Node node;
        node.line = current_.line;
        Advance();
        std::string first = ExpectIdent();
        if (IsSymbol(':')) {
            Advance();
            if (!IsValidComponentName(first))
                throw ParseError{node.line, "'" + first + "' is not a valid component name"};
            node.name = first;
            node.className = ExpectIdent();
        } else {
            node.className = first;
        }
        // Nested blocks and property assignments may come in any order. Each keeps its own order
        // within children or within properties.
        while (!IsWord("end")) {
            if (current_.kind == Token::Kind::End)
                throw ParseError{current_.line, "'end' expected"};
            if (IsWord("object") || IsWord("inherited") || IsWord("inline")) {
                node.children.push_back(ParseObject());
                continue;
            }
            const int line = current_.line;
            std::string path = ExpectIdent();
            Expect('=');
            node.properties.push_back({std::move(path), ParseValue(), line});
        }
        Advance();
        return node;
    }

    // Scalar values come straight from one token, and a symbol opens a set, a collection or a
    // list. An identifier is kept as text, so True, alClient and a component name are all
    // Identifier values; the property setter gives them their meaning.
    Value ParseValue() {
        const Nested level(*this);
        Token t = current_;
        switch (t.kind) {
        case Token::Kind::Integer:
            Advance();
            return Value::Int(t.integer);
        case Token::Kind::Float:
            Advance();
            return Value::Float(t.number);
        case Token::Kind::String:
            Advance();
            return Value::Str(std::move(t.text));
        case Token::Kind::Ident:
            Advance();
            return Value::Ident(std::move(t.text));
        case Token::Kind::Binary:
            Advance();
            return Value::Binary(std::move(t.bytes));
        case Token::Kind::Symbol:
            break;
        case Token::Kind::End:
            throw ParseError{t.line, "value expected"};
        }
        if (IsSymbol('[')) {
            Advance();
            std::vector<std::string> members;
            // Set members are bare names separated by commas. An empty [] gives an empty set.
            while (!IsSymbol(']')) {
                members.push_back(ExpectIdent());
                if (IsSymbol(','))
                    Advance();
                else if (!IsSymbol(']'))
                    throw ParseError{current_.line, "',' or ']' expected"};
            }
            Advance();
            return Value::SetOf(std::move(members));
        }
        if (IsSymbol('<')) {
            Advance();
            Value v;
            v.kind = Value::Kind::Collection;
            // Each item holds path and value pairs and ends with "end". Nothing separates one item
            // from the next.
            while (!IsSymbol('>')) {
                if (!IsWord("item"))
                    throw ParseError{current_.line, "'item' expected"};
                Advance();
                ValueItem item;
                while (!IsWord("end")) {
                    std::string path = ExpectIdent();
                    Expect('=');
                    item.emplace_back(std::move(path), ParseValue());
                }
                Advance();
                v.items.push_back(std::move(item));
            }
            Advance();
            return v;
        }
        if (IsSymbol('(')) {
            Advance();
            Value v;
            v.kind = Value::Kind::List;
            // Commas are optional in a list, so ('a' 'b') and ('a', 'b') read the same.
            while (!IsSymbol(')')) {
                v.list.push_back(ParseValue());
                if (IsSymbol(','))
                    Advance();
            }
            Advance();
            return v;
        }
        throw ParseError{t.line, "value expected"};
    }

    Lexer lexer_;
    Token current_;
    int depth_ = 0;
};

// A reference to a component by name, set once every component of the description exists, since
// a description may name a component that it declares further down.
struct PendingReference {
    // The object found by ResolvePropertyPath for the path. It may be a sub-object of the node's
    // object rather than the node's object itself.
    TPersistent* object;
    const PropertyInfo* property;
    std::string name;
    int line;
};

// Sets the node's properties on obj and builds its children under it.
void Build(TBaseObject& obj, const Node& node, TBaseObject* owner, std::vector<TBaseObject*>& created,
           std::vector<PendingReference>& references) {
    // A property with setReference is only recorded, and its value must be written as a bare name.
    // Any other property goes through SetPropertyPath. On failure the path is resolved again, to
    // tell an unknown property apart from a value it refuses.
    for (const auto& [path, value, line] : node.properties)
        if (const auto t = obj.ResolvePropertyPath(path); t && t.property->setReference) {
            if (value.kind != Value::Kind::Identifier)
                throw ParseError{line, "a component name expected for " + path};
            references.push_back({t.object, t.property, value.text, line});
        } else if (!obj.SetPropertyPath(path, value))
            throw ParseError{line,
                             "cannot set " + path + " of " + obj.ClassName() +
                                 (obj.ResolvePropertyPath(path) ? " to that value" : ": no such property")};
    // Each child gets the read's owner, not its parent, as its owner. It is pushed onto created
    // before its own properties are set, so a later failure still finds it for FinishLoading.
    for (const Node& childNode : node.children) {
        const ClassInfo* cls = FindClass(childNode.className);
        if (!cls || !cls->CanCreate())
            throw ParseError{childNode.line, "unknown class " + childNode.className};
        // The child enters the loading state before its name, its parent and its properties are
        // set.
        TBaseObject* child = cls->Create(owner);
        created.push_back(child);
        child->BeginLoading();
        child->SetName(childNode.name);
        child->SetParent(&obj);
        Build(*child, childNode, owner, created, references);
    }
}

// A name is looked up among the objects this read made, then among the owner's other components.
void ResolveReferences(const std::vector<PendingReference>& references, TBaseObject* owner,
                       const std::vector<TBaseObject*>& created) {
    // "nil", in any case, sets a null target. Otherwise the first created object with a matching
    // name wins, searched in creation order starting with the root, and only then is owner asked.
    for (const PendingReference& r : references) {
        TBaseObject* target = nullptr;
        if (!SameText(r.name, "nil")) {
            for (TBaseObject* o : created)
                if (!target && SameText(o->Name(), r.name))
                    target = o;
            if (!target && owner)
                target = owner->FindComponent(r.name);
            if (!target)
                throw ParseError{r.line, "no component named " + r.name};
        }
        // A false answer from setReference becomes an error, whether the target is a found object
        // or nil.
        if (!r.property->setReference(*r.object, target))
            throw ParseError{r.line, r.name + " is not a component " + r.property->name + " can name"};
    }
}

// Ends loading in creation order, root first, and only after every property and reference has been
// set.
void FinishLoading(const std::vector<TBaseObject*>& created) {
    for (TBaseObject* o : created)
        o->EndLoading();
}

// Runs a reading step; whatever it throws, a setter's or a Loaded hook's error included, comes back
// as a failure, so nothing escapes the reader.
template <class F> std::optional<ParseError> Guarded(F&& step) {
    try {
        step();
        return std::nullopt;
    } catch (const ParseError& e) {
        return e;
    } catch (const std::exception& e) {
        return ParseError{0, e.what()};
    } catch (...) {
        return ParseError{0, "unknown error"};
    }
}

} // namespace

// The root is created without an owner, while every object below it gets owner. A reference is
// looked up among the objects this read created, then in owner.
std::unique_ptr<TBaseObject> ReadObjectFromText(std::string_view text, TBaseObject* owner) {
    std::unique_ptr<TBaseObject> root;
    const auto failure = Guarded([&] {
        const Node node = Parser(text).ParseDocument();
        const ClassInfo* cls = FindClass(node.className);
        if (!cls || !cls->CanCreate())
            throw ParseError{node.line, "unknown class " + node.className};
        // The caller is the root's one owner; `owner` owns what lies below it.
        root.reset(cls->Create(nullptr));
        // The root is placed first in created, so references can name it and it leaves the loading
        // state first.
        std::vector<TBaseObject*> created{root.get()};
        root->BeginLoading();
        root->SetName(node.name);
        std::vector<PendingReference> references;
        Build(*root, node, owner, created, references);
        ResolveReferences(references, owner, created);
        FinishLoading(created);
    });
    // On this path no EndLoading runs for the objects made, and the tree is not returned.
    if (failure)
        return nullptr; // the partly built tree goes with root
    return root;
}

// root is the owner of every new child and the last place a reference name is looked up. root is
// renamed only when the block gives a name, and the block's class name is not compared with root's
// class.
bool ReadObjectInto(TBaseObject& root, std::string_view text, std::string* error) {
    std::vector<TBaseObject*> created{&root};
    const auto failure = Guarded([&] {
        const Node node = Parser(text).ParseDocument();
        root.BeginLoading();
        if (!node.name.empty())
            root.SetName(node.name);
        std::vector<PendingReference> references;
        Build(root, node, &root, created, references);
        ResolveReferences(references, &root, created);
        FinishLoading(created);
    });
    if (!failure)
        return true;
    // What was created stays on root, so it must leave the loading state too.
    Guarded([&] { FinishLoading(created); });
    if (error)
        *error = (failure->line > 0 ? "line " + std::to_string(failure->line) + ": " : std::string()) +
                 failure->message;
    return false;
}

} // namespace vorlan
