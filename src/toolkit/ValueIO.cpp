/*
 * Decodes and encodes single values directly at a stream's position. ValueInput keeps no state
 * besides the stream, so callers must ask for things in the order the bytes stand: the kind first,
 * then the payload that kind calls for. SkipValue and SkipProperties call each other to pass over
 * nested data, with a depth argument that bounds the recursion. ValueOutput does the reverse,
 * choosing a kind from the value and writing the kind byte before the payload.
 */
#include "toolkit/ValueIO.h"

#include "base/Errors.h"
#include "base/LittleEndian.h"

#include <array>
#include <limits>

namespace zimbalo {

std::int64_t ValueInput::Remaining()
{
    const std::int64_t position = stream_.Position();
    const std::int64_t size = stream_.Size();
    // A position outside the data counts as nothing left, so the length checks below refuse a
    // count above 0 but still accept 0.
    return position < 0 || position > size ? 0 : size - position;
}

std::uint8_t ValueInput::ReadByte()
{
    std::uint8_t value = 0;
    stream_.ReadBuffer(&value, 1);
    return value;
}

std::uint8_t ValueInput::PeekByte()
{
    const std::uint8_t value = ReadByte();
    // Peeking reads and steps back, so the stream must be able to seek. At the end of the data
    // ReadByte throws before the step back.
    stream_.Seek(-1, TSeekOrigin::soCurrent);
    return value;
}

bool ValueInput::EndOfList()
{
    // A byte other than 0 stays in the stream, as it is the next item's kind or name length. Data
    // that stops without a closing 0x00 throws in PeekByte, so loops on EndOfList cannot run on
    // forever.
    if (PeekByte() == 0) {
        ReadByte();
        return true;
    }
    return false;
}

std::int32_t ValueInput::ReadInt8()
{
    // The cast to a signed byte extends the sign: 0xFE becomes -2, not 254.
    return static_cast<std::int8_t>(ReadByte());
}

std::int32_t ValueInput::ReadInt16()
{
    std::array<std::uint8_t, 2> bytes{};
    stream_.ReadBuffer(bytes.data(), 2);
    // Signed for the same reason: the bytes 00 80 load as 0x8000 and become -32768.
    return static_cast<std::int16_t>(LoadLE16(bytes.data()));
}

std::uint32_t ValueInput::ReadUInt32()
{
    std::array<std::uint8_t, 4> bytes{};
    stream_.ReadBuffer(bytes.data(), 4);
    return LoadLE32(bytes.data());
}

std::int32_t ValueInput::ReadInt32()
{
    return static_cast<std::int32_t>(ReadUInt32());
}

std::string ValueInput::ReadShortString()
{
    return ReadChars(ReadByte());
}

std::string ValueInput::ReadChars(std::int64_t count)
{
    // Checked before allocating: a length past the data costs nothing.
    if (count < 0 || count > Remaining()) {
        throw StreamReadError();
    }
    std::string text(static_cast<std::size_t>(count), '\0');
    stream_.ReadBuffer(text.data(), count);
    return text;
}

std::vector<std::uint8_t> ValueInput::ReadBytes(std::int64_t count)
{
    if (count < 0 || count > Remaining()) {
        throw StreamReadError();
    }
    std::vector<std::uint8_t> bytes(static_cast<std::size_t>(count));
    stream_.ReadBuffer(bytes.data(), count);
    return bytes;
}

void ValueInput::Skip(std::int64_t count)
{
    // Seek on a memory stream accepts a position past the end, so this check is what makes a
    // truncated value fail here.
    if (count < 0 || count > Remaining()) {
        throw StreamReadError();
    }
    stream_.Seek(count, TSeekOrigin::soCurrent);
}

std::int32_t ValueInput::ReadIntegerOf(TValueType kind)
{
    // The kind byte must already have been taken. Another kind is refused before any payload is
    // read, and narrower integers are widened with their sign.
    switch (kind) {
    case TValueType::vaInt8:
        return ReadInt8();
    case TValueType::vaInt16:
        return ReadInt16();
    case TValueType::vaInt32:
        return ReadInt32();
    default:
        throw InvalidPropertyValue();
    }
}

void ValueInput::SkipValue(int depth)
{
    // Checked on entry, before anything is read, so hostile or damaged nesting cannot exhaust the
    // stack: level 64 passes, level 65 throws.
    CheckNestingDepth(depth);
    const TValueType kind = ReadValueType();
    switch (kind) {
    case TValueType::vaNull:
    case TValueType::vaFalse:
    case TValueType::vaTrue:
    case TValueType::vaNil:
        return;
    case TValueType::vaList:
        // EndOfList leaves a nonzero kind byte for the nested call. A 0x00 here ends the list, so
        // a null cannot stand as a list's value.
        while (!EndOfList()) {
            SkipValue(depth + 1);
        }
        return;
    case TValueType::vaInt8:
    case TValueType::vaInt16:
    case TValueType::vaInt32:
        ReadIntegerOf(kind);
        return;
    case TValueType::vaExtended:
        Skip(10);
        return;
    case TValueType::vaString:
    case TValueType::vaIdent:
        Skip(ReadByte());
        return;
    case TValueType::vaBinary:
    case TValueType::vaLString:
        // The unsigned count widens to 64 bits without turning negative: FF FF FF FF is 4294967295
        // and is measured against the bytes left.
        Skip(ReadUInt32());
        return;
    case TValueType::vaSet:
        // The length byte doubles as the end mark: 02, two bytes, 00 skips one name and stops.
        for (std::uint8_t length = ReadByte(); length != 0; length = ReadByte()) {
            Skip(length);
        }
        return;
    case TValueType::vaCollection:
        while (!EndOfList()) {
            // An item opens with the list kind but holds named properties, so SkipProperties must
            // pass over it. That call also takes the item's closing 0x00, leaving the next
            // EndOfList at the following item or at the collection's own end.
            if (ReadValueType() != TValueType::vaList) {
                throw InvalidPropertyValue();
            }
            SkipProperties(depth + 1);
        }
        return;
    }
    // ReadValueType casts the byte unchecked, so a byte that names no kind falls through the
    // switch to here.
    throw InvalidPropertyValue();
}

void ValueInput::SkipProperties(int depth)
{
    while (!EndOfList()) {
        Skip(ReadByte());
        // The depth is tested only when a value is met: in a collection at level 64 an empty item
        // passes, while an item with a property throws.
        SkipValue(depth);
    }
}

void CheckNestingDepth(int depth)
{
    if (depth > MaxNestingDepth) {
        throw EReadError("Definition nested too deeply");
    }
}

void ValueOutput::WriteByte(std::uint8_t value)
{
    stream_.WriteBuffer(&value, 1);
}

void ValueOutput::WriteUInt32(std::uint32_t value)
{
    const std::array<std::uint8_t, 4> bytes = LE32Bytes(value);
    stream_.WriteBuffer(bytes.data(), 4);
}

void ValueOutput::WriteShortString(std::string_view text)
{
    // Checked before the length byte goes out, since the cast would wrap: 256 would become 0,
    // which reads as an end mark. The message quotes at most 64 bytes of the text.
    if (text.size() > 255) {
        throw EWriteError("Name too long for a definition: " + std::string(text.substr(0, 64)) +
                          "...");
    }
    WriteByte(static_cast<std::uint8_t>(text.size()));
    stream_.WriteBuffer(text.data(), static_cast<std::int64_t>(text.size()));
}

void ValueOutput::WriteInteger(std::int64_t value)
{
    // 127 is written as 02 7F, 128 as 03 80 00 and -129 as 03 7F FF. The unsigned casts keep the
    // low bits, which is the two's complement form the reader sign-extends.
    if (value >= std::numeric_limits<std::int8_t>::min() &&
        value <= std::numeric_limits<std::int8_t>::max()) {
        WriteValueType(TValueType::vaInt8);
        WriteByte(static_cast<std::uint8_t>(value));
    } else if (value >= std::numeric_limits<std::int16_t>::min() &&
               value <= std::numeric_limits<std::int16_t>::max()) {
        WriteValueType(TValueType::vaInt16);
        const std::array<std::uint8_t, 2> bytes = LE16Bytes(static_cast<std::uint16_t>(value));
        stream_.WriteBuffer(bytes.data(), 2);
    } else if (value >= std::numeric_limits<std::int32_t>::min() &&
               value <= std::numeric_limits<std::int32_t>::max()) {
        WriteValueType(TValueType::vaInt32);
        WriteUInt32(static_cast<std::uint32_t>(value));
    } else {
        throw EWriteError("Integer out of range: " + std::to_string(value));
    }
}

void ValueOutput::WriteString(std::string_view text)
{
    if (text.size() <= 255) {
        WriteValueType(TValueType::vaString);
        WriteShortString(text);
        return;
    }
    // Tested before the kind byte, so a refused string leaves nothing in the stream. A text of 256
    // bytes takes this path with the length 00 01 00 00.
    if (text.size() > std::numeric_limits<std::uint32_t>::max()) {
        throw EWriteError("String too long for a definition");
    }
    WriteValueType(TValueType::vaLString);
    WriteUInt32(static_cast<std::uint32_t>(text.size()));
    stream_.WriteBuffer(text.data(), static_cast<std::int64_t>(text.size()));
}

void ValueOutput::WriteIdent(std::string_view ident)
{
    WriteValueType(TValueType::vaIdent);
    WriteShortString(ident);
}

void ValueOutput::WriteBoolean(bool value)
{
    // The kind byte is the whole value; no payload follows.
    WriteValueType(value ? TValueType::vaTrue : TValueType::vaFalse);
}

void ValueOutput::WriteBinary(std::span<const std::uint8_t> bytes)
{
    if (bytes.size() > std::numeric_limits<std::uint32_t>::max()) {
        throw EWriteError("Binary value too long for a definition");
    }
    WriteValueType(TValueType::vaBinary);
    WriteUInt32(static_cast<std::uint32_t>(bytes.size()));
    // Empty bytes are a valid value: the count is 0 and WriteBuffer returns without writing.
    stream_.WriteBuffer(bytes.data(), static_cast<std::int64_t>(bytes.size()));
}

} // namespace zimbalo
