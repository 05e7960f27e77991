#pragma once
// The last-resort report of a failure during start-up outside the creation
// handler (a damaged window definition, for instance): no application error box
// can be shown yet, so the back end's box for the whole program
// (Platform::ShowStartupErrorBox) captioned "Application Error" says
//   Exception EReadError in module zimbalo at 0001A2F0.\r\nStream read error.\r\n
// The address is the throw site (ThrowSite.h) as an offset into the module that
// holds it, in eight upper-case hexadecimal digits; "." follows the message
// unless it is empty or already ends in ".".

#include <cstdint>
#include <exception>
#include <string>

namespace zimbalo {

// The box's text from its parts.
std::string ApplicationErrorText(const std::string& className, const std::string& moduleName,
                                 std::uintptr_t offset, const std::string& message);

// The class name of the failure in flight: ClassName() of ours, the unqualified
// type name of any other.
std::string FailureClassName(std::exception_ptr failure);

// Shows the box for `failure`, raised at `throwAddress` (null when unknown), and
// returns when it is closed.
void ShowStartupError(const std::exception_ptr& failure, const void* throwAddress);

} // namespace zimbalo
