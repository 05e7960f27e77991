#pragma once
// "This step fails with this exception and this message", as one GoogleTest check:
//
//   EXPECT_TRUE(FailsWith<EReadError>([&] { stream.ReadBuffer(buffer, 4); }, "Stream read error"));
//   EXPECT_TRUE(FailsAs("EReadError", [&] { stream.ReadBuffer(buffer, 4); }, "Stream read error"));
//
// FailsWith passes when the step throws E, or a class derived from E, whose message
// (what()) is `message`. FailsAs passes only for one of our exceptions whose
// ClassName() is `className`, so a derived class does not pass. Either one catches
// whatever the step throws, so a wrong failure never ends the test, and says what
// happened instead: no failure, another class, or another message.

#include "base/Exception.h"

#include <gtest/gtest.h>

#include <exception>
#include <functional>
#include <string>
#include <string_view>

namespace zimbalo::test {

// How a caught exception is shown: "EReadError \"Stream read error\"".
inline std::string DescribeFailure(const std::exception& failure)
{
    const auto* ours = dynamic_cast<const Exception*>(&failure);
    return std::string(ours != nullptr ? ours->ClassName() : "std::exception") + " \"" +
           failure.what() + "\"";
}

template <class E, class Step>
::testing::AssertionResult FailsWith(Step&& step, std::string_view message)
{
    try {
        std::invoke(step);
    } catch (const E& failure) {
        if (failure.what() == message) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure()
               << "failed with " << DescribeFailure(failure) << ", not \"" << message << "\"";
    } catch (const std::exception& other) {
        return ::testing::AssertionFailure()
               << "failed with " << DescribeFailure(other) << ", not the class expected";
    } catch (...) {
        return ::testing::AssertionFailure() << "threw something that is no exception";
    }
    return ::testing::AssertionFailure() << "did not fail (expected \"" << message << "\")";
}

template <class Step>
::testing::AssertionResult FailsAs(std::string_view className, Step&& step,
                                   std::string_view message)
{
    try {
        std::invoke(step);
    } catch (const Exception& failure) {
        if (failure.ClassName() == className && failure.Message() == message) {
            return ::testing::AssertionSuccess();
        }
        return ::testing::AssertionFailure() << "failed with " << DescribeFailure(failure)
                                             << ", not " << className << " \"" << message << "\"";
    } catch (const std::exception& other) {
        return ::testing::AssertionFailure()
               << "failed with " << DescribeFailure(other) << ", not " << className;
    } catch (...) {
        return ::testing::AssertionFailure() << "threw something that is no exception";
    }
    return ::testing::AssertionFailure()
           << "did not fail (expected " << className << " \"" << message << "\")";
}

} // namespace zimbalo::test
