// The memory stream's rules: positions, short reads, growth, copies.

#include "toolkit/Stream.h"
#include "base/Errors.h"
#include "common/Fails.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

namespace zimbalo {
namespace {

// Exercises the memory stream through small streams made from text. StreamOf builds a stream and
// Content turns its bytes back into a string, zeros included, so that results compare directly.
// The tests follow one position shared by reading, writing and seeking, and check that it may lie
// outside the data. They also separate the calls that report a short count, Read and Write, from
// ReadBuffer and WriteBuffer, which throw instead.
std::string Content(const TMemoryStream& stream)
{
    return std::string(stream.Bytes().begin(), stream.Bytes().end());
}

// The length comes from the view and not from a terminating zero, so the text needs none.
TMemoryStream StreamOf(std::string_view text)
{
    return TMemoryStream(
        std::span(reinterpret_cast<const std::uint8_t*>(text.data()), text.size()));
}

TEST(MemoryStream, ReadsWhatIsThereAndNoMore)
{
    TMemoryStream stream = StreamOf("abcdef");
    char buffer[8] = {};
    EXPECT_EQ(stream.Read(buffer, 4), 4);
    EXPECT_EQ(std::string(buffer, 4), "abcd");
    EXPECT_EQ(stream.Position(), 4);
    // Four of the six bytes are gone, so a request for 8 gives the last 2 and the next one gives
    // 0.
    EXPECT_EQ(stream.Read(buffer, 8), 2);
    EXPECT_EQ(stream.Read(buffer, 8), 0);
    // A position past the end or before the start is accepted; reading there gives 0 bytes and no
    // error.
    stream.SetPosition(100);
    EXPECT_EQ(stream.Read(buffer, 1), 0);
    stream.SetPosition(-3);
    EXPECT_EQ(stream.Read(buffer, 1), 0);
}

TEST(MemoryStream, ShortReadBufferIsStreamReadError)
{
    TMemoryStream stream = StreamOf("abc");
    char buffer[4];
    EXPECT_TRUE(test::FailsAs(
        "EReadError", [&] { stream.ReadBuffer(buffer, 4); }, "Stream read error"));
}

TEST(MemoryStream, WritingPastTheEndGrowsWithZeros)
{
    TMemoryStream stream = StreamOf("ab");
    // Position 4 in a stream of 2 bytes leaves a gap at 2 and 3, which the write fills with zeros.
    stream.SetPosition(4);
    stream.WriteBuffer("xy", 2);
    // The explicit length 6 is needed, as the literal would otherwise end at its first zero.
    EXPECT_EQ(Content(stream), std::string("ab\0\0xy", 6));
    EXPECT_EQ(stream.Position(), 6);
    // Writing inside the data replaces bytes and leaves the size at 6.
    stream.SetPosition(1);
    stream.WriteBuffer("Q", 1);
    EXPECT_EQ(Content(stream), std::string("aQ\0\0xy", 6));
    EXPECT_EQ(stream.Size(), 6);
}

TEST(MemoryStream, NegativePositionWritesNothing)
{
    TMemoryStream stream;
    stream.Seek(-1, TSeekOrigin::soBeginning);
    EXPECT_EQ(stream.Write("a", 1), 0);
    // The same refused write, seen through WriteBuffer, becomes an exception.
    EXPECT_THROW(stream.WriteBuffer("a", 1), EWriteError);
    EXPECT_EQ(stream.Size(), 0);
}

TEST(MemoryStream, SeekOrigins)
{
    TMemoryStream stream = StreamOf("0123456789");
    // The steps build on one another: 10 - 2 = 8, then 8 - 3 = 5, then 1 from the start.
    EXPECT_EQ(stream.Seek(-2, TSeekOrigin::soEnd), 8);
    EXPECT_EQ(stream.Seek(-3, TSeekOrigin::soCurrent), 5);
    EXPECT_EQ(stream.Seek(1, TSeekOrigin::soBeginning), 1);
}

TEST(MemoryStream, SetSizeCutsAndKeepsThePositionInside)
{
    TMemoryStream stream = StreamOf("0123456789");
    stream.SetPosition(8);
    // The position 8 would lie outside the 4 bytes kept, so it moves to the new end; growing again
    // leaves it there.
    stream.SetSize(4);
    EXPECT_EQ(Content(stream), "0123");
    EXPECT_EQ(stream.Position(), 4);
    stream.SetSize(6);
    EXPECT_EQ(Content(stream), std::string("0123\0\0", 6));
    EXPECT_EQ(stream.Position(), 4);
    EXPECT_THROW(stream.SetSize(-1), EStreamError);
}

TEST(MemoryStream, ClearEmptiesAndRewinds)
{
    TMemoryStream stream = StreamOf("abc");
    stream.SetPosition(2);
    stream.Clear();
    EXPECT_EQ(stream.Size(), 0);
    EXPECT_EQ(stream.Position(), 0);
}

TEST(MemoryStream, CopyFromCountZeroTakesTheWholeSourceFromItsStart)
{
    TMemoryStream source = StreamOf("hello");
    source.SetPosition(3);
    TMemoryStream target = StreamOf(">");
    target.SetPosition(1);
    // The source stands at 3, yet all 5 bytes arrive, written from the target's position 1.
    EXPECT_EQ(target.CopyFrom(source, 0), 5);
    EXPECT_EQ(Content(target), ">hello");
    EXPECT_EQ(source.Position(), 5);
}

TEST(MemoryStream, CopyFromTakesCountBytesFromTheSourcePosition)
{
    TMemoryStream source = StreamOf("hello");
    source.SetPosition(1);
    TMemoryStream target;
    EXPECT_EQ(target.CopyFrom(source, 3), 3);
    EXPECT_EQ(Content(target), "ell");
}

TEST(MemoryStream, CopyFromMoreThanTheSourceHoldsFailsWithoutGrowingTheTarget)
{
    TMemoryStream source = StreamOf("abc");
    TMemoryStream target;
    // The count must be checked against the source before the target makes room for it.
    EXPECT_THROW(target.CopyFrom(source, std::numeric_limits<std::int64_t>::max()), EReadError);
    EXPECT_EQ(target.Size(), 0);
    EXPECT_THROW(target.CopyFrom(source, -1), EReadError);
}

TEST(MemoryStream, CopiesLargerThanTheCopyBuffer)
{
    std::vector<std::uint8_t> bytes(200000);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        // The pattern repeats after 256 bytes, so a small shift or loss between two pieces of the
        // copy shows in the comparison.
        bytes[i] = static_cast<std::uint8_t>(i * 7);
    }
    TMemoryStream source(bytes);
    TMemoryStream target;
    target.CopyFrom(source, 0);
    EXPECT_TRUE(
        std::equal(bytes.begin(), bytes.end(), target.Bytes().begin(), target.Bytes().end()));
}

TEST(MemoryStream, LoadFromStreamAndSaveToStream)
{
    TMemoryStream source = StreamOf("data");
    source.SetPosition(2);
    TMemoryStream copy;
    // The source's position 2 does not matter: the whole content is taken and the copy starts at
    // 0.
    copy.LoadFromStream(source);
    EXPECT_EQ(Content(copy), "data");
    EXPECT_EQ(copy.Position(), 0);
    TMemoryStream target = StreamOf("12");
    target.SetPosition(2);
    copy.SaveToStream(target);
    EXPECT_EQ(Content(target), "12data");

    copy.SetPosition(3);
    // Loading a stream from itself must not drop the content before it has been read.
    copy.LoadFromStream(copy);
    EXPECT_EQ(Content(copy), "data");
    EXPECT_EQ(copy.Position(), 0);
}

TEST(MemoryStream, PositionsBeyondFourGigabytesAreKept)
{
    TMemoryStream stream;
    // 5 * 2^30 is 5368709120, more than 32 bits hold. Seeking there alone adds no bytes.
    const std::int64_t far = std::int64_t{5} << 30;
    EXPECT_EQ(stream.Seek(far, TSeekOrigin::soBeginning), far);
    EXPECT_EQ(stream.Position(), far);
    char byte;
    EXPECT_EQ(stream.Read(&byte, 1), 0);
    EXPECT_EQ(stream.Size(), 0);
}

} // namespace
} // namespace zimbalo
