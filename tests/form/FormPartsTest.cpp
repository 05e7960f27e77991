// The parts of zimbalo-form that need no process: the file-name rule and the
// class-blind taking apart of definitions.

#include "base/Exception.h"
#include "form/FormFiles.h"
#include "form/RawEntry.h"
#include "textform/TextForm.h"

#include <gtest/gtest.h>

namespace zimbalo::form {
namespace {

// Expected paths compare element by element, so "./a.bmp" must keep its dot: the folder and the
// name are joined without being normalised.
TEST(FormFiles, NamesStayInsideTheTextsFolder)
{
    const std::filesystem::path folder = "/defs";
    // "a..b/..c" has two dots inside its parts but no part that is exactly "..", so a plain search
    // for ".." in the name would wrongly refuse it.
    const std::pair<const char*, const char*> accepted[] = {
        {"okno2.bmp", "/defs/okno2.bmp"},
        {"skin/min_0.bmp", "/defs/skin/min_0.bmp"},
        {"./a.bmp", "/defs/./a.bmp"},
        {"a..b/..c", "/defs/a..b/..c"},
    };
    for (const auto& [name, path] : accepted) {
        EXPECT_EQ(SafeRelativePath(folder, name), std::filesystem::path(path)) << name;
    }
    // "skin/.." ends at the folder itself and is still refused, so one ".." part is enough. The
    // length 3 keeps the zero byte inside the last name; without it the view would stop at "a", an
    // ordinary name.
    for (const std::string_view refused :
         {std::string_view(""), std::string_view("/etc/passwd"), std::string_view(".."),
          std::string_view("../x.bmp"), std::string_view("skin/../../x.bmp"),
          std::string_view("skin/.."), std::string_view("a\\b.bmp"), std::string_view("a\0b", 3)}) {
        EXPECT_THROW(SafeRelativePath(folder, refused), Exception) << refused;
    }
}

TEST(RawEntry, TakingApartAndPuttingTogetherGivesTheSameBytes)
{
    // The store sits between other properties and objects, which have to come through untouched.
    // Its StoredItem is a little-endian length of 1 and the one byte 41, and its second item has
    // no properties at all.
    const std::vector<std::uint8_t> definition = TextToBinary("object Brenvik: TBrenvik\n"
                                                              "  Caption = 'Zimbalo'\n"
                                                              "  Font.Style = [fsBold]\n"
                                                              "  object Grafika: TDane\n"
                                                              "    StoredItems = <\n"
                                                              "      item\n"
                                                              "        Name = 'menu'\n"
                                                              "        StoredItem = {0100000041}\n"
                                                              "      end\n"
                                                              "      item\n"
                                                              "      end>\n"
                                                              "    Left = 96\n"
                                                              "  end\n"
                                                              "  object Calc: TLabel\n"
                                                              "    Lines = ('a' 1 (2 3))\n"
                                                              "  end\n"
                                                              "end\n");
    // Counts the calls, because the checks inside the callback would prove nothing if it never
    // ran.
    int stores = 0;
    const Bytes same = RewriteStores(definition, [&](std::span<const std::uint8_t> entry) {
        ++stores;
        RawEntry parsed = ParseEntry(entry);
        EXPECT_EQ(parsed.className, "TDane");
        EXPECT_EQ(parsed.objectName, "Grafika");
        // The lower-case name has to find StoredItems, so the lookup ignores case.
        RawProperty* items = FindProperty(parsed.properties, "storeditems");
        EXPECT_NE(items, nullptr);
        const std::vector<RawItem> list = ParseCollection(items->value);
        EXPECT_EQ(list.size(), 2u);
        EXPECT_EQ(StringValue(list[0][0]), "menu");
        items->value = SerializeCollection(list);
        return Serialize(parsed);
    });
    EXPECT_EQ(stores, 1);
    EXPECT_EQ(same, definition);
}

TEST(RawEntry, BrokenDefinitionsFail)
{
    std::vector<std::uint8_t> definition = TextToBinary("object A: TDane\n  Tag = 1\nend\n");
    // Hands each entry back as it came, so a failure below comes from walking the definition and
    // not from the callback.
    const auto keep = [](std::span<const std::uint8_t> entry) {
        return Bytes(entry.begin(), entry.end());
    };
    // Tries each proper prefix, from the empty definition to the one that lacks only its last
    // byte.
    for (std::size_t cut = 0; cut < definition.size(); ++cut) {
        const std::vector<std::uint8_t> shorter(
            definition.begin(), definition.begin() + static_cast<std::ptrdiff_t>(cut));
        EXPECT_THROW(RewriteStores(shorter, keep), Exception) << cut;
    }
    // The loop worked on copies, so this is the whole definition plus one byte: data after the end
    // is an error too.
    definition.push_back(0);
    EXPECT_THROW(RewriteStores(definition, keep), Exception);
}

} // namespace
} // namespace zimbalo::form
