// Binary definition → text form (syntax in docs/toolkit.md). Every name is checked
// to be an identifier, so whatever this writes, the text parser reads back.

#include "base/Errors.h"
#include "textform/TextForm.h"
#include "toolkit/Ident.h"
#include "toolkit/ValueIO.h"

#include <string>

namespace zimbalo {

namespace {

// An identifier, or with `dotted` several joined by single dots ("Font.Name").
bool IsName(std::string_view name, bool dotted)
{
    // atStart is true before the first character and again after each dot, so a part cannot be
    // empty: "A..B" and ".A" fail at the character where a part should begin.
    bool atStart = true;
    for (char c : name) {
        if (atStart) {
            if (!IsIdentStart(c)) {
                return false;
            }
            atStart = false;
        } else if (c == '.' && dotted) {
            atStart = true;
        } else if (!IsIdentChar(c)) {
            return false;
        }
    }
    // Still true for an empty name and for one ending in a dot, such as "Font.", so both are
    // refused.
    return !atStart;
}

// Recursive descent over the binary form: each method consumes one construct from input_ and
// appends its text to text_, so the order of the calls is the order of the bytes. A read or check
// that fails throws, and the half-built text is dropped with the object.
class TextWriter {
public:
    explicit TextWriter(TStream& input) : input_(input) {}

    // Good for one call: it uses up the input and moves the text out.
    std::string Convert()
    {
        if (input_.ReadChars(static_cast<std::int64_t>(FilerSignature.size())) != FilerSignature) {
            throw EReadError("Invalid stream format");
        }
        Object(0);
        if (input_.Remaining() != 0) {
            throw EReadError("Unexpected data after the definition");
        }
        return std::move(text_);
    }

private:
    std::string Name(bool dotted)
    {
        std::string name = input_.ReadShortString();
        if (!IsName(name, dotted)) {
            throw EReadError("Invalid name in definition");
        }
        return name;
    }

    void Indent(int depth) { text_.append(static_cast<std::size_t>(depth) * 2, ' '); }

    void Object(int depth)
    {
        // The depth is counted as TextParser::Object counts it, one more than the indentation
        // level. It is checked before any recursion, so a deeply nested input ends in an error and
        // not in an exhausted stack.
        CheckNestingDepth(depth + 1);
        const std::string className = Name(false);
        // The binary form has the class before the name, the text has the name first, so both are
        // read before anything is written. An empty name is allowed and leaves out the "Name: "
        // part.
        const std::string objectName = input_.ReadShortString();
        if (!objectName.empty() && !IsName(objectName, false)) {
            throw EReadError("Invalid name in definition");
        }
        Indent(depth);
        text_ += "object ";
        if (!objectName.empty()) {
            text_ += objectName + ": ";
        }
        text_ += className + "\n";
        Properties(depth + 1);
        // Two lists stand one after the other, each with its own end: Properties has used up the
        // first, and this loop reads the child objects up to the second.
        while (!input_.EndOfList()) {
            Object(depth + 1);
        }
        Indent(depth);
        text_ += "end\n";
    }

    void Properties(int depth)
    {
        while (!input_.EndOfList()) {
            Indent(depth);
            text_ += Name(true) + " = ";
            Value(depth);
            text_ += "\n";
        }
    }

    // Writes a value where the line stands: the caller has already indented and ends the line.
    // depth is that of the line the value starts on, from which nested lines and closing words are
    // indented.
    void Value(int depth)
    {
        CheckNestingDepth(depth);
        const TValueType kind = input_.ReadValueType();
        switch (kind) {
        case TValueType::vaNull:
            text_ += "Null";
            return;
        case TValueType::vaList:
            List(depth);
            return;
        case TValueType::vaInt8:
        case TValueType::vaInt16:
        // The three widths give the same text, so the width is not kept; the parser hands the bare
        // number to WriteInteger.
        case TValueType::vaInt32:
            text_ += std::to_string(input_.ReadIntegerOf(kind));
            return;
        case TValueType::vaExtended:
            throw EReadError("Extended values are not supported");
        case TValueType::vaString:
            text_ += QuotedString(input_.ReadShortString());
            return;
        // Differs from vaString only in how the length is stored, here 32 bits; the text is the
        // same for both.
        case TValueType::vaLString:
            text_ += QuotedString(input_.ReadChars(input_.ReadUInt32()));
            return;
        case TValueType::vaIdent:
            text_ += Name(true);
            return;
        case TValueType::vaFalse:
            text_ += "False";
            return;
        case TValueType::vaTrue:
            text_ += "True";
            return;
        case TValueType::vaBinary:
            Binary(depth);
            return;
        case TValueType::vaSet:
            Set();
            return;
        case TValueType::vaNil:
            text_ += "nil";
            return;
        case TValueType::vaCollection:
            Collection(depth);
            return;
        }
        // Reached only by a kind that has no case above.
        throw EReadError("Unknown value kind " + std::to_string(static_cast<int>(kind)));
    }

    // Each element gets its own line one level deeper, and the bracket closes right after the last
    // one. An empty list is "()".
    void List(int depth)
    {
        text_ += "(";
        while (!input_.EndOfList()) {
            text_ += "\n";
            Indent(depth + 1);
            Value(depth + 1);
        }
        text_ += ")";
    }

    // A set has no count or list end: its elements are short strings, and an empty one ends it.
    // That is why an empty element is tested before the name check, which would refuse it.
    void Set()
    {
        text_ += "[";
        bool first = true;
        for (;;) {
            const std::string element = input_.ReadShortString();
            if (element.empty()) {
                break;
            }
            if (!IsName(element, false)) {
                throw EReadError("Invalid name in definition");
            }
            text_ += first ? "" : ", ";
            text_ += element;
            first = false;
        }
        text_ += "]";
    }

    void Collection(int depth)
    {
        text_ += "<";
        while (!input_.EndOfList()) {
            // Each item is a property list opened by its own vaList mark; Properties reads up to
            // the end of that list, and the loop then looks for the next item or the end of the
            // collection.
            if (input_.ReadValueType() != TValueType::vaList) {
                throw EReadError("Invalid stream format");
            }
            text_ += "\n";
            Indent(depth + 1);
            text_ += "item\n";
            // The item line is at depth + 1 and its properties at depth + 2, the level the parser
            // checks too.
            CheckNestingDepth(depth + 2);
            Properties(depth + 2);
            Indent(depth + 1);
            text_ += "end";
        }
        text_ += ">";
    }

    void Binary(int depth)
    {
        static constexpr char hex[] = "0123456789ABCDEF";
        static constexpr std::size_t bytesPerLine = 32;
        const std::uint32_t count = input_.ReadUInt32();
        const std::vector<std::uint8_t> bytes = input_.ReadBytes(count);
        text_ += "{";
        for (std::size_t i = 0; i < bytes.size(); ++i) {
            // The break comes before bytes 0, 32, 64 and so on, so 33 bytes make a line of 64
            // digits and one of 2, and no bytes give "{}".
            if (i % bytesPerLine == 0) {
                text_ += "\n";
                Indent(depth + 1);
            }
            text_ += hex[bytes[i] >> 4];
            text_ += hex[bytes[i] & 0x0F];
        }
        text_ += "}";
    }

    ValueInput input_;
    std::string text_;
};

} // namespace

// quoted tells whether a quote is open, so that runs of printable characters share one pair. A tab
// followed by it's becomes #9'it''s'. A digit after a code cannot be taken for part of it, since
// the digit is printable and opens a quote first: byte 13 and then 5 give #13'5'.
std::string QuotedString(std::string_view value)
{
    // The loop would write nothing here, and a property without any value does not parse.
    if (value.empty()) {
        return "''";
    }
    std::string text;
    bool quoted = false;
    for (char c : value) {
        // Where char is signed, bytes from 128 up would be negative and give codes such as #-1 in
        // place of #255.
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 32 && byte < 127) {
            if (!quoted) {
                text += '\'';
                quoted = true;
            }
            text += c;
            if (c == '\'') {
                text += '\'';
            }
        } else {
            if (quoted) {
                text += '\'';
                quoted = false;
            }
            text += '#';
            text += std::to_string(byte);
        }
    }
    if (quoted) {
        text += '\'';
    }
    return text;
}

void ObjectBinaryToText(TStream& input, TStream& output)
{
    // The whole text is made before the first write, so input that fails to convert adds nothing
    // to output.
    const std::string text = TextWriter(input).Convert();
    output.WriteBuffer(text.data(), static_cast<std::int64_t>(text.size()));
}

} // namespace zimbalo
