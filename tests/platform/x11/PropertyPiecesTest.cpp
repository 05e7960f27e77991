/*
 * Checks that a long X property, read in several replies, is put together again. Each reply goes
 * to Add with the number of bytes still to come, then NextOffset tells where to ask next, or
 * nothing when reading should end, and Text gives what was gathered. The second test follows those
 * offsets through a large resource database and hands the text to DeviceScale.
 */
#include "platform/x11/PropertyPieces.h"
#include "platform/x11/DeviceScale.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace zimbalo {
namespace {

struct Piece {
    std::string value;
    std::uint32_t bytesAfter;
};

// The offsets asked for after each piece, and the text at the end.
struct Read {
    std::vector<std::optional<std::uint32_t>> offsets;
    std::string text;
};

// Adds each piece even after NextOffset has given nothing, so a case must list only the pieces it
// wants read.
Read ReadPieces(const std::vector<Piece>& pieces, std::size_t limit = std::size_t{64} << 20)
{
    PropertyPieces property(limit);
    Read read;
    for (const Piece& piece : pieces) {
        property.Add(piece.value, piece.bytesAfter);
        read.offsets.push_back(property.NextOffset());
    }
    read.text = property.Text();
    return read;
}

TEST(PropertyPiecesTest, PiecesAreAskedForWhereTheLastEndedUntilNoneIsLeft)
{
    const std::optional<std::uint32_t> none;
    struct Case {
        const char* name;
        std::vector<Piece> pieces;
        std::size_t limit;
        Read read;
    };
    // Offsets count 32-bit units: 4 bytes read give 1, and 8 give 2. In the last case the limit of
    // 6 cuts the second piece to "ef".
    const std::vector<Case> cases = {
        {"one reply", {{"Xft.dpi:\t96\n", 0}}, 1024, {{none}, "Xft.dpi:\t96\n"}},
        {"not there", {{"", 0}}, 1024, {{none}, ""}},
        {"three, the last short",
         {{"abcd", 9}, {"efgh", 5}, {"ijklm", 0}},
         1024,
         {{1, 2, none}, "abcdefghijklm"}},
        {"a piece off the 32-bit units cannot be continued", {{"abc", 5}}, 1024, {{none}, "abc"}},
        {"an empty piece with more after would be asked for forever",
         {{"", 8}},
         1024,
         {{none}, ""}},
        {"the limit stops it", {{"abcd", 8}, {"efgh", 4}}, 6, {{1, none}, "abcdef"}},
    };
    for (const Case& c : cases) {
        const Read read = ReadPieces(c.pieces, c.limit);
        EXPECT_EQ(read.offsets, c.read.offsets) << c.name;
        EXPECT_EQ(read.text, c.read.text) << c.name;
    }
}

// A large theme's database of 300 KiB in 256 KiB replies, its Xft.dpi cut in
// two by the boundary of the first two.
TEST(PropertyPiecesTest, XftDpiAnywhereInALargeDatabaseIsFound)
{
    const std::size_t piece = std::size_t{PropertyPieces::kPieceLength} * 4;
    // Pads text to exactly size bytes: whole theme lines until fewer than about 64 bytes are left,
    // then one line of '!' closed by a newline, so that the next entry starts a line.
    const auto fill = [](std::string& text, std::size_t size) {
        for (int i = 0; text.size() + 64 < size; ++i) {
            text += "theme.colour" + std::to_string(i) + ":\t#336699\n";
        }
        text += "!"; // a comment line, to the byte
        text.resize(size - 1, '!');
        text += "\n";
    };
    std::string database;
    // Five bytes short of a piece, so the first reply ends in "Xft.d" and the second begins with
    // "pi:".
    fill(database, piece - 5);
    database += "Xft.dpi:\t192\n";
    fill(database, 300 * 1024);
    PropertyPieces property;
    std::size_t at = 0;
    for (;;) {
        const std::size_t length = std::min(piece, database.size() - at);
        property.Add(std::string_view(database).substr(at, length),
                     static_cast<std::uint32_t>(database.size() - at - length));
        const auto next = property.NextOffset();
        if (!next) {
            break;
        }
        // From 32-bit units back to bytes.
        at = std::size_t{*next} * 4;
    }
    EXPECT_EQ(property.Text(), database);
    EXPECT_EQ(DeviceScale(nullptr, property.Text()).Quarters(), 8);
    EXPECT_EQ(DeviceScale(nullptr, std::string_view(database).substr(0, piece)).Quarters(), 4)
        << "the first reply alone does not hold it";
}

} // namespace
} // namespace zimbalo
