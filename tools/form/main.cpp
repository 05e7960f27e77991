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

#include "base/Exception.h"
#include "form/FailureContext.h"
#include "form/FormFiles.h"
#include "form/OutputFile.h"
#include "form/RawEntry.h"
#include "form/StoreEntry.h"
#include "store/Store.h"
#include "textform/TextForm.h"

#include <cstdio>
#include <exception>
#include <filesystem>
#include <string>
#include <string_view>
#include <utility>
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
    const std::filesystem::path folder =
        textPath.parent_path().empty() ? std::filesystem::path(".") : textPath.parent_path();
    const Bytes binary = About(textPath, [&] {
        const Bytes plain =
            TextToBinary(std::string_view(reinterpret_cast<const char*>(text.data()), text.size()));
        const Bytes built = RewriteStores(plain, [&](std::span<const std::uint8_t> entry) {
            return BuildStoreEntry(entry, folder);
        });
        // The component can write what it cannot read (an empty name is not written,
        // so the item reads back with a default name that a later item may hold).
        VisitStores(built, [](std::span<const std::uint8_t> entry) { CheckStoreReadsBack(entry); });
        return built;
    });
    WriteWholeFile(binaryPath, binary);
}

void Dump(const std::filesystem::path& binaryPath)
{
    const Bytes binary = ReadWholeFile(binaryPath);
    const std::string text = About(binaryPath, [&] {
        const Bytes shown = RewriteStores(
            binary, [](std::span<const std::uint8_t> entry) { return ShowStoreEntry(entry); });
        return BinaryToText(shown);
    });
    if (std::fwrite(text.data(), 1, text.size(), stdout) != text.size() ||
        std::fflush(stdout) != 0) {
        throw Exception("cannot write the text to standard output");
    }
}

// The first item named `name` in the definition's stores, with the store that owns it.
std::pair<std::unique_ptr<TDane>, TDaneItem*> FindItem(const std::filesystem::path& binaryPath,
                                                       const std::string& name)
{
    const Bytes binary = ReadWholeFile(binaryPath);
    std::unique_ptr<TDane> store;
    TDaneItem* item = nullptr;
    About(binaryPath, [&] {
        VisitStores(binary, [&](std::span<const std::uint8_t> entry) {
            if (item == nullptr) {
                store = OpenStoreEntry(entry);
                item = store->ItemByName(name);
            }
        });
        if (item == nullptr) {
            throw Exception("no stored item named " + QuotedString(name));
        }
    });
    return {std::move(store), item};
}

void Extract(const std::filesystem::path& binaryPath, const std::string& name,
             const std::filesystem::path& filePath)
{
    const auto found = FindItem(binaryPath, name);
    const TDane& store = *found.first;
    TDaneItem& item = *found.second;
    // Inflated straight into the file: a payload that inflates to gigabytes costs
    // no more memory than its compressed bytes.
    OutputFile file(filePath);
    const std::string context = ItemContext(StoreContext(store.Name()),
                                            static_cast<std::size_t>(item.Index()), item.Name());
    About(binaryPath, [&] { InContext(context, [&] { item.SaveToStream(&file.Stream()); }); });
    file.Commit();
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
    try {
        return zimbalo::form::Run(args);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "zimbalo-form: %s\n", failure.what());
    } catch (...) {
        std::fprintf(stderr, "zimbalo-form: unexpected failure\n");
    }
    return 1;
}
