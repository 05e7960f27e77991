// Text form → binary definition (syntax in docs/toolkit.md). Errors name the line.

#include "base/Errors.h"
#include "base/SameText.h"
#include "textform/TextForm.h"
#include "toolkit/Ident.h"
#include "toolkit/ValueIO.h"

#include <limits>
#include <string>

namespace zimbalo {

namespace {

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

// Gives -1 for anything but a hex digit. Small letters are taken as well, though the writer uses
// capitals.
int HexDigit(char c)
{
    if (IsDigit(c)) {
        return c - '0';
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    return -1;
}

class TextParser {
public:
    TextParser(std::string_view text, TStream& output) : text_(text), output_(output) {}

    void Convert()
    {
        // Loads the first token, which Object expects to find.
        Next();
        output_.Stream().WriteBuffer(FilerSignature.data(),
                                     static_cast<std::int64_t>(FilerSignature.size()));
        Object(0);
        if (token_ != Token::End) {
            Fail("Text after the end of the definition");
        }
    }

private:
    enum class Token { Ident, Integer, String, Symbol, End };

    [[noreturn]] void Fail(const std::string& message) const
    {
        // The line is the one where the current token began. For a binary value over several lines
        // that is the line of its opening brace, as its digits are not tokens.
        throw EParserError("Line " + std::to_string(tokenLine_) + ": " + message);
    }

    void Enter(int depth) const
    {
        if (depth > MaxNestingDepth) {
            Fail("Definition nested too deeply");
        }
    }

    // Reads the next token into token_, with its text, number or symbol.
    void Next()
    {
        SkipBlanks();
        // Taken after the blanks, so that it is the line of this token and not of the one before.
        tokenLine_ = line_;
        // The scanners append to value_, so the last token's text has to go first.
        value_.clear();
        if (pos_ >= text_.size()) {
            // pos_ stays at the end, so further calls give End again.
            token_ = Token::End;
            return;
        }
        const char c = text_[pos_];
        if (IsIdentStart(c)) {
            ScanIdent();
        } else if (IsDigit(c) || c == '-') {
            ScanInteger();
        } else if (c == '\'' || c == '#') {
            ScanString();
        } else if (std::string_view("=:()[]<>{},+").find(c) != std::string_view::npos) {
            token_ = Token::Symbol;
            symbol_ = c;
            ++pos_;
        } else {
            Fail("Unexpected character #" + std::to_string(static_cast<unsigned char>(c)));
        }
    }

    void SkipBlanks()
    {
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            // Only the line feed counts, so a carriage return and line feed pair is one line.
            if (c == '\n') {
                ++line_;
            } else if (c != ' ' && c != '\t' && c != '\r') {
                return;
            }
            ++pos_;
        }
    }

    // Letters, digits and "_", with single dots between parts: Font.Name.
    void ScanIdent()
    {
        token_ = Token::Ident;
        while (pos_ < text_.size()) {
            const char c = text_[pos_];
            const bool dotBetweenParts =
                c == '.' && pos_ + 1 < text_.size() && IsIdentStart(text_[pos_ + 1]);
            if (!IsIdentChar(c) && !dotBetweenParts) {
                break;
            }
            value_ += c;
            ++pos_;
        }
    }

    void ScanInteger()
    {
        token_ = Token::Integer;
        bool negative = false;
        if (text_[pos_] == '-') {
            negative = true;
            ++pos_;
        }
        if (pos_ >= text_.size() || !IsDigit(text_[pos_])) {
            Fail("Number expected");
        }
        std::int64_t magnitude = 0;
        while (pos_ < text_.size() && IsDigit(text_[pos_])) {
            magnitude = magnitude * 10 + (text_[pos_] - '0');
            // The limit is 2147483648, one above the largest positive value, because -2147483648
            // needs that magnitude. Checking after each digit also keeps the 64-bit sum from
            // overflowing, however many digits follow.
            if (magnitude > std::int64_t{1} << 31) {
                Fail("Integer out of range");
            }
            ++pos_;
        }
        // Refuses "12ab" and "1.5" here; otherwise "12ab" would become a number and then a name.
        if (pos_ < text_.size() && (IsIdentChar(text_[pos_]) || text_[pos_] == '.')) {
            Fail("Invalid number");
        }
        integer_ = negative ? -magnitude : magnitude;
        // Catches the one magnitude the loop lets through that fits only with a minus sign.
        if (integer_ > std::numeric_limits<std::int32_t>::max()) {
            Fail("Integer out of range");
        }
    }

    // Quoted runs and #nnn codes, adjacent: 'a'#13#10'b'.
    void ScanString()
    {
        token_ = Token::String;
        // A blank ends the token, so in a list 'a' 'b' is two strings, while 'a''b' is one string
        // with a quote in it.
        while (pos_ < text_.size() && (text_[pos_] == '\'' || text_[pos_] == '#')) {
            if (text_[pos_] == '#') {
                ++pos_;
                int code = 0;
                std::size_t digits = 0;
                while (pos_ < text_.size() && IsDigit(text_[pos_])) {
                    code = code * 10 + (text_[pos_] - '0');
                    // Tested at each digit, so code stays small however long the number is.
                    // Leading zeros do no harm: #013 is byte 13.
                    if (code > 255) {
                        Fail("Invalid character code");
                    }
                    ++pos_;
                    ++digits;
                }
                if (digits == 0) {
                    Fail("Invalid character code");
                }
                value_ += static_cast<char>(code);
                continue;
            }
            ++pos_;
            for (;;) {
                // A string may not run over a line end, so line_ needs no counting here; line
                // breaks are written as codes.
                if (pos_ >= text_.size() || text_[pos_] == '\n' || text_[pos_] == '\r') {
                    Fail("Unterminated string");
                }
                const char c = text_[pos_++];
                if (c == '\'') {
                    // The character after a quote decides: another quote stands for one quote in
                    // the text, anything else ends the run. So '''' is a single quote and '' is
                    // empty.
                    if (pos_ < text_.size() && text_[pos_] == '\'') {
                        value_ += '\'';
                        ++pos_;
                        continue;
                    }
                    break;
                }
                value_ += c;
            }
        }
    }

    bool IsKeyword(std::string_view keyword) const
    {
        // The token kind is compared too, so the string 'end' is not mistaken for the word.
        return token_ == Token::Ident && SameText(value_, keyword);
    }

    bool IsSymbol(char symbol) const { return token_ == Token::Symbol && symbol_ == symbol; }

    void ExpectKeyword(std::string_view keyword)
    {
        if (!IsKeyword(keyword)) {
            Fail("'" + std::string(keyword) + "' expected");
        }
        Next();
    }

    void ExpectSymbol(char symbol)
    {
        if (!IsSymbol(symbol)) {
            Fail(std::string("'") + symbol + "' expected");
        }
        Next();
    }

    // A plain identifier (no dots), taken.
    std::string PlainIdent(const char* what)
    {
        if (token_ != Token::Ident || value_.find('.') != std::string::npos) {
            Fail(std::string(what) + " expected");
        }
        // Copied before Next, which clears value_.
        std::string ident = value_;
        Next();
        return ident;
    }

    // object [Name:] Class  { property }  { object }  end
    void Object(int depth)
    {
        Enter(depth + 1);
        ExpectKeyword("object");
        std::string objectName;
        std::string className = PlainIdent("Class name");
        if (IsSymbol(':')) {
            Next();
            // The first identifier was taken for the class; a colon shows that it was the object's
            // name. "object Grafika: TDane" is therefore written as TDane, then Grafika, and
            // without a colon the name is written empty.
            objectName = std::move(className);
            className = PlainIdent("Class name");
        }
        output_.WriteShortString(className);
        output_.WriteShortString(objectName);
        // Properties come before child objects. Once a child has been read, only another object or
        // "end" is accepted.
        while (token_ == Token::Ident && !IsKeyword("object") && !IsKeyword("end")) {
            Property(depth + 1);
        }
        output_.WriteListEnd();
        while (IsKeyword("object")) {
            Object(depth + 1);
        }
        output_.WriteListEnd();
        ExpectKeyword("end");
    }

    // Name = value
    void Property(int depth)
    {
        // Callers make sure the token is an identifier, which may be dotted. It is written before
        // Next replaces it.
        output_.WriteShortString(value_);
        Next();
        ExpectSymbol('=');
        Value(depth);
    }

    void Value(int depth)
    {
        // Lists and collections come back here through their elements, so this check bounds the
        // recursion.
        Enter(depth);
        switch (token_) {
        case Token::Integer:
            output_.WriteInteger(integer_);
            Next();
            return;
        case Token::String: {
            std::string text = value_;
            Next();
            // Pieces joined by '+' may stand on different lines and are written as one string:
            // 'ab' + 'cd' gives abcd.
            while (IsSymbol('+')) {
                Next();
                if (token_ != Token::String) {
                    Fail("String expected after '+'");
                }
                text += value_;
                Next();
            }
            output_.WriteString(text);
            return;
        }
        case Token::Ident:
            Ident();
            Next();
            return;
        case Token::Symbol:
            // A symbol says only that a bracketed value may start; the switch below chooses by the
            // bracket. Those methods load the following token themselves.
            break;
        case Token::End:
            Fail("Value expected");
        }
        switch (symbol_) {
        case '[':
            Set();
            return;
        case '(':
            List(depth);
            return;
        case '{':
            Binary();
            return;
        case '<':
            Collection(depth);
            return;
        default:
            Fail("Value expected");
        }
    }

    // Words with a value kind of their own are tried first, and what is left is written as an
    // identifier.
    void Ident()
    {
        if (SameText(value_, "False")) {
            output_.WriteValueType(TValueType::vaFalse);
        } else if (SameText(value_, "True")) {
            output_.WriteValueType(TValueType::vaTrue);
        } else if (SameText(value_, "nil")) {
            output_.WriteValueType(TValueType::vaNil);
        } else if (SameText(value_, "Null")) {
            output_.WriteValueType(TValueType::vaNull);
        } else {
            output_.WriteIdent(value_);
        }
    }

    // [a, b]
    void Set()
    {
        output_.WriteValueType(TValueType::vaSet);
        Next();
        if (!IsSymbol(']')) {
            for (;;) {
                // After a comma an element is required, so "[a, b,]" is an error, while "[]" is an
                // empty set.
                output_.WriteShortString(PlainIdent("Set element"));
                if (!IsSymbol(',')) {
                    break;
                }
                Next();
            }
        }
        ExpectSymbol(']');
        // A zero byte is a short string of length 0, the empty element at which TextWriter::Set
        // stops.
        output_.WriteByte(0);
    }

    // ( value value ... )
    void List(int depth)
    {
        output_.WriteValueType(TValueType::vaList);
        Next();
        // Elements have no separator. If the text ends before the bracket, Value fails on the End
        // token, so the loop cannot run on.
        while (!IsSymbol(')')) {
            Value(depth + 1);
        }
        Next();
        output_.WriteListEnd();
    }

    // { hex digits, blanks allowed between pairs }
    void Binary()
    {
        std::vector<std::uint8_t> bytes;
        // The first digit of a pair while its second is awaited, or -1. Blanks leave it as it is.
        int high = -1;
        for (;;) {
            if (pos_ >= text_.size()) {
                Fail("Unterminated binary value");
            }
            // Characters are read directly, since Next would refuse digits such as 4B as an
            // invalid number. This relies on pos_ standing just after the brace, so no Next may
            // come before it.
            const char c = text_[pos_++];
            if (c == '}') {
                break;
            }
            if (c == '\n') {
                // SkipBlanks does not see these line ends; without the count, later errors would
                // name too low a line.
                ++line_;
                continue;
            }
            if (c == ' ' || c == '\t' || c == '\r') {
                continue;
            }
            const int digit = HexDigit(c);
            if (digit < 0) {
                Fail("Invalid binary value");
            }
            if (high < 0) {
                high = digit;
            } else {
                // For 4B, high is 4 and digit is 11: 4 shifted left by four is 64, and with 11
                // that makes 75.
                bytes.push_back(static_cast<std::uint8_t>(high << 4 | digit));
                high = -1;
            }
        }
        if (high >= 0) {
            Fail("Odd number of digits in binary value");
        }
        // Written once the digits are complete, as the byte count goes with the value.
        output_.WriteBinary(bytes);
        Next();
    }

    // < item { property } end ... >
    void Collection(int depth)
    {
        output_.WriteValueType(TValueType::vaCollection);
        Next();
        // Any other word leaves the loop and is reported as a missing '>'.
        while (IsKeyword("item")) {
            Enter(depth + 2);
            Next();
            // Each item is a list of its own inside the collection, closed after its "end";
            // TextWriter::Collection expects this mark before every item.
            output_.WriteValueType(TValueType::vaList);
            while (token_ == Token::Ident && !IsKeyword("end")) {
                Property(depth + 2);
            }
            ExpectKeyword("end");
            output_.WriteListEnd();
        }
        ExpectSymbol('>');
        output_.WriteListEnd();
    }

    std::string_view text_;
    // The first character not yet scanned, with line_ as its line.
    std::size_t pos_ = 0;
    int line_ = 1;
    int tokenLine_ = 1;
    Token token_ = Token::End;
    // Holds the text of an Ident or String token; integer_ and symbol_ keep older values unless
    // token_ is Integer or Symbol.
    std::string value_;
    std::int64_t integer_ = 0;
    char symbol_ = 0;
    ValueOutput output_;
};

} // namespace

void ObjectTextToBinary(TStream& input, TStream& output)
{
    ValueInput source(input);
    // Everything from the stream's position to its end is taken as the definition, and it is kept
    // in a local because the parser only views it.
    const std::string text = source.ReadChars(source.Remaining());
    // Built apart, so a failure leaves the output as it was.
    TMemoryStream binary;
    TextParser(text, binary).Convert();
    output.WriteBuffer(binary.Memory(), binary.Size());
}

} // namespace zimbalo
