// The failure check must pass only for the class and message asked for: a check
// that passed on anything would make every test that uses it pass as well.

#include "common/Fails.h"
#include "base/Errors.h"

#include <gtest/gtest.h>

#include <stdexcept>

namespace zimbalo::test {
namespace {

TEST(FailsWith, PassesForTheClassOrOneDerivedFromItWithTheMessage)
{
    EXPECT_TRUE(
        FailsWith<EReadError>([] { throw EReadError("Stream read error"); }, "Stream read error"));
    EXPECT_TRUE(FailsWith<EStreamError>([] { throw EReadError("x"); }, "x"));
}

TEST(FailsWith, FailsForNoFailureAnotherClassOrAnotherMessage)
{
    struct Case {
        const char* what;
        void (*step)();
    };
    const Case cases[] = {
        {"no failure", [] {}},
        {"another message", [] { throw EReadError("y"); }},
        {"a sibling class", [] { throw EWriteError("x"); }},
        {"a base class", [] { throw EFilerError("x"); }},
        {"not one of ours", [] { throw std::runtime_error("x"); }},
        {"not an exception", [] { throw 1; }},
    };
    for (const Case& c : cases) {
        EXPECT_FALSE(FailsWith<EReadError>(c.step, "x")) << c.what;
    }
}

TEST(FailsAs, PassesOnlyForExactlyThatClassWithTheMessage)
{
    const auto readError = [] { throw EReadError("x"); };
    const auto nothing = [] {};
    const auto notOurs = [] { throw std::runtime_error("x"); };
    EXPECT_TRUE(FailsAs("EReadError", readError, "x"));
    EXPECT_FALSE(FailsAs("EFilerError", readError, "x")) << "a derived class";
    EXPECT_FALSE(FailsAs("EReadError", readError, "y")) << "another message";
    EXPECT_FALSE(FailsAs("EReadError", nothing, "x")) << "no failure";
    EXPECT_FALSE(FailsAs("EReadError", notOurs, "x")) << "not one of ours";
}

} // namespace
} // namespace zimbalo::test
