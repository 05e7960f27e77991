// Our zlib streams against the bare zlib API: the levels' headers, round trips,
// every way a zlib stream can be broken, and checking where it ends.

#include "store/ZlibStream.h"
#include "common/Fails.h"

#include "DaneFixture.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <type_traits>

namespace zimbalo::test {
namespace {

Bytes Compress(const Bytes& data, TCompressionLevel level)
{
    TMemoryStream target;
    TCompressionStream compressor(level, target);
    compressor.WriteBuffer(data.data(), static_cast<std::int64_t>(data.size()));
    // Close writes the last block and the check value. Without it the target would hold an
    // unfinished stream, so the bytes are collected only afterwards.
    compressor.Close();
    return BytesOf(target);
}

// A zlib stream made by zlib itself at `level`.
Bytes ZlibCompress(const Bytes& data, int level)
{
    // size goes in as the capacity of the buffer and comes back as the length really used, to
    // which the buffer is then cut.
    uLongf size = compressBound(data.size());
    Bytes out(size);
    EXPECT_EQ(compress2(out.data(), &size, data.data(), data.size(), level), Z_OK);
    out.resize(size);
    return out;
}

// Makes a single Read for up to `ask` bytes and keeps as many as it returned. With the default of
// 1048576, a stream of 70000 bytes is read past its content, so its end and check value are
// reached as well.
Bytes DecompressAll(const Bytes& stream, std::int64_t ask = 1 << 20)
{
    TMemoryStream source(stream);
    TDecompressionStream decompressor(source);
    Bytes out(static_cast<std::size_t>(ask));
    out.resize(static_cast<std::size_t>(decompressor.Read(out.data(), ask)));
    return out;
}

TEST(ZlibStream, EachLevelWritesZlibsOwnStream)
{
    const Bytes file = SampleFile(70000);
    // The second header byte hints at the level and also makes the two bytes, read as one
    // big-endian number, a multiple of 31: 0x789C is 30876, or 31 * 996. Levels 0 and 1 share the
    // same hint.
    const struct {
        TCompressionLevel level;
        int zlibLevel;
        const char* header;
    } cases[] = {
        {TCompressionLevel::clNone, 0, "78 01"},
        {TCompressionLevel::clFastest, 1, "78 01"},
        {TCompressionLevel::clDefault, Z_DEFAULT_COMPRESSION, "78 9C"},
        {TCompressionLevel::clMax, 9, "78 DA"},
    };
    for (const auto& c : cases) {
        const Bytes ours = Compress(file, c.level);
        EXPECT_EQ(Hex(std::span(ours).first(2)), c.header);
        // Same parameters as compress2, so the same zlib gives the same bytes
        // (stored blocks follow the output buffer's size, so level 0 differs).
        if (c.level != TCompressionLevel::clNone) {
            EXPECT_EQ(ours, ZlibCompress(file, c.zlibLevel));
        }
        EXPECT_EQ(Inflate(ours), file);
        EXPECT_EQ(DecompressAll(ours), file);
    }
}

TEST(ZlibStream, CompressorCountsInputAndRefusesOtherOperations)
{
    TMemoryStream target;
    TCompressionStream compressor(TCompressionLevel::clDefault, target);
    compressor.WriteBuffer("abc", 3);
    // Position counts the bytes handed in, not the compressed bytes that have reached the target.
    EXPECT_EQ(compressor.Position(), 3);
    char byte = 0;
    EXPECT_THROW(compressor.Read(&byte, 1), ECompressionError);
    EXPECT_THROW(compressor.Seek(0, TSeekOrigin::soBeginning), ECompressionError);
    EXPECT_THROW(compressor.SetSize(0), ECompressionError);
    // The three refused calls have done no harm: closing still completes the stream, and it
    // inflates to "abc" below.
    compressor.Close();
    compressor.Close(); // a second close does nothing
    EXPECT_THROW(compressor.Write("x", 1), ECompressionError);
    EXPECT_EQ(Inflate(BytesOf(target)), BytesOf("abc"));
}

TEST(ZlibStream, ALevelZlibRefusesIsACompressionError)
{
    TMemoryStream target;
    // The failure may be thrown as the more specific zlib error; this relation is what lets a
    // handler for ECompressionError catch it.
    static_assert(std::is_base_of_v<EZlibError, ECompressionError>);
    EXPECT_TRUE(FailsWith<ECompressionError>(
        [&] { TCompressionStream compressor(static_cast<TCompressionLevel>(7), target); },
        "error"));
    // The constructor fails before anything has been written to the target.
    EXPECT_EQ(target.Size(), 0);
}

TEST(ZlibStream, AbandonedCompressorLeavesAnUnfinishedStream)
{
    TMemoryStream target;
    {
        // The inner scope destroys the compressor without Close. The destructor does not complete
        // the stream, so a target abandoned halfway cannot pass for a whole one.
        TCompressionStream compressor(TCompressionLevel::clMax, target);
        const Bytes file = SampleFile(200000);
        compressor.WriteBuffer(file.data(), static_cast<std::int64_t>(file.size()));
    }
    EXPECT_THROW(Inflate(BytesOf(target)), std::runtime_error);
}

TEST(ZlibStream, DecompressorReadsFromTheSourcePositionAndStopsBehindTheStream)
{
    const Bytes file = SampleFile(50000);
    Bytes source = BytesOf("head");
    const Bytes stream = Compress(file, TCompressionLevel::clDefault);
    source.insert(source.end(), stream.begin(), stream.end());
    source.insert(source.end(), {'t', 'a', 'i', 'l'});
    TMemoryStream input(source);
    // Skips "head"; decompression must begin at the source's current position, not at its start.
    input.SetPosition(4);
    TDecompressionStream decompressor(input);
    Bytes out(60000);
    EXPECT_EQ(decompressor.Read(out.data(), 1000), 1000);
    EXPECT_EQ(decompressor.Position(), 1000);
    // Asks for more than is left: 1000 bytes are already out, so 49000 of the 50000 remain and the
    // read comes back short instead of failing.
    EXPECT_EQ(decompressor.Read(out.data() + 1000, 59000), 49000);
    out.resize(50000);
    EXPECT_EQ(out, file);
    EXPECT_EQ(decompressor.Read(out.data(), 10), 0);
    // The source must be left right behind the stream, with "tail" still unread, so that a caller
    // can go on with whatever follows.
    EXPECT_EQ(input.Position(), static_cast<std::int64_t>(4 + stream.size()));
}

TEST(ZlibStream, BrokenStreamsAreDecompressionErrors)
{
    const Bytes good = Compress(SampleFile(30000), TCompressionLevel::clDefault);
    Bytes flipped = good;
    // Damages the compressed data itself, leaving the header and the check value as they were.
    flipped[good.size() / 2] ^= 0x55;
    Bytes badCheck = good;
    badCheck.back() ^= 1; // the Adler-32 value
    const Bytes cut(good.begin(), good.begin() + static_cast<std::ptrdiff_t>(good.size() / 2));
    const Bytes headerOnly{0x78, 0x9C};
    const Bytes wrongMethod{0x79, 0x9C, 0x01, 0x02};
    // 0x78BB is 31 * 997, so the header passes its check; it is the call for a preset dictionary
    // that cannot be met.
    const Bytes dictionary{0x78, 0xBB, 0x00, 0x00, 0x00, 0x01}; // FDICT set
    // 0x07 is 111 in binary: the lowest bit marks the final block, and the two above it give type
    // 3, which deflate does not define.
    const Bytes badBlock{0x78, 0x9C, 0x07};                     // block type 3
    const std::vector<const Bytes*> brokenStreams{&flipped,     &badCheck,   &cut,     &headerOnly,
                                                  &wrongMethod, &dictionary, &badBlock};
    for (const Bytes* broken : brokenStreams) {
        EXPECT_TRUE(FailsWith<EDecompressionError>([&] { DecompressAll(*broken); }, "error"))
            << Hex(std::span(*broken).first(2));
    }
}

// What zlib has written for `data` after a sync flush: every byte of it can be
// inflated, but the final block and the check value never come.
Bytes ZlibWithoutEnd(const Bytes& data)
{
    // Zeroed so that the allocator fields are null, which makes deflateInit use zlib's own
    // allocation.
    z_stream z{};
    EXPECT_EQ(deflateInit(&z, Z_DEFAULT_COMPRESSION), Z_OK);
    // compressBound does not allow for the marker that a sync flush appends, hence the extra room.
    // The flush has to fit completely, because deflate is called only once.
    Bytes out(compressBound(data.size()) + 16);
    z.next_in = const_cast<Bytef*>(data.data());
    z.avail_in = static_cast<uInt>(data.size());
    z.next_out = out.data();
    z.avail_out = static_cast<uInt>(out.size());
    EXPECT_EQ(deflate(&z, Z_SYNC_FLUSH), Z_OK);
    // The count has to be read before deflateEnd. That call reports an error for a stream dropped
    // before its end, which is intended here, so its result is not checked.
    out.resize(z.total_out);
    deflateEnd(&z);
    return out;
}

TEST(ZlibStream, ExpectEndAcceptsOnlyAStreamThatEndsThereWithItsCheckValue)
{
    const Bytes content = SampleFile(5000);
    const Bytes good = ZlibCompress(content, Z_DEFAULT_COMPRESSION);
    // Two bytes longer than the buffer used below: after 5000 bytes have been read there is still
    // content, so ExpectEnd must refuse.
    Bytes withTail = content;
    withTail.insert(withTail.end(), {'x', 'y'});
    Bytes badCheck = good;
    badCheck.back() ^= 1;
    const struct {
        const char* what;
        Bytes stream;
        bool ends;
    } cases[] = {
        {"intact", good, true},
        {"content goes on", ZlibCompress(withTail, Z_DEFAULT_COMPRESSION), false},
        {"check value differs", badCheck, false},
        {"check value missing", Bytes(good.begin(), good.end() - 4), false},
        {"no final block", ZlibWithoutEnd(content), false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        TMemoryStream source(c.stream);
        TDecompressionStream decompressor(source);
        // Exactly as long as the content, so ReadBuffer can succeed without asking for anything
        // beyond it, and confirming the end is left to ExpectEnd.
        Bytes out(content.size());
        // zlib may meet a wrong check value while filling the last bytes, when it
        // has the stream's end in hand already; otherwise ExpectEnd meets it.
        const auto readAndEnd = [&] {
            decompressor.ReadBuffer(out.data(), static_cast<std::int64_t>(out.size()));
            decompressor.ExpectEnd();
        };
        if (c.ends) {
            readAndEnd();
            EXPECT_EQ(out, content);
            decompressor.ExpectEnd(); // and again, once ended
            // The check value has been consumed too, so nothing of the source is left.
            EXPECT_EQ(source.Position(), source.Size());
        } else {
            EXPECT_TRUE(FailsWith<EDecompressionError>(readAndEnd, "error"));
        }
    }
}

TEST(ZlibStream, ExpectEndAfterAnEarlyCloseIsAnError)
{
    TMemoryStream source(ZlibCompress(SampleFile(100), Z_DEFAULT_COMPRESSION));
    TDecompressionStream decompressor(source);
    Bytes out(10);
    decompressor.ReadBuffer(out.data(), 10);
    // Only 10 of the 100 bytes were read. Once closed, the decompressor can no longer confirm the
    // end, and ExpectEnd reports that instead of passing quietly.
    decompressor.Close();
    EXPECT_THROW(decompressor.ExpectEnd(), EDecompressionError);
}

TEST(ZlibStream, NothingToInflateIsAnError)
{
    TMemoryStream empty;
    TDecompressionStream decompressor(empty);
    char byte = 0;
    // An empty source is not an empty stream: even the header is missing, so the first read fails.
    EXPECT_THROW(decompressor.Read(&byte, 1), EDecompressionError);
    EXPECT_THROW(decompressor.Write(&byte, 1), EDecompressionError);
    decompressor.Close();
    // After Close a read returns 0 and no longer touches the source, although the same read failed
    // before.
    EXPECT_EQ(decompressor.Read(&byte, 1), 0);
}

} // namespace
} // namespace zimbalo::test
