#pragma once
// Reading and writing single values of the binary component stream (ValueKind.h),
// shared by the component reader and writer and by the text converter.
//
// ValueInput trusts nothing: every count and length is checked against the bytes
// left in the stream before anything is allocated, and running short is EReadError
// "Stream read error". It does not know which kinds a property accepts; callers
// check that. ValueOutput writes each value in its smallest form: integers as 8,
// 16 or 32 bits, strings of up to 255 bytes as 0x06 and longer ones as 0x0C. A
// name or identifier longer than 255 bytes, or an integer outside 32 bits, cannot
// be written: EWriteError.
//
// SkipValue and SkipProperties read past values without keeping them, for readers
// that pass over what they do not know; each nested value counts one level, and a
// level past MaxNestingDepth is EReadError "Definition nested too deeply".

#include "toolkit/Stream.h"
#include "toolkit/ValueKind.h"

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace zimbalo {

class ValueInput {
public:
    explicit ValueInput(TStream& stream) : stream_(stream) {}

    TStream& Stream() { return stream_; }
    std::int64_t Remaining();

    std::uint8_t ReadByte();
    // The next byte without taking it.
    std::uint8_t PeekByte();
    // Takes the next byte when it is 0x00 (the end of a list, entry or property run).
    bool EndOfList();
    TValueType ReadValueType() { return static_cast<TValueType>(ReadByte()); }
    std::int32_t ReadInt8();
    std::int32_t ReadInt16();
    std::int32_t ReadInt32();
    std::uint32_t ReadUInt32();
    // A length byte and that many bytes (names, identifiers, short strings).
    std::string ReadShortString();
    // `count` bytes; more than the stream holds is "Stream read error".
    std::string ReadChars(std::int64_t count);
    std::vector<std::uint8_t> ReadBytes(std::int64_t count);
    void Skip(std::int64_t count);

    // The integer of an int8/16/32 value whose kind has been read.
    std::int32_t ReadIntegerOf(TValueType kind);

    // One whole value, kind byte included, standing at nesting level `depth`; a list's
    // values and a collection item's values are one level deeper. An unknown kind, or
    // a collection item that is not a list, is "Invalid property value".
    void SkipValue(int depth);
    // Names and their values (each at level `depth`) up to and including the closing 0x00.
    void SkipProperties(int depth);

private:
    TStream& stream_;
};

// Throws EReadError "Definition nested too deeply" when `depth` is past MaxNestingDepth.
void CheckNestingDepth(int depth);

class ValueOutput {
public:
    explicit ValueOutput(TStream& stream) : stream_(stream) {}

    TStream& Stream() { return stream_; }

    void WriteByte(std::uint8_t value);
    void WriteValueType(TValueType kind) { WriteByte(static_cast<std::uint8_t>(kind)); }
    void WriteUInt32(std::uint32_t value);
    // A length byte and the bytes; over 255 bytes is EWriteError naming the text.
    void WriteShortString(std::string_view text);
    void WriteInteger(std::int64_t value);
    void WriteString(std::string_view text);
    void WriteIdent(std::string_view ident);
    void WriteBoolean(bool value);
    void WriteBinary(std::span<const std::uint8_t> bytes);
    void WriteListEnd() { WriteByte(0); }

private:
    TStream& stream_;
};

} // namespace zimbalo
