// Arbitrary bytes into the definition reader and both text conversions. Each
// must give a value or a toolkit exception; the conversions must also keep their
// round-trip promise (text → binary → text gives the same text).

#include "TestComponents.h"

#include "base/Errors.h"
#include "textform/TextForm.h"
#include "toolkit/Reader.h"

#include <cstdlib>

namespace {

using namespace zimbalo;

void ReadIntoForm(std::span<const std::uint8_t> bytes)
{
    test::TTestForm form;
    TMemoryStream stream(bytes);
    try {
        ReadComponent(stream, form);
    } catch (const Exception&) {
    }
    test::HookLog().clear();
}

void CheckTextRoundTrip(const std::string& text)
{
    const std::vector<std::uint8_t> binary = TextToBinary(text);
    if (BinaryToText(binary) != text) {
        std::abort();
    }
}

void ConvertBinary(std::span<const std::uint8_t> bytes)
{
    std::string text;
    try {
        text = BinaryToText(bytes);
    } catch (const Exception&) {
        return;
    }
    CheckTextRoundTrip(text);
}

void ConvertText(std::span<const std::uint8_t> bytes)
{
    std::vector<std::uint8_t> binary;
    try {
        binary = TextToBinary(
            std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()));
    } catch (const Exception&) {
        return;
    }
    const std::string text = BinaryToText(binary);
    if (TextToBinary(text) != binary) {
        std::abort();
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool registered = [] {
        test::RegisterTestClasses();
        return true;
    }();
    (void)registered;
    const std::span<const std::uint8_t> bytes(data, size);
    ReadIntoForm(bytes);
    ConvertBinary(bytes);
    ConvertText(bytes);
    return 0;
}
