// `zimbalo-form extract` of a zlib bomb: a payload of a quarter of a megabyte that
// inflates to 256 MiB. Extracting it is allowed, but it must not cost the file
// twice over (inflated, then copied on the way out).

#include "FormToolFixture.h"
#include "ZlibBomb.h"
#include "common/Sanitizers.h"

#include <sys/resource.h>

// AddressSanitizer keeps freed blocks in quarantine and copies on every growth,
// so there the peak says nothing about the program: it is not measured.
constexpr bool measureMemory = !zimbalo::test::underAddressSanitizer;

namespace zimbalo::form_test {
namespace {

// Runs the tool in a child process; its exit status and its peak resident set in bytes.
std::pair<int, std::int64_t> RunMeasured(const std::vector<std::string>& args)
{
    const pid_t child = StartTool(args);
    int status = 0;
    rusage usage{};
    EXPECT_EQ(wait4(child, &status, 0, &usage), child);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1,
            static_cast<std::int64_t>(usage.ru_maxrss) * 1024};
}

using FormExtractMemoryTest = FormToolFixture;

TEST_F(FormExtractMemoryTest, ABombIsExtractedWithoutASecondCopy)
{
    if (!measureMemory) {
        GTEST_SKIP() << "memory is not measured under AddressSanitizer";
    }
    constexpr std::uint32_t fileSize = 256u << 20;
    WriteText(Path("bomb.txt"), BombText(fileSize));
    ASSERT_EQ(Run({"build", Path("bomb.txt").string(), Path("bomb.bin").string()}).exitCode, 0);

    const auto [exitCode, peak] =
        RunMeasured({"extract", Path("bomb.bin").string(), "bomb", Path("out").string()});
    ASSERT_EQ(exitCode, 0);
    EXPECT_EQ(fs::file_size(Path("out")), fileSize);
    // At most the file once, plus the payload and the program: under one and a half files.
    EXPECT_LT(peak, fileSize + fileSize / 2)
        << "peak " << peak << " bytes for a file of " << fileSize;
    RecordProperty("peak_bytes", std::to_string(peak));
}

} // namespace
} // namespace zimbalo::form_test
