// How zimbalo-form puts its output in place: through a temporary file of its own
// making, renamed over the target, so that links planted in the folder are never
// followed, and a failed or interrupted run leaves the old output and nothing else.

#include "FormToolFixture.h"
#include "ZlibBomb.h"

#include <sys/stat.h>

#include <chrono>
#include <csignal>
#include <set>
#include <thread>

namespace zimbalo::form_test {
namespace {

class FormOutputTest : public FormToolFixture {
protected:
    void SetUp() override
    {
        FormToolFixture::SetUp();
        fs::create_directories(Path("out"));
        WriteText(Path("store.txt"), "object Grafika: TDane\n  Tag = 5\nend\n");
    }

    // The names in the output folder.
    std::set<std::string> OutputFolder() const
    {
        std::set<std::string> names;
        for (const auto& entry : fs::directory_iterator(Path("out"))) {
            names.insert(entry.path().filename().string());
        }
        return names;
    }

    // Waits until a temporary file shows in the output folder (or the child has ended).
    void AwaitTemporary(pid_t child) const
    {
        for (int i = 0; i < 60000; ++i) {
            for (const std::string& name : OutputFolder()) {
                if (name.size() > 4 && name.ends_with(".tmp")) {
                    return;
                }
            }
            siginfo_t ended{};
            if (waitid(P_PID, static_cast<id_t>(child), &ended, WEXITED | WNOHANG | WNOWAIT) == 0 &&
                ended.si_pid == child) {
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
    }
};

TEST_F(FormOutputTest, PlantedLinksAreNeverFollowed)
{
    const Outcome reference =
        Run({"build", Path("store.txt").string(), Path("reference.bin").string()});
    ASSERT_EQ(reference.exitCode, 0) << reference.err;
    const struct {
        const char* link; // in the output folder, pointing at ../victim
        bool victimExists;
    } cases[] = {
        {"store.bin.tmp", true},  // the old fixed name of the temporary
        {"store.bin.tmp", false}, // dangling: following it would create the victim
        {"store.bin", true},      // the target itself: the link is replaced
    };
    for (const auto& c : cases) {
        fs::remove_all(Path("out"));
        fs::create_directories(Path("out"));
        fs::remove(Path("victim"));
        if (c.victimExists) {
            WriteText(Path("victim"), "precious");
        }
        fs::create_symlink("../victim", Path("out") / c.link);
        const Outcome built =
            Run({"build", Path("store.txt").string(), Path("out/store.bin").string()});
        ASSERT_EQ(built.exitCode, 0) << c.link << ": " << built.err;
        EXPECT_EQ(ReadBytes(Path("out/store.bin")), ReadBytes(Path("reference.bin"))) << c.link;
        EXPECT_FALSE(fs::is_symlink(Path("out/store.bin"))) << c.link;
        EXPECT_EQ(fs::exists(Path("victim")), c.victimExists) << c.link;
        if (c.victimExists) {
            EXPECT_EQ(ReadText(Path("victim")), "precious") << c.link;
        }
    }
}

TEST_F(FormOutputTest, ANewOutputHasTheModeOfAnyNewFile)
{
    const mode_t mask = umask(0);
    umask(mask);
    ASSERT_EQ(Run({"build", Path("store.txt").string(), Path("out/store.bin").string()}).exitCode,
              0);
    struct stat status {};
    ASSERT_EQ(stat(Path("out/store.bin").c_str(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0666 & ~mask);
}

TEST_F(FormOutputTest, AFailedRunLeavesTheOldOutputAndNoTemporary)
{
    WriteText(Path("bomb.txt"), BombText(64u << 20));
    ASSERT_EQ(Run({"build", Path("bomb.txt").string(), Path("bomb.bin").string()}).exitCode, 0);
    // A payload whose zlib header is wrong fails as soon as inflating starts.
    Bytes damaged = ReadBytes(Path("bomb.bin"));
    const std::size_t zlibAt = std::string(damaged.begin(), damaged.end()).find("\x78\xDA");
    ASSERT_NE(zlibAt, std::string::npos);
    damaged[zlibAt] = 0x00;
    WriteBytes(Path("damaged.bin"), damaged);
    WriteText(Path("out/old"), "old");
    WriteText(Path("bad.txt"), "object Grafika: TDane\n  Colour = 1\nend\n");

    const std::vector<std::string> failing[] = {
        {"build", Path("bad.txt").string(), Path("out/old").string()},
        {"extract", Path("damaged.bin").string(), "bomb", Path("out/old").string()},
        {"extract", Path("bomb.bin").string(), "none", Path("out/old").string()},
    };
    for (const auto& args : failing) {
        const Outcome outcome = Run(args);
        EXPECT_EQ(outcome.exitCode, 1) << args[0] << " " << args[1];
        EXPECT_EQ(ReadText(Path("out/old")), "old") << args[1];
        EXPECT_EQ(OutputFolder(), std::set<std::string>{"old"}) << args[1];
    }
}

TEST_F(FormOutputTest, AnInterruptedRunLeavesTheOldOutputAndNoTemporary)
{
    WriteText(Path("bomb.txt"), BombText(256u << 20));
    ASSERT_EQ(Run({"build", Path("bomb.txt").string(), Path("bomb.bin").string()}).exitCode, 0);
    const std::vector<std::string> extract{"extract", Path("bomb.bin").string(), "bomb",
                                           Path("out/old").string()};

    // Past a file size limit, writing raises SIGXFSZ in the middle of the file.
    WriteText(Path("out/old"), "old");
    int status = 0;
    const pid_t limited = StartTool(extract, 1 << 20);
    ASSERT_EQ(waitpid(limited, &status, 0), limited);
    EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGXFSZ) << status;
    EXPECT_EQ(ReadText(Path("out/old")), "old");
    EXPECT_EQ(OutputFolder(), std::set<std::string>{"old"});

    // A signal from outside, sent once the temporary exists. Should the run have
    // finished first, the output must be whole.
    for (const int signal : {SIGINT, SIGTERM, SIGHUP}) {
        WriteText(Path("out/old"), "old");
        const pid_t child = StartTool(extract);
        AwaitTemporary(child);
        kill(child, signal);
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (WIFSIGNALED(status)) {
            EXPECT_EQ(WTERMSIG(status), signal);
            EXPECT_EQ(ReadText(Path("out/old")), "old") << signal;
        } else {
            EXPECT_EQ(WEXITSTATUS(status), 0) << signal;
            EXPECT_EQ(fs::file_size(Path("out/old")), 256u << 20) << signal;
        }
        EXPECT_EQ(OutputFolder(), std::set<std::string>{"old"}) << signal;
    }
}

} // namespace
} // namespace zimbalo::form_test
