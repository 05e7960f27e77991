#include "platform/native/ChildProcesses.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

namespace zimbalo {
namespace {

// Reaps until every child is collected or `seconds` have passed.
bool ReapAll(ChildProcesses& children, int seconds)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(seconds);
    while (children.Running() > 0 && std::chrono::steady_clock::now() < deadline) {
        children.ReapFinished();
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return children.Running() == 0;
}

TEST(ChildProcessesTest, StartsWithoutWaitingAndCollectsLater)
{
    ChildProcesses children;
    ASSERT_TRUE(children.Start({"sleep", "0.3"}));
    // Running on its own: not collected before it ends.
    EXPECT_EQ(children.ReapFinished(), 0);
    EXPECT_EQ(children.Running(), 1u);
    EXPECT_TRUE(ReapAll(children, 10));
}

TEST(ChildProcessesTest, AProgramThatIsNotThereStartsNothing)
{
    ChildProcesses children;
    EXPECT_FALSE(children.Start({"zimbalo-no-such-program"}));
    EXPECT_FALSE(children.Start({}));
    EXPECT_EQ(children.Running(), 0u);
}

} // namespace
} // namespace zimbalo
