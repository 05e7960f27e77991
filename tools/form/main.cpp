// zimbalo-form: turns the text form of a window definition into the binary form
// the program carries, shows a binary definition as text, and takes a stored file
// back out of it. The syntax is in docs/store.md.
//
//   zimbalo-form build TEXT BINARY
//   zimbalo-form dump BINARY            (text on standard output)
//   zimbalo-form extract BINARY NAME FILE
//
// Every data store (class TDane) goes through a real TDane; every other object
// through the toolkit's class-agnostic converter. Any failure prints one line,
// "zimbalo-form: <what went wrong>", on standard error and exits with 1; wrong
// arguments exit with 2.

#include "Dane/Dane.h"
#include "common/BinaryOutput.h"
#include "form/FormFiles.h"
#include "form/RawEntry.h"
#include "form/StoreEntry.h"
#include "toolkit/Exception.h"
#include "toolkit/TextForm.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

namespace zimbalo::form {
namespace {

constexpr const char* Usage =
    "usage: zimbalo-form build TEXT BINARY | dump BINARY | extract BINARY NAME FILE";

std::string PathText(const std::filesystem::path& path)
{
    return path.string();
}

// Runs `step`, naming `file` in front of what it raises.
template <class Step>
auto About(const std::filesystem::path& file, Step step)
{
    try {
        return step();
    } catch (const Exception& failure) {
        throw Exception(PathText(file) + ": " + failure.Message());
    }
}

void Build(const std::filesystem::path& textPath, const std::filesystem::path& binaryPath)
{
    const Bytes text = ReadWholeFile(textPath);
    const std::filesystem::path folder = textPath.parent_path().empty()
                                             ? std::filesystem::path(".")
                                             : textPath.parent_path();
    const Bytes binary = About(textPath, [&] {
        const Bytes plain = TextToBinary(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
        return RewriteStores(plain, [&](std::span<const std::uint8_t> entry) {
            return BuildStoreEntry(entry, folder);
        });
    });
    WriteWholeFile(binaryPath, binary);
}

void Dump(const std::filesystem::path& binaryPath)
{
    const Bytes binary = ReadWholeFile(binaryPath);
    const std::string text = About(binaryPath, [&] {
        const Bytes shown = RewriteStores(binary, [](std::span<const std::uint8_t> entry) {
            return ShowStoreEntry(entry);
        });
        return BinaryToText(shown);
    });
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() || std::fflush(stdout) != 0) {
        throw Exception("cannot write the text to standard output");
    }
}

void Extract(const std::filesystem::path& binaryPath, const std::string& name,
             const std::filesystem::path& filePath)
{
    const Bytes binary = ReadWholeFile(binaryPath);
    const Bytes file = About(binaryPath, [&] {
        Bytes found;
        bool have = false;
        RewriteStores(binary, [&](std::span<const std::uint8_t> entry) {
            if (!have) {
                std::unique_ptr<TDane> store = OpenStoreEntry(entry);
                if (TDaneItem* item = store->ItemByName(name)) {
                    const auto bytes = item->GetStream()->Bytes();
                    found.assign(bytes.begin(), bytes.end());
                    have = true;
                }
            }
            return Bytes(entry.begin(), entry.end());
        });
        if (!have) {
            throw Exception("no stored item named '" + name + "'");
        }
        return found;
    });
    WriteWholeFile(filePath, file);
}

int Run(const std::vector<std::string>& args)
{
    RegisterDaneClasses();
    if (args.size() == 3 && args[0] == "build") {
        Build(args[1], args[2]);
    } else if (args.size() == 2 && args[0] == "dump") {
        Dump(args[1]);
    } else if (args.size() == 4 && args[0] == "extract") {
        Extract(args[1], args[2], args[3]);
    } else {
        std::fprintf(stderr, "%s\n", Usage);
        return 2;
    }
    return 0;
}

} // namespace
} // namespace zimbalo::form

int main(int argc, char** argv)
{
    const std::vector<std::string> args(argv + 1, argv + argc);
    // The dump is the same bytes on every platform ("\n" line ends), as `build` reads them.
    zimbalo::tools::UseBinaryStandardOutput();
    try {
        return zimbalo::form::Run(args);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "zimbalo-form: %s\n", failure.what());
    } catch (...) {
        std::fprintf(stderr, "zimbalo-form: unexpected failure\n");
    }
    return 1;
}
