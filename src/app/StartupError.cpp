/*
 * Turns a caught exception and its throw address into one text for the platform's box.
 * ShowStartupError collects the class name, module, offset and message, and ApplicationErrorText
 * joins them.
 */
#include "app/StartupError.h"

#include "base/Exception.h"
#include "widgets/Application.h"
#include "widgets/Platform.h"

#include <cxxabi.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <typeinfo>

namespace zimbalo {

std::string ApplicationErrorText(const std::string& className, const std::string& moduleName,
                                 std::uintptr_t offset, const std::string& message)
{
    char address[32];
    // Eight digits is a minimum: 0x1A2F0 gives 0001A2F0, while a larger 64-bit offset takes up to
    // sixteen, which still fit the buffer.
    std::snprintf(address, sizeof address, "%08llX", static_cast<unsigned long long>(offset));
    const bool period = !message.empty() && message.back() != '.';
    return "Exception " + className + " in module " + moduleName + " at " + address + ".\r\n" +
           message + (period ? "." : "") + "\r\n";
}

std::string FailureClassName(std::exception_ptr failure)
{
    try {
        // Rethrowing lets the catch clauses sort the failure by type; the pointer must not be
        // null.
        std::rethrow_exception(std::move(failure));
    } catch (const Exception& exception) {
        // Has to come before std::exception, the base of Exception, which would otherwise catch
        // these too.
        return exception.ClassName();
    } catch (const std::exception& exception) {
        int status = 0;
        // The demangler allocates its result with malloc, hence std::free as the deleter.
        const std::unique_ptr<char, decltype(&std::free)> demangled(
            abi::__cxa_demangle(typeid(exception).name(), nullptr, nullptr, &status), &std::free);
        std::string name = status == 0 && demangled ? demangled.get() : typeid(exception).name();
        const std::size_t colon = name.rfind("::");
        // "std::out_of_range" has its last "::" at 3, so the text from 5 on remains.
        return colon == std::string::npos ? name : name.substr(colon + 2);
    } catch (...) {
        return "Exception";
    }
}

void ShowStartupError(const std::exception_ptr& failure, const void* throwAddress)
{
    Platform& platform = ThePlatform();
    const CodeLocation where = platform.Locate(throwAddress);
    const std::string text = ApplicationErrorText(FailureClassName(failure), where.module,
                                                  where.offset, FailureMessage(failure));
    platform.ShowStartupErrorBox("Application Error", text);
}

} // namespace zimbalo
